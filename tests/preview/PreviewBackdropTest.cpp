// Backdrops that come from drops, the clipboard, imports and the recent
// lists; a source that yields no picture keeps the backdrop it had.

#include <sys/stat.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "menus/RecentMenus.h"
#include "platform/PictureClipboard.h"
#include "preview/PreviewTestSupport.h"
#include "support/PictFixtures.h"
#include "support/PictureBytes.h"
#include "support/HangGuard.h"
#include "support/PathFlipper.h"
#include "support/TempDir.h"
#include "support/ui/DecoderStandIns.h"
#include "support/ui/EncodedPictures.h"

using namespace torvek;
using namespace torvek::test;
using platform::Picture;
using platform::PicturePtr;

namespace {

// Builds a TGA of w by h pixels from TgaSpec's default fields, so only the size and pixel bytes
// are set here. The count is widened to size_t before multiplying because two uint16_t values
// promote to int, and 65535 times 65535 would overflow it. For example, 5 by 4 gives 20 pixels.
std::string tga16(uint16_t w, uint16_t h) {
  TgaSpec t;
  t.width = w;
  t.height = h;
  t.pixels = pixelBytes(size_t{w} * h, 7);
  return tgaBytes(t);
}

// The same 2 by 2 picture at 24 bits per pixel, with 2*2*3 = 12 pixel bytes. The import test uses
// it as a file the TGA reader refuses.
std::string tga24() {
  TgaSpec t;
  t.width = 2;
  t.height = 2;
  t.bitsPerPixel = 24;
  t.pixels = std::string(12, '\x40');
  return tgaBytes(t);
}

// Finds the menu item by name and, when index is 0 or more, by its position as well. A missing
// item fails the test and returns false. Otherwise it returns what the preview's handler reports,
// and a handler that yields no value counts as false.
bool run(WindowCCScreen& p, const std::string& item, int32_t index = -1) {
  MenuItem* found = index >= 0 ? MenuBar3::instance().find(item, index) : MenuBar3::instance().find(item);
  EXPECT_NE(found, nullptr) << item;
  return found && p.menuHandlers().run(*found).value_or(false);
}

// Adds, on top of the old-backdrop fixture, a drop that waits for decoding and a temporary folder
// for the test's files.
class PreviewBackdrop : public PreviewOverOldBackdrop {
 protected:
  // A file is decoded while the program goes on: the drop is over once its
  // reading has ended.
  void drop(const std::vector<std::string>& paths) {
    // onDropFiles only starts the reading, so the wait below is what makes the drop's result
    // visible to the next line.
    screen()->onDropFiles(paths);
    EXPECT_TRUE(readingEnds());
  }
  // Polls backdropReading for up to 30 seconds. It returns false on timeout instead of failing, so
  // each caller decides how to assert.
  bool readingEnds() {
    return QTest::qWaitFor([this] { return !preview().backdropReading(); }, 30000);
  }

  // Holds every file a test writes, and file() gives a path inside it. The FIFO and permission
  // tests also create pipes, folders and links here.
  TempDir dir;
};

}  // namespace

