// The file dialogs tell an entry's icon and type by its name and kind
// alone: no entry of the shown folder is ever opened, so a name flipped
// between a file and a FIFO cannot hold the dialog's lister for good.

#include "platform/FileIconsByName.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <string>
#include <vector>

#include "core/FileTypes.h"
#include "platform/FileDialogs.h"
#include "support/HangGuard.h"
#include "support/PathFlipper.h"
#include "support/TempDir.h"

using namespace torvek;
using test::TempDir;

namespace {

// The names in folder that were opened or read since the watch began (the
// dialog's lister reads the folder itself, which is harmless).
class OpenedNames {
 public:
  explicit OpenedNames(const std::string& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_ACCESS);
  }
  ~OpenedNames() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool watching() const { return fd_ >= 0; }
  std::vector<std::string> seen() const {
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0) names.push_back(event->name);
        at += ssize_t(sizeof(inotify_event) + event->len);
      }
    }
    return names;
  }

 private:
  int fd_;
};

}  // namespace

TEST(FileIconsByName, EveryFileDialogTellsEntriesWithoutOpeningThem) {
  FileTypes::_Initialize();
  TempDir dir;
  // A PNG without an extension, which only its bytes would tell.
  test::writeFile(dir.file("notes"), std::string("\x89PNG\r\n\x1A\n", 8));
  test::writeFile(dir.file("Map01.BTD"), "x");
  test::writeFile(dir.file("back.png"), "not read either");
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
  FileDialogRequest request;
  request.initialFolder = dir.path();
  for (const platform::FileDialogKind kind :
       {platform::FileDialogKind::Open, platform::FileDialogKind::Save, platform::FileDialogKind::Folder}) {
    SCOPED_TRACE(int(kind));
    const auto dialog = platform::buildFileDialog(kind, request);
    const QAbstractFileIconProvider* icons = dialog->iconProvider();
    ASSERT_NE(icons, nullptr);
    const OpenedNames opened(dir.path());
    ASSERT_TRUE(opened.watching());
    std::vector<std::string> types;
    for (const char* name : {"notes", "Map01.BTD", "back.png", "pipe", "folder"}) {
      const QFileInfo info(QString::fromStdString(dir.file(name)));
      EXPECT_FALSE(icons->icon(info).isNull()) << name;
      types.push_back(icons->type(info).toStdString());
    }
    EXPECT_EQ(opened.seen(), std::vector<std::string>{});
    // What a name tells is told; a FIFO is no file to tell.
    const QMimeDatabase mimeTypes;
    EXPECT_EQ(types[2], mimeTypes.mimeTypeForName(QStringLiteral("image/png")).comment().toStdString());
    EXPECT_EQ(types[3], "Unknown");
    EXPECT_EQ(types[4], "Folder");
  }
}

TEST(FileIconsByName, ANameFlippedBetweenAFileAndAFifoNeverHoldsIt) {
  TempDir dir;
  const std::string path = dir.file("notes");
  const QFileInfo info(QString::fromStdString(path));
  const platform::FileIconsByName& icons = *platform::fileIconsByName();
  test::PathFlipper flipper(path, std::string("\x89PNG\r\n\x1A\n", 8));
  // A provider that opens what it looks at meets the FIFO within a few
  // thousand looks, and waits there for a writer for ever. The looks go on
  // until the name has been flipped often enough, however slowly the
  // flipping goes (but not for ever where it does not go at all).
  constexpr int kLooks = 5000;
  constexpr long kSwaps = 100;
  int looks = 0;
  for (; looks < kLooks || (flipper.swaps() < kSwaps && looks < 100 * kLooks); ++looks) {
    test::HangGuard guard(30, "a file dialog's icon for a name flipped to a FIFO");
    QFileInfo fresh = info;
    fresh.refresh();
    (void)icons.icon(fresh);
    (void)icons.type(fresh);
  }
  EXPECT_GE(looks, kLooks);
  EXPECT_GE(flipper.swaps(), kSwaps);
}
