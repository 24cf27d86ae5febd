// A backdrop is decoded while the preview, and the whole program, goes on
// (a PICT file, and a JPEG where it tells more): its View menu opens and
// works, it repaints, and what would run over the decoding cannot: another
// import is disabled, while a drop, a paste, closing the window or quitting
// stop the decoding first (as the owner's choice of an archive image does:
// see the StratMap window's preview tests). A picture that cannot be used
// is refused with a message that names the file.

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QPointer>
#include <QTest>
#include <filesystem>
#include <memory>

#include "dialogs/WindowProgress.h"
#include "menus/MenuBar3.h"
#include "platform/Application.h"
#include "platform/Cursors.h"
#include "platform/MenuBarView.h"
#include "platform/PictureClipboard.h"
#include "preview/PreviewTestSupport.h"
#include "support/JpegBytes.h"
#include "support/PictFixtures.h"
#include "support/TempDir.h"
#include "support/ui/DecoderStandIns.h"
#include "support/ui/HeldDecoder.h"

using namespace torvek;
using namespace torvek::test;
using platform::Picture;
using platform::PicturePtr;

namespace {

class PreviewPictRead : public PreviewOverOldBackdrop {
 protected:
  std::string pict(const std::string& name, const std::string& fixture) {
    writeFile(dir.file(name), pictFixture(fixture));
    return dir.file(name);
  }
  // A decoder that hangs until it is stopped, writing its process id.
  void hangingDecoder() {
    writeStandIn(dir.file("decoder"), hangingStandInBody(pid()));
    decoder.use(kPictDecoder, dir.file("decoder"));
  }
  // The real decoder, holding its answer back until the test lets it go.
  HeldDecoder& heldDecoder() {
    held_ = std::make_unique<HeldDecoder>(dir.path(), ScopedDecoders::built(kPictDecoder));
    decoder.use(kPictDecoder, held_->program());
    return *held_;
  }
  std::string pid() const { return dir.file("pid"); }

  // Import picture as background..., the file answered in the dialog.
  void importPicture(const std::string& path) {
    ui().pathAnswers.push_back(path);
    EXPECT_TRUE(runItem("FileImportPicture"));
  }
  bool runItem(const std::string& item) {
    MenuItem* found = MenuBar3::instance().find(item);
    return found && preview().menuHandlers().run(*found).value_or(false);
  }
  bool readingEnds(int ms = 30000) {
    return QTest::qWaitFor([this] { return !preview().backdropReading(); }, ms);
  }

  TempDir dir;
  ScopedDecoders decoder;

 private:
  std::unique_ptr<HeldDecoder> held_;
};

}  // namespace

TEST_F(PreviewPictRead, TheViewMenuOpensAndWorksWhileAPictIsDecoded) {
  HeldDecoder& held = heldDecoder();
  const std::string path = pict("screen.pct", "plasma.pct");
  importPicture(path);
  // The command is over; the decoding goes on, its decoder holding back.
  ASSERT_TRUE(preview().backdropReading());
  EXPECT_EQ(platform::applicationCursor(), CursorKind::Wait);
  ASSERT_TRUE(held.holds());

  // The View menu opens from a click on its title, and its item works,
  // while the decoder has answered nothing.
  QMenuBar* bar = preview().menuBar();
  QAction* viewTitle = preview().menuBarView()->actionFor(MenuBar3::instance().find("ViewMenu"));
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(viewTitle).center());
  QMenu* view = preview().menuBarView()->menuFor(MenuBar3::instance().find("ViewMenu"));
  ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 30000));
  EXPECT_TRUE(held.holding());
  QAction* size640 = preview().menuBarView()->actionFor(MenuBar3::instance().find("ViewSet640x480"));
  QTest::mouseClick(view, Qt::LeftButton, {}, view->actionGeometry(size640).center());
  EXPECT_EQ(preview().canvasSize().width, 640);
  EXPECT_EQ(preview().canvasSize().height, 480);
  // The imports were disabled when the menus were made ready.
  EXPECT_FALSE(MenuBar3::instance().find("FileImportPicture")->enabled());
  EXPECT_FALSE(MenuBar3::instance().find("FileImportTarga")->enabled());
  EXPECT_FALSE(MenuBar3::instance().find("FileRecentlyLoadedPicture")->enabled());
  EXPECT_TRUE(preview().backdropReading());
  EXPECT_TRUE(held.holding());

  // The picture arrives afterwards and is taken as an import is.
  held.release();
  ASSERT_TRUE(readingEnds());
  ASSERT_NE(owner->backdrop, old);
  EXPECT_EQ(owner->backdrop->width(), 40);
  EXPECT_EQ(preview().title(), "Preview screen 'Stratmap.txt'-editing: screen.pct");
  EXPECT_EQ(appSettings().gRecentPictures[0], path);
  EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
  EXPECT_TRUE(ui().messages.empty());
  platform::Application::enableMenuItems(&preview(), MenuBar3::instance());
  EXPECT_TRUE(MenuBar3::instance().find("FileImportPicture")->enabled());
}

