// The handlers of the StratMap window's controls other than the lists: the
// tab panel, the foot row, the bevel-button strips, the map list's toggles,
// the version and side pop-ups, the gadget defaults, the rectangle fields of
// the last page and the splitters.

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "core/Settings.h"
#include "artwork/AppPictures.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "stratmap/FocusedList.h"
#include "stratmap/ListLook.h"
#include "stratmap/StratMapDefaults.h"
#include "stratmap/StratMapUndo.h"
#include "prefs/PrefsFieldRules.h"
#include "stratmapwindow/WindowStratMap.h"

namespace torvek {

namespace {

using platform::control;

// The fit button's help tag by gadget status.
const char* fitHelp(GdgStatus status) {
  // NoDifferences breaks to the closing return, which also serves any value outside the listed
  // cases.
  switch (status) {
    case GdgStatus::NoFile:
      return "adjust width and height to the corresponding GDG-values - no GDG-file loaded yet for comparision";
    case GdgStatus::NotCompared:
      return "adjust width and height to the corresponding GDG-values - no GDG-file present after "
             "undo/renumbering/sorting";
    case GdgStatus::Differences:
      return "adjust width and height to the corresponding GDG-values - there are differences!";
    case GdgStatus::Corrected:
      return "adjust width and height to the corresponding GDG-values - differences corrected";
    case GdgStatus::NoDifferences:
      break;
  }
  return "adjust width and height to the corresponding GDG-values - no differences found";
}

}  // namespace

// Must run after CreateControls has made every control, since each one is found by name. It also
// loads the overview fields and the numbering box from the settings.
void WindowStratMap::connectControlHandlers() {
  auto* tabs = control<QTabWidget>(this, "TabPanel1");
  // The signal's index is dropped; TabPanel1_Change reads the current page itself.
  connect(tabs, &QTabWidget::currentChanged, this, [this] { TabPanel1_Change(); });
  // The push buttons run the commands of their menu items.
  connect(control<QPushButton>(this, "PushButtonSortAll"), &QPushButton::clicked, this,
          [this] { UnifiedCMMAction("EditSortAll"); });
  connect(control<QPushButton>(this, "PushButtonRenumbering"), &QPushButton::clicked, this,
          [this] { UnifiedCMMAction("EditRenumberAll"); });
  connect(control<QPushButton>(this, "PushButtonPreview"), &QPushButton::clicked, this,
          [this] { UnifiedCMMAction("ShowWindowsGadgPreview"); });
  // clicked fires only on user action, not on setChecked, so updateVersionControls can set the box
  // without writing the value back.
  connect(control<QCheckBox>(this, "CheckBoxDoAutoSort"), &QCheckBox::clicked, this,
          [this](bool on) { doc_.setAutoSort(on); });
  // Each bevel button runs the list task of its index on its list.
  for (const BevelArray& array : bevelArrays()) {
    const SmList list = array.list;
    // Ten buttons per array, indexes 0 to 9. List and index are captured by value, so each lambda
    // keeps its own pair.
    for (int32_t i = 0; i < 10; ++i)
      connect(control<platform::BevelButton>(this, array.name, i), &QAbstractButton::clicked, this,
              [this, list, i] { ThisListBoxTask(list, i); });
  }
  // The map list's two mode toggles: the picture and the caption beside it.
  control<platform::Canvas>(this, "CanvasDragReorderSM")->onMouseDown = [this](int, int) {
    EnableDragReorderListBoxSM(doc_, !doc_.list(SmList::SM).EnableDragReorder());
    // True reports the press as handled. eventFilter returns this value, so a press on a caption
    // goes no further.
    return true;
  };
  control<platform::Canvas>(this, "CanvasMultiSelectionSM")->onMouseDown = [this](int, int) {
    const bool multiple = doc_.list(SmList::SM).selectionType() == ListBoxData::SelectionType::Multiple;
    // Passes 0 to turn multiple selection off when it is on, and 1 to turn it on when it is off.
    EnableMultiSelectionListBoxSM(doc_, multiple ? 0 : 1);
    return true;
  };
  // Presses on the two captions are routed to the toggles through eventFilter.
  control(this, "StaticTextDragReorderSM")->installEventFilter(this);
  control(this, "StaticTextMultiSelectionSM")->installEventFilter(this);
  connect(control<QComboBox>(this, "PopupMenuSMVersion"), &QComboBox::currentIndexChanged, this, [this](int row) {
    // The guard skips changes made by updateVersionControls, and row -1, shown for any other
    // version, never reaches the document.
    if (!updatingControls_ && (row == 0 || row == 1)) SetStratmapVersion(row);
  });
  // The side of the scenario editor is a value of the file.
  connect(control<QComboBox>(this, "PopupMenuScenarioEditorSideForAllies"), &QComboBox::currentIndexChanged, this,
          [this](int row) {
            // Same guard; an index below zero means no side is chosen.
            if (updatingControls_ || row < 0) return;
            // The command is opened before the change and finished after it, so the change forms
            // one undo step.
            UndoableCommand command(doc_);
            doc_.setScenarioEditorSide(row);
            command.finish();
          });
  // The gadget defaults: one undoable change of the document.
  connect(control<QPushButton>(this, "PushButtonGDGDefaultsTLD"), &QPushButton::clicked, this, [this] {
    UndoableCommand command(doc_);
    DefaultGDGEntriesTLD(doc_);
    command.finish();
  });
  connect(control<QPushButton>(this, "PushButtonGDGDefaultsWaR"), &QPushButton::clicked, this, [this] {
    UndoableCommand command(doc_);
    DefaultGDGEntriesWaR(doc_);
    command.finish();
  });
  // The rectangle fields and the numbering box show the shared settings.
  const Settings& s = appSettings();
  auto* width = control<QLineEdit>(this, "EditFieldOverviewWidth");
  auto* height = control<QLineEdit>(this, "EditFieldOverviewHeight");
  // Loaded once here; later edits write back to the settings through overviewFieldChanged.
  width->setText(QString::number(s.gSMCoordWidth));
  height->setText(QString::number(s.gSMCoordHeight));
  // Checked when editing finishes, so a field can be cleared while typing.
  connect(width, &QLineEdit::editingFinished, this, [this] { overviewFieldChanged(true); });
  connect(height, &QLineEdit::editingFinished, this, [this] { overviewFieldChanged(false); });
  auto* numbering = control<QCheckBox>(this, "CheckBoxOverviewNumberingOn");
  // setChecked emits no clicked signal, so loading the setting does not write it back.
  numbering->setChecked(s.gSMCoordNumbering);
  connect(numbering, &QCheckBox::clicked, this, [this](bool on) {
    appSettings().gSMCoordNumbering = on;
    // The preview is redrawn with the new numbering setting.
    previewFollowsFocus();
  });
  // Gadget rectangles are the first preview mode.
  control<QRadioButton>(this, "RadioButtonSMPreviewGDG")->setChecked(true);
  // The splitters.
  for (bool naval : {false, true}) {
    // The two splitters share their handlers; naval picks the pair and is captured by value.
    auto* splitter =
        control<platform::Canvas>(this, naval ? "CanvasHorizontalSliderNavalMaps" : "CanvasHorizontalSliderSEMAP");
    splitter->onMouseDown = [this](int, int) {
      // The east-west cursor is set on press and on entry, and the standard cursor returns on
      // exit.
      setMouseCursor(appSettings().gSplitterEastWestCursor);
      return true;
    };
    // Only x is used: the drag moves the pair sideways.
    splitter->onMouseDrag = [this, naval](int x, int) { splitterDrag(naval, x); };
    splitter->onMouseEnter = [this] { setMouseCursor(appSettings().gSplitterEastWestCursor); };
    splitter->onMouseExit = [this] { setMouseCursor(appSettings().gStandardCursor); };
  }
  // The end-map caption stands over the arrow list's third column, wherever
  // the list puts it.
  connect(listBox(SmList::SA).header(), &QHeaderView::sectionResized, this, [this] { updateEndMapCaption(); });
  // Kept for the resize geometry; 30 is used when the splitter picture is missing.
  splitterPictureHeight_ = blackbarslistboxesslider() ? blackbarslistboxesslider()->height() : 30;
  connectPreviewModeButtons();
}

// Only presses on the two mode captions are taken, and the toggle's result of true keeps the label
// from seeing them. Every other event goes to the base window's filter.
bool WindowStratMap::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched->objectName() == QLatin1String("StaticTextDragReorderSM"))
      return control<platform::Canvas>(this, "CanvasDragReorderSM")->onMouseDown(0, 0);
    if (watched->objectName() == QLatin1String("StaticTextMultiSelectionSM"))
      return control<platform::Canvas>(this, "CanvasMultiSelectionSM")->onMouseDown(0, 0);
  }
  return platform::Window::eventFilter(watched, event);
}