TEST_F(PreviewBackdrop, ADroppedPictureFileBecomesTheBackdrop) {
  QImage png(30, 20, QImage::Format_RGB32);
  png.fill(Qt::red);
  ASSERT_TRUE(png.save(QString::fromStdString(dir.file("back.png"))));
  preview().CenterCanvas(0, 0);
  // other.png is never written, yet the empty message list checked after the TGA drop shows it
  // drew no message. Only the first path decides the backdrop.
  drop({dir.file("back.png"), dir.file("other.png")});
  ASSERT_NE(owner->backdrop, old);
  EXPECT_EQ(owner->backdrop->width(), 30);
  EXPECT_EQ(preview().thisBackdropWidth(), 30);
  EXPECT_EQ(preview().thisBackdropHeight(), 20);
  // The title names the source as a dropped object rather than the file name.
  EXPECT_EQ(preview().title(), "Preview screen 'Stratmap.txt'-editing: dropped object");
  // A TGA file that the picture reader cannot read is read as a 16-bit TGA.
  writeFile(dir.file("back.tga"), tga16(5, 4));
  drop({dir.file("back.tga")});
  EXPECT_EQ(owner->backdrop->width(), 5);
  EXPECT_TRUE(ui().messages.empty());
  // A PICT file, which Qt cannot read: decoded while the program goes on.
  writeFile(dir.file("back.pict"), pictFixture("palette.pct"));
  drop({dir.file("back.pict")});
  EXPECT_TRUE(QTest::qWaitFor([this] { return !preview().backdropReading(); }, 30000));
  EXPECT_EQ(owner->backdrop->width(), 40);
  EXPECT_EQ(preview().thisBackdropHeight(), 30);
  // The decoded pixel at column 5, row 7 must equal the reference PPM's pixel at index 7*40+5 =
  // 285, a row-major index into the 40-wide picture.
  EXPECT_EQ(owner->backdrop->pixel(5, 7), ppmFixturePixels("palette.ppm").pixels[7 * 40 + 5]);
  EXPECT_TRUE(ui().messages.empty());
}

TEST_F(PreviewBackdrop, AnUnreadableOrEmptyDropKeepsTheBackdrop) {
  writeFile(dir.file("empty.png"), "");
  writeFile(dir.file("bad.png"), "not a picture at all");
  drop({dir.file("empty.png")});
  drop({dir.file("bad.png")});
  drop({dir.file("gone.bmp")});
  EXPECT_EQ(owner->backdrop, old);
  // 640 is the old backdrop's width, so the canvas size was not touched either.
  EXPECT_EQ(preview().thisBackdropWidth(), 640);
  EXPECT_EQ(preview().title(), "Preview screen 'Stratmap.txt'-editing: old.tga");
  // The one check tells why for the empty file and the file that went, the
  // TGA reader, the last one tried, for the file no reader takes.
  ASSERT_EQ(ui().messages.size(), 3u);
  EXPECT_EQ(ui().messages[0], "ReadPicture: empty.png: empty file.");
  // Only the first 45 characters are compared, since the rest of this reader's message is not
  // fixed here.
  EXPECT_EQ(ui().messages[1].substr(0, 45), "TGA-to-Picture: image is not a 16-bit encoded");
  EXPECT_EQ(ui().messages[2], "ReadPicture: gone.bmp file access denied (file not found).");
  // A file of another kind is not taken at all.
  writeFile(dir.file("notes.txt"), "x");
  // A .txt file is not a picture kind, so the drop adds no fourth message.
  drop({dir.file("notes.txt")});
  EXPECT_EQ(ui().messages.size(), 3u);
}

