/*
 * Checks the helpers that turn archive entry names, type codes and order numbers into file and
 * folder names and back: hex text, zero padding, 32-byte name fields, TGA endings, percent escapes
 * and byte-wise name order. Several tests encode a name and decode it again, showing that the two
 * directions agree byte for byte.
 */
#include <gtest/gtest.h>

#include "archivetools/ArchiveNames.h"

using namespace torvek;

// hexText writes uppercase digits without leading zeros, and a negative value as its 32-bit
// pattern. hexPrefixValue reads hex digits in either case from the start up to the first other
// character; no digits give 0, and FFFFFFFF wraps to -1. zeroPadded fills to the width but does
// not cut: 1000 at width 3 keeps four digits.
TEST(ArchiveNames, HexTextAndValue) {
  EXPECT_EQ(hexText(0), "0");
  EXPECT_EQ(hexText(9), "9");
  EXPECT_EQ(hexText(10), "A");
  EXPECT_EQ(hexText(13), "D");
  EXPECT_EQ(hexText(0x1F0), "1F0");
  EXPECT_EQ(hexText(-1), "FFFFFFFF");
  EXPECT_EQ(hexPrefixValue("A."), 10);
  EXPECT_EQ(hexPrefixValue("."), 0);
  EXPECT_EQ(hexPrefixValue("1fz"), 0x1F);
  EXPECT_EQ(hexPrefixValue("FFFFFFFF"), -1);
  EXPECT_EQ(zeroPadded(7, 4), "0007");
  EXPECT_EQ(zeroPadded(1000, 3), "1000");
}

// The ending is matched in any case and needs at least one character before ".tga". A bare ".tga"
// is refused, and so is "xtga", which has no dot.
TEST(ArchiveNames, TgaFileNamesAreKnownByTheirEnding) {
  EXPECT_TRUE(isTgaFileName("A.TgA"));
  EXPECT_TRUE(isTgaFileName("IMG000-5.TGA"));
  EXPECT_FALSE(isTgaFileName(".tga"));
  EXPECT_FALSE(isTgaFileName("x.tg"));
  EXPECT_FALSE(isTgaFileName("Img000-5.png"));
  EXPECT_FALSE(isTgaFileName("xtga"));
}

// nameFromField drops every zero byte, also one between letters, so AB, a zero byte and CD read as
// ABCD. nameField32 fills with zeros up to 32 bytes or cuts to 32.
TEST(ArchiveNames, NameFieldsDropZerosAndCutOrFill) {
  EXPECT_EQ(nameFromField(std::string("AB\0CD", 5) + std::string(27, '\0')), "ABCD");
  EXPECT_EQ(nameField32("SEMAP"), "SEMAP" + std::string(27, '\0'));
  EXPECT_EQ(nameField32(std::string(40, 'x')), std::string(32, 'x'));
}

// An image file name is "Img", the image index padded to three digits, "-" and the type code in
// hex. An entry folder starts with a four-digit index and a space when the flag asks for it. A
// third argument of 2 adds " 2", while 0 and 1 add nothing. Space, slash, tab and percent become
// %XX escapes. Without the index prefix, "." and ".." are escaped whole, since nothing else would
// keep them from naming the current or parent folder.
TEST(ArchiveNames, GadgetFileAndFolderNames) {
  EXPECT_EQ(gdgImageFileName(0, 9), "Img000-9.tga");
  EXPECT_EQ(gdgImageFileName(9, 10), "Img009-A.tga");
  EXPECT_EQ(gdgImageFileName(10, 13), "Img010-D.tga");
  EXPECT_EQ(gdgImageFileName(100, 0), "Img100-0.tga");
  EXPECT_EQ(gdgImageFileName(1000, 12), "Img1000-C.tga");
  EXPECT_EQ(gdgEntryFolderName("SEMAP", 0, 0, true), "0000 SEMAP");
  EXPECT_EQ(gdgEntryFolderName("SEMAP", 1, 2, true), "0001 SEMAP 2");
  EXPECT_EQ(gdgEntryFolderName("A", 1499, 1, true), "1499 A");
  EXPECT_EQ(gdgEntryFolderName("", 7, 0, true), "0007 ");
  EXPECT_EQ(gdgEntryFolderName("MY GADGET", 3, 0, true), "0003 MY%20GADGET");
  EXPECT_EQ(gdgEntryFolderName("../../x", 0, 0, true), "0000 ..%2F..%2Fx");
  EXPECT_EQ(gdgEntryFolderName("..", 0, 0, false), "%2E%2E");
  EXPECT_EQ(gdgEntryFolderName(".", 0, 0, false), "%2E");
  EXPECT_EQ(gdgEntryFolderName("a\tb%", 2, 0, true), "0002 a%09b%25");
}

