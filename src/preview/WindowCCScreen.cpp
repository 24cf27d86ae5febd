// The preview window: its controls, its link to the owner, opening,
// resizing and closing.

#include "preview/WindowCCScreen.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>

#include "core/Settings.h"
#include "artwork/AppPictures.h"
#include "gadgets/BackgroundMenu.h"
#include "gadgets/ui/StratMapGadgets.h"
#include "menus/MenuBar3.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/PopupMenuControl.h"
#include "previewlogic/PreviewCommands.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {

using platform::Canvas;
using platform::nameControl;

namespace {

// These are the four settings that eventOpen restores the preview window's place and size from,
// and that eventClose stores them back to.
platform::GeometrySettings geometrySettings(Settings& s) {
  return {s.gPreviewWindowLeft, s.gPreviewWindowTop, s.gPreviewWindowWidth, s.gPreviewWindowHeight};
}

// The property of a switch's caption that names its check box.
constexpr const char* kCaptionOf = "switchBox";

// A null help gives the canvas no tooltip.
Canvas* newCanvas(QWidget* parent, const char* name, QRect rect, const char* help) {
  auto* canvas = new Canvas(parent);
  nameControl(canvas, QString::fromUtf8(name));
  canvas->setGeometry(rect);
  if (help) canvas->setToolTip(QString::fromUtf8(help));
  return canvas;
}

// The text is always black, in the system font at size.
QLabel* newLabel(QWidget* parent, const char* name, const char* text, QRect rect, int size, const char* help) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  nameControl(label, QString::fromUtf8(name));
  label->setGeometry(rect);
  label->setStyleSheet(QStringLiteral("color: black"));
  platform::setControlFont(label, "System", size);
  if (help) label->setToolTip(QString::fromUtf8(help));
  return label;
}

// help is used without a null check, so every caller passes a text.
QComboBox* newPopup(QWidget* parent, const char* name, QRect rect, const char* help) {
  auto* popup = new platform::PopupMenuControl(parent);
  nameControl(popup, QString::fromUtf8(name));
  popup->setGeometry(rect);
  // The arrow keys belong to the rows on the canvas, not to a focused popup;
  // never focused, it takes no wheel either: a click chooses.
  popup->setFocusPolicy(Qt::NoFocus);
  platform::setControlFont(popup, "System", 12);
  popup->setToolTip(QString::fromUtf8(help));
  return popup;
}

// The range stays 0 to 0 until the canvas contents set it, so a fresh bar does not scroll. A page
// step moves 20.
QScrollBar* newScrollBar(QWidget* parent, const char* name, Qt::Orientation orientation, QRect rect) {
  auto* bar = new QScrollBar(orientation, parent);
  nameControl(bar, QString::fromUtf8(name));
  bar->setGeometry(rect);
  bar->setRange(0, 0);
  bar->setSingleStep(1);
  bar->setPageStep(20);
  bar->setTracking(true);  // every step of a dragged thumb scrolls
  bar->setFocusPolicy(Qt::NoFocus);
  return bar;
}

constexpr const char* kRectHelp = "turn on/off visibility of the gadgets' rectangles on this preview screen";
constexpr const char* kImageHelp = "turn on/off visibility of the gadgets' graphics on this preview screen";
constexpr const char* kNamesHelp = "turn on/off the numbers and names of the rows on this preview screen";
constexpr const char* kXYHelp = "mouse cursor coordinates within backdrop area";

}  // namespace

// The menu bar, size limits, controls and menu handlers are set up here; the owner link, geometry
// and fonts wait for linkOwner and eventOpen.
WindowCCScreen::WindowCCScreen() {
  setTitle("Preview Screen 'Stratmap.txt'");
  setMenuBarModel(&MenuBar3::instance());
  setWindowSize(816, 650);
  setMinimumWindowSize(kPreviewMinWindowSide, kPreviewMinWindowSide);
  setMaximumWindowSize(kPreviewMaxWindowSide, kPreviewMaxWindowSide);
  createControls();
  addMenuHandlers();
}