TEST_F(PreviewBackdrop, ADroppedFifoOrUnreadableFileIsToldInTheWordsOfItsReader) {
  // Opening a FIFO for reading waits for a writer. The expected messages show that each reader
  // refuses it by its file type instead of opening it.
  ASSERT_EQ(::mkfifo(dir.file("pipe.tga").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(dir.file("pipe.png").c_str(), 0644), 0);
  writeFile(dir.file("locked.tga"), tga16(2, 2));
  ::chmod(dir.file("locked.tga").c_str(), 0);
  ::chmod(dir.path().c_str(), 0755);
  ASSERT_EQ(::mkdir(dir.file("folder.png").c_str(), 0755), 0);
  // Root reads a file whatever its mode, so the mode-0 locked.tga only tests the permission
  // message when the drops run within this scope.
  WithoutRootRights unprivileged;
  for (const char* name : {"pipe.tga", "pipe.png", "locked.tga", "folder.png"}) drop({dir.file(name)});
  // Each message's prefix names the reader chosen by the extension: TGA-to-Picture for .tga and
  // ReadPicture for .png.
  EXPECT_EQ(ui().messages, (std::vector<std::string>{
                               "TGA-to-Picture: pipe.tga file access denied (not a regular file but a FIFO).",
                               "ReadPicture: pipe.png file access denied (not a regular file but a FIFO).",
                               "TGA-to-Picture: locked.tga file access denied (no permission to read the file).",
                               "ReadPicture: folder.png file access denied (a folder, not a file).",
                           }));
  // A failed drop is only told in messages; it never opens a dialog.
  EXPECT_TRUE(ui().dialogs.empty());
  EXPECT_EQ(owner->backdrop, old);
}

TEST_F(PreviewBackdrop, ADroppedFileThatCannotBeUsedIsToldInTheWordsOfTheReaderItIsNamedFor) {
  writeFile(dir.file("empty.pct"), "");
  // The first 300 bytes of a real PICT, which the reader rejects as too short for its header.
  writeFile(dir.file("cut.pct"), pictFixture("plasma.pct").substr(0, 300));
  writeFile(dir.file("empty.tga"), "");
  writeFile(dir.file("huge.tga"), tga16(2, 2));
  // 2 << 30 is 2147483648 bytes. Done as uintmax_t because the shift in a plain int would overflow
  // it.
  std::filesystem::resize_file(dir.file("huge.tga"), uintmax_t{2} << 30);
  for (const char* name : {"empty.pct", "cut.pct", "empty.tga", "huge.tga"}) {
    drop({dir.file(name)});
    // Every drop's reading ends before the next, so the four messages come in drop order.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !preview().backdropReading(); }, 30000));
  }
  EXPECT_EQ(ui().messages,
            (std::vector<std::string>{
                "ReadPicture: empty.pct: empty file.",
                "ReadPicture: cut.pct cannot be read as a PICT picture: the file is too short for a PICT header.",
                "TGA-to-Picture: empty.tga: empty file.",
                "TGA-to-Picture: huge.tga: larger than any such file.",
            }));
  EXPECT_EQ(owner->backdrop, old);
  EXPECT_EQ(preview().title(), "Preview screen 'Stratmap.txt'-editing: old.tga");
}

TEST_F(PreviewBackdrop, PastedFilesAreTakenAsADropOfThemWould) {
  // A file manager's Copy: the clipboard names the files, with no picture.
  const auto copyFiles = [](const std::vector<std::string>& paths) {
    // The clipboard takes ownership of the QMimeData passed to setMimeData, so it is not deleted
    // here.
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const std::string& path : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    data->setUrls(urls);
    QGuiApplication::clipboard()->setMimeData(data);
  };
  writeFile(dir.file("back.tga"), tga16(5, 4));
  writeFile(dir.file("empty.pct"), "");
  writeFile(dir.file("notes.txt"), "x");
  copyFiles({dir.file("notes.txt")});
  // A list naming only a non-picture file makes the paste do nothing and report false.
  EXPECT_FALSE(run(preview(), "EditPaste"));  // no picture file: nothing
  // Only the first named file is tried, as with a drop. The empty PICT's message is the only one,
  // and the readable TGA after it is not used.
  copyFiles({dir.file("empty.pct"), dir.file("back.tga")});
  run(preview(), "EditPaste");
  EXPECT_TRUE(readingEnds());
  EXPECT_EQ(ui().messages, (std::vector<std::string>{"ReadPicture: empty.pct: empty file."}));
  EXPECT_EQ(owner->backdrop, old);
  // With the order reversed the TGA is taken. The message count stays 1, so the empty PICT after
  // it is not read.
  copyFiles({dir.file("back.tga"), dir.file("empty.pct")});
  run(preview(), "EditPaste");
  EXPECT_TRUE(readingEnds());
  ASSERT_NE(owner->backdrop, old);
  EXPECT_EQ(owner->backdrop->width(), 5);
  EXPECT_EQ(preview().thisBackdropHeight(), 4);
  EXPECT_EQ(preview().title(), "Preview screen 'Stratmap.txt'-editing: from clipboard");
  EXPECT_EQ(ui().messages.size(), 1u);
  // A picture on the clipboard comes first, whatever files it names.
  auto* both = new QMimeData;
  QImage image(7, 3, QImage::Format_RGB32);
  image.fill(Qt::green);
  both->setImageData(image);
  both->setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.file("back.tga")))});
  QGuiApplication::clipboard()->setMimeData(both);
  run(preview(), "EditPaste");
  EXPECT_EQ(owner->backdrop->width(), 7);
  // A paste, like a drop, leaves the recent TGA list empty.
  EXPECT_TRUE(appSettings().gRecentTargas[0].empty());  // like a drop, no recent file
}

