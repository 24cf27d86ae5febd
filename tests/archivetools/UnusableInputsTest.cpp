// Files and folders the archive tools cannot use: each one the user chose
// goes through the one check, and its message names it and says why before
// anything more is asked for or written; a rebuild's TGA file that is no
// regular file, or may not be read, stops it the same way; a rebuilt
// archive never replaces a file the user may not write.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "archivetools/ArchiveTools.h"
#include "support/ArchiveTestData.h"
#include "support/HangGuard.h"
#include "support/NoReadPermission.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/WithoutRootRights.h"

using namespace torvek;
using namespace torvek::test;

namespace fs = std::filesystem;

namespace {

void makeFifo(const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }
void makeDeviceLink(const std::string& path) { fs::create_symlink("/dev/zero", path); }
void makeFolder(const std::string& path) { fs::create_directory(path); }
void makeDanglingLink(const std::string& path) { fs::create_symlink(path + ".gone", path); }
void makeLinkLoop(const std::string& path) { fs::create_symlink(fs::path(path).filename(), path); }
// A sparse file of 2 GiB: larger than any archive, yet it costs no disk space.
void makeHugeFile(const std::string& path) {
  writeFile(path, "");
  fs::resize_file(path, uint64_t(2) << 30);
}

// One kind of thing that cannot be used, made at a path, and the words the
// message gives for it.
struct Unusable {
  const char* kind;
  std::function<void(const std::string&)> make;
  std::string reason;
};

const std::vector<Unusable>& unusableFiles() {
  static const std::vector<Unusable> rows = {
      {"Fifo", makeFifo, "not a regular file but a FIFO"},
      {"Zero", makeDeviceLink, "not a regular file but a device"},
      {"Folder", makeFolder, "a folder, not a file"},
      {"Dangling", makeDanglingLink, "a link that points nowhere"},
      {"Loop", makeLinkLoop, "a link that points at itself"},
      {"Missing", [](const std::string&) {}, "file not found"},
  };
  return rows;
}

// What is chosen where a folder is expected.
const std::vector<Unusable>& unusableFolders() {
  static const std::vector<Unusable> rows = {
      {"File", [](const std::string& p) { writeFile(p, "x"); }, "not a folder"},
      {"Missing", [](const std::string&) {}, "folder not found"},
      {"Dangling", makeDanglingLink, "a link that points nowhere"},
      {"Loop", makeLinkLoop, "a link that points at itself"},
  };
  return rows;
}

// What an extraction is run on.
struct Extraction {
  const char* routine;
  const char* extension;
  std::string sound;  // a sound archive of its kind
  std::function<void()> run;
  std::string emptyText;     // how its message names an empty archive
  std::string headerEndText;  // what it says of a file that ends inside the header
  size_t indexCut;            // a length that ends inside the second index entry
  std::string indexEndText;   // what it says of the file cut there
};

std::vector<Extraction> extractions() {
  return {{"CC4ImagesToTGA", ".pix", pixArchive(sortedPixImages(3)), [] { CC4ImagesToTGA(false, "pix"); },
           "empty file: ", "unexpected end of file in header.", 12 + 48 + 20,
           "unexpected end of file in index: 3 entries expected, but 1 found."},
          {"GDGExtract", ".gdg", gdgArchive({{"A", 9, {{2, 2, pixelBytes(4, 1)}}}, {"B", 9, {{1, 1, pixelBytes(1, 2)}}}}),
           [] { GDGExtract("GDG", true); }, "empty file ", "unexpected EOF in file header.", 12 + 44 + 30,
           "unexpected EOF in file index: 2 entries expected, but 1 found."}};
}

std::string error(const std::string& routine, const std::string& text) { return "Error (" + routine + "): " + text; }

}  // namespace

