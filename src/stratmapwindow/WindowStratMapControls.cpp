// Creating the StratMap window's controls from the design table: kind by
// name, caption, help tag, font and first state, and the list boxes bound to
// the document's lists.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cstring>

#include "artwork/AppPictures.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/ListBox.h"
#include "platform/PopupMenuControl.h"
#include "platform/TabPanelControl.h"
#include "stratmapwindow/WindowStratMap.h"

namespace torvek {

namespace {

using platform::PicturePtr;

// Tab captions in tab order. Tab index i shows the page layer numbered i + 1, so these seven
// entries match the seven layers made for TabPanel1.
const char* const kPageCaptions[] = {"Maps on StratMap", "Arrows on StratMap", "GDGs within map area",
                                     "Scenario Editor #1", "Naval Maps",         "Debrief Screen",
                                     "Map Overview"};

// Captions, help tags and fonts (0: the system font's standard size).
struct ControlLook {
  // Design-table control name this look applies to; lookOf compares it exactly.
  const char* name;
  // Caption, or nullptr for none, in which case createControl passes an empty QString.
  const char* text;
  const char* help;
  // Point size for the System font. With 0 the font stays as it is unless bold is set, and then
  // size 12 is used.
  int size;
  bool bold;
};

// A control whose name is not in this table gets no caption, no help tag and the default font.
const ControlLook kLooks[] = {
    {"PushButtonSortAll", "Sort all",
     "Sorting all lists in ascending order. Sorting criterium is always the map-sequence number. Arrow-List will "
     "be sorted by the columns \"start-map\" and \"end-map\".",
     0, false},
    {"PushButtonRenumbering", "Renumbering",
     "Renumbering the main Map-List according to the actual visual sequence of the entries in this list. "
     "Afterwards, all other lists will be renumbered accordingly to this list.",
     0, false},
    {"PushButtonPreview", "Preview",
     "Show the coordinates of the actual visible list on the game's own background graphics.", 0, false},
    {"CheckBoxDoAutoSort", "Program will automatically renumber and sort before saving!",
     "the connection arrow table of the file StratMap.txt of CC:LSA is not sorted, so for LSA this functionality "
     "should be set 'off'. For WaR/TLD it is suggested to have all the entries correctly renumbered and sorted.",
     12, true},
    {"StaticTextSM", "Maps on Strategic Screen:", nullptr, 0, false},
    {"RadioButtonSMPreviewCenters", "Preview Center-X/Y",
     "select this option to see the center-coordinates on the preview screen", 10, false},
    {"RadioButtonSMPreviewGDG", "Preview Gadget-Rects", "select this option to see the gadgets' rects on the preview screen",
     10, false},
    {"PopupMenuSMVersion", nullptr, "the file Stratmap.txt of LSA contains no 'SENAME' section", 0, false},
    {"CanvasMultiSelectionSM", nullptr,
     "enabling Multiline-Selection will allow you to drag multiple gadgest around in the Preview-Screen window", 0,
     false},
    {"StaticTextMultiSelectionSM", "Enable Multiline-Selection",
     "enabling Multiline-Selection will allow you to drag multiple gadgest around in the Preview-Screen window", 10,
     false},
    {"CanvasDragReorderSM", nullptr,
     "enabling Drag-Reorder will disable Inline-Editing, but will allow you to drag rows up or down in the list", 0,
     false},
    {"StaticTextDragReorderSM", "Enable Drag-Reorder = Disable Inline-Editing",
     "enabling Drag-Reorder will disable Inline-Editing, but will allow you to drag rows up or down in the list", 10,
     false},
    {"StaticTextSA", "Arrows on Strategic Screen:", nullptr, 0, false},
    {"StaticTextStartMap", "Start map:", nullptr, 0, false},
    {"StaticTextEndMap", "End map:", nullptr, 0, false},
    {"StaticTextGDGonStartScreen", "Special gadgets on Strategic Screen within map area:", nullptr, 0, false},
    {"PushButtonGDGDefaultsTLD", "Restore CC:TLD/LSA defaults", nullptr, 12, false},
    {"PushButtonGDGDefaultsWaR", "Restore CC:WaR defaults", nullptr, 12, false},
    {"StaticTextSE1", "Which side do Allied BGs appear on in Scenario Editor:", nullptr, 0, false},
    {"StaticTextSEMAP", "SEMAP:", nullptr, 0, false},
    {"StaticTextSENAME", "SENAME:", nullptr, 0, false},
    {"CanvasHorizontalSliderSEMAP", nullptr, "drag this area horizontally to change both listboxes' widths", 0, false},
    {"StaticTextNavalAllied", "Allied naval-supported maps:", nullptr, 0, false},
    {"StaticTextNavalAxis", "Axis naval-supported maps:", nullptr, 0, false},
    {"CanvasHorizontalSliderNavalMaps", nullptr, "drag this area horizontally to change both listboxes' widths", 0,
     false},
    {"StaticTextDebrief", "Debrief screen map gadget locations:", nullptr, 0, false},
    {"StaticTextRedCircle",
     "Map View Screen: location of red circle that shows which map this is on the strategic mini-map:", nullptr, 0,
     false},
    {"StaticTextOverviewRectHelp",
     "Take these values to visualize graphically the coordinates of this list (origin is always upper left corner "
     "of the displayed rectangle):",
     nullptr, 11, false},
    {"StaticTextOverviewWidth", "Rect-Width:", nullptr, 12, false},
    {"EditFieldOverviewWidth", "", nullptr, 12, false},
    {"StaticTextOverviewHeight", "Rect-Height:", nullptr, 12, false},
    {"EditFieldOverviewHeight", "", nullptr, 12, false},
    {"CheckBoxOverviewNumberingOn", "Rect-Numbering on", nullptr, 12, false},
};

// Searches in table order. The first entry with an equal name wins, and nullptr means the control
// has no look.
const ControlLook* lookOf(const char* name) {
  for (const ControlLook& look : kLooks)
    if (std::strcmp(look.name, name) == 0) return &look;
  return nullptr;
}

// Compares only the prefix's length, so "CanvasBorderBelowSENAME" matches both "Canvas" and
// "CanvasBorderBelow".
bool startsWith(const char* name, const char* prefix) { return std::strncmp(name, prefix, std::strlen(prefix)) == 0; }

// The tables hold UTF-8 C strings; this turns them into QString.
QString q(const char* text) { return QString::fromUtf8(text); }

// The standard icon and help tag of each bevel element, by index.
struct BevelLook {
  // Function returning the picture; it is called only when a button is set up.
  PicturePtr (*icon)();
  const char* help;
};
// Indexed by the bevel button's index. setUpBevelButton reads it with no range check, so an index
// must lie in 0 to 9.
const BevelLook kStandardBevels[10] = {
    {greybuttonPlusAbove, "add row above the selected one"},
    {greybuttonPlusBelow, "add row below the selected one"},
    {greybuttonDuplicate, "duplicate selected row(s)"},
    {greybuttonMinus, "remove row(s)"},
    {greybuttonASmall, "decrease font size"},
    {greybuttonABig, "increase font size"},
    {greybuttonRedLight, "mark this start-map in red throughout all the lists"},
    {greybuttonYellowLight, "mark this end-map in red throughout all the lists"},
    {greybuttonEmpty, "adjust width and height to the corresponding GDG-values"},
    {greybuttonSearchDiffs,
     "search and mark-in-red width-/height-differences to the corresponding GDG-values"},
};

// Where an array's element differs from the standard one.
struct BevelDifference {
  // Bevel array name, compared with the array name passed to setUpBevelButton.
  const char* array;
  int32_t index;
  PicturePtr (*icon)();  // nullptr: the standard icon
  // Replaces the standard help tag whenever the entry matches, even when empty: BevelButtonSM's
  // index 2 ends up with an empty tooltip.
  const char* help;
};
// Every matching entry is applied in table order, so a later entry for the same array and index
// would override an earlier one. Arrays not listed keep the standard looks.
const BevelDifference kBevelDifferences[] = {
    {"BevelButtonSM", 3, nullptr, "remove row"},
    {"BevelButtonSM", 6, nullptr, "mark this map in red throughout all the lists"},
    {"BevelButtonSM", 2, nullptr, ""},
    {"BevelButtonSM", 7, greybuttonEmpty, "mark this map in red throughout all the lists"},
    {"BevelButtonNavalAllied", 6, greybuttonABig, "increase font size"},
    {"BevelButtonNavalAllied", 7, greybuttonABig, "increase font size"},
    {"BevelButtonNavalAxis", 6, greybuttonASmall, "decrease font size"},
    {"BevelButtonNavalAxis", 7, greybuttonASmall, "decrease font size"},
    {"BevelButtonSEMAP", 6, greybuttonABig, "increase font size"},
    {"BevelButtonSEMAP", 7, greybuttonABig, "increase font size"},
    {"BevelButtonSENAME", 6, greybuttonABig, "increase font size"},
    {"BevelButtonSENAME", 7, greybuttonABig, "increase font size"},
};

// Maps a ListBox control name back to its document list by comparing it with each list's control
// name. The result is nullopt for a list box bound to no document list.
std::optional<SmList> listNamed(const char* name) {
  for (SmList list : kAllSmLists)
    if (std::strcmp(listControlName(list), name) == 0) return list;
  return std::nullopt;
}

}  // namespace

// Precedence is a named container canvas first, then the page layer numbered entry.page, else the
// window content. The container or layer is looked up by name, so it must already exist.
QWidget* WindowStratMap::parentFor(const LayoutEntry& entry) const {
  if (entry.container) return platform::control<platform::Canvas>(this, entry.container);
  if (entry.page > 0) return platform::control(this, QStringLiteral("TabPanel1Page"), entry.page);
  return content();
}

// Positions are window coordinates whatever holds the control.
void WindowStratMap::place(QWidget* w, const ControlRect& r) const {
  // The parent's offset inside the content. A page layer at (10, 40) and a control rect at (30,
  // 60) give local geometry (20, 20); for a control directly on the content the offset is zero.
  const QPoint origin = w->parentWidget() == content() ? QPoint() : w->parentWidget()->mapTo(content(), QPoint());
  // The foot row's check box shows its whole caption where the window has room.
  const int width = w->objectName() == QLatin1String("CheckBoxDoAutoSort") ? std::max(r.width, w->sizeHint().width())
                                                                           : r.width;
  // Left, top and height come from the layout rect; only the width can be widened.
  w->setGeometry(r.left - origin.x(), r.top - origin.y(), width, r.height);
}

// Creation and placement follow the design table, so containers and page layers listed before
// their children exist when parentFor looks them up. Lists and handlers are set up only after
// every control exists, because both find controls by name.
void WindowStratMap::CreateControls() {
  for (const LayoutEntry& entry : stratMapDesignLayout()) {
    QWidget* w = createControl(entry);
    place(w, entry.rect);
  }
  setUpLists();
  connectControlHandlers();
}

// Picks the widget kind from the name's prefix and the parent through parentFor, then applies the
// name, help tag and font from kLooks.
QWidget* WindowStratMap::createControl(const LayoutEntry& entry) {
  const char* name = entry.name;
  if (std::strcmp(name, "TabPanel1") == 0) {
    auto* tabs = new platform::TabPanelControl(content());
    platform::nameControl(tabs, q(name));
    // The tabs' own page widgets stay empty; the controls go on the separate layers created below.
    for (const char* caption : kPageCaptions) tabs->addTab(new QWidget(), q(caption));
    tabs->setFont(platform::fontFor("System", 10));
    // Kept to offset the layers here and again when the window is resized.
    tabBarHeight_ = tabs->tabBar()->sizeHint().height();
    // The controls of a page lie on a layer of their own over the tab
    // panel's page area, shown with their page, so that they keep the
    // window coordinates of the layout.
    const ControlRect& r = entry.rect;
    for (int page = 1; page <= 7; ++page) {
      auto* layer = new QWidget(content());
      platform::nameControl(layer, QStringLiteral("TabPanel1Page"), page);
      // Each layer covers the panel minus the tab bar. A panel rect with top 100 and height 500
      // and a 25-pixel bar gives top 125 and height 475.
      layer->setGeometry(r.left, r.top + tabBarHeight_, r.width, r.height - tabBarHeight_);
      layer->setVisible(page == 1);
    }
    // Returns early: the tab panel was named above and takes no help tag or font from kLooks.
    return tabs;
  }
  QWidget* parent = parentFor(entry);
  QWidget* w = nullptr;
  const ControlLook* look = lookOf(name);
  // Empty text when the control has no look or its look has no caption.
  const QString text = look && look->text ? q(look->text) : QString();
  if (startsWith(name, "PushButton")) {
    w = new QPushButton(text, parent);
    // With tab focus only, a click on a push button does not take focus, so the focused list keeps
    // it.
    w->setFocusPolicy(Qt::TabFocus);
  } else if (startsWith(name, "CheckBox")) {
    w = new QCheckBox(text, parent);
  } else if (startsWith(name, "RadioButton")) {
    w = new QRadioButton(text, parent);
  } else if (startsWith(name, "PopupMenu")) {
    auto* popup = new platform::PopupMenuControl(parent);
    if (std::strcmp(name, "PopupMenuSMVersion") == 0) {
      // Row 0 is WaR/TLD and row 1 is LSA, the rows that the version handler and
      // updateVersionControls use.
      popup->addItems({q("Version: WaR / TLD"), q("Version: LSA")});
    } else {
      popup->addItems({q("0 = left side of Scenario Editor screen for Allies"),
                       q("1 = right side of Scenario Editor screen for Allies")});
      // Set before connectControlHandlers runs, so this first choice changes nothing in the
      // document.
      popup->setCurrentIndex(1);
    }
    w = popup;
  } else if (startsWith(name, "StaticText")) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only these two long captions wrap; every other label stays on one line.
    label->setWordWrap(std::strcmp(name, "StaticTextDragReorderSM") == 0 ||
                       std::strcmp(name, "StaticTextOverviewRectHelp") == 0);
    w = label;
  } else if (startsWith(name, "EditField")) {
    w = new QLineEdit(text, parent);
  } else if (startsWith(name, "ListBox")) {
    const std::optional<SmList> list = listNamed(name);
    // A list box matching no document list gets one column and no shared data.
    auto* lb = new ListBox(q(name), list ? columnCount(*list) : 1, parent);
    if (list) lb->setSharedData(doc_.sharedList(*list));
    w = lb;
  } else if (startsWith(name, "BevelButton")) {
    w = new platform::BevelButton(parent);
    // Bevel buttons get their indexed name there, which is why the naming step below skips indexed
    // entries.
    setUpBevelButton(w, name, entry.index);
  } else if (startsWith(name, "Canvas")) {
    auto* canvas = new platform::Canvas(parent);
    // The more specific prefixes are checked first. Any other canvas is a mode toggle and starts
    // with the empty check-box picture.
    if (startsWith(name, "CanvasBorderBelow")) canvas->setBackdrop(greyborder1800());
    else if (startsWith(name, "CanvasHorizontalSlider")) canvas->setBackdrop(blackbarslistboxesslider());
    else canvas->setBackdrop(imageCheckBoxEmpty());
    w = canvas;
  }
  if (std::strcmp(name, "StaticTextStartMap") == 0 || std::strcmp(name, "StaticTextEndMap") == 0) {
    QFont f = w->font();
    f.setUnderline(true);
    w->setFont(f);
  }
  // Indexed entries are named with their index elsewhere; only unindexed ones take the bare name
  // here.
  if (entry.index < 0) platform::nameControl(w, q(name));
  if (look) {
    if (look->help) w->setToolTip(q(look->help));
    // Bold with size 0 uses 12. The foot row's check box (12, bold) becomes System 12 bold, and a
    // size-10 radio button becomes System 10 plain.
    if (look->size > 0 || look->bold) platform::setControlFont(w, "System", look->size > 0 ? look->size : 12, look->bold);
  }
  return w;
}

