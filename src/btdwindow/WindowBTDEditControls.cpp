// The BTD window's 26 controls, created in their stacking order (a later
// control lies on top of an earlier one), all placed in window coordinates:
// the layout passes (WindowBTDEditLayout.cpp) move them, nothing is anchored.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "btd/BTDDocumentFiles.h"
#include "btd/BTDListRules.h"
#include "btdwindow/BriefingEdit.h"
#include "btdwindow/CaptionGroupBox.h"
#include "btdwindow/ValueLineEdit.h"
#include "btdwindow/WindowBTDEdit.h"
#include "artwork/AppPictures.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/LineControl.h"
#include "platform/ListBox.h"

namespace torvek {
namespace {

// Colour of LineLeft, the one-pixel vertical line set along the left list's right edge.
constexpr uint32_t kLineLeftColor = 0x005FBE;

// Shared by the preview triangle and the "Preview" label, so both give the same tooltip.
const char* const kPreviewHelp = "enlarge the preview area to see the selected map's MMM-graphic.";
// Shared by the two canvases that together draw the dragging switch.
const char* const kDraggingHelp =
    "enabling listbox dragging will allow you to drag the selected line around within this listbox as well as "
    "dragging the VL around on the OVM-screen.";
// Tooltip of StaticTextMapSize, the line under the overview.
const char* const kMapValueHelp =
    "The map value is a calculated value and results from the weighting of all defined victory locations of this "
    "map.";
// Set on ListBoxVL by SetUserInterface, not when the list is created.
const char* const kVLListHelp = "Enter here the VLs' name, points, coordinates and exit-direction";
// Names the value in refusal messages for VL list cell edits, so the sentence reads "... a VL's
// value holds at most ...".
const char* const kVLValueWhat = "a VL's value";

// Gives a control its objectName, which platform::control later uses to find it, and its starting
// geometry in window coordinates. It returns the same pointer with its own type, so callers can
// keep calling on it.
template <class W>
W* place(W* w, const char* name, int left, int top, int width, int height) {
  platform::nameControl(w, QString::fromUtf8(name));
  w->setGeometry(left, top, width, height);
  return w;
}

// Fixes the text and base roles to black on white whatever the style's palette says; markBriefing
// later swaps only the Text role.
void blackOnWhite(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::Base, Qt::white);
  w->setPalette(p);
}

// Labels are plain text and always vertically centred. The caller chooses only the horizontal
// alignment.
QLabel* staticText(QWidget* parent, const char* name, const char* text, int left, int top, int width, int height,
                   Qt::Alignment align) {
  auto* l = place(new QLabel(QString::fromUtf8(text), parent), name, left, top, width, height);
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(align | Qt::AlignVCenter);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(p);
  platform::setControlFont(l, "System", 10);
  return l;
}

// The backdrop is optional; with none, the canvas's look comes only from what it is given later.
platform::Canvas* canvas(QWidget* parent, const char* name, int left, int top, int width, int height,
                         const platform::PicturePtr& backdrop = nullptr) {
  auto* c = place(new platform::Canvas(parent), name, left, top, width, height);
  if (backdrop) c->setBackdrop(backdrop);
  return c;
}

// Group box captions use a 12-point font, larger than the 10-point labels.
CaptionGroupBox* groupBox(QWidget* parent, const char* name, const char* caption, int left, int top, int width,
                          int height) {
  auto* g = place(new CaptionGroupBox(QString::fromUtf8(caption), parent), name, left, top, width, height);
  platform::setControlFont(g, "System", 12);
  return g;
}

// Every value field starts 185 by 22 pixels. what is handed on to the refusal messages of
// newValueLineEdit.
QLineEdit* lineField(QWidget* parent, const char* name, const char* what, int left, int top) {
  auto* e = place(newValueLineEdit(parent, what), name, left, top, 185, 22);
  blackOnWhite(e);
  platform::setControlFont(e, "System", 12);
  return e;
}

// Briefing fields start 36 pixels high, show a vertical scroll bar only when needed, and let Tab
// move focus instead of entering a tab character.
QPlainTextEdit* briefingField(QWidget* parent, const char* name, int left, int top) {
  auto* e = place(newBriefingEdit(parent), name, left, top, 167, 36);
  blackOnWhite(e);
  e->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  e->setTabChangesFocus(true);
  platform::setControlFont(e, "System", 12);
  return e;
}

}  // namespace

