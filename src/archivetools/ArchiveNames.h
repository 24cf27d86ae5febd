#pragma once
// Names of archive entries and of the files and folders that stand for them.
//
// An entry name is raw bytes (Windows-1252) taken from a 32-byte field. Put
// into a file or folder name it must stay inside the chosen folder and come
// back unchanged when the archive is rebuilt, so the few bytes that would
// break a path or the folder naming (and the five bytes Windows-1252 leaves
// undefined) are written as "%XX" (two upper-case hex digits). Only those
// bytes are ever decoded again, so ordinary names, "%" included where it is
// not followed by such a pair, read as they stand.
//
// File and folder names are UTF-8, the other bytes of a name decoded from
// Windows-1252 ("Stra\xDFe" becomes "Straße"), and encoded back when a name
// is read from the file system; the codec is lossless, so every byte comes
// back. A file system name that is not UTF-8 of Windows-1252 characters (say
// from an older extraction) is taken byte for byte.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvek {

// The order of entry, file and folder names everywhere in the archive tools:
// byte by byte, letter case counting, a shorter name before a longer one that
// begins with it.
bool nameLess(std::string_view a, std::string_view b);

// "9", "A", "FFFFFFFF": upper-case digits, no leading zeros; negative values
// as their 32-bit two's complement.
std::string hexText(int32_t value);
// The value of one hexadecimal digit in either letter case; -1 for any other
// character.
int hexDigitValue(char c);
// The value of the hexadecimal digits at the start of text, up to the first
// other character (0 when there is none), kept to 32 bits.
int32_t hexPrefixValue(std::string_view text);
// value in decimal, with leading zeros up to width digits.
std::string zeroPadded(uint64_t value, int width);

// Longer than four characters and ending in ".TGA" in any letter case.
bool isTgaFileName(std::string_view fileName);

// A 32-byte name field read: every zero byte dropped, the others kept in order.
std::string nameFromField(std::string_view field);
// A name written into a 32-byte field: cut after 32 bytes or filled with zeros.
std::string nameField32(std::string_view name);

// --- CCImages.pix: one file per entry, "<name>.tga" ------------------------

// The file's name without ".tga" for an entry name. Bytes 01h-1Fh, 7Fh, "/"
// and "%" are escaped; so is a leading "#" where the name would otherwise
// read as an order prefix.
std::string pixFileBase(std::string_view entryName);
// The same with an order prefix "#0007 " in front: used for every file of an
// archive whose order the names alone cannot restore (names out of order,
// repeated or empty).
std::string pixFileBaseWithOrder(std::string_view entryName, uint32_t index);
// That prefix alone: "#0007 ".
std::string pixOrderPrefix(uint32_t index);

struct PixFileEntry {
  std::string sortKey;    // what the builder sorts by: the file name less its extension
  std::string entryName;  // the name written into the archive (before cutting to 32 bytes)
};
// What the builder makes of a TGA file name.
PixFileEntry pixEntryFromFileName(std::string_view fileName);

// --- ScrnGadg.gdg: one folder per entry, one TGA file per image ------------

// The folder name for entry index with the (escaped) name and repeat number
// (0 or 1: none). With withIndex the name is "0007 NAME" or "0007 NAME 2";
// blanks inside the name are escaped so that the name stays one word.
std::string gdgEntryFolderName(std::string_view entryName, uint32_t index, int repeat, bool withIndex);
// "Img000-9.tga": image index with at least three digits, type code in hex.
std::string gdgImageFileName(uint32_t imageIndex, int32_t typeCode);
// The type code a TGA file name gives ("Img003-A.tga" gives 10), or nothing
// when the name has no "-".
std::optional<int32_t> gdgTypeCodeFromFileName(std::string_view fileName);
// The entry name the rebuild takes from an entry folder's name: the second
// blank-separated word with withIndex, else the first, escapes decoded. Not
// yet cut to 32 bytes.
std::string gdgEntryNameFromFolderName(std::string_view folderName, bool withIndex);

// An entry without images keeps its type code in an empty file of this name
// ("TypeCode-9"), since no image file name can carry it.
std::string gdgTypeCodeMarkerName(int32_t typeCode);
std::optional<int32_t> gdgTypeCodeFromMarkerName(std::string_view fileName);

}  // namespace torvek