// Told before the folder for the output is asked for, and nothing written.
TEST(UnusableInputs, AnArchiveToExtractThatCannotBeReadIsToldBeforeTheOutputFolderIsAskedFor) {
  for (const Extraction& x : extractions()) {
    const auto named = [&x](const char* kind) { return kind + std::string(x.extension); };
    // Each kind, with the text of its message.
    std::vector<std::pair<Unusable, std::string>> rows;
    for (const Unusable& u : unusableFiles()) rows.push_back({u, named(u.kind) + ": " + u.reason + "."});
    rows.push_back({{"Huge", makeHugeFile, ""}, named("Huge") + ": larger than any such file."});
    rows.push_back({{"Empty", [](const std::string& p) { writeFile(p, ""); }, ""}, x.emptyText + named("Empty")});
    rows.push_back({{"Header", [&x](const std::string& p) { writeFile(p, x.sound.substr(0, 10)); }, ""},
                    named("Header") + ": " + x.headerEndText});
    rows.push_back({{"Index", [&x](const std::string& p) { writeFile(p, x.sound.substr(0, x.indexCut)); }, ""},
                    named("Index") + ": " + x.indexEndText});
    for (const auto& [row, text] : rows) {
      SCOPED_TRACE(std::string(x.routine) + " " + row.kind);
      TempDir dir;
      const std::string out = dir.file("out");
      fs::create_directory(out);
      row.make(dir.file(named(row.kind)));
      ScopedScriptedUi ui;
      ui.pathAnswers = {dir.file(named(row.kind)), out};
      {
        HangGuard guard(20, "extracting an archive that is a FIFO or a device");
        x.run();
      }
      EXPECT_EQ(ui.messages, std::vector<std::string>{error(x.routine, text)});
      EXPECT_EQ(ui.dialogs.size(), 1u);
      EXPECT_TRUE(fs::is_empty(out));
    }
  }
}

TEST(UnusableInputs, AnArchiveToExtractWithoutReadPermissionIsTold) {
  for (const Extraction& x : extractions()) {
    SCOPED_TRACE(x.routine);
    TempDir dir;
    const std::string name = std::string("Locked") + x.extension;
    ScopedScriptedUi ui;
    ui.pathAnswers = {dir.file(name), dir.file("out")};
    {
      NoReadPermission locked(dir.file(name), x.sound);
      if (!locked.active()) GTEST_SKIP() << "the file cannot be made unreadable for this process";
      x.run();
    }
    EXPECT_EQ(ui.messages, std::vector<std::string>{error(x.routine, name + ": no permission to read the file.")});
    EXPECT_EQ(ui.dialogs.size(), 1u);
  }
}

// The folder chosen for the output must take new files.
TEST(UnusableInputs, AnOutputFolderThatCannotBeWrittenIntoIsTold) {
  for (const Extraction& x : extractions()) {
    for (const Unusable& row : unusableFolders()) {
      SCOPED_TRACE(std::string(x.routine) + " " + row.kind);
      TempDir dir;
      writeFile(dir.file("archive"), x.sound);
      row.make(dir.file(row.kind));
      const auto items = [&dir] { return std::distance(fs::directory_iterator(dir.path()), {}); };
      const auto before = items();
      ScopedScriptedUi ui;
      ui.pathAnswers = {dir.file("archive"), dir.file(row.kind)};
      x.run();
      EXPECT_EQ(ui.messages, std::vector<std::string>{error(x.routine, row.kind + std::string(": ") + row.reason + ".")});
      EXPECT_TRUE(ui.progress.empty());
      EXPECT_EQ(items(), before);
    }
    TempDir dir;
    writeFile(dir.file("archive"), x.sound);
    fs::create_directory(dir.file("ReadOnly"));
    ::chmod(dir.file("ReadOnly").c_str(), 0555);
    ::chmod(dir.path().c_str(), 0755);
    ScopedScriptedUi ui;
    ui.pathAnswers = {dir.file("archive"), dir.file("ReadOnly")};
    {
      WithoutRootRights rights;
      if (!rights.bound()) GTEST_SKIP() << "folder permissions do not bind this process";
      x.run();
    }
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{error(x.routine, "ReadOnly: no permission to write into the folder.")});
    EXPECT_TRUE(fs::is_empty(dir.file("ReadOnly")));
  }
}