TEST_F(PreviewBackdrop, PasteTakesTheClipboardsPictureAndAnEmptyClipboardKeepsTheBackdrop) {
  QGuiApplication::clipboard()->clear();
  EXPECT_FALSE(run(preview(), "EditPaste"));
  EXPECT_EQ(owner->backdrop, old);
  // A 1200 by 2617 backdrop gives room to scroll the view down to y = 1000 before the smaller
  // paste.
  preview().UnifiedCMMAction("ViewSetBackdrop1200x2617");
  preview().CenterCanvas(0, 1000);
  const PreviewPoint origin = preview().viewOrigin();
  QImage image(900, 700, QImage::Format_RGB32);
  image.fill(Qt::blue);
  platform::setClipboardPicture(Picture(image));
  run(preview(), "EditPaste");
  ASSERT_NE(owner->backdrop, old);
  EXPECT_EQ(owner->backdrop->width(), 900);
  EXPECT_EQ(preview().thisBackdropHeight(), 700);
  // After the 700-tall paste, the origin's y is kept when it is at most 100 and limited to 100
  // otherwise.
  EXPECT_EQ(preview().viewOrigin().y, std::min(origin.y, 100));  // kept, within the new range
  EXPECT_EQ(preview().title(), "Preview screen 'Stratmap.txt'-editing: from clipboard");
}

TEST_F(PreviewBackdrop, CopyPutsTheBackdropItselfOnTheClipboard) {
  // The marked pixel shows that the copy is the backdrop picture itself at its full 640 width, not
  // a render of the canvas.
  old->setPixel(3, 4, 0x123456);
  run(preview(), "EditCopy");
  const PicturePtr copied = platform::clipboardPicture().decoded;
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->width(), 640);
  EXPECT_EQ(copied->pixel(3, 4), 0x123456u);
}

TEST_F(PreviewBackdrop, AnImportedTgaBecomesTheBackdropAndTheNewestRecentFile) {
  writeFile(dir.file("screen.tga"), tga16(40, 30));
  // Queued answer for the import's file dialog.
  ui().pathAnswers.push_back(dir.file("screen.tga"));
  EXPECT_TRUE(run(preview(), "FileImportTarga"));
  EXPECT_EQ(owner->backdrop->width(), 40);
  EXPECT_EQ(preview().title(), "Preview screen 'Stratmap.txt'-editing: screen.tga");
  EXPECT_EQ(appSettings().gRecentTargas[0], dir.file("screen.tga"));
  EXPECT_EQ(MenuBar3::instance().find("Menu3RecentTarga", 0)->text(), dir.file("screen.tga"));
  // With one recent file, the clear item sits at index 2.
  EXPECT_EQ(MenuBar3::instance().find("Menu3RecentTarga", 2)->text(), kRecentClear);
  // A failed import is told by the reader and keeps the backdrop.
  const PicturePtr kept = owner->backdrop;
  // The 24-bit TGA is refused, which gives the one message counted below.
  writeFile(dir.file("wide.tga"), tga24());
  ui().pathAnswers.push_back(dir.file("wide.tga"));
  run(preview(), "FileImportTarga");
  EXPECT_EQ(owner->backdrop, kept);
  EXPECT_EQ(ui().messages.size(), 1u);
  // A failed import does not enter the recent list, so the earlier file stays newest.
  EXPECT_EQ(appSettings().gRecentTargas[0], dir.file("screen.tga"));
}

