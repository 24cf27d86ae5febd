// The events of the nine lists: in-place edits go through the document's
// cell rules, painting through its marks, contextual menus through its
// menu entries and the dispatcher; focus makes a list the command target.

#include <QAction>
#include <QMenu>

#include "core/ListBoxActions.h"
#include "core/Settings.h"
#include "platform/ListBox.h"
#include "stratmap/CellEditing.h"
#include "stratmap/ContextMenus.h"
#include "stratmap/ListPainting.h"
#include "stratmapwindow/WindowStratMap.h"

namespace torvek {

void WindowStratMap::connectListEvents(SmList list) {
  ListBox& lb = listBox(list);
  lb.CellEditCommit = [this, list](int32_t row, int32_t column, const std::string& text) {
    return cellEdited(list, row, column, text);
  };
  lb.CellBackgroundPaint = [this, list](QtCellSurface& g, int32_t row, int32_t column) {
    return paintCellBackground(doc_, list, &g, row, column, stripedRowColors(appSettings()));
  };
  // The start-screen gadgets refer to no map: their text is drawn plainly.
  if (list != SmList::Gadgets)
    lb.CellTextPaint = [this, list](QtCellSurface& g, int32_t row, int32_t column, int32_t, int32_t) {
      return paintCellText(doc_, list, &g, row, column, thisColorHigh1.rgb());
    };
  lb.EditTextChange = [this] { showChangedMark(); };
  lb.GotFocus = [this, list] { FollowFocusToThisListBox(list); };
  lb.MouseWheel = [this, list](int32_t, int32_t, int32_t, int32_t deltaY) {
    return gmMouseWheelListBoxAction(&doc_.list(list), deltaY);
  };
  lb.ConstructContextualMenu = [this, list](QMenu& base, int32_t, int32_t) {
    // The command acts on the focused list: the clicked one becomes it.
    listBox(list).setFocus(Qt::OtherFocusReason);
    FollowFocusToThisListBox(list);
    for (const ContextMenuEntry& entry : contextMenuEntries(doc_, list, *menuBarModel())) {
      if (entry.isSeparator()) {
        base.addSeparator();
        continue;
      }
      QAction* action = base.addAction(QString::fromStdString(entry.caption));
      action->setData(QString::fromStdString(entry.key));
    }
    return true;
  };
  // The key, never the caption, names the command.
  lb.ContextualMenuAction = [this](QAction* hit) {
    return hit ? UnifiedCMMAction(hit->data().toString().toStdString()) : true;
  };
  const int id = doc_.list(list).addListener([this, list](const ListBoxChange& c) {
    using K = ListBoxChange::Kind;
    // Lists without a count caption are left alone by updateCountCaption.
    if (c.kind == K::RowsInserted || c.kind == K::RowsRemoved || c.kind == K::Reset) updateCountCaption(list);
    if (list == SmList::SM && c.kind == K::LookChanged) updateModeToggles();
    if (c.kind == K::SelectionChanged) previewFollowsSelection(list);
  });
  listListeners_.emplace_back(list, id);
}

void WindowStratMap::FollowFocusToThisListBox(SmList list) {
  if (thisWindowListBoxHasFocus == list) return;
  thisWindowListBoxHasFocus = list;
  // The preview shows the focused list: its area fits the new rows.
  gadgets_->AdjustPreviewBackdropToListBoxMaximum(list);
  previewFollowsFocus();
}

// The text goes in only when it meets the cell's rules; a refused text
// leaves the cell as it was, and the list tells why. The platform ends an
// open edit this way before every command, click, key the window acts on
// and close (Window::readyForCommand), and the preview before each of its
// own.
std::optional<std::string> WindowStratMap::cellEdited(SmList list, int32_t row, int32_t column,
                                                      const std::string& text) {
  CellEditResult result = editCell(doc_, list, row, column, text, appSettings());
  if (result.accepted) return std::nullopt;
  return std::move(result.message);
}

void WindowStratMap::showChangedMark() { showModifiedMark(doc_.changed()); }

}  // namespace torvek