namespace {

// A rebuild from the folder in, with the save dialog answering target.
struct Rebuild {
  const char* routine;
  std::function<void(const std::string& in)> fill;  // usable images
  std::string imageFolder;  // where in the folder the images lie ("" or "0000 A/")
  std::function<void()> run;
};

std::vector<Rebuild> rebuilds() {
  return {{"TGAtoCCImagesOrText",
           [](const std::string& in) {
             for (int i = 0; i < 16; ++i) writeFile(in + "/f" + std::to_string(10 + i) + ".tga", toolTga(1, 1, le16(1)));
           },
           "",
           [] {
             std::string lastFolder;
             TGAtoCCImagesOrTex("CCImages.pix", lastFolder);
           }},
          {"GDGRebuild",
           [](const std::string& in) {
             fs::create_directories(in + "/0000 A");
             writeFile(in + "/0000 A/Img000-9.tga", toolTga(1, 1, le16(1)));
           },
           "0000 A/", [] { GDGRebuild("GDG", true); }}};
}

}  // namespace

// A folder that cannot be read is told before the archive's name is asked
// for; the CCImages rebuild still says its own words when no folder was
// chosen at all.
TEST(UnusableInputs, AFolderToRebuildFromThatCannotBeReadIsToldBeforeTheArchiveIsNamed) {
  for (const Rebuild& b : rebuilds()) {
    const bool pix = std::string(b.routine) == "TGAtoCCImagesOrText";
    for (const Unusable& row : unusableFolders()) {
      SCOPED_TRACE(std::string(b.routine) + " " + row.kind);
      TempDir dir;
      row.make(dir.file(row.kind));
      ScopedScriptedUi ui;
      ui.pathAnswers = {dir.file(row.kind), dir.file("new")};
      b.run();
      EXPECT_EQ(ui.messages, std::vector<std::string>{error(
                                 b.routine, row.kind + std::string(": ") + row.reason + "." +
                                                (pix ? " Please select a directory/folder for input !"
                                                     : " Operation stopped."))});
      EXPECT_EQ(ui.dialogs.size(), 1u);
    }
    // A folder that may be listed but not searched (r--) names files none of
    // which can be opened: it is told as one that cannot be listed (---).
    // So is an entry folder of a ScrnGadg rebuild.
    struct Closed {
      const char* name;
      mode_t mode;
      std::string folder;  // the folder given that mode, in the chosen one: "" for itself
    };
    std::vector<Closed> closed = {{"Closed", 0, ""}, {"ListedOnly", 0444, ""}};
    if (!pix) closed.push_back({"Entry", 0444, "0000 A"});
    for (const Closed& c : closed) {
      SCOPED_TRACE(std::string(b.routine) + " " + c.name);
      TempDir dir;
      const std::string in = dir.file(c.name);
      fs::create_directory(in);
      b.fill(in);
      const std::string folder = c.folder.empty() ? in : in + "/" + c.folder;
      ::chmod(folder.c_str(), c.mode);
      ::chmod(dir.path().c_str(), 0755);
      ScopedScriptedUi ui;
      ui.pathAnswers = {in, dir.file("new")};
      {
        WithoutRootRights rights;
        if (!rights.bound()) GTEST_SKIP() << "folder permissions do not bind this process";
        b.run();
      }
      ::chmod(folder.c_str(), 0755);
      EXPECT_EQ(ui.messages, std::vector<std::string>{error(
                                 b.routine, (c.folder.empty() ? std::string(c.name) : c.folder) +
                                                ": no permission to read the folder. Operation stopped.")});
      EXPECT_EQ(ui.dialogs.size(), 1u);
      EXPECT_FALSE(fs::exists(dir.file("new")));
    }
  }
}

// A TGA file too short for its header, an empty one above all, shows it by
// its length: it is told before the archive's name is asked for.
TEST(UnusableInputs, ATgaFileTooShortForAHeaderIsToldBeforeTheArchiveIsNamed) {
  for (const Rebuild& b : rebuilds()) {
    for (const std::string& bytes : {std::string(), std::string("\x00\x00\x02", 3)}) {
      SCOPED_TRACE(std::string(b.routine) + " " + std::to_string(bytes.size()) + " bytes");
      TempDir dir;
      const std::string in = dir.file("in");
      fs::create_directory(in);
      b.fill(in);
      const std::string label = b.imageFolder + "Short.tga";
      writeFile(in + "/" + label, bytes);
      writeFile(dir.file("new"), "old");
      ScopedScriptedUi ui;
      ui.pathAnswers = {in, dir.file("new")};
      b.run();
      EXPECT_EQ(ui.messages, std::vector<std::string>{error(
                                 b.routine, "file " + label + " is too short for its header: 18 bytes expected, but " +
                                                std::to_string(bytes.size()) + " found. Operation stopped.")});
      EXPECT_EQ(ui.dialogs.size(), 1u);
      EXPECT_EQ(readFile(dir.file("new")), "old");
    }
  }
}