// Starts from the standard look of the index and overlays the kBevelDifferences entries for this
// array.
void WindowStratMap::setUpBevelButton(QWidget* w, const std::string& array, int32_t index) {
  auto* button = static_cast<platform::BevelButton*>(w);
  platform::nameControl(button, QString::fromStdString(array), index);
  // A copy, so overriding the icon or help never changes the shared table.
  BevelLook look = kStandardBevels[index];
  for (const BevelDifference& d : kBevelDifferences)
    if (array == d.array && index == d.index) {
      // A null icon in a difference keeps the standard icon, while the help is replaced either
      // way.
      if (d.icon) look.icon = d.icon;
      look.help = d.help;
    }
  // Calls the picture function now; the button gets the picture it returns.
  button->setIconPicture(look.icon());
  button->setToolTip(q(look.help));
  // Clicks must not pull focus off the list the buttons act on.
  button->setFocusPolicy(Qt::NoFocus);
  // A hidden button is also disabled by the next step.
  const bool shown = bevelButtonShown(array, index);
  button->setVisible(shown);
  // The gadget buttons wait for a gadget comparison.
  button->setEnabled(shown && index != 8 && index != 9);
}

// Runs after every list box exists. Each list gets scroll bars as needed, a heading, its selection
// mode and its event connections.
void WindowStratMap::setUpLists() {
  for (SmList list : kAllSmLists) {
    ListBox& lb = listBox(list);
    lb.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A list narrower than its columns' headings scrolls sideways.
    lb.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The heading and selection type are set on the document's list data, not on the widget.
    doc_.list(list).setHasHeading(true);
    // The map list alone starts with single selection.
    doc_.list(list).setSelectionType(list == SmList::SM ? ListBoxData::SelectionType::Single
                                                        : ListBoxData::SelectionType::Multiple);
    connectListEvents(list);
  }
}

// Caches each list box in a QPointer per list. The first call, or one after the widget was
// destroyed and the pointer cleared, looks it up by name. The list box must exist, since the
// result is dereferenced.
ListBox& WindowStratMap::listBox(SmList list) const {
  QPointer<ListBox>& known = listBoxes_[smIndex(list)];
  if (!known) known = platform::control<ListBox>(this, listControlName(list));
  return *known;
}

// Zero-based tab index, one less than the number of the page layer it shows.
int32_t WindowStratMap::currentPage() const {
  return platform::control<QTabWidget>(this, "TabPanel1")->currentIndex();
}

// When the index changes, currentChanged fires and TabPanel1_Change switches the layers.
void WindowStratMap::setCurrentPage(int32_t page) {
  platform::control<QTabWidget>(this, "TabPanel1")->setCurrentIndex(page);
}

}  // namespace torvek
