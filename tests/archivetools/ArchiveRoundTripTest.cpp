// Extracting an archive and building it again gives the same archive; building
// an archive from folders and extracting it gives the same folders.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "archivetools/ArchiveTools.h"
#include "core/Cp1252.h"
#include "support/ArchiveTestData.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// Writes the archive, extracts it into a tga folder and builds it again into out.pix, returning
// the new bytes. Each tool takes its two paths from pathAnswers, source first and destination
// second, so each list is set just before its call.
std::string pixThroughFolder(const std::string& archive, TempDir& dir, ScriptedUi& ui) {
  writeFile(dir.file("in.pix"), archive);
  std::filesystem::create_directory(dir.file("tga"));
  ui.pathAnswers = {dir.file("in.pix"), dir.file("tga")};
  CC4ImagesToTGA(false, "pix");
  std::string last;
  ui.pathAnswers = {dir.file("tga"), dir.file("out.pix")};
  TGAtoCCImagesOrTex("CCImages.pix", last);
  return readFile(dir.file("out.pix"));
}

// The same round trip for ScrnGadg archives. The true flag asks for folder names with the
// four-digit index prefix, and the rebuild reads them back the same way.
std::string gdgThroughFolders(const std::string& archive, TempDir& dir, ScriptedUi& ui) {
  writeFile(dir.file("in.gdg"), archive);
  std::filesystem::create_directory(dir.file("folders"));
  ui.pathAnswers = {dir.file("in.gdg"), dir.file("folders")};
  GDGExtract("GDG", true);
  ui.pathAnswers = {dir.file("folders"), dir.file("out.gdg")};
  GDGRebuild("GDG", true);
  return readFile(dir.file("out.gdg"));
}

// A w x h image whose w * h pixels derive from seed, so images of one size but different seeds
// differ.
GdgImage image(int w, int h, uint16_t seed) { return {w, h, pixelBytes(size_t(w * h), seed)}; }

}  // namespace

// Each case builds an archive laid out as the builder lays it out, and the round trip must
// reproduce it byte for byte with no message. The cases cover what file names alone can't keep:
// order, empty and repeated names, entries without pixels, and names with bytes a path can't hold
// as they are.
TEST(ArchiveRoundTrip, CCImagesArchiveThroughTgaFiles) {
  struct Case {
    const char* what;
    std::vector<PixImage> images;
  };
  std::vector<Case> cases;
  cases.push_back({"sorted names", sortedPixImages(20)});
  {
    auto images = sortedPixImages(16);
    // Swapping two entries breaks the sorted order, so the extraction must carry the order into
    // the file names for the rebuild to restore it.
    std::swap(images[3], images[9]);
    cases.push_back({"names out of order", images});
  }
  {
    auto images = sortedPixImages(16);
    images[5].name = "";
    images[11].name = "";
    cases.push_back({"nameless entries", images});
  }
  {
    auto images = sortedPixImages(16);
    // Two entries with one name must still end up in two files.
    images[7].name = images[6].name;
    cases.push_back({"a repeated name", images});
  }
  {
    auto images = sortedPixImages(16);
    images[0].width = 0;  // entries without images
    images[0].pixels = "";
    images[1].height = 0;
    images[1].pixels = "";
    cases.push_back({"entries without pixels", images});
  }
  {
    auto images = sortedPixImages(16);
    images[12].name = "IMAGEZ ../../x";
    images[13].name = "IMAGEZ/x%41\x01\x7F";
    images[14].name = "IMAGEZ\xE9t\xE9";
    // A name of exactly 32 bytes fills the field with no zero byte after it.
    images[15].name = std::string(32, 'z');
    cases.push_back({"names with special bytes", images});
  }
  {
    auto images = sortedPixImages(16);
    images[0].name = "#0000 A";  // looks like an order prefix
    cases.push_back({"a name like an order prefix", images});
  }
  for (const auto& c : cases) {
    TempDir dir;
    ScopedScriptedUi ui;
    const std::string archive = pixArchive(c.images);
    EXPECT_EQ(pixThroughFolder(archive, dir, ui), archive) << c.what;
    EXPECT_TRUE(ui.messages.empty()) << c.what << ": " << (ui.messages.empty() ? "" : ui.messages[0]);
    // Nothing but TGA files, all inside the chosen folder.
    for (const auto& [path, contents] : folderTree(dir.path())) {
      EXPECT_TRUE(path == "in.pix" || path == "out.pix" || path == "tga" || path.rfind("tga/", 0) == 0) << path;
      // A tga/ path has its slash at index 3, so any slash from index 4 on means a subfolder under
      // tga.
      EXPECT_EQ(path.find('/', 4), std::string::npos) << path;
    }
  }
}

