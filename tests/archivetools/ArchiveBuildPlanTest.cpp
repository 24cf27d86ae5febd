/*
 * Builds in-memory folder entries from test TGA bytes and checks that both the listing check and
 * the build plan report the expected stop message for each case. A plan without a problem must
 * have a head sized by gdgIndexEnd for the entry count and one table per entry. Any problem must
 * leave the head empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archivetools/ArchiveBuildPlan.h"
#include "archivetools/GdgArchive.h"
#include "archivetools/TgaFile.h"
#include "support/ArchiveTestData.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// Runs the header scan straight over a string's bytes, so tests need no files on disk.
TgaScan scanOf(const std::string& file) {
  return scanTgaHeader(reinterpret_cast<const unsigned char*>(file.data()), file.size());
}

// Names the i-th image "Img00<i>-9.tga", so the second image becomes "Img001-9.tga", the name the
// expected messages quote; imageFiles starts as the real file count.
GdgBuildEntry entry(const std::string& folder, std::vector<std::string> files) {
  GdgBuildEntry e;
  e.folderName = folder;
  e.typeCode = 9;
  e.imageFiles = files.size();
  for (size_t i = 0; i < files.size(); ++i) e.images.push_back({"Img00" + std::to_string(i) + "-9.tga", scanOf(files[i])});
  return e;
}

const std::string kUsable = toolTga(2, 1, le16(1) + le16(2));
// Holds fewer pixel bytes than its header promises, so the plan reports 26 bytes expected but 20
// found.
const std::string kShort = toolTga(2, 2, le16(1));

// A 1x1 24-bit image with three pixel bytes, which the plan refuses as not 16-bit.
std::string refused() {
  TgaSpec t;
  t.width = 1;
  t.height = 1;
  t.bitsPerPixel = 24;
  t.pixels = "abc";
  return tgaBytes(t);
}

}  // namespace

// The rebuild writes the pixels while it reads the files only when the
// listing shows no problem, and writes the archive only when the plan has
// none: the plan must stop at every problem the listing shows, whatever the
// files hold, and name the one the user is told about.
TEST(GdgBuildPlan, StopsAtEveryProblemOfTheListing) {
  GdgBuildEntry unreadable = entry("0001 B", {});
  unreadable.folderProblem = FileProblem::NoPermission;
  GdgBuildEntry crowded = entry("0002 C", {kUsable});
  // One more file than the 500 images per entry that the message allows.
  crowded.imageFiles = 501;
  GdgBuildEntry piped = entry("0003 D", {kUsable});
  piped.notAFile = FolderItem{"Img001-9.tga", FileProblem::Fifo};
  const std::string noFolders = "no valid subdirectories found in folder Chosen. Operation stopped.";
  const std::string cannotRead = "0001 B: no permission to read the folder. Operation stopped.";
  const std::string pipe = "0003 D/Img001-9.tga: not a regular file but a FIFO. Operation stopped.";
  const std::string tooMany =
      "out of bounds: folder 0002 C holds 501 TGA files, can handle only 500 images per entry max. Operation stopped.";
  struct Case {
    const char* what;
    std::vector<GdgBuildEntry> entries;
    std::string listing;  // what the listing alone shows
    std::string plan;     // what the plan says once the files are read
  } cases[] = {
      {"usable", {entry("0000 A", {kUsable, kUsable}), entry("0001 B", {})}, "", ""},
      {"no entry folder", {}, noFolders, noFolders},
      {"an unreadable folder before a crowded one", {entry("0000 A", {kUsable}), crowded, unreadable}, cannotRead,
       cannotRead},
      {"a crowded folder", {entry("0000 A", {kUsable}), crowded}, tooMany, tooMany},
      {"an image that is no file", {entry("0000 A", {kUsable}), piped, crowded}, pipe, pipe},
      {"a crowded folder and a short file", {entry("0000 A", {kShort}), crowded}, tooMany, tooMany},
      {"a short file", {entry("0000 A", {kUsable, kShort})}, "",
       "file 0000 A/Img001-9.tga is too short for its pixel data: 26 bytes expected, but 20 found. Operation stopped."},
      {"a refused file beside an unreadable folder", {entry("0000 A", {kUsable, refused()}), unreadable}, cannotRead,
       "one or more images are not in 16-bit encoded: file 0000 A/Img001-9.tga is a 24-bit Uncompressed, True-color "
       "Image. Operation stopped."},
  };
  // In the last case the listing names the unreadable folder, but the plan names the refused file,
  // so the two results are checked separately.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(gdgListingProblem("Chosen", c.entries), c.listing);
    const GdgBuildPlan plan = planGdgBuild("Chosen", c.entries, true);
    EXPECT_EQ(plan.problem, c.plan);
    // An empty plan problem implies an empty listing problem.
    if (plan.problem.empty()) {
      EXPECT_TRUE(gdgListingProblem("Chosen", c.entries).empty());
      EXPECT_EQ(plan.head.size(), gdgIndexEnd(c.entries.size()));
      EXPECT_EQ(plan.tables.size(), c.entries.size());
    } else {
      EXPECT_TRUE(plan.head.empty());
    }
  }
}
