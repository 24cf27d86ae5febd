// The StratMap window with its gadget preview: the preview made through the
// application's factory from the window's command, its backdrop from the
// window's CCImages.pix, rows dragged on it, and the two windows following
// each other.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "StratMapWindowTestSupport.h"
#include "menus/MenuBar3.h"
#include "platform/Canvas.h"
#include "preview/WindowCCScreen.h"
#include "support/ArchiveTestData.h"
#include "support/PictFixtures.h"
#include "support/StalledFile.h"
#include "support/ui/DecoderStandIns.h"
#include "support/ui/HeldDecoder.h"

using namespace torvek;
using namespace torvek::test;
using platform::control;

namespace {

void mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

class StratMapPreviewTest : public StratMapWindowTest {
 protected:
  // A StratMap window with the campaign fixture and its preview.
  WindowCCScreen* openPreview() {
    w = newWindow();
    EXPECT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
    EXPECT_TRUE(choose(w, "ShowWindowsGadgPreview"));
    return dynamic_cast<WindowCCScreen*>(w->previewWindow());
  }
  bool choosePreview(WindowCCScreen* p, const std::string& name, int32_t index = -1) {
    MenuItem* item = index >= 0 ? MenuBar3::instance().find(name, index) : MenuBar3::instance().find(name);
    EXPECT_NE(item, nullptr) << name;
    const bool handled = item && p->menuBarView()->choose(item);
    settle();
    return handled;
  }
  // A CCImages.pix with one 640 x 480 screen, added through the File menu.
  void addScreenArchive() {
    const std::string pix = dir.file("CCImages.pix");
    writeFile(pix, pixArchive({{"STRATSCREEN", 640, 480, pixelBytes(640 * 480, 5)}}));
    ui.pathAnswers.push_back(pix);
    choose(w, "FileLoadCCImagespix");
  }

  WindowStratMap* w = nullptr;
};

}  // namespace

TEST_F(StratMapPreviewTest, TheWindowsCommandOpensItsPreviewLinkedToIt) {
  WindowCCScreen* p = openPreview();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->thisWindowCallingStratMapWindow(), w);
  EXPECT_TRUE(p->isVisible());
  auto* which = control<QComboBox>(p, "PopupMenuWhichList");
  EXPECT_EQ(which->itemText(0).toStdString(), "Maps on StratMap - Gadget-Rects");
  EXPECT_EQ(which->currentIndex(), 0);
  // The window's page and mode reach the list chooser.
  showPage(w, 1);
  EXPECT_EQ(which->currentIndex(), 2);
  showPage(w, 0);
  control<QRadioButton>(w, "RadioButtonSMPreviewCenters")->setChecked(true);
  settle();
  EXPECT_EQ(which->currentIndex(), 1);
  // And the chooser reaches the window.
  which->setCurrentIndex(5);
  settle();
  EXPECT_EQ(w->thisWindowListBoxHasFocus, SmList::SENAME);
  EXPECT_EQ(w->currentPage(), 3);
}

TEST_F(StratMapPreviewTest, ABackdropFromTheArchiveThenADragMovesTheMapArea) {
  WindowCCScreen* p = openPreview();
  ASSERT_NE(p, nullptr);
  addScreenArchive();
  EXPECT_EQ(control<QComboBox>(p, "PopupMenuBackground")->count(), 2);
  EXPECT_TRUE(choosePreview(p, "MenuGadgPreviewBack", 1));
  ASSERT_NE(w->gadgets().backdrop(), nullptr);
  EXPECT_EQ(p->thisBackdropWidth(), 640);
  EXPECT_EQ(p->title(), "Preview screen 'Stratmap.txt'-editing: STRATSCREEN");
  ASSERT_FALSE(w->document().changed());

  // Map 0 ("Caen") lies at 10, 20, 30 x 40.
  auto* canvas = control<platform::Canvas>(p, "CanvasScreen");
  mouse(canvas, QEvent::MouseButtonPress, {15, 25}, Qt::LeftButton);
  mouse(canvas, QEvent::MouseMove, {55, 25}, Qt::LeftButton);
  mouse(canvas, QEvent::MouseMove, {55, 45}, Qt::LeftButton);
  mouse(canvas, QEvent::MouseButtonRelease, {55, 45}, Qt::NoButton);
  settle();
  const ListBoxData& maps = w->document().list(SmList::SM);
  EXPECT_EQ(maps.ListIndex(), 0);
  EXPECT_EQ(maps.Cell(0, MapCol::X), "50");
  EXPECT_EQ(maps.Cell(0, MapCol::Y), "40");
  EXPECT_TRUE(maps.CellBold(0, MapCol::X));
  EXPECT_TRUE(w->document().changed());
  EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral(" •")));  // the modified mark
}

