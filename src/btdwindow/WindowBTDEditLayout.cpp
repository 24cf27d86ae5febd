// Where the BTD window's controls go (the arithmetic is btdWindowLayout),
// the two splitters, the preview area under the installation list, and the
// three text-size and font groups.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QToolButton>

#include "btd/BTDWindowGeometry.h"
#include "appservices/AppServices.h"
#include "btdwindow/WindowBTDEdit.h"
#include "mapbrowser/MapBrowser.h"
#include "core/Settings.h"
#include "artwork/AppPictures.h"
#include "mapbrowser/MapPictures.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/LineControl.h"
#include "platform/ListBox.h"

namespace torvek {
namespace {

// The preferences window's font rows show the sizes and names as they are
// now (when it is open; none is made for it).
void showFontsInPreferences() {
  // appServices() can return null, and then no preferences rows are refreshed.
  if (AppServices* app = appServices()) app->preferencesFollowFonts();
}

// The right-hand group: the group boxes and the five fields (not the VL
// list, which has its own size and font).
constexpr const char* kRightGroup[] = {
    "GroupBoxVL",          "GroupBoxVersionNumber", "EditFieldVersionNumber", "GroupBoxIndexNumber",
    "EditFieldIndexNumber", "GroupBoxMapName",       "EditFieldMapName",       "GroupBoxBriefings",
    "EditFieldBriefAllied", "EditFieldBriefAxis",
};

}  // namespace

// --- Layout passes --------------------------------------------------------------------

BTDLayoutInput WindowBTDEdit::layoutInput(int32_t rightWidth) const {
  // The right width is passed in, not read from rightWidth_, so a splitter drag can try a new
  // width before anything is stored.
  BTDLayoutInput in;
  in.windowWidth = windowWidth();
  in.windowHeight = windowHeight();
  in.listWidthLeft = listWidthLeft_;
  in.previewOpen = previewOpen();
  in.rightWidth = rightWidth;
  // Without an overview picture, in.picture keeps its default value.
  if (const platform::PicturePtr& ovm = overviewPicture()) in.picture = PictureSize{ovm->width(), ovm->height()};
  in.megaX = doc_->map().megaX;
  in.megaY = doc_->map().megaY;
  // The splitter grip height is set only when the grip picture exists.
  if (const platform::PicturePtr grip = blackbarslistboxesslider()) in.splitterPictureHeight = grip->height();
  in.vlCaptionWidth = vlCaptionWidth();
  return in;
}

// The full pass: it computes the layout, places the controls, records the result and repaints the
// overview.
void WindowBTDEdit::layOut(int32_t rightWidth) {
  const BTDLayoutInput in = layoutInput(rightWidth);
  const BTDLayout layout = btdWindowLayout(in);
  placeControls(layout);
  // It stores the width the layout actually gave GroupBoxVL, not the requested one, so the next
  // pass starts from what is on screen.
  rightWidth_ = layout.groupBoxVL.width;
  laidOutSize_ = QSize(in.windowWidth, in.windowHeight);
  // The overview canvas may have been moved or resized, so it is repainted after each full pass.
  repaintOverview();
}

void WindowBTDEdit::placeControls(const BTDLayout& layout) {
  // LineLeft is a line control, not a rectangle, so it gets a vertical line at r.left and r.width
  // is ignored; for example, r = {10, 20, w, 100} draws from (10,20) to (10,120).
  for (const auto& [name, r] : layout.byControlName()) {
    if (std::string_view(name) == "LineLeft") {
      platform::control<platform::LineControl>(this, name)->setPoints(r.left, r.top, r.left, r.top + r.height);
    } else {
      platform::control<QWidget>(this, name)->setGeometry(r.left, r.top, r.width, r.height);
    }
  }
}

// It asks the group box's own style where it would paint the title, so the result follows the
// current font and style.
int32_t WindowBTDEdit::vlCaptionWidth() const {
  auto* group = platform::control<QGroupBox>(this, "GroupBoxVL");
  QStyleOptionGroupBox option;
  option.initFrom(group);
  option.text = group->title();
  option.textAlignment = group->alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
  // QRect::right() is inclusive, so +1 gives the first pixel past the caption; for example, a
  // label at x=8 that is 40 wide gives 47+1 = 48. With no label the result is 0.
  return label.isEmpty() ? 0 : label.right() + 1;
}

// It re-places the controls only, and leaves rightWidth_, laidOutSize_ and the overview untouched,
// unlike layOut.
void WindowBTDEdit::placeForVLCaption() { placeControls(btdWindowLayout(layoutInput(rightWidth_))); }

bool WindowBTDEdit::previewOpen() const {
  // The disclosure triangle's checked state is the only record of whether the preview is open, so
  // layoutInput sees it as it is at the moment of the call.
  return platform::control<QToolButton>(this, "DisclosureTrianglePreviewLeft")->isChecked();
}

void WindowBTDEdit::AdjustPreviewLeftArea(bool reload) {
  // The layout runs first, so the preview canvas has its new size before it is cleared or
  // refilled; with the preview open and reload false, the current preview stays.
  layOut(rightWidth_);
  if (!previewOpen()) {
    browser_->installationList().clearPreview();
  } else if (reload) {
    browser_->installationList().updatePreview();
  }
}

// --- Splitters --------------------------------------------------------------------------

void WindowBTDEdit::wireSplitters() {
  // Both splitters share the same cursor handling; only their drag handlers differ.
  for (const char* name : {"CanvasHorizontalSliderMainListLeft", "CanvasHorizontalSliderMainListRight"}) {
    auto* splitter = platform::control<platform::Canvas>(this, name);
    splitter->onMouseEnter = [this] { setMouseCursor(appSettings().gSplitterEastWestCursor); };
    splitter->onMouseExit = [this] { setMouseCursor(appSettings().gStandardCursor); };
    splitter->onMouseDown = [this](int, int) {
      setMouseCursor(appSettings().gSplitterEastWestCursor);
      return true;  // the drags of this press follow
    };
  }
  // x is the pointer's distance from the splitter's left edge: each drag
  // step brings the splitter to the pointer.
  platform::control<platform::Canvas>(this, "CanvasHorizontalSliderMainListLeft")->onMouseDrag = [this](int x, int) {
    // The cursor is set again on every drag step, because the pointer can leave the thin splitter
    // while dragging.
    setMouseCursor(appSettings().gSplitterEastWestCursor);
    // Only when leftSplitterDragWidth yields a width is that width stored and the window laid out
    // again; otherwise this drag step changes nothing.
    if (const auto width = leftSplitterDragWidth(listWidthLeft_, x)) {
      listWidthLeft_ = *width;
      layOut(rightWidth_);
    }
  };
  // The right splitter's pointer is captured so that each drag step reads its current x after the
  // last relayout moved it.
  auto* right = platform::control<platform::Canvas>(this, "CanvasHorizontalSliderMainListRight");
  right->onMouseDrag = [this, right](int x, int) {
    setMouseCursor(appSettings().gSplitterEastWestCursor);
    // rightWidth_ is not written here; layOut stores whatever width the layout ends up giving.
    if (const auto width = rightSplitterDragWidth(rightWidth_, right->x(), x, windowWidth())) layOut(*width);
  };
}

// --- Text sizes and fonts ------------------------------------------------------------------
// Sizes are bounded before they are stored (boundFontSize), so a stored size
// can always be shown.

int32_t WindowBTDEdit::fontSizeLeft() const { return appSettings().gBTDWindowFontSizeLeft; }
int32_t WindowBTDEdit::fontSizeRight() const { return appSettings().gBTDWindowFontSizeRight; }
int32_t WindowBTDEdit::fontSizeVL() const { return appSettings().gBTDWindowVLFontSize; }

void WindowBTDEdit::SetToFontSizeLeft(int32_t size) {
  Settings& s = appSettings();
  // The bounded value is stored first, and the list and the preview label read it back, so all
  // three agree.
  s.gBTDWindowFontSizeLeft = boundFontSize(size);
  installations().data().setTextSize(s.gBTDWindowFontSizeLeft);
  platform::setControlFont(platform::control<QLabel>(this, "StaticTextPreviewLeft"), s.gBTDWindowFontNameLeft,
                           previewLabelFontSize(s.gBTDWindowFontSizeLeft));
  showFontsInPreferences();
}

void WindowBTDEdit::SetToFontSizeRight(int32_t size) {
  Settings& s = appSettings();
  s.gBTDWindowFontSizeRight = boundFontSize(size);
  // The VL list's size follows the right size through vlFontSizeOfRightSize; that call also
  // refreshes the preferences, so they are refreshed twice.
  SetToFontSizeVL(vlFontSizeOfRightSize(s.gBTDWindowFontSizeRight));
  // This must come after the store, because applyFontsToRightGroup reads the size from the
  // settings.
  applyFontsToRightGroup();
  showFontsInPreferences();
}

void WindowBTDEdit::SetToFontSizeVL(int32_t size) {
  Settings& s = appSettings();
  s.gBTDWindowVLFontSize = boundFontSize(size);
  // The list is shown at a size derived from the stored one, not at the stored size itself.
  doc_->vls().setTextSize(vlListShownFontSize(s.gBTDWindowVLFontSize));
  showFontsInPreferences();
}

void WindowBTDEdit::SetToFontNameLeft(const std::string& name) {
  Settings& s = appSettings();
  // The name is stored as given, with no check.
  s.gBTDWindowFontNameLeft = name;
  installations().data().setTextFont(name);
  platform::setControlFont(platform::control<QLabel>(this, "StaticTextPreviewLeft"), name,
                           previewLabelFontSize(s.gBTDWindowFontSizeLeft));
  showFontsInPreferences();
}

void WindowBTDEdit::SetToFontNameRight(const std::string& name) {
  appSettings().gBTDWindowFontNameRight = name;
  applyFontsToRightGroup();
  showFontsInPreferences();
}

void WindowBTDEdit::SetToFontNameVL(const std::string& name) {
  appSettings().gBTDWindowVLFontName = name;
  doc_->vls().setTextFont(name);
  showFontsInPreferences();
}

void WindowBTDEdit::applyFontsToRightGroup() {
  const Settings& s = appSettings();
  // One name and one size go to each of the ten controls in kRightGroup.
  for (const char* name : kRightGroup)
    platform::setControlFont(platform::control<QWidget>(this, name), s.gBTDWindowFontNameRight,
                             s.gBTDWindowFontSizeRight);
  placeForVLCaption();  // the caption's width follows its font
}

}  // namespace torvek
