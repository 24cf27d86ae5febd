/*
 * Builds a list's contextual menu as caption and key pairs, each caption taken from the StratMap
 * menu-bar item of the same name. MenuBuilder appends an item or separator only when its condition
 * holds, so an optional item and the separator after it appear or vanish together.
 * contextMenuEntries reads undo availability, the clicked list's selection and the map list's
 * modes, then picks one layout per list.
 */
#include "stratmap/ContextMenus.h"

#include "menus/MenuBar2.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

class MenuBuilder {
 public:
  explicit MenuBuilder(MenuBarModel& bar) : bar_(bar) {}

  MenuBuilder& item(const char* name, bool shown = true) {
    if (!shown) return *this;
    const MenuItem* found = bar_.find(name);
    // An item the bar does not know falls back to its own name as caption, and its key still
    // reaches the same command.
    entries_.push_back({found ? found->text() : std::string(name), name});
    return *this;
  }
  MenuBuilder& separator(bool shown = true) {
    if (shown) entries_.push_back({"-", ""});
    return *this;
  }
  // The three entries every list offers.
  MenuBuilder& fontAndWidths() {
    return item("MapsIncreaseFontSize").item("MapsDecreaseFontSize").item("ViewDefaultColumnWidthsThis");
  }
  // Moves the entries out, so a builder yields its menu once.
  std::vector<ContextMenuEntry> take() { return std::move(entries_); }

 private:
  MenuBarModel& bar_;
  std::vector<ContextMenuEntry> entries_;
};

}  // namespace

std::vector<ContextMenuEntry> contextMenuEntries(const StratMapDocument& doc, SmList clicked) {
  return contextMenuEntries(doc, clicked, MenuBar2::instance());
}

std::vector<ContextMenuEntry> contextMenuEntries(const StratMapDocument& doc, SmList clicked,
                                                 MenuBarModel& bar) {
  const bool undo = doc.undoAvailable();
  const bool selected = doc.list(clicked).SelCount() > 0;
  const ListBoxData& maps = doc.list(SmList::SM);
  // Drag-reorder and selection type are always read from the map list, but only its layout uses
  // them, offering the mode not currently in force.
  const bool dragReorder = maps.EnableDragReorder();
  const bool multiple = maps.selectionType() == ListBoxData::SelectionType::Multiple;
  MenuBuilder m(bar);
  switch (clicked) {
    case SmList::SM:
      m.item("EditUndo", undo).separator(undo);
      m.item("MapsAddNewMap").separator();
      m.item("MapsDeleteThisMap", selected).separator(selected);
      m.item("MapsSortName").item("MapsSortNumber").separator();
      m.item(dragReorder ? "MapsEnableEditing" : "MapsEnableDragReorder");
      m.item(multiple ? "MapsEnableSingleSelection" : "MapsEnableMultiSelection");
      m.fontAndWidths();
      break;
    case SmList::SA:
      m.item("EditUndo", undo).separator(undo);
      m.item("MapsAddNewArrow").item("MapsDuplicateThisArrow", selected).separator();
      m.item("MapsDeleteThisArrow", selected).separator(selected);
      m.fontAndWidths();
      break;
    case SmList::NavalAllied:
    case SmList::NavalAxis:
      m.item("EditUndo", undo).separator(undo);
      m.item("MapsAddNewMap").item("MapsDuplicateThisMap", selected).separator();
      m.item("MapsDeleteThisMap", selected).separator(selected);
      m.item("MapsSortNumber").separator();
      m.fontAndWidths();
      break;
    // Every other list gets only the font and column-width entries.
    default: m.fontAndWidths(); break;
  }
  return m.take();
}

}  // namespace torvek
