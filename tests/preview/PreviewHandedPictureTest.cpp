// A picture another program hands over, pasted or dropped as the bytes of a
// picture file, is decoded by the picture decoder as a dropped picture file
// is, never by Qt in the window: the window answers meanwhile, Cancel and
// the deadline stop the decoder, a newer paste or drop stops the older, and
// a picture that cannot be used is told with its reason, named "the pasted
// picture" or "the dropped picture".

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

#include "dialogs/WindowProgress.h"
#include "menus/MenuBar3.h"
#include "pictures/ui/PictureRead.h"
#include "platform/Cursors.h"
#include "preview/PreviewTestSupport.h"
#include "support/JpegBytes.h"
#include "support/TempDir.h"
#include "support/ui/DecoderStandIns.h"
#include "support/ui/EncodedPictures.h"
#include "support/ui/OtherProgramsData.h"
#include "support/ui/HeldDecoder.h"

using namespace torvek;
using namespace torvek::test;

namespace {

enum class How { Paste, Drop };

const char* howName(How how) { return how == How::Paste ? "pasted" : "dropped"; }

// A PNG of width x height pixels of noise, which no deflate makes small.
std::string noisePng(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  std::mt19937 random(7);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
  return test::encoded(image, "PNG");
}

class PreviewHandedPicture : public PreviewOverOldBackdrop {
 protected:
  // Hands bytes in the format of the mime type over as another program
  // would: put on the clipboard and pasted, or dragged in and dropped on the
  // canvas.
  void handOver(How how, const QString& type, const QByteArray& bytes) {
    const OtherProgramsData::Offered offered{{type, bytes}};
    if (how == How::Paste) {
      auto* data = new OtherProgramsData(offered);
      handed_ = data;
      QGuiApplication::clipboard()->setMimeData(data);
      MenuItem* paste = MenuBar3::instance().find("EditPaste");
      ASSERT_NE(paste, nullptr);
      preview().menuHandlers().run(*paste);
      return;
    }
    dropped_ = std::make_unique<OtherProgramsData>(offered);
    handed_ = dropped_.get();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, dropped_.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(screen(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, dropped_.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(screen(), &drop);
  }
  // How often Qt was asked to decode what was handed over last.
  int decodings() const { return handed_ ? handed_->decodings() : -1; }

  bool readingEnds(int ms = 30000) {
    return QTest::qWaitFor([this] { return !preview().backdropReading(); }, ms);
  }
  // The preview's picture reads, under way or ending (not yet gone).
  int readsLeft() {
    const QObjectList children = preview().children();
    return int(std::count_if(children.begin(), children.end(),
                             [](QObject* child) { return dynamic_cast<PictureRead*>(child) != nullptr; }));
  }
  // The real picture decoder, through a script that writes its process id
  // first.
  void pictureDecoderWritingItsId() {
    writeStandIn(dir.file("picture-decoder"),
                 "echo $$ >'" + pid() + "'\nexec '" + ScopedDecoders::built(kPictureDecoder) + "' \"$@\"");
    decoder.use(kPictureDecoder, dir.file("picture-decoder"));
  }
  std::string pid() const { return dir.file("pid"); }
  static WindowProgress* progressWindow() { return platform::Window::findOpen<WindowProgress>(); }

  TempDir dir;
  ScopedDecoders decoder;

 private:
  QPointer<OtherProgramsData> handed_;
  std::unique_ptr<OtherProgramsData> dropped_;
};

}  // namespace

// The window's longest stall meanwhile is measured by
// bench/ui/PictureLoadBench.
TEST_F(PreviewHandedPicture, TheWindowAnswersWhileAPastedOrDroppedPictureIsDecoded) {
  // At the size limits, and progressive with thousands of scans that cost a
  // pass over every block each, decoded by the real decoder once the test
  // lets it go.
  HeldDecoder held(dir.path(), ScopedDecoders::built(kPictureDecoder));
  decoder.use(kPictureDecoder, held.program());
  const QByteArray limit = QByteArray::fromStdString(noiseJpeg(16384, 4096, 8));
  const QByteArray scans = QByteArray::fromStdString(emptyBandScansJpeg(1024, 1024, 3000));
  const struct Case {
    How how;
    const QByteArray* bytes;
    int width, height;
  } cases[] = {
      {How::Paste, &scans, 1024, 1024},
      {How::Drop, &scans, 1024, 1024},
      {How::Paste, &limit, 16384, 4096},
      {How::Drop, &limit, 16384, 4096},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(howName(c.how)) + ", " + std::to_string(c.width) + " pixels wide");
    preview().UnifiedCMMAction("ViewSetBackdrop1200x2617");
    preview().CenterCanvas(0, 1000);
    const PreviewPoint origin = preview().viewOrigin();
    const platform::PicturePtr before = owner->backdrop;
    held.rearm();
    // The command returns, and the event loop turns, while the decoder has
    // the picture and answers nothing; Qt never decodes it here.
    handOver(c.how, "image/jpeg", *c.bytes);
    ASSERT_TRUE(preview().backdropReading());
    ASSERT_TRUE(held.holds());
    EXPECT_TRUE(eventLoopTurns());
    EXPECT_TRUE(held.holding());
    EXPECT_TRUE(preview().backdropReading());
    EXPECT_EQ(owner->backdrop, before);
    held.release();
    ASSERT_TRUE(readingEnds(120000));
    EXPECT_EQ(decodings(), 0);
    ASSERT_NE(owner->backdrop, before);
    ASSERT_NE(owner->backdrop, nullptr);
    EXPECT_EQ(owner->backdrop->width(), c.width);
    EXPECT_EQ(owner->backdrop->height(), c.height);
    EXPECT_EQ(preview().thisBackdropHeight(), c.height);
    if (c.how == How::Paste) {
      // The view stays, within the new area.
      EXPECT_EQ(preview().title(), "Preview screen 'Stratmap.txt'-editing: from clipboard");
      EXPECT_EQ(preview().viewOrigin().y, std::min(origin.y, c.height - preview().canvasSize().height));
    } else {
      EXPECT_EQ(preview().title(), "Preview screen 'Stratmap.txt'-editing: dropped object");
      EXPECT_EQ(preview().viewOrigin().y, 0);
    }
    EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
    EXPECT_TRUE(ui().messages.empty());
  }
}

TEST_F(PreviewHandedPicture, CancelAndTheDeadlineStopAPastedOrDroppedPicture) {
  // Half a minute of work.
  const QByteArray slow = QByteArray::fromStdString(emptyBandScansJpeg(8192, 8192, 5000));
  pictureDecoderWritingItsId();
  for (const How how : {How::Paste, How::Drop}) {
    const std::string name = std::string("the ") + howName(how) + " picture";
    SCOPED_TRACE(name);
    ui().messages.clear();
    decoder.deadlines(kDecoderProcessorSeconds * 1000, kDecoderIdleSeconds * 1000);
    std::filesystem::remove(pid());
    handOver(how, "image/jpeg", slow);
    ASSERT_TRUE(preview().backdropReading());
    EXPECT_EQ(platform::applicationCursor(), CursorKind::Wait);
    ASSERT_TRUE(QTest::qWaitFor([] { return progressWindow() && progressWindow()->isVisible(); }, 30000));
    EXPECT_EQ(platform::control<QLabel>(progressWindow(), "StaticTextProgress")->text().toStdString(),
              "Reading " + name);
    EXPECT_TRUE(processRuns(pid()));
    QTest::mouseClick(platform::control<QPushButton>(progressWindow(), "PushButtonCancel"), Qt::LeftButton);
    ASSERT_TRUE(readingEnds());
    EXPECT_TRUE(processGoes(pid()));
    EXPECT_EQ(owner->backdrop, old);
    EXPECT_EQ(preview().title(), "Preview screen 'Stratmap.txt'-editing: old.tga");
    EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
    EXPECT_TRUE(ui().messages.empty());

    // Stopped after 1.5 seconds of processor time, and told.
    decoder.deadlines(1500, 20000);
    std::filesystem::remove(pid());
    handOver(how, "image/jpeg", slow);
    ASSERT_TRUE(readingEnds());
    EXPECT_EQ(ui().messages, (std::vector<std::string>{
                                 "ReadPicture: " + name +
                                 " cannot be read as a JPEG picture: the picture decoder torvek-picture-decoder "
                                 "used more than 1.5 seconds of processor time."}));
    EXPECT_TRUE(processGoes(pid()));
    EXPECT_EQ(owner->backdrop, old);
    EXPECT_EQ(decodings(), 0);
    EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
  }
}

TEST_F(PreviewHandedPicture, ANewerPasteOrDropStopsTheOlder) {
  const QByteArray slow = QByteArray::fromStdString(emptyBandScansJpeg(8192, 8192, 5000));
  const QByteArray png = QByteArray::fromStdString(noisePng(30, 20));
  pictureDecoderWritingItsId();
  const struct Case {
    How older, newer;
  } cases[] = {{How::Paste, How::Drop}, {How::Drop, How::Paste}, {How::Paste, How::Paste}, {How::Drop, How::Drop}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(howName(c.older)) + ", then " + howName(c.newer));
    std::filesystem::remove(pid());
    handOver(c.older, "image/jpeg", slow);
    ASSERT_TRUE(processStarts(pid()));
    const std::string older = dir.file("older-pid");
    std::filesystem::copy_file(pid(), older, std::filesystem::copy_options::overwrite_existing);
    handOver(c.newer, "image/png", png);
    EXPECT_TRUE(processGoes(older));  // killed at once
    ASSERT_TRUE(readingEnds());
    ASSERT_NE(owner->backdrop, nullptr);
    EXPECT_EQ(owner->backdrop->width(), 30);
    EXPECT_EQ(preview().title(), std::string("Preview screen 'Stratmap.txt'-editing: ") +
                                     (c.newer == How::Paste ? "from clipboard" : "dropped object"));
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
    owner->backdrop = old;
  }
  // The older still being put into a memory file for the decoder (bytes far
  // too long for their picture, which would be refused once there).
  handOver(How::Paste, "image/png", png + QByteArray(size_t{40} << 20, '\0'));
  ASSERT_TRUE(preview().backdropReading());
  handOver(How::Drop, "image/png", png);
  ASSERT_TRUE(readingEnds());
  // Both reads are gone, the older with nothing more to put in place.
  ASSERT_TRUE(QTest::qWaitFor([this] { return readsLeft() == 0; }, 30000));
  ASSERT_NE(owner->backdrop, old);
  EXPECT_EQ(owner->backdrop->width(), 30);
  EXPECT_TRUE(ui().messages.empty());
  EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
}