// Dropping the listeners here keeps the document from calling back into a destroyed window.
WindowCCScreen::~WindowCCScreen() { unwatchDocument(); }

void WindowCCScreen::createControls() {
  QWidget* c = content();
  Canvas* screen = newCanvas(c, "CanvasScreen", {kPreviewCanvasLeft, kPreviewCanvasTop, 800, 600},
                             "this is the CC#.exe preview screen to see where the gadgets will be placed");
  screen->onPaint = [this](platform::Graphics& g) { paintCanvas(g); };
  screen->onMouseDown = [this](int x, int y) { return canvasMouseDown(x, y); };
  screen->onMouseDrag = [this](int x, int y) { canvasMouseDrag(x, y); };
  // Releasing the mouse ends any pending drag-out.
  screen->onMouseUp = [this](int, int) { dragOutPending_ = false; };
  screen->onMouseMove = [this](int x, int y) { canvasMouseMove(x, y); };
  screen->onDropFiles = [this](const std::vector<std::string>& paths) { dropFiles(paths, kPreviewSourceDropped); };
  screen->onDropPicture = [this](const platform::OfferedPicture& picture) {
    takePicture(picture, HandedOver::Dropped);
  };
  screen->setAcceptsDrops(true);

  // The vertical bar stands right of the 800 px canvas at x = 801, and the horizontal bar stands
  // below it at y = 635. eventResized later sizes the canvas and top bar from the window and these
  // bars.
  QScrollBar* vertical = newScrollBar(c, "ScrollBarVertical", Qt::Vertical, {801, kPreviewCanvasTop, 16, 634});
  QScrollBar* horizontal = newScrollBar(c, "ScrollBarHorizontal", Qt::Horizontal, {0, 635, 800, 16});
  // With tracking on, valueChanged also fires for values that code sets; the flag tells
  // scrollBarValueChanged which bar moved.
  connect(vertical, &QScrollBar::valueChanged, this, [this] { scrollBarValueChanged(true); });
  connect(horizontal, &QScrollBar::valueChanged, this, [this] { scrollBarValueChanged(false); });

  // The top bar starts 1024 wide; eventResized makes it as wide as the canvas plus the vertical
  // bar.
  Canvas* top = newCanvas(c, "CanvasTopBorder", {0, kPreviewTopBarTop, 1024, kPreviewTopBarHeight}, nullptr);
  top->setBackdrop(greyborder1800());

  QComboBox* which = newPopup(top, "PopupMenuWhichList", {64, 7, 250, 20}, "select the gadget list you want to edit");
  connect(which, &QComboBox::currentIndexChanged, this, [this] { popupWhichListChanged(); });
  QComboBox* back = newPopup(top, "PopupMenuBackground", {329, 7, 180, 20},
                             "decide which image out of CCImages.pix to take as a background for this preview screen");
  // Row 0 is the no-backdrop choice. It is selected before the connect below, so the handler does
  // not run for it.
  back->addItem(QString::fromUtf8(kNoBackdropChoice));
  back->setCurrentIndex(0);
  connect(back, &QComboBox::currentIndexChanged, this, [this] { popupBackgroundChanged(); });

  newLabel(top, "StaticTextX", "X=0", {12, 2, 50, 15}, 9, kXYHelp);
  newLabel(top, "StaticTextY", "Y=0", {12, 17, 50, 15}, 9, kXYHelp);

  // A switch is a canvas drawn as a check box plus a caption label; the caption, too, turns the
  // switch over.
  struct Switch {
    const char* canvas;
    const char* caption;
    const char* text;
    int left;
    int captionLeft;
    bool checked;
    const char* help;
    void (WindowCCScreen::*action)();
  };
  const Switch switches[] = {
      {"CanvasShowGDGRect", "StaticTextShowGDGRect", "show GDG-Rectangles", 520, 539, true, kRectHelp,
       &WindowCCScreen::CheckBoxShowRectangleAction},
      {"CanvasShowGDGImage", "StaticTextShowGDGImage", "show GDG-Images", 669, 687, false, kImageHelp,
       &WindowCCScreen::CheckBoxShowImageAction},
      {"CanvasShowGDGMapName", "StaticTextShowGDGMapName", "show names", 817, 835, false, kNamesHelp,
       &WindowCCScreen::CheckBoxShowMapNameAction},
  };
  for (const Switch& s : switches) {
    Canvas* box = newCanvas(top, s.canvas, {s.left, 8, 16, 17}, s.help);
    box->setBackdrop(s.checked ? imageCheckBoxBlue() : imageCheckBoxEmpty());
    // The member pointer is copied out of s because switches is local to this function; the lambda
    // keeps only the copy and this.
    const auto action = s.action;
    box->onMouseDown = [this, action](int, int) {
      (this->*action)();
      return true;
    };
    QLabel* caption = newLabel(top, s.caption, s.text, {s.captionLeft, 7, 128, 20}, 11, s.help);
    // The caption records its box's name; eventFilter reads it back to find the box.
    caption->setProperty(kCaptionOf, QString::fromUtf8(s.canvas));
    caption->installEventFilter(this);
  }
}