// An item named as a TGA file that is no regular file is no longer passed
// over: it stops the rebuild, named, before the archive's name is asked for.
TEST(UnusableInputs, ATgaFileThatIsNoRegularFileStopsTheRebuild) {
  for (const Rebuild& b : rebuilds()) {
    for (const Unusable& row : unusableFiles()) {
      if (std::string(row.kind) == "Missing") continue;
      SCOPED_TRACE(std::string(b.routine) + " " + row.kind);
      TempDir dir;
      const std::string in = dir.file("in");
      fs::create_directory(in);
      b.fill(in);
      const std::string label = b.imageFolder + row.kind + ".tga";
      row.make(in + "/" + label);
      ScopedScriptedUi ui;
      ui.pathAnswers = {in, dir.file("new")};
      {
        HangGuard guard(20, "rebuilding from a folder holding a FIFO or a device");
        b.run();
      }
      EXPECT_EQ(ui.messages,
                std::vector<std::string>{error(b.routine, label + ": " + row.reason + ". Operation stopped.")});
      EXPECT_EQ(ui.dialogs.size(), 1u);
      EXPECT_FALSE(fs::exists(dir.file("new")));
    }
  }
}

TEST(UnusableInputs, ATgaFileWithoutReadPermissionStopsTheRebuildWithItsReason) {
  for (const Rebuild& b : rebuilds()) {
    SCOPED_TRACE(b.routine);
    TempDir dir;
    const std::string in = dir.file("in"), out = dir.file("out");
    fs::create_directory(in);
    fs::create_directory(out);
    b.fill(in);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(out.c_str(), 0777);
    writeFile(out + "/new", "old");
    ::chmod((out + "/new").c_str(), 0666);
    const std::string label = b.imageFolder + "Locked.tga";
    ScopedScriptedUi ui;
    ui.pathAnswers = {in, out + "/new"};
    {
      NoReadPermission locked(in + "/" + label, toolTga(1, 1, le16(1)));
      if (!locked.active()) GTEST_SKIP() << "the file cannot be made unreadable for this process";
      b.run();
    }
    EXPECT_EQ(ui.messages, std::vector<std::string>{error(b.routine, label + ": no permission to read the file. "
                                                                     "Operation stopped.")});
    EXPECT_EQ(readFile(out + "/new"), "old");
  }
}

// The one rule of a document's save: a read-only file is never replaced; the
// user is asked for another name, and nothing is written without one.
TEST(UnusableInputs, ARebuildNeverReplacesAReadOnlyFile) {
  for (const Rebuild& b : rebuilds()) {
    for (bool another : {false, true}) {
      SCOPED_TRACE(std::string(b.routine) + (another ? " another name" : " no other name"));
      TempDir dir;
      const std::string in = dir.file("in");
      fs::create_directory(in);
      b.fill(in);
      const std::string locked = dir.file("locked"), other = dir.file("other");
      writeFile(locked, "old");
      ::chmod(locked.c_str(), 0444);
      ScopedScriptedUi ui;
      ui.pathAnswers = {in, locked, other};
      ui.yesNoAnswers = {another};
      b.run();
      EXPECT_EQ(ui.questions, std::vector<std::string>{"The file " + locked +
                                                       " cannot be written: the file is read-only. Save it under "
                                                       "another name?"});
      EXPECT_TRUE(ui.messages.empty());
      EXPECT_EQ(readFile(locked), "old");
      EXPECT_EQ(ui.dialogs.size(), another ? 3u : 2u);
      EXPECT_EQ(fs::exists(other), another);
      if (another) {
        EXPECT_EQ(readFile(other).substr(8, 4), le32(std::string(b.routine) == "GDGRebuild" ? 1 : 16));
      }
    }
  }
}

