// Writes the seed corpora of the fuzz targets: small valid files of every
// kind the readers take, and a few damaged ones, all made here (no game
// files). Usage: torvek_fuzz_seeds <folder>; each target's seeds go into
// <folder>/<target>/.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archivetools/GdgArchive.h"
#include "btd/BTDBinaryForm.h"
#include "btd/BTDFormat.h"
#include "btd/BTDTextForm.h"
#include "core/PreferencesFile.h"
#include "core/Settings.h"
#include "decoderprocess/DecoderReply.h"
#include "stratmap/StratMapDocument.h"
#include "stratmap/StratMapWriter.h"
#include "support/ArchiveTestData.h"
#include "support/GifBytes.h"
#include "support/JpegBytes.h"
#include "support/PictureBytes.h"
#include "support/PictureHeads.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// Folder under which each target's subfolder is made; main sets it before any seed is written.
std::filesystem::path g_root;
// Count of seed calls, printed by main at the end.
int g_written = 0;

// Makes the target's folder on every call, so targets need no setup, and writes the bytes
// unchanged in binary mode. An existing file of the same name is replaced.
void seed(const std::string& target, const std::string& name, const std::string& bytes) {
  const auto folder = g_root / target;
  std::filesystem::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary) << bytes;
  ++g_written;
}

// --- Preferences ---------------------------------------------------------

void preferencesSeeds() {
  Settings defaults;
  defaults.InitProperties();
  // The default settings as the preferences writer writes them; the crlf and cut seeds below are
  // made from these bytes.
  const std::string plain = preferencesFileText(defaults);
  seed("preferences", "default.plist", plain);

  Settings changed = defaults;
  // Puts characters that have meaning in XML markup into a string value, next to a list with a
  // star, a negative number, a colour and a flag.
  changed.gBTDWindowVLFontName = "Lucida <Grande> & Co";
  changed.gSMListBoxSMColumnWidths = "110,*,60";
  changed.gBTDCheckBriefingStringLimit = -5;
  changed.gListSepColor1 = Color(0x12, 0xAB, 0xEF);
  changed.gMainStartWithStratMap = true;
  changed.AddToRecentStratmap("/home/me/maps/StratMap.txt");
  // A path with a two-byte UTF-8 character; the literal is split so the following 'e' is not read
  // as part of the hex escape.
  changed.AddToRecentStratmap("/home/me/Stra\xC3\x9F" "e/StratMap.txt");
  changed.AddToRecentPicture("/tmp/back.tga");
  seed("preferences", "changed.plist", preferencesFileText(changed));

  std::string crlf;
  // Puts a carriage return before every line feed, turning each line end of the plain file into CR
  // LF.
  for (char c : plain) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  seed("preferences", "crlf.plist", crlf);
  // Written by hand, not by the writer: another version string, a value spread over lines with its
  // tags on their own lines, a short colour, a key of another numbering and a true element where
  // other values hold text.
  seed("preferences", "other-version.plist",
       "<plist>\n<dict>\n\t<key>Version</key>\t<string>0.9</string>\n"
       "\t<key>WindowPrefHeight</key>\t<integer>480</integer>\n"
       "\t<key>WindowKLMX0</key>\n<integer>\n12\n</integer>\n"
       "\t<key>RecentTARGA07</key>\t<string>/a/b.tga</string>\n"
       "\t<key>ColorBTDGrid</key>\t<string>ff0</string>\n"
       "\t<key>SMVersion</key>\t<true/>\n</dict>\n</plist>\n");
  // The first third of the default file, so the reader meets a file that stops inside the
  // dictionary.
  seed("preferences", "cut.plist", plain.substr(0, plain.size() / 3));
}

// --- BTD files -----------------------------------------------------------

