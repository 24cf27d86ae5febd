// The preview window's life cycle, layout, backdrop area and scrolling.

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QWindow>
#include <functional>

#include "platform/MenuBarView.h"
#include "preview/PreviewTestSupport.h"

using namespace torvek;
using namespace torvek::test;
using platform::control;

namespace {

// Looks up one of the preview's two scroll bars by its control name, so each test can read its
// range, value and geometry.
QScrollBar* bar(QWidget* w, bool vertical) {
  return control<QScrollBar>(w, vertical ? "ScrollBarVertical" : "ScrollBarHorizontal");
}

}  // namespace

using PreviewWindow = PreviewTest;

TEST_F(PreviewWindow, OpensWithTheStoredGeometryLinkedToItsOwner) {
  WindowCCScreen& p = owner->showPreview(false);
  EXPECT_EQ(p.thisWindowCallingStratMapWindow(), owner);
  EXPECT_EQ(p.title(), "Preview screen 'Stratmap.txt'-editing");
  // The window is the canvas plus the chrome: 800 + 16 for the vertical bar gives 816, and 600 +
  // 34 for the top bar + 16 for the horizontal bar gives 650.
  EXPECT_EQ(p.windowWidth(), 816);
  EXPECT_EQ(p.windowHeight(), 650);
  // The canvas starts below the 34-pixel top bar, at the window's left edge.
  EXPECT_EQ(screen()->geometry(), QRect(0, 34, 800, 600));
  EXPECT_EQ(p.canvasSize(), (PreviewSize{800, 600}));
  EXPECT_EQ(p.thisBackdropWidth(), 800);
  EXPECT_EQ(p.thisBackdropHeight(), 600);
  // With the area equal to the canvas (800 x 600) there is nothing to scroll, so both ranges end
  // at 0.
  EXPECT_EQ(bar(&p, false)->maximum(), 0);
  EXPECT_EQ(bar(&p, true)->maximum(), 0);
  // The default font size 11: popups and two captions 11, X= and Y= 9.
  EXPECT_EQ(control<QComboBox>(&p, "PopupMenuWhichList")->font().pixelSize(), 11);
  EXPECT_EQ(control<QLabel>(&p, "StaticTextX")->font().pixelSize(), 9);
  EXPECT_EQ(control<QLabel>(&p, "StaticTextShowGDGMapName")->font().pixelSize(), 11);
  EXPECT_EQ(control<QComboBox>(&p, "PopupMenuWhichList")->count(), 10);
  EXPECT_EQ(control<QComboBox>(&p, "PopupMenuWhichList")->currentIndex(), 0);
}

TEST_F(PreviewWindow, AStoredPlaceOffTheScreensIsFittedBackOntoThem) {
  Settings& s = appSettings();
  // A place tens of thousands of pixels off any screen; the test only checks that the opened
  // window was moved back toward the screens on both axes.
  s.gPreviewWindowLeft = 40000;
  s.gPreviewWindowTop = -30000;
  WindowCCScreen& p = owner->showPreview(false);
  EXPECT_LT(p.windowLeft(), 40000);
  EXPECT_GT(p.windowTop(), -30000);
}

TEST_F(PreviewWindow, ResizingFitsCanvasTopBarAndScrollBars) {
  WindowCCScreen& p = owner->showPreview(false);
  p.setWindowSize(1016, 850);
  // The canvas loses the chrome: 1016 - 16 = 1000 wide, 850 - 50 = 800 high.
  EXPECT_EQ(screen()->size(), QSize(1000, 800));
  EXPECT_EQ(control<platform::Canvas>(&p, "CanvasTopBorder")->width(), 1016);
  EXPECT_EQ(bar(&p, true)->geometry(), QRect(1001, 34, 16, 800));
  // The horizontal bar sits one pixel below the canvas: 34 + 800 + 1 = 835.
  EXPECT_EQ(bar(&p, false)->geometry(), QRect(0, 835, 1000, 16));
  // This call sizes by the canvas, not the window, so the window grows by the chrome: 640 + 16 =
  // 656, 480 + 50 = 530.
  p.SetToNewWindowSize(640, 480);
  EXPECT_EQ(p.windowWidth(), 656);
  EXPECT_EQ(p.windowHeight(), 530);
  EXPECT_EQ(screen()->size(), QSize(640, 480));
}