// The line, splitter strips and map-size line are created after the three groups, so they lie
// above anything made before them. The wiring steps come last because each one looks controls up
// by name.
void WindowBTDEdit::CreateControls() {
  createLeftControls();
  createRightControls();
  createFieldControls();

  QWidget* w = content();
  auto* line = new platform::LineControl(w);
  platform::nameControl(line, QStringLiteral("LineLeft"));
  line->setColor(kLineLeftColor);
  line->setLineWidth(1);
  // Runs from (180, 0) to (180, 420): the left list's width of 180 and the window's starting
  // height of 420.
  line->setPoints(180, 0, 180, 420);
  // Both splitter strips are 10 pixels wide. The left one at 185 sits in the gap between the left
  // list (ending at 180) and the overview (starting at 195). The right one at 430 sits between the
  // overview's right edge (195 + 233 = 428) and the VL group at 440.
  canvas(w, "CanvasHorizontalSliderMainListLeft", 185, 183, 10, 30, blackbarslistboxesslider())
      ->setToolTip(QStringLiteral("drag this area horizontally to change the left listboxes widths"));
  canvas(w, "CanvasHorizontalSliderMainListRight", 430, 183, 10, 30, blackbarslistboxesslider())
      ->setToolTip(QStringLiteral("drag this area horizontally to change the right listboxes' widths"));
  // Starts empty and gets its text later.
  staticText(w, "StaticTextMapSize", "", 190, 400, 243, 20, Qt::AlignHCenter)
      ->setToolTip(QString::fromUtf8(kMapValueHelp));

  attachMapBrowser();
  wireVLList();
  wireFields();
  wireSplitters();
}

void WindowBTDEdit::createLeftControls() {
  QWidget* w = content();
  // The map browser gives the list its rows (attachMapBrowser).
  place(new ListBox(QStringLiteral("ListBoxMainLeft"), kMainLeftColumns, w), "ListBoxMainLeft", 0, 0, 180, 400);

  // The triangle starts unchecked, so the preview area starts closed. NoFocus keeps it out of the
  // Tab order.
  auto* triangle = place(new QToolButton(w), "DisclosureTrianglePreviewLeft", 5, 400, 18, 20);
  triangle->setCheckable(true);
  triangle->setChecked(false);
  triangle->setArrowType(Qt::RightArrow);
  triangle->setAutoRaise(true);
  triangle->setFocusPolicy(Qt::NoFocus);
  triangle->setToolTip(QString::fromUtf8(kPreviewHelp));
  // Every toggle flips the arrow first and then has AdjustPreviewLeftArea resize the preview area
  // with a reload.
  connect(triangle, &QToolButton::toggled, this, [this, triangle](bool open) {
    triangle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    AdjustPreviewLeftArea(true);
  });
  staticText(w, "StaticTextPreviewLeft", "Preview", 30, 400, 150, 20, Qt::AlignLeft)
      ->setToolTip(QString::fromUtf8(kPreviewHelp));
  // Starts at y 420, under the triangle row and at the bottom of the window's starting height.
  canvas(w, "CanvasPreviewLeft", 0, 420, 180, 180);
  // The overview fills the column between the two splitter strips.
  canvas(w, "CanvasOVM", 195, 10, 233, 378);
}

void WindowBTDEdit::createRightControls() {
  QWidget* w = content();
  // The VL list sits 5 pixels inside the group's left edge and 20 pixels below its top, under the
  // caption.
  groupBox(w, "GroupBoxVL", "Victory Locations", 440, 0, 195, 150);
  // The list's data is bound right after creation through an aliasing shared_ptr. It points at
  // doc_'s VL list while sharing ownership of doc_, so the document lives as long as the list
  // holds it.
  auto* vls = place(new ListBox(QStringLiteral("ListBoxVL"), kVLColumns, w), "ListBoxVL", 445, 20, 185, 124);
  // The list shows the document's VLs and keeps the document alive.
  vls->setSharedData(std::shared_ptr<ListBoxData>(doc_, &doc_->vls()));
  vls->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  vls->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A cell holds no more than any other value of a BTD.
  vls->setEditBound(kMaxBTDFieldCharacters);
  // Cell edits that pass the bound are reported as the value fields' are, with the same beep or
  // message.
  vls->EditRefused = [](bool typed) { tellValueInsertionRefused(typed, kVLValueWhat); };
  // The dragging switch is two canvases on the VL group's top row: an 84 by 16 label image at x
  // 556, and a 17 by 16 check box image at 540 created after it, which overlaps the label by one
  // pixel and so lies on top.
  canvas(w, "Canvas2DraggingEnabled", 556, 0, 84, 16, greyDraggingEnabled84x16())
      ->setToolTip(QString::fromUtf8(kDraggingHelp));
  canvas(w, "Canvas1DraggingEnabled", 540, 0, 17, 16, imageCheckBoxEmpty())
      ->setToolTip(QString::fromUtf8(kDraggingHelp));
}