BTDBinaryImage binaryImage(int vls) {
  // Makes vls records whose values follow their index: record 0 is {10, 20, 50, "VL 0", -2} and
  // record 1 is {11, 21, 100, "VL 1", -1}, the third value alternating between 50 and 100 after
  // that.
  BTDBinaryImage image;
  image.mapIndex = 17;
  for (int i = 0; i < vls; ++i) {
    image.records.push_back({10 + i, 20 + i, i % 2 ? 100 : 50, "VL " + std::to_string(i), i == 0 ? -2 : -1});
  }
  image.mapName = "MAP17";
  image.briefingAllied = "\"Hold the bridge.\"";
  image.briefingAxis = "\"Take the bridge.\"";
  return image;
}

// Three entries given as text fields, together with an index, a map name and two quoted briefings,
// under the current version stamp.
BTDTextImage textImage() {
  BTDTextImage image;
  image.hasData = true;
  image.version = kBTDVersionStamp;
  image.indexText = "23";
  image.vls = {{"Church", "100", "4", "7", "-1"}, {"Bridge", "200", "12", "3", "2"}, {"Exit", "50", "0", "9", "-3"}};
  image.mapName = "Caen";
  image.briefingAllied = "\"Allied text\"";
  image.briefingAxis = "\"Axis text\"";
  return image;
}

void btdSeeds() {
  // Both binary types from the same kind of image, with 3 records for one and 16 for the other.
  const std::string cc4 = encodeBTDBinary(binaryImage(3), kBTDTypeCC4);
  const std::string cc5 = encodeBTDBinary(binaryImage(16), kBTDTypeCC5);
  const std::string text = encodeBTDText(textImage());
  std::string lf, cr;
  // lf keeps every byte but carriage returns and cr every byte but line feeds, so a text whose
  // lines end in CR LF yields both kinds of single-byte line end.
  for (char c : text) {
    if (c != '\r') lf += c;
    if (c != '\n') cr += c;
  }
  // Fields set apart by tabs, with four tabs before the first value.
  const std::string tabbed = "\t\t\t\t19990326\r\n5\r\n1\r\nA\t50\t1\t1\t-1\r\nM\r\nB1\r\nB2\r\n";
  // Each binary seed goes to the binary reader and to the reader that takes either form; the cut
  // one stops after 150 bytes.
  for (const char* target : {"btd_binary", "btd_contents"}) {
    seed(target, "cc4.btd", cc4);
    seed(target, "cc5.btd", cc5);
    seed(target, "cc4-cut.btd", cc4.substr(0, 150));
  }
  for (const char* target : {"btd_text", "btd_contents"}) {
    seed(target, "text-crlf.btd", text);
    seed(target, "text-lf.btd", lf);
    seed(target, "text-cr.btd", cr);
    seed(target, "text-tabs.btd", tabbed);
    seed(target, "text-cut.btd", text.substr(0, 40));
  }
  // The editing window's reader takes a first byte that chooses whether
  // empty entries are dropped.
  seed("btd_document", "cc4.btd", std::string(1, '\0') + cc4);
  // Made with 5 records and led by 1, so it is read with empty entries dropped; the seeds led by 0
  // keep them.
  seed("btd_document", "cc5-drop.btd", std::string(1, '\1') + encodeBTDBinary(binaryImage(5), kBTDTypeCC5));
  seed("btd_document", "text.btd", std::string(1, '\0') + text);
  seed("btd_document", "text-lf-drop.btd", std::string(1, '\1') + lf);
  seed("btd_document", "text-tabs.btd", std::string(1, '\0') + tabbed);
  // Three line-end styles; the CR one has a negative value and an empty last line.
  seed("map_data", "crlf.txt", "10\r\nCaen\r\n120 X Max\r\n90 Y Max\r\n1 2 3\r\n");
  seed("map_data", "lf.txt", "10\nBridge Map\n99\tX Max\n60\tY Max\n");
  seed("map_data", "cr.txt", "10\rM\r-9 X\r\r");
}

// --- Archives --------------------------------------------------------------

struct Image {
  // Kept signed, as the archive builders' entries take them; sizes of 0 are used for empty images.
  int32_t width;
  int32_t height;
};