TEST_F(PreviewWindow, TheAreaTheScrollBarsAndTheView) {
  WindowCCScreen& p = owner->showPreview(false);
  ASSERT_TRUE(p.UnifiedCMMAction("ViewSetBackdrop1200x2617"));
  // Each maximum is the area minus the canvas: 1200 - 800 = 400 and 2617 - 600 = 2017.
  EXPECT_EQ(bar(&p, false)->maximum(), 400);
  EXPECT_EQ(bar(&p, true)->maximum(), 2017);
  // Centering subtracts half the canvas: x 100 - 400 is clamped to 0, and y 1500 - 300 gives 1200.
  p.CenterCanvas(100, 1500);
  EXPECT_EQ(p.viewOrigin(), (PreviewPoint{0, 1200}));
  EXPECT_EQ(bar(&p, true)->value(), 1200);
  // Here 1000 - 400 = 600 is clamped to 400, and 2600 - 300 = 2300 is clamped to 2017: both at the
  // bar maximums.
  p.CenterCanvas(1000, 2600);
  EXPECT_EQ(p.viewOrigin(), (PreviewPoint{400, 2017}));
  p.UnifiedCMMAction("ViewJumpToUpperLeft");
  EXPECT_EQ(p.viewOrigin(), (PreviewPoint{0, 0}));
  // The scroll bar moves the view.
  bar(&p, true)->setValue(300);
  EXPECT_EQ(p.viewOrigin(), (PreviewPoint{0, 300}));
  // A smaller window keeps the origin inside the lowered range.
  p.SetBackdropWidth(800);
  p.SetBackdropHeight(600);
  // A 500-high canvas over a 600-high area leaves a range of 100, so the origin of 300 is pulled
  // down to 100 and the bar follows.
  p.SetToNewWindowSize(700, 500);
  EXPECT_EQ(bar(&p, true)->maximum(), 100);
  EXPECT_EQ(p.viewOrigin(), (PreviewPoint{0, 100}));
  EXPECT_EQ(bar(&p, true)->value(), 100);
}

TEST_F(PreviewWindow, RefreshAndEnlargeGoThroughTheOwnersCommands) {
  WindowCCScreen& p = owner->showPreview(false);
  p.UnifiedCMMAction("ViewSetBackdrop1200x2617");
  p.CenterCanvas(1000, 2600);
  // The preview's own refresh item hands the owner the owner's command;
  // keeping the area, the view returns to the upper left.
  ASSERT_TRUE(MenuBar3::instance().find("ViewRefreshGadgPreviewscreen"));
  EXPECT_TRUE(p.menuHandlers().run(*MenuBar3::instance().find("ViewRefreshGadgPreviewscreen")).value_or(false));
  EXPECT_EQ(owner->keys, (std::vector<std::string>{"ViewRefreshGadgPreviewscreen"}));
  EXPECT_EQ(p.thisBackdropWidth(), 1200);
  EXPECT_EQ(p.viewOrigin(), (PreviewPoint{0, 0}));
  p.menuHandlers().run(*MenuBar3::instance().find("ViewEnlargeThisGadgPreview"));
  EXPECT_EQ(owner->keys.back(), "ENLARGE-PREVIEW");
  // Enlarging adds 1000 to each side of the current area: 1200 → 2200, 2617 → 3617.
  EXPECT_EQ(p.thisBackdropWidth(), 2200);
  EXPECT_EQ(p.thisBackdropHeight(), 3617);
  // With a backdrop picture the area is the picture's size first.
  owner->backdrop = platform::Picture::create(800, 600);
  p.menuHandlers().run(*MenuBar3::instance().find("ViewEnlargeThisGadgPreview"));
  // The picture's 800 x 600 replaces the area before the 1000 is added, giving 1800 x 1600.
  EXPECT_EQ(p.thisBackdropWidth(), 1800);
  EXPECT_EQ(p.thisBackdropHeight(), 1600);
}

