// Files a user chooses in a StratMap window that cannot be used: each one,
// chosen through the File menu's "Add CCImages.pix..." or "Add ScrnGadg.gdg..."
// or from a Recent menu, gets a message that names it and says why, and
// changes nothing else; an archive cut short is told and refused, and a
// backdrop whose pixels the file lacks is told.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QComboBox>
#include <cctype>
#include <filesystem>
#include <functional>

#include "StratMapWindowTestSupport.h"
#include "gadgets/GadgetTestSupport.h"
#include "platform/Controls.h"
#include "preview/WindowCCScreen.h"
#include "support/HangGuard.h"
#include "support/NoReadPermission.h"
#include "support/ui/GrabIfAsked.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// What a refused file must leave as it was.
struct GadgetState {
  std::string gdgPath;
  int32_t gdgEntries = 0;
  std::string pixPath;
  int32_t pixEntries = 0;
  std::vector<BackgroundMenuItem> background;
  RecentList recentGdg;
  RecentList recentPix;
  std::vector<std::string> mapOffsets;
  bool changed = false;
  bool operator==(const GadgetState&) const = default;
};

GadgetState stateOf(WindowStratMap* w) {
  GadgetState s;
  StratMapGadgets& g = w->gadgets();
  s.gdgPath = g.scrnGadg().path();
  s.gdgEntries = g.scrnGadg().entryCount();
  s.pixPath = g.ccImagesPath();
  s.pixEntries = g.ccImagesEntryCount();
  s.background = g.backgroundMenu().items();
  s.recentGdg = appSettings().gRecentScrnGadg;
  s.recentPix = appSettings().gRecentCCImages;
  const ListBoxData& maps = w->document().list(SmList::SM);
  for (int32_t r = 0; r < maps.ListCount(); ++r) s.mapOffsets.push_back(maps.Cell(r, MapCol::GdgOffset));
  s.changed = w->document().changed();
  return s;
}

struct Archive {
  const char* command;  // the File menu item
  const char* lead;     // how its messages begin
  std::string sound;    // a sound archive of its kind
  int32_t maxEntries;
};

Archive ccImages() {
  return {"FileLoadCCImagespix", "Loading (CCImages) ", pixArchive(sortedPixImages(2)), 500};
}

Archive scrnGadg() {
  return {"FileLoadScrngadggdg", "Loading ",
          gdgArchive({gadget("STRAMAPAREA00", 30, 40), gadget("STRAMAPAREA01", 70, 80)}), 5000};
}

class UnusableFilesTest : public StratMapWindowTest {
 protected:
  void SetUp() override {
    StratMapWindowTest::SetUp();
    w = newWindow();
    ASSERT_TRUE(w->LoadStratMapTXT(stratMapFixture("campaign-v0.txt")));
  }

  // Chooses the command with the dialog answering path.
  void add(const Archive& archive, const std::string& path) {
    ui.pathAnswers.push_back(path);
    EXPECT_TRUE(choose(w, archive.command)) << archive.command;
  }

  WindowStratMap* w = nullptr;
};

}  // namespace

TEST_F(UnusableFilesTest, AnArchiveThatCannotBeUsedIsToldAndChangesNothing) {
  struct Row {
    const char* name;
    std::function<void(const std::string& path, const Archive& archive)> make;
    std::function<std::vector<std::string>(const std::string& lead, const Archive& archive)> messages;
  };
  const Row rows[] = {
      {"Empty.bin", [](const std::string& p, const Archive&) { writeFile(p, ""); },
       [](const std::string& lead, const Archive&) { return std::vector<std::string>{lead + "empty file."}; }},
      {"Fifo.bin", [](const std::string& p, const Archive&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       [](const std::string& lead, const Archive&) {
         return std::vector<std::string>{lead + "not a regular file but a FIFO."};
       }},
      {"Zero.bin", [](const std::string& p, const Archive&) { std::filesystem::create_symlink("/dev/zero", p); },
       [](const std::string& lead, const Archive&) {
         return std::vector<std::string>{lead + "not a regular file but a device."};
       }},
      {"Missing.bin", [](const std::string&, const Archive&) {},
       [](const std::string& lead, const Archive&) { return std::vector<std::string>{lead + "file not found."}; }},
      {"Header.bin", [](const std::string& p, const Archive& a) { writeFile(p, a.sound.substr(0, 10)); },
       [](const std::string& lead, const Archive&) {
         return std::vector<std::string>{lead + "unexpected end of file in header."};
       }},
      {"Zeros.bin", [](const std::string& p, const Archive&) { writeFile(p, std::string(12, '\0')); },
       [](const std::string& lead, const Archive& a) {
         return std::vector<std::string>{lead + "file format may be wrong, header found: 00h 00h 00h 00h",
                                         lead + "out of bounds: can handle only " + std::to_string(a.maxEntries) +
                                             " entries max."};
       }},
  };
  for (const Archive& archive : {ccImages(), scrnGadg()}) {
    TempDir files;
    const std::string sound = files.file("Sound.bin");
    writeFile(sound, archive.sound);
    ui.messages.clear();
    add(archive, sound);
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    const GadgetState before = stateOf(w);
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(archive.command) + " " + row.name);
      const std::string path = files.file(row.name);
      row.make(path, archive);
      ui.messages.clear();
      {
        HangGuard guard(20, "adding an archive that is a FIFO or a device");
        add(archive, path);
      }
      EXPECT_EQ(ui.messages, row.messages(archive.lead + std::string(row.name) + ": ", archive));
      EXPECT_TRUE(stateOf(w) == before);
    }
  }
}