TEST_F(PreviewBackdrop, ARecentEntryReloadsItsFileAndClearThisMenuEmptiesTheList) {
  writeFile(dir.file("a.tga"), tga16(8, 6));
  Settings& s = appSettings();
  s.AddToRecentTargas(dir.file("gone.tga"));
  // Newest first: a.tga is entry 0 and gone.tga is entry 1.
  s.AddToRecentTargas(dir.file("a.tga"));
  preview().PopulateMenuRecentTarga();
  // The handler reports true even though the read failed; the failure shows only as a message.
  EXPECT_TRUE(run(preview(), "Menu3RecentTarga", 1));  // the file has gone: told, no dialog
  EXPECT_EQ(ui().messages, (std::vector<std::string>{"TGA-to-Picture: gone.tga file access denied (file not found)."}));
  EXPECT_TRUE(ui().dialogs.empty());
  EXPECT_EQ(owner->backdrop, old);
  ui().messages.clear();
  EXPECT_TRUE(run(preview(), "Menu3RecentTarga", 0));
  EXPECT_EQ(owner->backdrop->width(), 8);
  // Choosing an existing entry does not reorder the list.
  EXPECT_EQ(s.gRecentTargas[0], dir.file("a.tga"));  // the order stays
  EXPECT_EQ(s.gRecentTargas[1], dir.file("gone.tga"));
  EXPECT_TRUE(ui().messages.empty());
  // With two recent files, the clear item is at index 3.
  EXPECT_TRUE(run(preview(), "Menu3RecentTarga", 3));  // "clear this menu"
  EXPECT_EQ(s.gRecentTargaCount, 0);
  EXPECT_EQ(MenuBar3::instance().find("Menu3RecentTarga", 0)->text(), "none");
  // An emptied menu shows a single "none" item and hides the rest.
  EXPECT_FALSE(MenuBar3::instance().find("Menu3RecentTarga", 1)->visible());
}

// The entry's file swapped between a picture and a FIFO, again and again,
// while the entry is chosen: each choice shows the picture or tells the
// FIFO, never waits for a writer and never asks for another file.
TEST_F(PreviewBackdrop, ARecentEntrySwappedForAFifoIsShownOrToldNeverADialog) {
  QImage image(6, 5, QImage::Format_RGB32);
  image.fill(Qt::green);
  // The PNG bytes are encoded once and reused as the picture side of the flipping file.
  const std::string png = test::encoded(image, "PNG");
  ASSERT_FALSE(png.empty());
  const struct Case {
    bool targa;
    std::string name, bytes, fifoMessage;
  } cases[] = {
      {true, "back.tga", tga16(8, 6), "TGA-to-Picture: back.tga file access denied (not a regular file but a FIFO)."},
      {false, "back.png", png,
       "ReadPicture: back.png file access denied (not a regular file but a FIFO)."},
  };
  Settings& s = appSettings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(c.name);
    PathFlipper flipper(path, c.bytes);
    if (c.targa) {
      s.AddToRecentTargas(path);
      preview().PopulateMenuRecentTarga();
    } else {
      s.AddToRecentPicture(path);
      preview().PopulateMenuRecentPicture();
    }
    // A TGA is read in the editor, a PNG by a decoder process started afresh
    // for each choice: a few choices of it, each under a guard of its own,
    // so that only a hang, never a slow machine, runs the guard out.
    const int choices = c.targa ? 2000 : 20;
    for (int i = 0; i < choices; ++i) {
      HangGuard guard(30, "choosing a recent backdrop swapped for a FIFO");
      ui().messages.clear();
      // Restoring the old backdrop before each choice lets the check below tell this choice's
      // outcome alone. An unchanged backdrop must come with exactly the FIFO message, and a new
      // one with no message.
      owner->backdrop = old;
      EXPECT_TRUE(run(preview(), c.targa ? "Menu3RecentTarga" : "Menu3RecentPicture", 0));
      ASSERT_TRUE(QTest::qWaitFor([this] { return !preview().backdropReading(); }, 30000));
      if (owner->backdrop == old) {
        ASSERT_EQ(ui().messages, (std::vector<std::string>{c.fifoMessage})) << i;
      } else {
        ASSERT_TRUE(ui().messages.empty()) << i;
      }
      ASSERT_TRUE(ui().dialogs.empty()) << i;
    }
    // At least one swap must have happened, or the loop never met the FIFO state.
    EXPECT_GT(flipper.swaps(), 0);
  }
}