TEST_F(PreviewWindow, ClosingStoresTheGeometryAndTheOwnerForgetsThePreview) {
  WindowCCScreen& p = owner->showPreview(false);
  p.setWindowBounds(70, 80, 500, 400);
  p.closeWindow();
  EXPECT_EQ(owner->preview, nullptr);
  EXPECT_EQ(owner->calls.back(), "previewClosed");
  EXPECT_EQ(appSettings().gPreviewWindowWidth, 500);
  EXPECT_EQ(appSettings().gPreviewWindowHeight, 400);
  // The next preview opens where the last one closed.
  WindowCCScreen& again = owner->showPreview(true);
  EXPECT_EQ(again.windowWidth(), 500);
  // The stored window width comes back, while the area starts again at the canvas-sized 800.
  EXPECT_EQ(again.thisBackdropWidth(), 800);
}

// The preview's commands wait for what is being typed in its owner, but
// closing it leaves the owner alone: with a text the owner refuses, the
// close box, File > Close and Ctrl+W close it without asking the owner.
TEST_F(PreviewWindow, ClosingDoesNotWaitForTheOwner) {
  owner->show();
  // The owner now refuses commands, so a preview command only asks it and sends no key.
  owner->readyForCommands = false;
  auto choose = [](WindowCCScreen& p, const char* item) {
    p.menuBarView()->choose(MenuBar3::instance().find(item));
    settle();
  };
  WindowCCScreen& first = owner->showPreview(false);
  choose(first, "ViewPreviewNamesShow");
  EXPECT_EQ(owner->askedBeforeCommand, 1);
  EXPECT_TRUE(owner->keys.empty());

  // Three ways to close, each tried on a fresh preview; none of them may ask the refusing owner or
  // show a message.
  const std::vector<std::pair<const char*, std::function<void(WindowCCScreen&)>>> closes = {
      {"the close box", [](WindowCCScreen& p) { p.windowHandle()->close(); }},
      {"File > Close", [&](WindowCCScreen& p) { choose(p, "FileClose"); }},
      {"Ctrl+W",
       [](WindowCCScreen& p) {
         p.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
         QTest::keyClick(p.windowHandle(), Qt::Key_W, Qt::ControlModifier);
       }},
  };
  for (const auto& [how, close] : closes) {
    owner->askedBeforeCommand = 0;
    QPointer<WindowCCScreen> p = &owner->showPreview(false);
    close(*p);
    settle();
    // Deferred deletions run here, so the window may be gone entirely; the check below accepts
    // either a deleted window or a closed one.
    flushDeletes();
    EXPECT_TRUE(p.isNull() || p->isClosed()) << how;
    EXPECT_EQ(owner->preview, nullptr) << how;
    EXPECT_EQ(owner->askedBeforeCommand, 0) << how;
    EXPECT_TRUE(ui().messages.empty()) << how;
  }
  // The owner must accept commands again, or it cannot close during tear-down.
  owner->readyForCommands = true;  // so that it can close
}

TEST_F(PreviewWindow, ClosingTheOwnerClosesItsPreview) {
  owner->showPreview(false);
  QPointer<WindowCCScreen> p = owner->preview;
  owner->closeWindow();
  flushDeletes();
  // The owner's own close takes its preview with it, whether that preview is deleted or only
  // closed.
  EXPECT_TRUE(p.isNull() || p->isClosed());
}

TEST_F(PreviewWindow, ThePointerShowsBackdropCoordinates) {
  WindowCCScreen& p = owner->showPreview(false);
  p.UnifiedCMMAction("ViewSetBackdrop1200x2617");
  bar(&p, false)->setValue(100);
  bar(&p, true)->setValue(200);
  // Pointer coordinates are canvas coordinates plus the view origin: (10 + 100, 20 + 200) gives
  // X=110 and Y=220.
  mouse(QEvent::MouseMove, {10, 20}, Qt::NoButton);
  EXPECT_EQ(control<QLabel>(&p, "StaticTextX")->text(), "X=110");
  EXPECT_EQ(control<QLabel>(&p, "StaticTextY")->text(), "Y=220");
}