TEST_F(PreviewPictRead, AnotherImportCannotStartWhileOneIsDecoded) {
  hangingDecoder();
  importPicture(pict("a.pct", "plasma.pct"));
  ASSERT_TRUE(preview().backdropReading());
  ASSERT_TRUE(processStarts(pid()));
  // Chosen all the same (a key, a script): refused with a beep, no dialog.
  const size_t dialogs = ui().dialogs.size();
  EXPECT_TRUE(runItem("FileImportPicture"));
  EXPECT_TRUE(runItem("FileImportTarga"));
  EXPECT_EQ(ui().dialogs.size(), dialogs);
  EXPECT_EQ(ui().beeps, 2);
  EXPECT_TRUE(processRuns(pid()));
  EXPECT_EQ(owner->backdrop, old);
}

TEST_F(PreviewPictRead, ClosingTheWindowStopsTheDecoding) {
  hangingDecoder();
  importPicture(pict("a.pct", "plasma.pct"));
  ASSERT_TRUE(processStarts(pid()));
  preview().closeWindow();
  EXPECT_TRUE(processGoes(pid()));
  EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
  // The window is gone, its read with it: nothing is left that could take
  // a backdrop.
  ASSERT_TRUE(QTest::qWaitFor([this] { return owner->preview.isNull(); }, 30000));
  EXPECT_EQ(owner->backdrop, old);
  EXPECT_TRUE(ui().messages.empty());
}

TEST_F(PreviewPictRead, QuittingStopsTheDecoding) {
  struct QuietApp : platform::Application {};
  QuietApp app;
  app.deliverOpenEvent();
  hangingDecoder();
  importPicture(pict("a.pct", "plasma.pct"));
  ASSERT_TRUE(processStarts(pid()));
  EXPECT_TRUE(app.quit());
  // The closed window goes once the event loop turns, as it does while the
  // stopped decoder is waited for.
  EXPECT_EQ(owner->backdrop, old);
  const QPointer<FakeStratMapWindow> stillThere(owner);
  EXPECT_TRUE(processGoes(pid()));
  EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
  if (stillThere) {
    EXPECT_EQ(stillThere->backdrop, old);
  }
}