void WindowStratMap::TabPanel1_Change() {
  // currentPage is zero-based and the page layers are one-based, so tab 3, Scenario Editor #1
  // (index 3), shows layer 4.
  const int32_t page = currentPage();
  for (int p = 1; p <= 7; ++p) control(this, QStringLiteral("TabPanel1Page"), p)->setVisible(p == page + 1);
  // Pages without a list leave the focus and the preview as they were.
  if (const std::optional<SmList> first = firstListOfPage(page)) {
    listBox(*first).setFocus(Qt::TabFocusReason);
    // The list's own GotFocus also calls this, and the early return for an already focused list
    // makes the second call do nothing.
    FollowFocusToThisListBox(*first);
  }
}

// Each toggle shows the blue check box when its mode is on and the empty one when it is off.
void WindowStratMap::updateModeToggles() {
  const ListBoxData& sm = doc_.list(SmList::SM);
  control<platform::Canvas>(this, "CanvasDragReorderSM")
      ->setBackdrop(sm.EnableDragReorder() ? imageCheckBoxBlue() : imageCheckBoxEmpty());
  control<platform::Canvas>(this, "CanvasMultiSelectionSM")
      ->setBackdrop(sm.selectionType() == ListBoxData::SelectionType::Multiple ? imageCheckBoxBlue()
                                                                              : imageCheckBoxEmpty());
}