// A press on a caption calls the box's onMouseDown with (0, 0) and consumes the press, even when
// no box is found. Every other event goes to the base class.
bool WindowCCScreen::eventFilter(QObject* watched, QEvent* event) {
  // A click on a switch's caption turns the switch over like a click on
  // its box.
  if (event->type() == QEvent::MouseButtonPress) {
    const QString box = watched->property(kCaptionOf).toString();
    if (!box.isEmpty()) {
      if (auto* canvas = platform::findControl<Canvas>(this, box); canvas && canvas->onMouseDown)
        canvas->onMouseDown(0, 0);
      return true;
    }
  }
  return platform::Window::eventFilter(watched, event);
}

// Returns null when there is no owner, when the owner's window pointer is null or when that window
// is closed.
PreviewOwner* WindowCCScreen::thisWindowCallingStratMapWindow() const {
  if (!owner_ || ownerWindow_.isNull() || ownerWindow_->isClosed()) return nullptr;
  return owner_;
}

// Without an owner every command may run; with one, the owner's window decides.
bool WindowCCScreen::eventBeforeCommand() {
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  return !owner || owner->ownerWindow().readyForCommand();
}

// The old document is unwatched before owner_ changes, so no listener stays on the previous
// owner's document.
void WindowCCScreen::linkOwner(PreviewOwner* owner) {
  unwatchDocument();
  owner_ = owner;
  ownerWindow_ = owner ? &owner->ownerWindow() : nullptr;
  watchDocument();
}

// The cast yields null when the gadgets' window is not a PreviewOwner, which unlinks the preview.
void WindowCCScreen::setCallingStratMapWindow(StratMapGadgets* owner) {
  // The gadget side belongs to its StratMap window, which answers the
  // preview's questions.
  linkOwner(owner ? dynamic_cast<PreviewOwner*>(owner->window()) : nullptr);
}

// One listener goes on the document and one on each list in kAllSmLists. Their ids are kept so
// that unwatchDocument can remove them.
void WindowCCScreen::watchDocument() {
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  if (!owner) return;
  StratMapDocument& doc = owner->stratMapDocument();
  watchedDocument_ = &doc;
  // A load replaces every row; any change of the focused list's rows,
  // cells or selection shows at the next paint.
  documentListener_ = doc.addListener([this](const StratMapDocumentChange& change) {
    // The document listener repaints only on Replaced; row, cell and selection changes arrive
    // through the list listeners below.
    if (change.kind == StratMapDocumentChange::Kind::Replaced) RePaintCanvas();
  });
  for (SmList which : kAllSmLists) {
    ListBoxData* list = &doc.list(which);
    // The focused list is looked up at callback time, so a change in any other list draws nothing.
    const int id = list->addListener([this, list](const ListBoxChange&) {
      if (list == focusedListData()) RePaintCanvas();
    });
    listListeners_.emplace_back(list, id);
  }
}

