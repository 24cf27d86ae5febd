#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archivetools/FolderListing.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace fs = std::filesystem;

// Every item but the folder itself and its parent, in the tools' name order,
// each with its kind; a link counts as what it leads to, and whatever is no
// regular file or folder says what it is, in the words of the one check.
TEST(FolderListing, ItemsInNameOrderWithTheirKinds) {
  TempDir dir;
  const std::string f = dir.file("f");
  fs::create_directories(f + "/b folder");
  writeFile(f + "/a.tga", "x");
  writeFile(f + "/B.tga", "x");
  fs::create_symlink("a.tga", f + "/c link to a file");
  fs::create_symlink("b folder", f + "/d link to a folder");
  fs::create_symlink("nowhere", f + "/e dangling link");
  ASSERT_EQ(::mkfifo((f + "/f pipe").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", f + "/g device");
  fs::create_symlink("h loop", f + "/h loop");
  const auto items = listFolder(f);
  ASSERT_TRUE(items);
  std::vector<std::string> seen;
  for (const auto& item : *items) {
    seen.push_back(item.name + (item.isFile() ? " file" : item.isFolder() ? " folder" : ": " + fileProblemText(item.kind)));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"B.tga file", "a.tga file", "b folder folder", "c link to a file file",
                                            "d link to a folder folder", "e dangling link: a link that points nowhere",
                                            "f pipe: not a regular file but a FIFO",
                                            "g device: not a regular file but a device",
                                            "h loop: a link that points at itself"}));
  EXPECT_TRUE(listFolder(dir.file("f/b folder"))->empty());
  EXPECT_FALSE(listFolder(dir.file("missing")));
  EXPECT_FALSE(listFolder(f + "/a.tga"));
}

// A folder that cannot be listed is told why, as the one check of a folder
// tells it.
TEST(FolderListing, AChosenFolderThatCannotBeListedSaysWhy) {
  TempDir dir;
  writeFile(dir.file("file"), "x");
  fs::create_symlink("gone", dir.file("dangling"));
  FileProblem problem = FileProblem::None;
  EXPECT_TRUE(listChosenFolder(dir.path(), problem));
  EXPECT_EQ(problem, FileProblem::None);
  for (const auto& [name, expected] : {std::pair<std::string, FileProblem>{"missing", FileProblem::Missing},
                                       {"file", FileProblem::NotFolder},
                                       {"dangling", FileProblem::DanglingLink}}) {
    EXPECT_FALSE(listChosenFolder(dir.file(name), problem)) << name;
    EXPECT_EQ(problem, expected) << name;
  }
}

// Items a listing is asked to measure are looked up in the folder: a regular
// file's length comes with it, and a link counts as what it leads to even
// where the listing tells its kind. Other items keep no length.
TEST(FolderListing, MeasuredItemsBringTheirLength) {
  TempDir dir;
  const std::string f = dir.file("f");
  fs::create_directories(f + "/e folder.tga");
  writeFile(f + "/a.tga", "12345");
  writeFile(f + "/b.txt", "123");
  fs::create_symlink("a.tga", f + "/c link.tga");
  ASSERT_EQ(::mkfifo((f + "/d pipe.tga").c_str(), 0644), 0);
  const auto items = listFolder(f, [](std::string_view name) { return name.ends_with(".tga"); });
  ASSERT_TRUE(items);
  std::vector<std::string> seen;
  for (const auto& item : *items) {
    seen.push_back(item.name + ": " + (item.isFile() ? "file" : fileProblemText(item.kind)) + " " +
                   std::to_string(item.length));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a.tga: file 5", "b.txt: file 0", "c link.tga: file 5",
                                            "d pipe.tga: not a regular file but a FIFO 0",
                                            "e folder.tga: " + fileProblemText(FileProblem::Folder) + " 0"}));
}