// The other direction: 18 TGA files with blanks in their names go into an archive and back. The
// new folder must match the first, name for name and byte for byte.
TEST(ArchiveRoundTrip, TgaFilesThroughCCImagesArchive) {
  TempDir dir;
  ScopedScriptedUi ui;
  const std::string in = dir.file("in");
  std::filesystem::create_directory(in);
  for (int i = 0; i < 18; ++i) {
    // i * 7 % 11 is (i * 7) % 11, so widths run through 1 to 11 and heights through 1 to 4.
    const uint16_t w = uint16_t(1 + i * 7 % 11), h = uint16_t(1 + i % 4);
    writeFile(in + "/Back ground " + std::to_string(i) + ".tga", toolTga(w, h, pixelBytes(size_t(w) * h, uint16_t(i))));
  }
  std::string last;
  ui.pathAnswers = {in, dir.file("a.pix")};
  TGAtoCCImagesOrTex("CCImages.pix", last);
  std::filesystem::create_directory(dir.file("out"));
  ui.pathAnswers = {dir.file("a.pix"), dir.file("out")};
  CC4ImagesToTGA(false, "pix");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(folderTree(dir.file("out")), folderTree(in));
}

// The same check for ScrnGadg archives, whose entries carry a type code and a list of images. The
// cases include empty lists, negative codes, names that collide once written as folders, and
// entries of 150 images or of zero-area ones.
TEST(ArchiveRoundTrip, ScrnGadgArchiveThroughFolders) {
  struct Case {
    const char* what;
    std::vector<GdgEntry> entries;
  } cases[] = {
      {"plain entries", {{"SEMAP", 9, {image(3, 2, 1), image(3, 2, 2), image(3, 2, 3)}}, {"DESTRATMAP01", 0, {image(8, 5, 4)}}}},
      {"entries without images",
       {{"A", 9, {image(1, 1, 1)}}, {"EMPTY", 13, {}}, {"ZEROTYPE", 0, {}}, {"B", -2, {image(2, 2, 2)}}, {"LAST", 12, {}}}},
      {"nameless entries", {{"", 9, {image(1, 1, 1)}}, {"A", 10, {image(1, 2, 2)}}, {"", 5, {}}, {"", 0, {image(2, 1, 3)}}}},
      {"names with blanks", {{"MY GADGET", 9, {image(1, 1, 1)}}, {" LEAD", 8, {image(1, 1, 2)}}, {"TRAIL ", 8, {}}}},
      {"repeated names", {{"SEMAP", 9, {image(1, 1, 1)}}, {"SEMAP", 10, {image(1, 1, 2)}}, {"SEMAP", 0, {}}, {"X", 0, {}}, {"SEMAP", 9, {}}}},
      {"hostile names", {{"../../x", 9, {image(1, 1, 1)}}, {"a/b", 9, {image(1, 1, 2)}}, {"..", 9, {}}, {".", 5, {}},
                         {"100%", 9, {}}, {"c\td\x01", 9, {}}, {std::string(32, 'W'), 9, {image(1, 1, 3)}}}},
      {"many images", {{"MANY", 0, std::vector<GdgImage>(150, image(2, 1, 9))}, {"Z", 0, {image(0, 3, 1), image(3, 0, 1)}}}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    ScopedScriptedUi ui;
    const std::string archive = gdgArchive(c.entries);
    EXPECT_EQ(gdgThroughFolders(archive, dir, ui), archive) << c.what;
    // Repeated names may give a warning; no other message is allowed.
    for (const auto& m : ui.messages) EXPECT_EQ(m.rfind("Warning (GDGExtract): double identical entry name", 0), 0u) << m;
    for (const auto& [path, contents] : folderTree(dir.path())) {
      EXPECT_TRUE(path == "in.gdg" || path == "out.gdg" || path == "folders" || path.rfind("folders/", 0) == 0) << path;
    }
  }
}

// Folders in, archive, folders out: the trees must match. 0001 SEMAP 2 is the second entry named
// SEMAP. 0002 EMPTY has no images and keeps its type code D only in its TypeCode marker, and 0003
// has an empty name. Image files carry their type code after the dash: A for 10, 9 for 9.
TEST(ArchiveRoundTrip, FoldersThroughScrnGadgArchive) {
  TempDir dir;
  ScopedScriptedUi ui;
  const std::string in = dir.file("in");
  std::filesystem::create_directories(in + "/0000 SEMAP");
  std::filesystem::create_directories(in + "/0001 SEMAP 2");
  std::filesystem::create_directories(in + "/0002 EMPTY");
  std::filesystem::create_directories(in + "/0003 ");
  writeFile(in + "/0002 EMPTY/TypeCode-D", "");
  for (int j = 0; j < 4; ++j) {
    writeFile(in + "/0000 SEMAP/Img00" + std::to_string(j) + "-A.tga", toolTga(4, 2, pixelBytes(8, uint16_t(j))));
  }
  writeFile(in + "/0001 SEMAP 2/Img000-9.tga", toolTga(1, 1, le16(5)));
  writeFile(in + "/0003 /Img000-0.tga", toolTga(2, 2, pixelBytes(4, 6)));
  ui.pathAnswers = {in, dir.file("a.gdg")};
  GDGRebuild("GDG", true);
  std::filesystem::create_directory(dir.file("out"));
  ui.pathAnswers = {dir.file("a.gdg"), dir.file("out")};
  GDGExtract("GDG", true);
  EXPECT_EQ(ui.messages.size(), 1u);  // the repeated SEMAP
  EXPECT_EQ(folderTree(dir.file("out")), folderTree(in));
}

// 1500 entries is the most an archive may hold; 1500 one-pixel entries must make the trip
// unchanged.
TEST(ArchiveRoundTrip, CCImagesOfUpTo1500EntriesAreBuiltAgain) {
  std::vector<PixImage> images;
  for (int i = 0; i < 1500; ++i) images.push_back({"E" + std::to_string(10000 + i), 1, 1, le16(uint16_t(i))});
  TempDir dir;
  ScopedScriptedUi ui;
  const std::string archive = pixArchive(images);
  EXPECT_EQ(pixThroughFolder(archive, dir, ui), archive);
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();

  // One more than the extraction takes is refused before the save dialog.
  writeFile(dir.file("tga/F99999.tga"), toolTga(1, 1, le16(1)));
  // The folder now holds the 1500 extracted files and F99999.tga, 1501 in all.
  ui.pathAnswers = {dir.file("tga")};
  std::string last;
  TGAtoCCImagesOrTex("CCImages.pix", last);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Error (TGAtoCCImagesOrText): folder tga must contain not more "
                                                  "than 1500 *.TGA files, but found: 1501. Stopped."});
}