// When the owner's window is gone, the listeners are forgotten rather than removed. The pointers
// are cleared either way, so a second call does nothing.
void WindowCCScreen::unwatchDocument() {
  // The owner closes its preview before its document goes.
  if (watchedDocument_ && !ownerWindow_.isNull()) {
    watchedDocument_->removeListener(documentListener_);
    for (auto& [list, id] : listListeners_) list->removeListener(id);
  }
  watchedDocument_ = nullptr;
  listListeners_.clear();
}

// Returns null with no owner or when the owner reports no focused list.
ListBoxData* WindowCCScreen::focusedListData() const {
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  if (!owner) return nullptr;
  const std::optional<SmList> focus = owner->focusedList();
  return focus ? &owner->stratMapDocument().list(*focus) : nullptr;
}

Canvas* WindowCCScreen::canvas() const { return platform::control<Canvas>(this, "CanvasScreen"); }

QScrollBar* WindowCCScreen::scrollBar(bool vertical) const {
  return platform::control<QScrollBar>(this, vertical ? "ScrollBarVertical" : "ScrollBarHorizontal");
}

QComboBox* WindowCCScreen::popup(const char* name) const { return platform::control<QComboBox>(this, name); }

// The steps run in this order: geometry first, then fonts, then the three flags cleared, then the
// canvas set up, then the recent-file menus filled, then the title.
void WindowCCScreen::eventOpen() {
  Settings& s = appSettings();
  // Fitted onto the screens present: a stored place on a screen that is
  // gone would leave the window out of reach.
  restoreWindowGeometry(geometrySettings(s));
  SetToFontSize(s.gPreviewWindowFontSize);
  SetToFontName(s.gPreviewWindowFontName);
  WeAreSettingPopupMenuWhichList_ = false;
  WeArePopulatingCCImagesMenu_ = false;
  WeArePopulatingCheckboxes_ = false;
  InitCanvas(false, false);
  PopulateMenuRecentCCImages();
  PopulateMenuRecentScrnGadg();
  PopulateMenuRecentTarga();
  PopulateMenuRecentPicture();
  SetWindowTitle("");
}

// The canvas takes the window minus the vertical bar's width, and the height left below the top
// bar and above the horizontal bar. For example, a window 816 wide with a 16 wide bar gives an 800
// wide canvas. std::max keeps a window smaller than the bars from giving a negative size.
void WindowCCScreen::eventResized() {
  Canvas* screen = canvas();
  QScrollBar* vertical = scrollBar(true);
  QScrollBar* horizontal = scrollBar(false);
  Canvas* top = platform::control<Canvas>(this, "CanvasTopBorder");
  screen->resize(std::max(0, windowWidth() - vertical->width()),
                 std::max(0, windowHeight() - horizontal->height() - top->height() - top->y()));
  // The top bar spans the canvas plus the vertical bar.
  top->resize(screen->width() + vertical->width(), top->height());
  AdjustScrollBarPositions();
  RePaintCanvas();
}

// The backdrop read is cancelled and the listeners are removed before the owner hears of the
// close.
void WindowCCScreen::eventClose() {
  // A picture still being read has no window to go to.
  cancelBackdropRead();
  unwatchDocument();
  // The owner is told before owner_ is cleared, because thisWindowCallingStratMapWindow needs
  // owner_ to find it.
  if (PreviewOwner* owner = thisWindowCallingStratMapWindow()) owner->previewClosed(*this);
  owner_ = nullptr;
  ownerWindow_ = nullptr;
  // The font settings were stored by SetToFontSize and SetToFontName.
  storeWindowGeometry(geometrySettings(appSettings()));
}

// Reached through platform::Window::applySettingsToAll; the preview takes its font size and name
// from the settings again and repaints.
void WindowCCScreen::applySettings() {
  const Settings& s = appSettings();
  SetToFontSize(s.gPreviewWindowFontSize);
  SetToFontName(s.gPreviewWindowFontName);
  RePaintCanvas();
}

}  // namespace torvek