TEST_F(UnusableFilesTest, AnArchiveWithoutReadPermissionIsToldAndChangesNothing) {
  for (const Archive& archive : {ccImages(), scrnGadg()}) {
    SCOPED_TRACE(archive.command);
    TempDir files;
    ui.messages.clear();
    const GadgetState before = stateOf(w);
    {
      NoReadPermission unreadable(files.file("Locked.bin"), archive.sound);
      if (!unreadable.active()) GTEST_SKIP() << "the file cannot be made unreadable for this process";
      add(archive, files.file("Locked.bin"));
    }
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{archive.lead + std::string("Locked.bin: no permission to read the file.")});
    EXPECT_TRUE(stateOf(w) == before);
  }
}

// An index the file does not hold whole is told, and nothing of it is
// taken: not its entries, not a recent entry.
TEST_F(UnusableFilesTest, AnIndexCutShortIsToldAndChangesNothing) {
  const std::string pixPath = dir.file("Cut.pix");
  const std::string gdgPath = dir.file("Cut.gdg");
  writeFile(pixPath, pixArchive(sortedPixImages(3)).substr(0, 12 + 48 + 20));
  writeFile(gdgPath, scrnGadg().sound.substr(0, 12 + 44 + 30));
  const GadgetState before = stateOf(w);
  add(ccImages(), pixPath);
  add(scrnGadg(), gdgPath);
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{
                "Loading (CCImages) Cut.pix: unexpected end of file in index: 3 entries expected, but 1 found.",
                "Loading Cut.gdg: unexpected end of file in index: 2 entries expected, but 1 found."}));
  EXPECT_TRUE(stateOf(w) == before);
}

// The index promises pixels that the file, cut short, does not hold: the
// decoder's words for too few pixels, after the archive's and the entry's
// names, and the backdrop, the title and the check mark stay on what is
// shown; an entry whose record lies past the end says that the index ends
// early.
TEST_F(UnusableFilesTest, ABackdropTheFileDoesNotHoldIsTold) {
  const std::vector<PixImage> images = sortedPixImages(3);
  const std::string whole = dir.file("Whole.pix");
  writeFile(whole, pixArchive(images));
  add(ccImages(), whole);
  EXPECT_TRUE(choose(w, "MenuGadgPreviewBack", 1));
  const platform::PicturePtr shown = w->gadgets().backdrop();
  ASSERT_NE(shown, nullptr);
  auto* preview = dynamic_cast<WindowCCScreen*>(w->previewWindow());
  ASSERT_NE(preview, nullptr);
  const std::string title = "Preview screen 'Stratmap.txt'-editing: " + images[0].name;
  EXPECT_EQ(preview->title(), title);

  std::string pix = pixArchive(images);
  pix.resize(12 + 48 * 3);  // the whole index, no pixels
  const std::string path = dir.file("CCImages.pix");
  writeFile(path, pix);
  add(ccImages(), path);
  ASSERT_TRUE(ui.messages.empty());
  const int32_t checked = w->gadgets().backgroundMenu().checkedIndex();

  EXPECT_TRUE(choose(w, "MenuGadgPreviewBack", 2));
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"Loading CCImages.pix, entry " + images[1].name +
                                                   ": Error: ReadRGBSurface: too few pixel datas in file, no "
                                                   "graphic was read."}));
  EXPECT_EQ(w->gadgets().backdrop(), shown);
  EXPECT_EQ(preview->title(), title);
  EXPECT_EQ(w->gadgets().backgroundMenu().checkedIndex(), checked);
  EXPECT_EQ(platform::control<QComboBox>(preview, "PopupMenuBackground")->currentIndex(), checked);
  grabIfAsked(preview, "preview-backdrop-entry-cut-short");
  // Chosen in the preview's popup: the popup goes back to the checked row.
  ui.messages.clear();
  platform::control<QComboBox>(preview, "PopupMenuBackground")->setCurrentIndex(2);
  settle();
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(platform::control<QComboBox>(preview, "PopupMenuBackground")->currentIndex(), checked);
  EXPECT_EQ(preview->title(), title);

  // Cut inside the index after the load: the third entry is gone.
  pix.resize(12 + 48 * 2);
  writeFile(path, pix);
  ui.messages.clear();
  EXPECT_TRUE(choose(w, "MenuGadgPreviewBack", 3));
  EXPECT_EQ(ui.messages,
            (std::vector<std::string>{"Loading (CCImages) CCImages.pix: unexpected end of file in index."}));
  EXPECT_EQ(w->gadgets().backdrop(), shown);

  // Emptied, and then gone.
  writeFile(path, "");
  ui.messages.clear();
  EXPECT_TRUE(choose(w, "MenuGadgPreviewBack", 1));
  std::filesystem::remove(path);
  EXPECT_TRUE(choose(w, "MenuGadgPreviewBack", 1));
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"Loading (CCImages) CCImages.pix: empty file.",
                                                   "Loading (CCImages) CCImages.pix: file not found."}));
}