// Names made of every byte from 80h to FFh, four per name, plus one with ß and €, go through both
// round trips. On disk each name must be the UTF-8 of its Windows-1252 text, which is checked by
// converting it back and forth. A byte with no Windows-1252 character, such as 81h, appears as the
// escape %81.
TEST(ArchiveRoundTrip, NamesWithWindows1252BytesAreUtf8OnDiskAndComeBackExactly) {
  // Every byte from 80h up, the five Windows-1252 leaves undefined among them.
  std::vector<std::string> names;
  for (int b = 0x80; b <= 0xFF; b += 4) {
    std::string name = "N" + std::to_string(b) + " ";
    for (int k = 0; k < 4 && b + k <= 0xFF; ++k) name += char(b + k);
    names.push_back(name);
  }
  names.push_back("Stra\xDF" "e \x80");
  // Sorted byte-wise, so the files need no order prefix and come out under their plain names.
  std::sort(names.begin(), names.end());
  const auto isUtf8OfCp1252 = [](const std::string& fileName) {
    return cp1252ToUtf8(utf8ToCp1252(fileName)) == fileName;
  };

  std::vector<PixImage> images;
  std::vector<GdgEntry> entries;
  for (size_t i = 0; i < names.size(); ++i) {
    images.push_back({names[i], 1, 1, le16(uint16_t(i))});
    // The ScrnGadg names drop the leading "N<number> ", so they start with the high bytes
    // themselves.
    entries.push_back({names[i].substr(names[i].find(' ') + 1), 9, {image(1, 1, uint16_t(i))}});
  }
  {
    TempDir dir;
    ScopedScriptedUi ui;
    const std::string archive = pixArchive(images);
    EXPECT_EQ(pixThroughFolder(archive, dir, ui), archive);
    const auto files = folderTree(dir.file("tga"));
    EXPECT_EQ(files.size(), names.size());
    for (const auto& [name, contents] : files) EXPECT_TRUE(isUtf8OfCp1252(name)) << name;
    // DFh and 80h are ß and € in Windows-1252.
    EXPECT_EQ(files.count("Straße €.tga"), 1u);
    EXPECT_EQ(files.count("N128 €%81‚ƒ.tga"), 1u);
  }
  {
    TempDir dir;
    ScopedScriptedUi ui;
    const std::string archive = gdgArchive(entries);
    EXPECT_EQ(gdgThroughFolders(archive, dir, ui), archive);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    for (const auto& [name, contents] : folderTree(dir.file("folders"))) EXPECT_TRUE(isUtf8OfCp1252(name)) << name;
    EXPECT_EQ(folderTree(dir.file("folders")).count("0000 €%81‚ƒ"), 1u);
  }
}

// A folder named with the lone byte DFh, which is not valid UTF-8, must build an archive that
// holds that byte unchanged in the entry name, with no message.
TEST(ArchiveRoundTrip, FileNamesThatAreNotUtf8AreTakenByteForByte) {
  // An older extraction wrote names as their raw bytes: they still build.
  TempDir dir;
  ScopedScriptedUi ui;
  const std::string in = dir.file("in");
  std::filesystem::create_directories(in + "/0000 Stra\xDF" "e");
  writeFile(in + "/0000 Stra\xDF" "e/Img000-9.tga", toolTga(1, 1, le16(7)));
  ui.pathAnswers = {in, dir.file("a.gdg")};
  GDGRebuild("GDG", true);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(readFile(dir.file("a.gdg")), gdgArchive({{"Stra\xDF" "e", 9, {{1, 1, le16(7)}}}}));
}