void WindowBTDEdit::createFieldControls() {
  QWidget* w = content();
  // Each value group is 45 pixels high, with its field 19 pixels below the group's top (153 to
  // 172, 206 to 225, 259 to 278), and the groups start 53 pixels apart.
  groupBox(w, "GroupBoxVersionNumber", "Version Number (Game)", 440, 153, 195, 45);
  lineField(w, "EditFieldVersionNumber", "a version number", 445, 172);
  groupBox(w, "GroupBoxIndexNumber", "Index Number (Map)", 440, 206, 195, 45);
  lineField(w, "EditFieldIndexNumber", "a map index number", 445, 225);
  // The two problem marks show only when a field needs them; their pictures
  // are drawn then.
  auto* indexMark = canvas(w, "CanvasProblemIndexNumber", 610, 200, 20, 20);
  // This hands over the address of imageQuestionMarkRed rather than a picture made now.
  indexMark->setBackdropSource(&imageQuestionMarkRed);
  // Stays hidden until fieldTextChanged finds that the index text needs the icon.
  indexMark->hide();
  groupBox(w, "GroupBoxMapName", "Map Name", 440, 259, 195, 45);
  lineField(w, "EditFieldMapName", "a map name", 445, 278);
  // The 100-pixel group holds the two 36-pixel briefing fields, at 331 and 370.
  groupBox(w, "GroupBoxBriefings", "Briefing Texts", 440, 312, 195, 100);
  briefingField(w, "EditFieldBriefAllied", 463, 331);
  briefingField(w, "EditFieldBriefAxis", 463, 370);
  // The 18-pixel headings start at 445, so each briefing field begins at 445 + 18 = 463, at the
  // same top and height as its heading.
  canvas(w, "CanvasHelpTextAxis", 445, 370, 18, 36)
      ->setToolTip(QStringLiteral(
          "click here with the mouse to get a separate window for editing the Axis briefing text."));
  canvas(w, "CanvasHelpTextAllied", 445, 331, 18, 36)
      ->setToolTip(QStringLiteral(
          "click here with the mouse to get a separate window for editing the Allied briefing text."));
  // Hidden until markBriefing makes the icon visible.
  auto* briefingMark = canvas(w, "CanvasProblemBriefingText", 610, 306, 20, 20);
  briefingMark->setBackdropSource(&imageTooLong);
  briefingMark->hide();
}

// Runs on every opening and puts back the captions, headings, tooltip and the editable state of
// the VL columns.
void WindowBTDEdit::SetUserInterface() {
  ListBoxData& vls = doc_->vls();
  vls.setHasHeading(true);
  platform::control<QGroupBox>(this, "GroupBoxVL")->setTitle(QStringLiteral("Victory Locations"));
  // The heading row is turned on before the kVLColumns headings are taken from kVLHeadings.
  for (int32_t c = 0; c < kVLColumns; ++c) vls.setHeading(c, kVLHeadings[c]);
  platform::control<ListBox>(this, "ListBoxVL")->setToolTip(QString::fromUtf8(kVLListHelp));
  // Editable in editing mode only (the document's list mode decides).
  vls.setAllColumnsEditable(!vls.EnableDragReorder());
  platform::control<QGroupBox>(this, "GroupBoxVersionNumber")->setTitle(QStringLiteral("Version Number (Game)"));
  platform::control<QGroupBox>(this, "GroupBoxIndexNumber")->setTitle(QStringLiteral("Index Number (Map)"));
  platform::control<QGroupBox>(this, "GroupBoxMapName")->setTitle(QStringLiteral("Map Name"));
  platform::control<QGroupBox>(this, "GroupBoxBriefings")->setTitle(QStringLiteral("Briefing Texts"));
}

}  // namespace torvek