// The tests' archive builders, each image's pixels numbered by its place.
std::string pixArchive(const std::vector<std::string>& names, const std::vector<Image>& images) {
  // images must not be empty, since each name takes the image at its index modulo the image count.
  // With four sizes and five names, the fifth name gets the first size again.
  std::vector<PixImage> entries;
  for (size_t i = 0; i < names.size(); ++i) {
    const Image& im = images[i % images.size()];
    // Each entry's pixels are seeded with its place plus one, so no two entries hold the same
    // pixels.
    const std::string pixels = pixelBytes(size_t(im.width) * size_t(im.height), uint16_t(i + 1));
    entries.push_back({names[i], im.width, im.height, pixels});
  }
  return test::pixArchive(entries);
}

// One gadget to be written: its name, its type code and its images in order.
struct Gadget {
  std::string name;
  int32_t typeCode;
  std::vector<Image> images;
};

std::string gdgArchive(const std::vector<Gadget>& gadgets) {
  std::vector<GdgEntry> entries;
  for (size_t g = 0; g < gadgets.size(); ++g) {
    GdgEntry entry{gadgets[g].name, gadgets[g].typeCode, {}};
    for (size_t j = 0; j < gadgets[g].images.size(); ++j) {
      const Image& im = gadgets[g].images[j];
      // Pixels are seeded with gadget * 16 + image, so image 2 of gadget 1 gets 18.
      const std::string pixels = pixelBytes(size_t(im.width) * size_t(im.height), uint16_t(g * 16 + j));
      entry.images.push_back({im.width, im.height, pixels});
    }
    entries.push_back(entry);
  }
  return test::gdgArchive(entries);
}