TEST_F(PreviewBackdrop, ARecentPictureThatCannotBeReadIsToldWithItsReason) {
  writeFile(dir.file("locked.png"), "x");
  ::chmod(dir.file("locked.png").c_str(), 0);
  ASSERT_EQ(::mkdir(dir.file("folder.png").c_str(), 0755), 0);
  // A symbolic link to a file that does not exist.
  ASSERT_EQ(::symlink(dir.file("nowhere.png").c_str(), dir.file("dangling.png").c_str()), 0);
  Settings& s = appSettings();
  // Added oldest first, so the menu lists locked.png at 0, folder.png at 1 and dangling.png at 2,
  // which is the order the messages below expect.
  for (const char* name : {"dangling.png", "folder.png", "locked.png"}) s.AddToRecentPicture(dir.file(name));
  preview().PopulateMenuRecentPicture();
  ::chmod(dir.path().c_str(), 0755);
  WithoutRootRights unprivileged;
  for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(run(preview(), "Menu3RecentPicture", i));
  EXPECT_EQ(ui().messages, (std::vector<std::string>{
                               "ReadPicture: locked.png file access denied (no permission to read the file).",
                               "ReadPicture: folder.png file access denied (a folder, not a file).",
                               "ReadPicture: dangling.png file access denied (a link that points nowhere).",
                           }));
  EXPECT_TRUE(ui().dialogs.empty());
  EXPECT_EQ(owner->backdrop, old);
  // Entries that fail to read stay in the recent list.
  EXPECT_EQ(s.gRecentPictureCount, 3);
}

TEST_F(PreviewBackdrop, ADroppedFileIsTheOneItsUrlNamesByteForByte) {
  // A file manager's drag of a name that is no UTF-8, and of a name cut by
  // a zero byte before another file's name.
  QImage png(30, 20, QImage::Format_RGB32);
  png.fill(Qt::red);
  const std::string encodedPng = test::encoded(png, "PNG");
  ASSERT_FALSE(encodedPng.empty());
  // The name holds the bytes FF, FE and C3, which are not valid UTF-8.
  writeFile(dir.file("a\xFF\xFE\xC3" "b.png"), encodedPng);
  writeFile(dir.file("probe.pct"), pictFixture("palette.pct"));
  // The folder's path is percent-encoded except for '/', so every byte of it survives in the URL.
  const std::string folder = "file://" + QByteArray::fromStdString(dir.path()).toPercentEncoding("/").toStdString();
  const auto dropUrl = [this](const std::string& url) {
    QMimeData data;
    data.setData(QStringLiteral("text/uri-list"), QByteArray::fromStdString(url + "\r\n"));
    // A drag-enter followed by a drop, sent straight to the screen widget as a file manager's drag
    // would deliver them.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(screen(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(screen(), &drop);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !preview().backdropReading(); }, 30000));
  };
  // The escapes must decode to the raw bytes of the file's name; the 30-pixel width shows that
  // file was read.
  dropUrl(folder + "/a%FF%FE%C3b.png");
  EXPECT_TRUE(ui().messages.empty());
  ASSERT_NE(owner->backdrop, old);
  EXPECT_EQ(owner->backdrop->width(), 30);
  const PicturePtr dropped = owner->backdrop;
  // The URL holds a zero byte after probe.pct, a real PICT. The backdrop stays the same with no
  // message, so the name is not cut at the zero byte to open that other file.
  dropUrl(folder + "/probe.pct%00.png");
  EXPECT_EQ(owner->backdrop, dropped);
  EXPECT_TRUE(ui().messages.empty());
}
