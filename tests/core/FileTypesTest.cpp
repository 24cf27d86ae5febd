/*
 * Tests the process-wide table of file types, which _Initialize fills with 27 entries and _Release
 * empties. Named getters and byName return pointers into that one table. The tests also cover
 * joining type names into ";"-separated filter texts, turning those texts into readable dialog
 * filters with patterns in both letter cases, and matching file names against the types in such a
 * text. The tests after the first build a fresh table through the fixture.
 */
#include <gtest/gtest.h>

#include "core/FileTypes.h"

using namespace torvek;

namespace {
// The set is process-wide: each test starts from a fresh one.
class FileTypesTest : public testing::Test {
 protected:
  // The test without the fixture ends by releasing the table, so every later test needs this fresh
  // build to find any entry.
  void SetUp() override { FileTypes::_Initialize(); }
};
}  // namespace

// Releases first so the check does not depend on a table left behind by an earlier test.
TEST(FileTypesBeforeStart, GettersGiveNothingBeforeInitializeAndAfterRelease) {
  FileTypes::_Release();
  EXPECT_EQ(FileTypes::SpecialBTD(), nullptr);
  EXPECT_EQ(FileTypes::AnyFile(), nullptr);
  EXPECT_TRUE(FileTypes::all().empty());
  FileTypes::_Initialize();
  EXPECT_NE(FileTypes::SpecialBTD(), nullptr);
  FileTypes::_Release();
  EXPECT_EQ(FileTypes::SpecialBTD(), nullptr);
}

TEST_F(FileTypesTest, TheTwentySevenEntriesInOrder) {
  const auto all = FileTypes::all();
  // A count of exactly 27, checked before the loop so the name list compared below matches entry
  // for entry.
  ASSERT_EQ(all.size(), 27u);
  std::string names;
  for (const auto* t : all) {
    names += t->Name + "|";
    EXPECT_TRUE(t->registered) << t->Name;
    EXPECT_EQ(t->MacType.size(), 4u) << t->Name;
    EXPECT_EQ(t->MacCreator.size(), 4u) << t->Name;
  }
  // The names are joined in table order with a trailing "|" after each, so this also pins the
  // order of registration.
  EXPECT_EQ(names,
            "text|any file|special/BGM|special/TXT|special/LOS|special/MMM|special/OVM|special/RFM|"
            "TARGA graphics file|PICT graphics file|BMP graphics file|JPEG graphics file|"
            "special/CC2BRDG|special/CC2BGM|special/CC2MMM|special/CC2OVM|special/CC2RFM|"
            "special/CC2TXT|special/CC2LOS|special/KLMR Preferences file|text/XML|text/HTML|"
            "special/BTD|special/GDG|special/AZP|special/PIX|PNG graphics file|");
}

TEST_F(FileTypesTest, GettersReturnTheSharedEntries) {
  struct Case {
    // A pointer to one of the static getters, so each case can call it twice and compare the two
    // results.
    const FileType* (*getter)();
    const char* name;
    const char* extensions;
    const char* macType;
    const char* macCreator;
  };
  const Case cases[] = {
      {FileTypes::Text, "text", ".asc;.ascii;.text;.txt", "TEXT", "R*ch"},
      {FileTypes::AnyFile, "any file", "", "????", "????"},
      {FileTypes::SpecialTXT, "special/TXT", ".TXT", "CC5T", "QZVX"},
      {FileTypes::TARGAGraphicsFile, "TARGA graphics file", ".tga;.targa", "TPIC", "ogle"},
      {FileTypes::PICTGraphicsFile, "PICT graphics file", ".pct;.pict", "PICT", "text"},
      {FileTypes::BMPGraphicsFile, "BMP graphics file", ".bmp;.dib", "BMPf", "ogle"},
      {FileTypes::JPEGGraphicsFile, "JPEG graphics file", ".jpg;.jfif;.jpe;.jpeg", "JPEG", "prvw"},
      {FileTypes::SpecialKLMRPreferencesFile, "special/KLMR Preferences file", ".plist", "TEXT", "KLMR"},
      {FileTypes::SpecialBTD, "special/BTD", ".BTD", "CBTD", "KLMR"},
      {FileTypes::SpecialGDG, "special/GDG", ".GDG", "CC5G", "JWNP"},
      {FileTypes::SpecialPIX, "special/PIX", ".PIX", "CC5P", "JWNP"},
      {FileTypes::PNGGraphicsFile, "PNG graphics file", ".png", "PNGf", "ogle"},
  };
  for (const auto& c : cases) {
    const FileType* t = c.getter();
    ASSERT_NE(t, nullptr) << c.name;
    // Two calls give the same address, so the getter hands out the shared entry rather than a new
    // one each time.
    EXPECT_EQ(t, c.getter());
    EXPECT_EQ(t, FileTypes::byName(c.name));
    EXPECT_EQ(t->Name, c.name);
    EXPECT_EQ(t->Extensions, c.extensions);
    EXPECT_EQ(t->MacType, c.macType);
    EXPECT_EQ(t->MacCreator, c.macCreator);
  }
  const FileType* azp = FileTypes::byName("special/AZP");
  ASSERT_NE(azp, nullptr);
  EXPECT_EQ(azp->Extensions, ".AZP");
  EXPECT_EQ(FileTypes::byName("special/CC2LOS")->MacType, "LOSM");
  // The extensions field may hold a name pattern instead of a dot suffix, as here for the CC2 text
  // type.
  EXPECT_EQ(FileTypes::byName("special/CC2TXT")->Extensions, "Map*.*");
  // byName compares names with case: "TEXT" finds nothing although "text" exists.
  EXPECT_EQ(FileTypes::byName("TEXT"), nullptr);  // only "text" exists
}