TEST_F(StratMapPreviewTest, ANudgedRowBeyondTheBackdropMovesByOnePixelAndIsSavedSo) {
  WindowCCScreen* p = openPreview();
  ASSERT_NE(p, nullptr);
  addScreenArchive();
  EXPECT_TRUE(choosePreview(p, "MenuGadgPreviewBack", 1));
  ASSERT_EQ(p->thisBackdropWidth(), 640);
  // Map 0 lies far right of the 640-wide screen, as on a large strategic map.
  ListBoxData& maps = w->document().list(SmList::SM);
  maps.setCell(0, MapCol::X, "1500");
  maps.setListIndex(0);
  p->show();
  QTest::keyClick(p, Qt::Key_Right);
  settle();
  EXPECT_EQ(maps.Cell(0, MapCol::X), "1501");
  if (const char* out = std::getenv("TORVEK_GRAB_DIR"))
    p->grab().save(QString::fromStdString(std::string(out) + "/preview-after-nudge.png"));

  const std::string saved = dir.file("StratMap.txt");
  ui.pathAnswers.push_back(saved);
  EXPECT_TRUE(choose(w, "FileSaveAsStratMap"));
  EXPECT_NE(readFile(saved).find("\r\n1501,20,30,40\r\n"), std::string::npos);
}

TEST_F(StratMapPreviewTest, ThePreviewsCommandsReachTheWindow) {
  WindowCCScreen* p = openPreview();
  ASSERT_NE(p, nullptr);
  // The rectangles box turns the window's switch off.
  control<platform::Canvas>(p, "CanvasShowGDGRect")->onMouseDown(0, 0);
  settle();
  EXPECT_FALSE(w->gadgets().switches().rectangles);
  EXPECT_FALSE(p->GetCheckBoxShowRectangle());
  EXPECT_TRUE(choosePreview(p, "ViewPreviewRectShow"));
  EXPECT_TRUE(w->gadgets().switches().rectangles);
  EXPECT_TRUE(p->GetCheckBoxShowRectangle());
  // Refresh keeps an area set on the preview and brings the view home.
  p->UnifiedCMMAction("ViewSetBackdrop1200x2617");
  p->CenterCanvas(1000, 2000);
  EXPECT_TRUE(choosePreview(p, "ViewRefreshGadgPreviewscreen"));
  EXPECT_EQ(p->thisBackdropHeight(), 2617);
  EXPECT_EQ(p->viewOrigin(), (PreviewPoint{0, 0}));
  EXPECT_EQ(dynamic_cast<WindowCCScreen*>(w->previewWindow()), p);
  // "Corresponding StratMap.txt editing window".
  EXPECT_TRUE(choosePreview(p, "ShowMyStratWin"));
}

TEST_F(StratMapPreviewTest, AGadgetFileDrawsItsImagesAndDamagedOffsetsDrawNothing) {
  WindowCCScreen* p = openPreview();
  ASSERT_NE(p, nullptr);
  GdgEntry caen;
  caen.name = "STRAMAPAREA00";
  caen.images.push_back({30, 40, pixelValues(std::vector<uint16_t>(30 * 40, 0x001F))});  // blue
  const std::string gdg = dir.file("ScrnGadg.gdg");
  writeFile(gdg, gdgArchive({caen}));
  ui.pathAnswers.push_back(gdg);
  choose(w, "FileLoadScrngadggdg");
  choose(w, "ViewPreviewGDGShow");
  ASSERT_TRUE(w->gadgets().switches().gadgetImages);
  const QImage drawn = p->composeCanvasPicture()->image();
  EXPECT_EQ(drawn.pixel(25, 40) & 0xFFFFFF, 0x0000F8u);  // inside map 0's gadget image
  // Offsets that name no image: past the end, without "h", not hexadecimal.
  ListBoxData& maps = w->document().list(SmList::SM);
  const char* offsets[] = {"FFFFFFF0h", "12", "zzh"};
  for (int row = 0; row < 3; ++row) {
    maps.setCell(row, MapCol::GdgOffset, offsets[row]);
    maps.setCellTag(row, MapCol::GdgOffset, {});
  }
  const QImage none = p->composeCanvasPicture()->image();
  EXPECT_NE(none.pixel(25, 40) & 0xFFFFFF, 0x0000F8u);
  settle();
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StratMapPreviewTest, ClosingTheWindowClosesItsPreview) {
  WindowCCScreen* p = openPreview();
  ASSERT_NE(p, nullptr);
  QPointer<WindowCCScreen> preview(p);
  w->document().MarkChanged(false);
  w->closeWindow();
  settle();
  EXPECT_TRUE(preview.isNull() || preview->isClosed());
}