// The version pop-up, the SENAME list with its strip, the automatic sort
// and the side pop-up show the document's values.
void WindowStratMap::updateVersionControls() {
  // While this is set, the pop-up handlers ignore the index changes made below. No path returns
  // early, so the flag is always cleared.
  updatingControls_ = true;
  const bool tld = doc_.IsStratmapVersionTLD();
  auto* version = control<QComboBox>(this, "PopupMenuSMVersion");
  // Versions other than 0 and 1 show no row (index -1).
  version->setCurrentIndex(doc_.version() == 0 || doc_.version() == 1 ? doc_.version() : -1);
  // The SENAME list and its border are shown only for the TLD version.
  control(this, "ListBoxSENAME")->setVisible(tld);
  control(this, "CanvasBorderBelowSENAME")->setVisible(tld);
  // setChecked emits no clicked signal, so the document's autoSort is not written back.
  control<QCheckBox>(this, "CheckBoxDoAutoSort")->setChecked(doc_.autoSort());
  const int32_t side = doc_.scenarioEditorSide();
  control<QComboBox>(this, "PopupMenuScenarioEditorSideForAllies")->setCurrentIndex(side == 0 || side == 1 ? side : -1);
  updatingControls_ = false;
}

// Any list other than SM, SA and NavalAllied names the NavalAxis label. Lists with no count
// caption return before that label is used.
void WindowStratMap::updateCountCaption(SmList list) {
  const char* caption = list == SmList::SM            ? "StaticTextSM"
                        : list == SmList::SA          ? "StaticTextSA"
                        : list == SmList::NavalAllied ? "StaticTextNavalAllied"
                                                      : "StaticTextNavalAxis";
  const auto text = listCountCaption(list, doc_.list(list).ListCount());
  // Nothing changes for a list that listCountCaption gives no text.
  if (!text) return;
  // Cached per list and looked up by name only while empty.
  QPointer<QLabel>& label = countCaptions_[smIndex(list)];
  if (!label) label = control<QLabel>(this, caption);
  label->setText(QString::fromStdString(*text));
}

void WindowStratMap::overviewFieldChanged(bool width) {
  Settings& s = appSettings();
  auto* field = control<QLineEdit>(this, width ? "EditFieldOverviewWidth" : "EditFieldOverviewHeight");
  // A reference into the shared settings, so the accepted value is stored in place.
  int32_t& setting = width ? s.gSMCoordWidth : s.gSMCoordHeight;
  // The preferences window's rule, so both fields store what the
  // preferences file reads back.
  const NumberFieldEdit edit = editNumberField(PrefsNumberField::CoordRectSize, setting, field->text().toStdString());
  // The stored and shown values can differ; the field is rewritten to show exactly what the rule
  // kept.
  setting = edit.stored;
  field->setText(QString::fromStdString(edit.shown));
  previewFollowsFocus();  // the preview's boxes take the new size
}

// Updates the fit (8) and check (9) buttons of every bevel array bound to this list from the
// list's gadget status.
void WindowStratMap::SetGDGStatusBevelButton(SmList list) {
  for (const BevelArray& array : bevelArrays()) {
    if (array.list != list) continue;
    const GdgStatus status = doc_.gdgStatus(list);
    auto& buttons = gdgStatusButtons_[smIndex(list)];
    // Cached per list and looked up by name only while empty.
    if (!buttons[0]) buttons[0] = control<platform::BevelButton>(this, array.name, 8);
    if (!buttons[1]) buttons[1] = control<platform::BevelButton>(this, array.name, 9);
    platform::BevelButton* fit = buttons[0];
    platform::BevelButton* check = buttons[1];
    // With no file or no comparison yet, the fit button is disabled and shows the empty icon.
    const bool none = status == GdgStatus::NoFile || status == GdgStatus::NotCompared;
    fit->setEnabled(!none);
    fit->setIconPicture(none ? greybuttonEmpty()
                             : status == GdgStatus::Differences ? greybuttonDifferences() : greybuttonAllOkay());
    fit->setToolTip(QString::fromUtf8(fitHelp(status)));
    // Searching for differences is offered only when the status is Differences.
    check->setEnabled(status == GdgStatus::Differences);
  }
}

}  // namespace torvek
