// Two StratMap windows that hold files of the same name tell their folders
// in their titles and in the Windows menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "StratMapWindowTestSupport.h"
#include "core/WindowTitleMark.h"

using namespace torvek;
using namespace torvek::test;

namespace {

using StratMapTitleTest = StratMapWindowTest;

// A folder of dir named folder that holds a StratMap.txt.
std::string installationFolder(const TempDir& dir, const std::string& folder) {
  const std::string path = dir.file(folder);
  std::filesystem::create_directories(path);
  writeFile(path + "/StratMap.txt", readFile(stratMapFixture("campaign-v0.txt")));
  return path;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(StratMapTitleTest, TwoFilesOfOneNameShowTheirFolders) {
  const std::string cc4 = installationFolder(dir, "cc4");
  const std::string cc5 = installationFolder(dir, "cc5");
  WindowStratMap* first = app->CreateNewWindowStratMap(cc4);
  ASSERT_NE(first, nullptr);
  settle();
  EXPECT_EQ(first->title(), "StratMap.txt");

  WindowStratMap* second = app->CreateNewWindowStratMap(cc5);
  ASSERT_NE(second, nullptr);
  settle();
  EXPECT_NE(first->title(), second->title());
  EXPECT_TRUE(contains(first->title(), "cc4")) << first->title();
  EXPECT_TRUE(contains(second->title(), "cc5")) << second->title();
  // The Windows menu names them as their titles do.
  ASSERT_NE(first->thisWindowCallingMenuItem, nullptr);
  EXPECT_EQ(first->thisWindowCallingMenuItem->text(), first->title() + "   #1");
  EXPECT_EQ(second->thisWindowCallingMenuItem->text(), second->title() + "   #2");

  // An edit keeps the folder and adds the mark.
  editCell(first, SmList::SM, 0, MapCol::Name, "Renamed");
  EXPECT_TRUE(contains(first->title(), "cc4")) << first->title();
  EXPECT_TRUE(titleHasModifiedMark(first->title()));

  first->document().MarkChanged(false);
  ASSERT_TRUE(first->closeWindow());
  settle();
  EXPECT_EQ(second->title(), "StratMap.txt");
  EXPECT_EQ(second->thisWindowCallingMenuItem->text(), "StratMap.txt   #2");
}