// A command's cell changes come to the preview as a few batched notices of
// the list it shows: it paints again, with the cells as the command left them.
TEST_F(StratMapPreviewTest, ThePreviewPaintsAgainAfterABatchedCommand) {
  WindowCCScreen* p = openPreview();
  ASSERT_NE(p, nullptr);
  auto* canvas = control<platform::Canvas>(p, "CanvasScreen");
  const std::function<void(platform::Graphics&)> paint = canvas->onPaint;
  std::string shownX;
  int paints = 0;
  const ListBoxData& maps = w->document().list(SmList::SM);
  canvas->onPaint = [&](platform::Graphics& g) {
    ++paints;
    shownX = maps.Cell(0, MapCol::X);
    paint(g);
  };
  settle();
  paints = 0;
  editCell(w, SmList::SM, 0, MapCol::X, "70");
  EXPECT_GE(paints, 1);
  EXPECT_EQ(shownX, "70");
  canvas->onPaint = paint;
}

// A choice of an archive image or of no backdrop, in the preview's popup,
// its View menu or the window's own, is the user's newer choice: a picture
// file still being decoded for the backdrop is stopped and never replaces it.
TEST_F(StratMapPreviewTest, ABackdropChosenDuringADecodingStopsIt) {
  WindowCCScreen* p = openPreview();
  ASSERT_NE(p, nullptr);
  const std::string pix = dir.file("CCImages.pix");
  writeFile(pix, pixArchive({{"red00", 64, 48, pixelBytes(64 * 48, 1)}, {"red01", 32, 24, pixelBytes(32 * 24, 2)}}));
  ui.pathAnswers.push_back(pix);
  choose(w, "FileLoadCCImagespix");
  auto* chooser = control<QComboBox>(p, "PopupMenuBackground");
  chooser->setCurrentIndex(1);
  settle();
  const platform::PicturePtr red00 = w->gadgets().backdrop();
  ASSERT_NE(red00, nullptr);

  // The real decoder, holding its answer back until the test lets it go:
  // the choice comes while a decoder has the file and has answered nothing.
  ScopedDecoders decoder;
  HeldDecoder held(dir.path(), ScopedDecoders::built(kPictDecoder));
  decoder.use(kPictDecoder, held.program());
  writeFile(dir.file("back.pct"), pictFixture("plasma.pct"));
  std::vector<int> decoders;
  const auto importDuring = [&](const std::function<void()>& choice) {
    held.rearm();
    ui.pathAnswers.push_back(dir.file("back.pct"));
    EXPECT_TRUE(choosePreview(p, "FileImportPicture"));
    EXPECT_TRUE(p->backdropReading());
    ASSERT_TRUE(held.holds());
    decoders.push_back(std::stoi(readFile(held.pidFile())));
    choice();
    EXPECT_FALSE(p->backdropReading());
    // Were it not stopped, it would answer now.
    held.release();
  };
  importDuring([&] {
    chooser->setCurrentIndex(2);
    settle();
    chooser->setCurrentIndex(1);
    settle();
  });
  importDuring([&] { choosePreview(p, "MenuGadgPreviewBack", 0); });
  EXPECT_EQ(w->gadgets().backdrop(), nullptr);
  importDuring([&] { choose(w, "MenuGadgPreviewBack", 1); });
  // Every decoder stopped, or (were it left running) done and reaped, so
  // that any answer of it has come.
  ASSERT_EQ(decoders.size(), 3u);
  for (const int pid : decoders)
    EXPECT_TRUE(QTest::qWaitFor([pid] { return !processExists(pid); }, 60000)) << pid;
  settle();
  EXPECT_EQ(w->gadgets().backdrop(), red00);
  EXPECT_EQ(chooser->currentIndex(), 1);
  EXPECT_EQ(p->thisBackdropWidth(), 64);
  EXPECT_TRUE(ui.messages.empty());
}