// The type code is the hex text between the "-" and the ".tga" ending: "a.b-9.tga" gives 9, an
// empty text gives 0, and a name without "-" has no code. Marker names round-trip negative codes
// too. Unlike file names, an empty code, an extension or a different case in "TypeCode" gives no
// code.
TEST(ArchiveNames, TypeCodesFromImageFileNames) {
  struct Case {
    const char* name;
    std::optional<int32_t> code;
  } cases[] = {
      {"Img003-A.tga", 10}, {"Img000-D.tga", 13}, {"Img000-.tga", 0},   {"Img000-9.tga", 9},
      {"img.tga", {}},      {"a.b-9.tga", 9},     {"Img000-ff.TGA", 255}, {"Img000-FFFFFFFF.tga", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(gdgTypeCodeFromFileName(c.name), c.code) << c.name;
  EXPECT_EQ(gdgTypeCodeFromMarkerName(gdgTypeCodeMarkerName(12)), 12);
  EXPECT_EQ(gdgTypeCodeFromMarkerName(gdgTypeCodeMarkerName(-5)), -5);
  EXPECT_EQ(gdgTypeCodeFromMarkerName("TypeCode-"), std::nullopt);
  EXPECT_EQ(gdgTypeCodeFromMarkerName("TypeCode-9.txt"), std::nullopt);
  EXPECT_EQ(gdgTypeCodeFromMarkerName("Typecode-9"), std::nullopt);
}

// With the index flag, the four-digit prefix and its space are cut off, and so is a trailing
// repeat number such as " 2". A folder without the prefix then gives an empty name. Without the
// flag, as here, the text from the space on is dropped. %XX escapes are decoded back to their
// bytes.
TEST(ArchiveNames, EntryNamesFromFolderNames) {
  EXPECT_EQ(gdgEntryNameFromFolderName("0003 SEMAP 2", true), "SEMAP");
  EXPECT_EQ(gdgEntryNameFromFolderName("0000 A", true), "A");
  EXPECT_EQ(gdgEntryNameFromFolderName("0007 ", true), "");
  EXPECT_EQ(gdgEntryNameFromFolderName("SEMAP", true), "");
  EXPECT_EQ(gdgEntryNameFromFolderName("STRAMAPAREA01 old", false), "STRAMAPAREA01");
  EXPECT_EQ(gdgEntryNameFromFolderName("0003 MY%20GADGET", true), "MY GADGET");
  // Only the escapes the extraction writes are decoded.
  EXPECT_EQ(gdgEntryNameFromFolderName("0003 50%41%", true), "50%41%");
  // Lowercase hex is not among the escapes written, so "%2f" stays as it is.
  EXPECT_EQ(gdgEntryNameFromFolderName("0003 a%2fb", true), "a%2fb");
}

// For every nonzero byte placed between two letters, the name must come back exactly from a
// CCImages file name, with and without an order prefix. It must also come back from a ScrnGadg
// folder name, with and without a repeat number. Byte 0 is left out because name fields drop zero
// bytes. Folder names must hold no slash, control byte or DEL.
TEST(ArchiveNames, EveryByteOfANameComesBackFromItsFileAndFolderName) {
  for (int b = 1; b < 256; ++b) {
    const std::string name = "x" + std::string(1, char(b)) + "y";
    const std::string pixBase = pixFileBase(name);
    EXPECT_EQ(pixBase.find('/'), std::string::npos);
    EXPECT_EQ(pixEntryFromFileName(pixBase + ".tga").entryName, name) << b;
    EXPECT_EQ(pixEntryFromFileName(pixFileBaseWithOrder(name, 12) + ".tga").entryName, name) << b;
    const std::string folder = gdgEntryFolderName(name, 5, 0, true);
    EXPECT_EQ(folder.find('/'), std::string::npos);
    for (unsigned char c : folder) EXPECT_FALSE(c < 0x20 || c == 0x7F) << b;
    EXPECT_EQ(gdgEntryNameFromFolderName(folder, true), name) << b;
    EXPECT_EQ(gdgEntryNameFromFolderName(gdgEntryFolderName(name, 5, 3, true), true), name) << b;
  }
}

// An order prefix is "#", four digits and a space. Reading a file name splits the prefix off into
// sortKey and leaves the rest as the entry name, even when that rest is empty. A name that would
// read as a prefix has its "#" escaped as %23, while "#1", which could not, keeps it. A lone "%"
// that starts no escape stays as it is.
TEST(ArchiveNames, CCImagesOrderPrefix) {
  EXPECT_EQ(pixFileBaseWithOrder("", 3), "#0003 ");
  EXPECT_EQ(pixEntryFromFileName("#0003 .tga").entryName, "");
  EXPECT_EQ(pixEntryFromFileName("#0003 .tga").sortKey, "#0003 ");
  EXPECT_EQ(pixEntryFromFileName("#0010 MENU BACK.tga").entryName, "MENU BACK");
  // A name that itself looks like a prefix keeps its "#".
  EXPECT_EQ(pixFileBase("#0001 x"), "%230001 x");
  EXPECT_EQ(pixEntryFromFileName("%230001 x.tga").entryName, "#0001 x");
  EXPECT_EQ(pixFileBase("#1"), "#1");
  EXPECT_EQ(pixEntryFromFileName("A.TgA").entryName, "A");
  EXPECT_EQ(pixEntryFromFileName("100%.tga").entryName, "100%");
}

// Bytes compare as unsigned values. Uppercase letters (41h-5Ah) come before lowercase ones, and a
// shorter prefix comes before its extensions. E9h comes after "z" (7Ah), which a signed char
// comparison would reverse.
TEST(ArchiveNames, OrderIsByteWise) {
  EXPECT_TRUE(nameLess("A", "B"));
  EXPECT_TRUE(nameLess("B", "a"));
  EXPECT_TRUE(nameLess("A", "A "));
  EXPECT_TRUE(nameLess("z", "\xE9"));
  EXPECT_FALSE(nameLess("A", "A"));
}