// The same rule for an extraction, which writes many files: a read-only file
// in the way is never replaced, by the superuser neither, and the closing
// message names every one kept; the other files are written.
TEST(UnusableInputs, AnExtractionNeverReplacesAReadOnlyFile) {
  for (const Extraction& x : extractions()) {
    for (const bool asRoot : {true, false}) {
      for (const size_t locked : {size_t{1}, size_t{2}}) {
        SCOPED_TRACE(std::string(x.routine) + (asRoot ? " with" : " without") + " root rights, " +
                     std::to_string(locked) + " read-only");
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        writeFile(dir.file("archive"), x.sound);
        // What a run into an empty folder writes.
        const std::string fresh = dir.file("fresh"), out = dir.file("out");
        fs::create_directory(fresh);
        {
          ScopedScriptedUi ui;
          ui.pathAnswers = {dir.file("archive"), fresh};
          x.run();
          ASSERT_TRUE(ui.messages.empty());
        }
        const auto written = folderTree(fresh);
        fs::create_directory(out);
        ::chmod(out.c_str(), 0777);
        std::vector<std::string> kept;
        for (const auto& [name, bytes] : written) {
          if (bytes == "<folder>") {
            fs::create_directory(out + "/" + name);
            ::chmod((out + "/" + name).c_str(), 0777);
          } else if (kept.size() < locked) {
            writeFile(out + "/" + name, "old");
            ::chmod((out + "/" + name).c_str(), 0444);
            kept.push_back(name);
          }
        }
        ScopedScriptedUi ui;
        ui.pathAnswers = {dir.file("archive"), out};
        {
          std::optional<WithoutRootRights> rights;
          if (!asRoot) {
            rights.emplace();
            if (!rights->bound()) GTEST_SKIP() << "file permissions do not bind this process";
          }
          x.run();
        }
        auto expected = written;
        for (const auto& name : kept) expected[name] = "old";
        EXPECT_EQ(folderTree(out), expected);
        EXPECT_TRUE(ui.questions.empty());
        const std::string why = " (the file is read-only)";
        const std::string named = locked == 1 ? "1 existing file may not be replaced and was kept: " + kept[0] + why
                                              : "2 existing files may not be replaced and were kept: " + kept[0] +
                                                    why + "; " + kept[1] + why;
        EXPECT_EQ(ui.messages, std::vector<std::string>{error(x.routine, "archive: " + named + ".")});
      }
    }
  }
}

// Another user's file in the way, which this user may not write, is kept
// as well, and told for what it is.
TEST(UnusableInputs, AnExtractionKeepsAnotherUsersFileAndSaysItMayNotBeWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to make a file of another user";
  for (const Extraction& x : extractions()) {
    SCOPED_TRACE(x.routine);
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    writeFile(dir.file("archive"), x.sound);
    const std::string fresh = dir.file("fresh"), out = dir.file("out");
    fs::create_directory(fresh);
    {
      ScopedScriptedUi ui;
      ui.pathAnswers = {dir.file("archive"), fresh};
      x.run();
      ASSERT_TRUE(ui.messages.empty());
    }
    fs::create_directory(out);
    ::chmod(out.c_str(), 0777);
    std::string theirs;
    for (const auto& [name, bytes] : folderTree(fresh)) {
      if (bytes == "<folder>") {
        fs::create_directory(out + "/" + name);
        ::chmod((out + "/" + name).c_str(), 0777);
      } else if (theirs.empty()) {
        theirs = name;
      }
    }
    ASSERT_FALSE(theirs.empty());
    writeFile(out + "/" + theirs, "old");
    ::chmod((out + "/" + theirs).c_str(), 0644);  // root's, as made
    ScopedScriptedUi ui;
    ui.pathAnswers = {dir.file("archive"), out};
    {
      WithoutRootRights rights;
      if (!rights.bound()) GTEST_SKIP() << "file permissions do not bind this process";
      x.run();
    }
    EXPECT_EQ(readFile(out + "/" + theirs), "old");
    EXPECT_EQ(ui.messages, std::vector<std::string>{error(x.routine, "archive: 1 existing file may not be replaced "
                                                                     "and was kept: " + theirs +
                                                                     " (permission denied: the file may not be "
                                                                     "written).")});
  }
}
