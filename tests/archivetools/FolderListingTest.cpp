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
// each with its kind; a link counts as what it leads to, and a pipe or a
// dangling link is neither file nor folder.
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
  const auto items = listFolder(f);
  ASSERT_TRUE(items);
  std::vector<std::string> seen;
  for (const auto& item : *items) {
    seen.push_back(item.name + (item.isFile ? " file" : "") + (item.isFolder ? " folder" : ""));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"B.tga file", "a.tga file", "b folder folder", "c link to a file file",
                                            "d link to a folder folder", "e dangling link", "f pipe"}));
  EXPECT_TRUE(listFolder(dir.file("f/b folder"))->empty());
  EXPECT_FALSE(listFolder(dir.file("missing")));
  EXPECT_FALSE(listFolder(f + "/a.tga"));
}