TEST_F(UnusableFilesTest, AddScrnGadgNeedsAFocusedList) {
  EXPECT_TRUE(itemAfterEnabling(w, "FileLoadScrngadggdg")->enabled());
  w->thisWindowListBoxHasFocus.reset();
  EXPECT_FALSE(itemAfterEnabling(w, "FileLoadScrngadggdg")->enabled());
  EXPECT_TRUE(itemAfterEnabling(w, "FileLoadCCImagespix")->enabled());
  // The recent files still load: they need no list.
  EXPECT_TRUE(itemAfterEnabling(w, "FileRecentlyLoadedScrnGadg")->enabled());
}

// An entry of a Recent menu whose file has gone since, or may no longer be
// read, says so with the file's name, and loads nothing.
TEST_F(UnusableFilesTest, ARecentFileThatWentOrCannotBeReadIsTold) {
  struct Recent {
    const char* array;
    RecentKind kind;
    const char* extension;
    std::string bytes;
    std::function<std::string(const std::string& name, const std::string& reason)> message;
  };
  const auto sentence = [](std::string reason) {
    reason[0] = char(std::toupper(static_cast<unsigned char>(reason[0])));
    return reason + ".";
  };
  const Recent recents[] = {
      {"MenuRecentStratmap", RecentKind::Stratmaps, ".txt", "1\r\nCaen\r\n",
       [&](const std::string& name, const std::string& reason) {
         return reason == "file not found" ? "File not found: '" + name + "'."
                                           : "Access(2) denied to '" + name + "'. " + sentence(reason);
       }},
      {"Menu2RecentCCImages", RecentKind::CCImages, ".pix", ccImages().sound,
       [](const std::string& name, const std::string& reason) { return "Loading (CCImages) " + name + ": " + reason + "."; }},
      {"Menu2RecentScrnGadg", RecentKind::ScrnGadg, ".gdg", scrnGadg().sound,
       [](const std::string& name, const std::string& reason) { return "Loading " + name + ": " + reason + "."; }},
  };
  const auto chooseRecent = [&](const Recent& recent, const std::string& path) {
    appSettings().addToRecent(recent.kind, path);
    w->PopulateMenuRecentStratmaps();
    w->PopulateMenuRecentCCImages();
    w->PopulateMenuRecentScrnGadg();
    ASSERT_EQ(MenuBar2::instance().find(recent.array, 0)->text(), path);
    const GadgetState before = stateOf(w);
    const std::string stratMapPath = w->document().path();
    ui.messages.clear();
    EXPECT_TRUE(choose(w, recent.array, 0));
    EXPECT_TRUE(stateOf(w) == before);
    EXPECT_EQ(w->document().path(), stratMapPath);
  };
  for (const Recent& recent : recents) {
    SCOPED_TRACE(recent.array);
    TempDir files;
    const std::string gone = files.file(std::string("Gone") + recent.extension);
    writeFile(gone, recent.bytes);
    std::filesystem::remove(gone);
    chooseRecent(recent, gone);
    EXPECT_EQ(ui.messages, std::vector<std::string>{recent.message(std::string("Gone") + recent.extension,
                                                                   "file not found")});

    const std::string locked = files.file(std::string("Locked") + recent.extension);
    NoReadPermission unreadable(locked, recent.bytes);
    if (!unreadable.active()) GTEST_SKIP() << "the file cannot be made unreadable for this process";
    chooseRecent(recent, locked);
    EXPECT_EQ(ui.messages, std::vector<std::string>{recent.message(std::string("Locked") + recent.extension,
                                                                   "no permission to read the file")});
  }
}