TEST_F(PreviewPictRead, ADropOrAPasteDuringTheDecodingIsTheNewerChoice) {
  // A PICT whose decoder hangs, and a JPEG whose decoding would take half a
  // minute, each decoded by a decoder that writes its process id first.
  writeFile(dir.file("scans.jpg"), emptyBandScansJpeg(8192, 8192, 5000));
  writeStandIn(dir.file("picture-decoder"),
               "echo $$ >'" + pid() + "'\nexec '" + ScopedDecoders::built(kPictureDecoder) + "' \"$@\"");
  decoder.use(kPictureDecoder, dir.file("picture-decoder"));
  hangingDecoder();
  const struct Case {
    const char* what;
    std::string a, b;
  } cases[] = {
      {"PICT", pict("a.pct", "plasma.pct"), pict("b.pct", "plasma.pct")},
      {"JPEG", dir.file("scans.jpg"), dir.file("scans.jpg")},
  };
  QImage png(30, 20, QImage::Format_RGB32);
  png.fill(Qt::red);
  ASSERT_TRUE(png.save(QString::fromStdString(dir.file("drop.png"))));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(pid());
    importPicture(c.a);
    ASSERT_TRUE(processStarts(pid()));
    const std::string older = dir.file("older-pid");
    std::filesystem::copy_file(pid(), older, std::filesystem::copy_options::overwrite_existing);
    // The drop stops the older decoding at once, then is read itself.
    screen()->onDropFiles({dir.file("drop.png")});
    EXPECT_TRUE(processGoes(older));
    ASSERT_TRUE(readingEnds());
    EXPECT_EQ(owner->backdrop->width(), 30);

    std::filesystem::remove(pid());
    importPicture(c.b);
    ASSERT_TRUE(processStarts(pid()));
    QImage pasted(9, 7, QImage::Format_RGB32);
    pasted.fill(Qt::blue);
    platform::setClipboardPicture(Picture(pasted));
    runItem("EditPaste");
    EXPECT_TRUE(processGoes(pid()));
    EXPECT_FALSE(preview().backdropReading());
    EXPECT_EQ(owner->backdrop->width(), 9);
    EXPECT_EQ(preview().title(), "Preview screen 'Stratmap.txt'-editing: from clipboard");
    EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
    EXPECT_TRUE(ui().messages.empty());
  }
}

TEST_F(PreviewPictRead, APictThatCannotBeUsedIsRefusedWithAMessageNamingIt) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"quicktime.pct", pictFixture("quicktime.pct"),
       "ReadPicture: quicktime.pct cannot be read as a PICT picture: ImageMagick reports \"attempt to perform an "
       "operation not allowed by the security policy `JPEG'\"."},
      {"empty.pct", "", "ReadPicture: empty.pct: empty file."},
      {"cut.pct", pictFixture("plasma.pct").substr(0, 700),
       "ReadPicture: cut.pct cannot be read as a PICT picture: the file ends before its end-of-picture opcode."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui().messages.clear();
    writeFile(dir.file(c.name), c.bytes);
    importPicture(dir.file(c.name));
    ASSERT_TRUE(readingEnds());
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(ui().messages[0].substr(0, c.message.size()), c.message);
    EXPECT_EQ(owner->backdrop, old);
    EXPECT_EQ(preview().title(), "Preview screen 'Stratmap.txt'-editing: old.tga");
  }
  // Dropped, the refused PICT is told the same way (not as a TGA file).
  ui().messages.clear();
  screen()->onDropFiles({dir.file("quicktime.pct")});
  ASSERT_TRUE(readingEnds());
  ASSERT_EQ(ui().messages.size(), 1u);
  EXPECT_EQ(ui().messages[0].substr(0, 60), cases[0].message.substr(0, 60));
  EXPECT_EQ(owner->backdrop, old);
  EXPECT_TRUE(appSettings().gRecentPictures[0].empty());
}

TEST_F(PreviewPictRead, AHostilePictKeepsOnlyTheDecoderBusyAndCancelEndsTheWait) {
  // The real decoder, holding back until it is let go (never, here): the
  // decoding is under way for as long as the test needs.
  HeldDecoder& held = heldDecoder();
  importPicture(pict("hostile.pct", "hostile.pct"));
  ASSERT_TRUE(preview().backdropReading());
  ASSERT_TRUE(held.holds());
  // The preview repaints meanwhile.
  preview().RePaintCanvas();
  EXPECT_TRUE(eventLoopTurns());
  ASSERT_TRUE(QTest::qWaitFor([] { return platform::Window::findOpen<WindowProgress>(); }, 30000));
  WindowProgress* progress = platform::Window::findOpen<WindowProgress>();
  auto* cancel = platform::control<QPushButton>(progress, "PushButtonCancel");
  ASSERT_TRUE(QTest::qWaitFor([cancel] { return cancel->isVisible(); }, 30000));
  EXPECT_TRUE(held.holding());
  QTest::mouseClick(cancel, Qt::LeftButton);
  // Cancel ends the wait, and the decoder goes: killed, not waited for, so
  // it may still be going as the wait ends.
  ASSERT_TRUE(readingEnds());
  EXPECT_TRUE(processGoes(held.pidFile()));
  EXPECT_EQ(owner->backdrop, old);
  EXPECT_TRUE(ui().messages.empty());
  EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
}