TEST_F(PreviewHandedPicture, APastedOrDroppedPictureThatCannotBeUsedIsToldWithItsReason) {
  const std::string png = noisePng(30, 20);
  const struct Case {
    const char* what;
    const char* type;
    std::string bytes;
    std::string message;  // after "ReadPicture: " and the picture's name
  } cases[] = {
      {"a PNG cut short", "image/png", png.substr(0, png.size() / 2),
       " cannot be read as a PNG picture: the file is damaged."},
      {"a PNG head followed by zeros", "image/png", png.substr(0, 33) + std::string(4000, '\0'),
       " cannot be read as a PNG picture: the file is damaged."},
      {"longer than a PNG of its size can be", "image/png", png + std::string(size_t{17} << 20, '\0'),
       ": larger than any such file."},
      {"no picture at all", "image/png", "not a picture at all", " is in no picture format that can be read."},
  };
  for (const How how : {How::Paste, How::Drop}) {
    const std::string name = std::string("the ") + howName(how) + " picture";
    for (const Case& c : cases) {
      SCOPED_TRACE(name + ", " + c.what);
      ui().messages.clear();
      handOver(how, c.type, QByteArray::fromStdString(c.bytes));
      ASSERT_TRUE(readingEnds());
      EXPECT_EQ(ui().messages, std::vector<std::string>{"ReadPicture: " + name + c.message});
      EXPECT_EQ(owner->backdrop, old);
      EXPECT_EQ(preview().title(), "Preview screen 'Stratmap.txt'-editing: old.tga");
    }
    // Over the size limits, by the size its head gives.
    ui().messages.clear();
    handOver(how, "image/jpeg", QByteArray::fromStdString(noiseJpeg(20000, 8, 1)));
    ASSERT_TRUE(readingEnds());
    EXPECT_EQ(ui().messages, std::vector<std::string>{"ReadPicture: image size out of bounds: file " + name +
                                                       " is 20000 x 8 pixels; a picture may have 1 to 16384 "
                                                       "pixels a side and 67108864 pixels in all. Operation "
                                                       "stopped."});
    EXPECT_EQ(owner->backdrop, old);
  }
}