void archiveSeeds() {
  const std::vector<Image> small = {{2, 2}, {3, 1}, {1, 4}, {9, 2}};
  // Four names in sorted order, their sizes taken in turn from small.
  const std::string sorted = pixArchive({"BACK01", "BACK02", "MENU", "ZZ"}, small);
  seed("pix_archive", "sorted.pix", sorted);
  // Out of order, with a repeated name and an empty one.
  seed("pix_archive", "unsorted.pix", pixArchive({"MENU", "BACK", "BACK", ""}, small));
  // Names with spaces, a slash, a percent sign, a lone 0xDF byte that is not UTF-8, and control
  // bytes.
  seed("pix_archive", "odd-names.pix", pixArchive({"#0001 x", "a/b", "50%", "Stra\xDF" "e", "\x81\x01."}, small));
  // Keeps only the first 100 bytes of the archive.
  seed("pix_archive", "cut-index.pix", sorted.substr(0, 12 + 48 + 40));
  // Drops the last 5 bytes, which come from the pixels at the end of the archive.
  seed("pix_archive", "cut-pixels.pix", sorted.substr(0, sorted.size() - 5));
  // A width of 0, so the image has no pixels.
  seed("pix_archive", "empty-image.pix", pixArchive({"NONE"}, {{0, 5}}));

  // Repeats a name with two type codes and holds a nameless gadget and one with no images, among
  // five entries.
  const std::string gadgets = gdgArchive({{"SEMAP", 9, {{2, 2}, {2, 2}, {2, 2}}},
                                          {"DESTRATMAP01", 0, {{3, 1}}},
                                          {"SEMAP", 10, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
                                          {"", 5, {}},
                                          {"EMPTY", 13, {}}});
  // The archive target plans folders with the index in front when bit 0 of
  // the header's version field is set (the written 1), else without.
  const auto gdgSeed = [](const std::string& name, const std::string& bytes) {
    seed("gdg_archive", name + ".gdg", bytes);
    std::string withoutIndex = bytes;
    // Clears only bit 0 of byte 4; a file of 4 bytes or fewer is written a second time unchanged.
    if (withoutIndex.size() > 4) withoutIndex[4] = char(withoutIndex[4] & ~1);
    seed("gdg_archive", name + "-without-index.gdg", withoutIndex);
  };
  gdgSeed("gadgets", gadgets);
  // Cut 20 bytes past the end of the index of five entries.
  gdgSeed("cut-table", gadgets.substr(0, gdgIndexEnd(5) + 20));
  // Names with a space, the parent-folder name and a percent escape, and a negative type code.
  gdgSeed("odd-names", gdgArchive({{"A B", 12, {{8, 1}}}, {"..", -1, {}}, {"%20", 8, {{1, 1}}}}));
  // Two entries sharing one table, as entries differing only in type code may.
  std::string shared = gdgArchive({{"TAB", 13, {{2, 1}}}, {"TAB", 12, {{2, 1}}}});
  // Copies the four bytes at 52 over the four at 96.
  shared.replace(12 + 44 + 40, 4, shared.substr(12 + 40, 4));
  gdgSeed("shared-table", shared);

  const auto names = [](uint16_t index, uint8_t repeat, int32_t code, const std::string& name) {
    // An input for the name target: a 16-bit little-endian index, one repeat byte, a 32-bit
    // little-endian type code, then the name's bytes.
    return le16(index) + std::string(1, char(repeat)) + le32(code) + name;
  };
  // The gadget loader: archives named like the games' gadgets; the image
  // target takes a table offset, a white rule and a backdrop entry first.
  const std::string named = gdgArchive({{"STRAMAPAREA00", 0, {{3, 2}}},
                                        {"STRAARROW01", 0, {{2, 2}, {1, 1}}},
                                        {"SEMAP", 9, {{4, 1}}},
                                        {"SENAME02", 0, {{1, 3}}},
                                        {"SESHIP", 9, {{2, 1}}},
                                        {"DESTRATMAP01", 0, {{2, 2}}},
                                        {"STRAMAPAREA07", 0, {{1, 1}}}});
  seed("gadget_load", "named.gdg", named);
  seed("gadget_load", "gadgets.gdg", gadgets);
  // Drops the last 7 bytes, which come from the last entry's pixels.
  seed("gadget_load", "cut.gdg", named.substr(0, named.size() - 7));
  const auto imageSeed = [](uint16_t tableOffset, bool blackLikeWhite, int8_t entry, const std::string& file) {
    // A 16-bit little-endian table offset, a byte of 1 or 0 for the black-like-white switch, the
    // entry as one byte, then the archive.
    return le16(tableOffset) + std::string{char(blackLikeWhite ? 1 : 0), char(entry)} + file;
  };
  // The offset points at the end of the index of the seven named gadgets.
  seed("gadget_images", "first-table", imageSeed(uint16_t(gdgIndexEnd(7)), false, 0, named));
  seed("gadget_images", "black-like-white", imageSeed(uint16_t(gdgIndexEnd(5)), true, 1, gadgets));
  // The image target also gets the pix archives, with small offsets, a cut copy and entries 2 and
  // 3.
  seed("gadget_images", "ccimages", imageSeed(12, false, 2, sorted));
  seed("gadget_images", "ccimages-cut", imageSeed(60, true, 3, sorted.substr(0, 100)));

  seed("archive_names", "plain", names(7, 0, 9, "SEMAP"));
  // Index 1499 with a repeat byte of 2 and a name holding a space.
  seed("archive_names", "blank", names(1499, 2, 10, "A B"));
  seed("archive_names", "escapes", names(3, 3, -1, "%41%2F%25#0001 x"));
  seed("archive_names", "dots", names(0, 0, 0, ".."));
  // Single bytes above 0x7F that are not UTF-8, a control byte and a trailing slash.
  seed("archive_names", "cp1252", names(12, 0, 13, "Stra\xDF" "e \x80\x81\x9D\x01/"));
  seed("archive_names", "utf8", names(12, 0, 13, "Stra\xC3\x9F" "e 2"));
}

// --- Pictures --------------------------------------------------------------

void pictureSeeds() {
  // JPEG, GIF and BMP files for the walk to their end (the first byte picks
  // the format), whole and cut.
  const std::string jpeg = noiseJpeg(24, 16, 3);
  // Both JPEG builders are given width, height and one more value: 24 by 16 with 3, and 32 by 32
  // with 3.
  const std::string progressive = emptyBandScansJpeg(32, 32, 3);
  // Each pixel takes the byte x * 9 + y, kept to 8 bits.
  const std::string gif = gifBytes(12, 9, [](int x, int y) { return uint8_t(x * 9 + y); });
  // A 3 by 2 picture of 24 bits a pixel: rows of 9 bytes padded to 12 give 24 bytes of pixels, and
  // the file is the 54 header bytes plus those 24.
  const std::string bmp = "BM" + le32(54 + 24) + le32(0) + le32(54) + le32(40) + le32(3) + le32(2) + le16(1) +
                          le16(24) + le32(0) + le32(24) + le32(0) + le32(0) + le32(0) + le32(0) + std::string(24, 'p');
  // A 4 by -1 picture of 8 bits a pixel, stored with the BMP's 8-bit run-length compression (1),
  // followed by 8 bytes of runs.
  const std::string rle = "BM" + le32(54 + 8) + le32(0) + le32(54) + le32(40) + le32(4) + le32(-1) + le16(1) +
                          le16(8) + le32(1) + le32(8) + le32(0) + le32(0) + le32(0) + le32(0) +
                          std::string("\x02\x05\x00\x02\x09\x07\x00\x01", 8);
  // The leading byte picks the format: 0 JPEG, 1 GIF, 2 BMP.
  seed("picture_end", "baseline.jpg", std::string(1, '\0') + jpeg);
  // Half of the JPEG, so the walk meets the end of the file inside the data.
  seed("picture_end", "baseline-cut.jpg", std::string(1, '\0') + jpeg.substr(0, jpeg.size() / 2));
  seed("picture_end", "progressive.jpg", std::string(1, '\0') + progressive);
  seed("picture_end", "picture.gif", std::string(1, '\1') + gif);
  seed("picture_end", "picture-cut.gif", std::string(1, '\1') + gif.substr(0, gif.size() - 3));
  seed("picture_end", "picture.bmp", std::string(1, '\2') + bmp);
  seed("picture_end", "runs.bmp", std::string(1, '\2') + rle);
  // Whole without what follows their pixels: a GIF's trailer, a BMP's last
  // row's padding (rows of 9 bytes padded to 12), run-length rows ended
  // without the end-of-bitmap pair.
  const std::string padded = "BM" + le32(54 + 24) + le32(0) + le32(54) + le32(40) + le32(3) + le32(2) + le16(1) +
                             le16(24) + le32(0) + le32(24) + le32(0) + le32(0) + le32(0) + le32(0) +
                             std::string(21, 'p');
  // A 4 by 2 picture of 4 bits a pixel, stored with the BMP's 4-bit run-length compression (2),
  // followed by 10 bytes of runs.
  const std::string rows = "BM" + le32(54 + 8) + le32(0) + le32(54) + le32(40) + le32(4) + le32(2) + le16(1) +
                           le16(4) + le32(2) + le32(8) + le32(0) + le32(0) + le32(0) + le32(0) +
                           std::string("\x04\x12\x00\x00\x00\x02\x01\x05\x00\x00", 10);
  seed("picture_end", "no-trailer.gif", std::string(1, '\1') + gif.substr(0, gif.size() - 1));
  // The 24-byte layout of the plain BMP with only 21 bytes given, so the last row's 3 padding
  // bytes are missing.
  seed("picture_end", "no-padding.bmp", std::string(1, '\2') + padded);
  seed("picture_end", "rows-ended.bmp", std::string(1, '\2') + rows);
  const std::string px = pixelBytes(6 * 5, 3);
  std::vector<std::string> tgas;
  // The same 6 by 5 pixels written top row first and, with descriptor bit 0 set and the rows
  // reversed, the other way.
  TgaSpec top{.width = 6, .height = 5, .pixels = px};
  tgas.push_back(tgaBytes(top));
  TgaSpec bottom{.width = 6, .height = 5, .pixels = reverseRows(px, 6, 5)};
  bottom.descriptor = 0x01;
  tgas.push_back(tgaBytes(bottom));
  // Adds an image ID, a colour map of 3 entries of 15 bits and pixels of 15 bits.
  TgaSpec extras{.width = 3, .height = 2, .pixels = pixelBytes(6, 9)};
  extras.imageId = "id";
  extras.colorMapType = 1;
  extras.colorMapLength = 3;
  extras.colorMapEntrySize = 15;
  extras.bitsPerPixel = 15;
  tgas.push_back(tgaBytes(extras));
  // One row of 17 pixels with chosen 16-bit values, the top bit both set and clear.
  TgaSpec wide{.width = 17,
               .height = 1,
               .pixels = pixelValues(
                   {0x7FFF, 0, 0x8000, 0x000F, 0x0010, 0xFFFF, 0x7C00, 0x03E0, 0x001F, 0x7FFE, 1, 2, 3, 4, 5, 6, 7})};
  tgas.push_back(tgaBytes(wide));
  TgaSpec rgb24{.width = 2, .height = 2, .pixels = std::string(12, '\x40')};
  rgb24.bitsPerPixel = 24;
  tgas.push_back(tgaBytes(rgb24));
  // The first 30 bytes of the top-first file, so the scan meets a file that ends early.
  tgas.push_back(tgaBytes(top).substr(0, 30));
  for (const char* target : {"tga_scan", "tga_picture"}) {
    for (size_t i = 0; i < tgas.size(); ++i) seed(target, "image" + std::to_string(i) + ".tga", tgas[i]);
  }

  const auto mapSeed = [](uint8_t extension, bool expectCC2, uint8_t answer, const std::string& file) {
    // Three leading bytes, the extension's index, whether a second-game file is expected and the
    // version the question answers with, then the file.
    return std::string{char(extension), char(expectCC2 ? 1 : 0), char(answer)} + file;
  };
  std::vector<uint16_t> values;
  // 40 values from 0 to 39 * 811 = 31629, inside 16 bits.
  for (uint16_t v = 0; v < 40; ++v) values.push_back(uint16_t(v * 811));
  // 8 by 5 and 5 by 8 both take all 40 values; other is 4 by 2 and takes the first 8.
  MapSpec cc3{"MAPI", 3, 0, 0, 8, 5, values};
  MapSpec cc2{"MAPI", 2, 0, 0, 5, 8, values};
  MapSpec other{"XXXX", 3, 0, 0, 4, 2, std::vector<uint16_t>(values.begin(), values.begin() + 8)};
  seed("map_picture", "cc3.bgm", mapSeed(0, false, 3, mapPictureBytes(cc3)));
  seed("map_picture", "cc2.bgm", mapSeed(0, true, 2, mapPictureBytes(cc2)));
  seed("map_picture", "cc2-asked.ovm", mapSeed(1, false, 2, mapPictureBytes(cc2)));
  seed("map_picture", "other-magic.bgm", mapSeed(3, false, 0, mapPictureBytes(other)));
  // The first 14 bytes of the map file only.
  seed("map_picture", "short.mmm", mapSeed(2, false, 3, mapPictureBytes(cc3).substr(0, 14)));

  const auto surface = [](uint8_t switches, uint8_t width, uint8_t height, const std::string& pixels) {
    // A switches byte and a width and height of one byte each, up to 255, then the pixels.
    return std::string{char(switches), char(width), char(height)} + pixels;
  };
  seed("rgb_surface", "wide-top", surface(0x01, 19, 3, pixelBytes(19 * 3, 4)));
  seed("rgb_surface", "big-bottom-blw", surface(0x06, 8, 2, pixelValues({0x7FFF, 0, 0x8000, 0x000F, 0x0010, 0xFFFF,
                                                                          0x7C00, 0x03E0, 1, 2, 3, 4, 5, 6, 7, 8})));
  // Asks pixelBytes for 5 where the 4 by 4 size gives 16.
  seed("rgb_surface", "short", surface(0x01, 4, 4, pixelBytes(5, 1)));
  seed("rgb_surface", "split", surface(0x41, 9, 5, pixelBytes(45, 7)));

  // The decoders' answers, one layout for both.
  std::string wideRows;
  // Six pixels in the machine's byte order, as 3 by 2 or 2 by 3.
  for (const uint32_t pixel : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF123456u})
    wideRows += machine32(pixel);
  std::string table;
  // Entry i is opaque with the colour i * 0x010203, so entry 2 is 0xFF020406.
  for (uint32_t i = 0; i < 256; ++i) table += machine32(0xFF000000u | i * 0x010203u);
  const std::string narrow = pixelBytes(4, 9);  // 3 x 2 pixels of a byte, each row padded to 4
  seed("decoder_reply", "picture", decoderReplyHead(DecoderStatus::Ok, PixelFormat::Rgb32, 3, 2) + wideRows);
  seed("decoder_reply", "alpha", decoderReplyHead(DecoderStatus::Ok, PixelFormat::Argb32, 2, 3) + wideRows);
  seed("decoder_reply", "grey", decoderReplyHead(DecoderStatus::Ok, PixelFormat::Grey8, 3, 2) + narrow);
  seed("decoder_reply", "indexed", decoderReplyHead(DecoderStatus::Ok, PixelFormat::Indexed8, 3, 2) + table + narrow);
  // A width of 16385 under the too-large status, with no pixel format and no pixels.
  seed("decoder_reply", "too-large", decoderReplyHead(DecoderStatus::TooLarge, PixelFormat::None, 16385, 1));
  for (const DecoderStatus status :
       {DecoderStatus::NotPict, DecoderStatus::FileTooLong, DecoderStatus::Refused, DecoderStatus::Unavailable,
        DecoderStatus::CutShort, DecoderStatus::Damaged, DecoderStatus::Unreadable, DecoderStatus::Unlimited}) {
    // Three statuses come with a message and the others with an empty one; each file is named by
    // the status's number.
    const char* text = status == DecoderStatus::Refused      ? "unable to uncompress image"
                       : status == DecoderStatus::Unreadable ? "Input/output error"
                       : status == DecoderStatus::Unlimited  ? "address space: Operation not permitted"
                                                             : "";
    seed("decoder_reply", "status" + std::to_string(int(status)), decoderReplyHead(status, text));
  }
}