TEST_F(FileTypesTest, JoiningBuildsTheFilterTexts) {
  // Joining works on entries or on a text already joined, keeps the order given and puts ";"
  // between the names, so a chain of calls builds a longer filter.
  EXPECT_EQ(joinFileTypes(*FileTypes::SpecialBTD(), *FileTypes::AnyFile()), "special/BTD;any file");
  std::string drops = joinFileTypes(*FileTypes::PICTGraphicsFile(), *FileTypes::TARGAGraphicsFile());
  drops = joinFileTypes(drops, *FileTypes::BMPGraphicsFile());
  drops = joinFileTypes(drops, *FileTypes::JPEGGraphicsFile());
  drops = joinFileTypes(drops, *FileTypes::PNGGraphicsFile());
  EXPECT_EQ(drops,
            "PICT graphics file;TARGA graphics file;BMP graphics file;JPEG graphics file;PNG graphics file");
}

// Each known type becomes its readable name with its patterns, and the parts are joined by ";;".
// Every extension is listed as written and then in the other case, so ".tga" gives "*.tga *.TGA"
// and ".BTD" gives "*.BTD *.btd". Name patterns such as "BGMap*.*" also get their lower-case and
// upper-case forms. Types not in the table are dropped, and a text that leaves no known type, even
// an empty one, gives "Any file (*)" alone.
TEST_F(FileTypesTest, DialogNameFilters) {
  struct Case {
    const char* typeNames;
    const char* filters;
  };
  // Readable names with the patterns, never the internal type names.
  const Case cases[] = {
      {"special/BTD;any file", "BTD battle data (*.BTD *.btd);;Any file (*)"},
      {"special/BTD", "BTD battle data (*.BTD *.btd)"},
      {"text", "Text file (*.asc *.ASC *.ascii *.ASCII *.text *.TEXT *.txt *.TXT)"},
      {"TARGA graphics file;any file", "TARGA image (*.tga *.TGA *.targa *.TARGA);;Any file (*)"},
      {"special/GDG;any file", "ScrnGadg archive (*.GDG *.gdg);;Any file (*)"},
      {"special/AZP;any file", "AZP archive (*.AZP *.azp);;Any file (*)"},
      {"special/TXT;any file", "Game text file (*.TXT *.txt);;Any file (*)"},
      {"special/CC2BGM", "CC2 map picture (BGMap*.* bgmap*.* BGMAP*.*)"},
      {"special/TEX;special/CC3 NNT Tanks;any file", "Any file (*)"},
      {"special/FX;any file", "Any file (*)"},
      {"special/folder", "Any file (*)"},
      {"", "Any file (*)"},
  };
  for (const auto& c : cases) EXPECT_EQ(fileDialogNameFilterString(c.typeNames), c.filters) << c.typeNames;
  // The list form gives the same parts as the ";;"-joined text, one per element.
  EXPECT_EQ(fileDialogNameFilters("special/PIX;any file"),
            (std::vector<std::string>{"CCImages archive (*.PIX *.pix)", "Any file (*)"}));
  // Every type has a readable name of its own.
  for (const FileType* type : FileTypes::all()) {
    EXPECT_FALSE(type->DisplayName.empty()) << type->Name;
    // No readable name contains "/", so none can be the internal "special/..." name.
    EXPECT_EQ(type->DisplayName.find('/'), std::string::npos) << type->Name;
  }
}

// Matching ignores case, and an extension must end the name after its dot: "hill.btd.bak" and a
// bare "btd" fail. "any file" matches any name, a pattern such as "BGMap*.*" needs a dot after the
// prefix, and a type missing from the table matches nothing.
TEST_F(FileTypesTest, FileNamesMatchIgnoringCase) {
  struct Case {
    const char* fileName;
    const char* typeNames;
    bool matches;
  };
  const Case cases[] = {
      {"hill.btd", "special/BTD", true},
      {"HILL.BTD", "special/BTD", true},
      {"hill.btd.bak", "special/BTD", false},
      {"btd", "special/BTD", false},
      {"back.Targa", "PICT graphics file;TARGA graphics file", true},
      {"photo.jpeg", "PICT graphics file;TARGA graphics file;BMP graphics file;JPEG graphics file", true},
      {"notes.doc", "special/BTD;any file", true},
      {"BGMap12.dat", "special/CC2BGM", true},
      {"bgmap", "special/CC2BGM", false},
      {"thing.tex", "special/TEX", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fileNameMatchesTypes(c.fileName, c.typeNames), c.matches) << c.fileName << " in " << c.typeNames;
}