// --- StratMap.txt and rows of list cells --------------------------------------

void stratMapSeeds() {
  // The first byte gives the reading window's version.
  for (int32_t version : {0, 1}) {
    // The byte written before each file is 1 - version: the version 0 document gets 1 and the
    // version 1 document gets 0. A document whose encoding reports an error gives no seed.
    const StratMapDocument doc(version);
    const StratMapEncoding file = encodeStratMap(doc);
    if (!file.error) seed("stratmap", "new-v" + std::to_string(version) + ".txt", std::string(1, char(1 - version)) + file.bytes);
  }
  // Tab-separated cells in rows ended by CR.
  seed("rows_text", "rows", "a\tb\tc\rd\te\tf\r");
  // CR LF, LF, a double CR and a last row with no end.
  seed("rows_text", "line-ends", "one\r\ntwo\nthree\r\r\tfour");
  seed("rows_text", "made", "x\x01y\x02z\x01\x01w");
}

}  // namespace

// --- Picture heads -------------------------------------------------------

// The head reader's input: the name's format (an index: none, png, jpg,
// gif, dib, bmp, ico, xbm), how much longer the file is (0, 1, 1000 or
// 300 KiB by the index, 3 GiB from 248 on), the head.
void pictureHeadSeeds() {
  // Two leading bytes, the name's format index and the longer index, then the head.
  const auto head = [](uint8_t name, uint8_t longer, const std::string& bytes) {
    return std::string{char(name), char(longer)} + bytes;
  };
  seed("picture_head", "png", head(0, 0, pngHead(640, 480) + pngChunk("IEND", "")));
  // The PNG signature with an unknown chunk before the header chunk, for a 3 by 2 picture of 16
  // bits.
  seed("picture_head", "png-private-chunk-first",
       head(1, 3, std::string(kPngSignature, 8) + pngChunk("prIv", "x") + pngChunk("IHDR", pngHeader(3, 2, 16, 6))));
  // 20000 by 20000 with the longest of the lengths.
  seed("picture_head", "png-over-the-limits", head(0, 248, pngHead(20000, 20000)));
  seed("picture_head", "jpeg", head(2, 0, jpegHead(800, 600, jpegSegment(0xE1, "Exif"))));
  seed("picture_head", "jpeg-noise", head(0, 0, noiseJpeg(16, 8, 1)));
  seed("picture_head", "jpeg-progressive", head(0, 1, emptyBandScansJpeg(16, 16, 2)));
  // A JPEG start mark followed by 64 zero bytes.
  seed("picture_head", "jpeg-mark-then-zeros", head(2, 250, "\xFF\xD8" + std::string(64, '\0')));
  seed("picture_head", "gif", head(3, 0, gifFile(320, 200, 0, 0, 320, 200, std::string("\x21\xF9\x04\0\0\0\0\0", 8))));
  seed("picture_head", "gif-screen-0", head(0, 2, gifFile(0, 0, 3, 4, 10, 8)));
  // Puts "GIF90a" in place of the first six bytes of the GIF file.
  seed("picture_head", "gif-named", head(3, 0, "GIF90a" + gifFile(10, 8, 0, 0, 10, 8).substr(6)));
  seed("picture_head", "bmp", head(5, 0, bmpHead(1024, 768)));
  seed("picture_head", "bmp-top-down-v5", head(5, 249, bmpHead(30, -20, 24, 124)));
  // A 12-byte core header with 16-bit width and height, 30 by 20 at 8 bits a pixel, after 12 zero
  // bytes.
  seed("picture_head", "bmp-os2", head(0, 0, "BM" + std::string(12, '\0') + le32(12) + le16(30) + le16(20) + le16(1) +
                                              le16(8)));
  seed("picture_head", "dib", head(4, 0, dibHead(20, 10, 32, 108)));
  seed("picture_head", "ico", head(6, 0, iconHead(0, 16)));
  seed("picture_head", "cur", head(0, 1, iconHead(32, 32, 2, 0)));
  seed("picture_head", "ppm", head(0, 0, "P6\n# made here\n640 480\n255\n"));
  seed("picture_head", "pbm", head(0, 3, "P1 4 2 0 1 0 1 1 0 1 0\n"));
  seed("picture_head", "xbm", head(7, 0, "#define a_width 9\n#define a_height 2\nstatic char a_bits[] = {\n"
                                         "0x01,0x02,0x03,0x04};\n"));
  seed("picture_head", "xpm", head(0, 0, "/* XPM */\nstatic char *x[] = {\n\"12 7 2 1\",\n\"a c #000000\",\n"));
  // Text that matches none of the heads, under the png name.
  seed("picture_head", "none", head(1, 0, "not a picture at all"));
}

// Takes exactly one argument, the seed folder, and returns 2 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
    return 2;
  }
  // Set before any seed call, since seed joins every path to it.
  g_root = argv[1];
  preferencesSeeds();
  btdSeeds();
  archiveSeeds();
  pictureSeeds();
  stratMapSeeds();
  pictureHeadSeeds();
  std::printf("%d seed files written to %s\n", g_written, argv[1]);
  return 0;
}
