// The heads of picture files, read field by field: the format and its mark
// from what the bytes hold, and the picture's size the header gives, for
// valid heads, heads cut short, and heads whose numbers are hostile. Then
// the judgement of a file by its head: the size and length refused with
// their messages, a head that tells no size, and only the head read; and
// whether a head is of its format beyond doubt.

#include "pictures/PictureHead.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "files/RegularFile.h"
#include "pictures/PictureFileHead.h"
#include "pictures/PictureLimits.h"
#include "support/BytesRead.h"
#include "support/JpegBytes.h"
#include "support/PictureBytes.h"
#include "support/PictureHeads.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// Keeps the first length bytes; substr clamps, so a length past the end keeps all of them.
std::string cut(const std::string& bytes, size_t length) { return bytes.substr(0, length); }

// Overwrites with.size() bytes from at, so the length stays the same where they fit. For example,
// replaced(png, 29, two bytes) spoils the start of IHDR's checksum.
std::string replaced(std::string bytes, size_t at, const std::string& with) {
  bytes.replace(at, with.size(), with);
  return bytes;
}

// Holds one head and what must be read from it when no file name is given: the format, whether its
// bytes carry the format's signature, and the size, or none where the header gives none that can
// be believed.
struct Case {
  const char* what;
  std::string bytes;
  std::string format;  // by what the bytes hold; empty: none
  bool marked;
  std::optional<PictureHeadSize> size;
};

constexpr std::nullopt_t kNoSize = std::nullopt;

// Each format with a signature (PNG, JPEG, GIF, BMP) is expected to be marked and the rest are
// not. Each format is tried whole, cut short, and with single fields pushed past what its library
// reads.
std::vector<Case> cases() {
  const std::string png = pngHead(640, 480);
  const std::string jpeg = jpegHead(800, 600);
  // A screen of 320 x 200 holding one image of the same size at 0, 0. With a screen of 0 the size
  // is taken from the image with its place added, so gifFile(0, 0, 10, 20, 30, 40) gives 10 + 30
  // by 20 + 40, that is 40 x 60.
  const std::string gif = gifFile(320, 200, 0, 0, 320, 200);
  const std::string bmp = bmpHead(1024, 768);
  // The PNG offsets follow from its layout: 8 signature bytes, then 8 bytes of IHDR's length and
  // type, then 13 bytes of its data, put the checksum at 29. So a cut at 20 ends inside IHDR and a
  // cut at 29 ends just before the checksum. Library limits are probed one past: a PNG side of
  // 1000000 or a JPEG side of 65500 gives a size, and one more gives none.
  return {
      // PNG: the signature and IHDR.
      {"png", png, "png", true, PictureHeadSize{640, 480}},
      {"png at the limits of libpng", pngHead(1000000, 1), "png", true, PictureHeadSize{1000000, 1}},
      {"png signature alone", cut(png, 8), "png", true, kNoSize},
      {"png cut in IHDR", cut(png, 20), "png", true, kNoSize},
      {"png IHDR without its checksum", cut(png, 29), "png", true, kNoSize},
      {"png checksum wrong", replaced(png, 29, "\xDE\xAD"), "png", true, kNoSize},
      {"png wider than libpng reads", pngHead(1000001, 1), "png", true, kNoSize},
      {"png of no width", pngHead(0, 5), "png", true, kNoSize},
      {"png side over 2^31", std::string(kPngSignature, 8) + pngChunk("IHDR", pngHeader(0x80000000u, 1)), "png", true,
       kNoSize},
      {"png IHDR of 14 bytes", std::string(kPngSignature, 8) + pngChunk("IHDR", pngHeader(4, 4) + "x"), "png", true,
       kNoSize},
      {"png palette of 16 bits", std::string(kPngSignature, 8) + pngChunk("IHDR", pngHeader(4, 4, 16, 3)), "png",
       true, kNoSize},
      {"png of colour type 5", std::string(kPngSignature, 8) + pngChunk("IHDR", pngHeader(4, 4, 8, 5)), "png", true,
       kNoSize},
      {"png interlace 2", std::string(kPngSignature, 8) + pngChunk("IHDR", pngHeader(4, 4, 8, 2, 2)), "png", true,
       kNoSize},
      {"png text before IHDR", std::string(kPngSignature, 8) + pngChunk("tEXt", "a\0b") + pngChunk("IHDR", pngHeader(4, 4)),
       "png", true, kNoSize},
      {"png private chunk before IHDR", std::string(kPngSignature, 8) + pngChunk("prIv", "x") +
                                            pngChunk("IHDR", pngHeader(4, 4)),
       "png", true, PictureHeadSize{4, 4}},
      {"png chunk of 2 GiB before IHDR",
       std::string(kPngSignature, 8) + be32(int32_t(0x7FFFFFF0)) + "prIv" + pngChunk("IHDR", pngHeader(4, 4)), "png",
       true, kNoSize},
      {"png chunk longer than 2^31", std::string(kPngSignature, 8) + be32(-1) + "IHDR" + std::string(17, '\0'), "png",
       true, kNoSize},
      // JPEG: the markers up to the first scan.
      {"jpeg", jpeg, "jpeg", true, PictureHeadSize{800, 600}},
      {"jpeg of the test pictures", noiseJpeg(48, 32, 1), "jpeg", true, PictureHeadSize{48, 32}},
      {"jpeg progressive", emptyBandScansJpeg(64, 16, 2), "jpeg", true, PictureHeadSize{64, 16}},
      {"jpeg after application data", jpegHead(3, 2, jpegSegment(0xE1, std::string(5000, 'e'))), "jpeg",
       true, PictureHeadSize{3, 2}},
      {"jpeg with garbage between segments", std::string(jpeg).insert(2, std::string("\x00\x12\xFF\x00", 4)), "jpeg",
       true, PictureHeadSize{800, 600}},
      {"jpeg mark alone", cut(jpeg, 2), "jpeg", true, kNoSize},
      {"jpeg mark then zeros", "\xFF\xD8" + std::string(4000, '\0'), "jpeg", true, kNoSize},
      {"jpeg cut before the scan", cut(jpeg, jpeg.size() - 12), "jpeg", true, kNoSize},
      {"jpeg of height 0", jpegHead(8, 0), "jpeg", true, kNoSize},
      {"jpeg wider than libjpeg reads", jpegHead(65501, 8), "jpeg", true, kNoSize},
      {"jpeg at libjpeg's limit", jpegHead(65500, 8), "jpeg", true, PictureHeadSize{65500, 8}},
      {"jpeg segment length 0", "\xFF\xD8\xFF\xE0" + std::string(2, '\0') + cut(jpeg, jpeg.size()).substr(2), "jpeg",
       true, PictureHeadSize{800, 600}},
      {"jpeg lossless", replaced(jpeg, jpeg.find("\xFF\xC0"), "\xFF\xC3"), "jpeg", true, kNoSize},
      {"jpeg two frames", jpegHead(8, 8, jpegSegment(0xC0, std::string("\x08\x00\x08\x00\x08\x01\x01\x11\x00", 9))),
       "jpeg", true, kNoSize},
      {"jpeg quantisation table 4", replaced(jpeg, jpeg.find("\xFF\xDB") + 4, "\x04"), "jpeg", true, kNoSize},
      {"jpeg 12-bit", replaced(jpeg, jpeg.find("\xFF\xC0") + 4, "\x0C"), "jpeg", true, kNoSize},
      // GIF: the screen, and the first image's place and size.
      {"gif", gif, "gif", true, PictureHeadSize{320, 200}},
      {"gif87a", "GIF87a" + gif.substr(6), "gif", true, PictureHeadSize{320, 200}},
      {"gif screen of 0", gifFile(0, 0, 10, 20, 30, 40), "gif", true, PictureHeadSize{40, 60}},
      {"gif screen far larger than its image", gifFile(60000, 60000, 0, 0, 30, 40), "gif", true,
       PictureHeadSize{30, 40}},
      {"gif screen at the limit Qt believes", gifFile(2009, 9, 0, 0, 200, 9), "gif", true, PictureHeadSize{2009, 9}},
      {"gif after extensions",
       gifFile(9, 9, 0, 0, 9, 9, std::string("\x21\xF9\x04\0\0\0\0\0\x21\xFE\x02xy\0", 14)), "gif", true,
       PictureHeadSize{9, 9}},
      // (A graphic control block of no bytes is followed by blocks up to an
      // empty one all the same.)
      {"gif after an empty graphic control block",
       gifFile(9, 9, 0, 0, 9, 9, std::string("\x21\xF9\x00\x01x\x00", 6)), "gif", true, PictureHeadSize{9, 9}},
      {"gif header alone", cut(gif, 6), "gif", true, kNoSize},
      {"gif cut in the descriptor", cut(gif, 20), "gif", true, kNoSize},
      {"gif without an image", "GIF89a" + le16(5) + le16(5) + std::string(3, '\0') + ";", "gif", true, kNoSize},
      {"gif colour table past the end", "GIF89a" + le16(5) + le16(5) + std::string("\x87\x00\x00", 3) + "abc", "gif",
       true, kNoSize},
      // BMP: the file header and the info header of each kind.
      {"bmp", bmp, "bmp", true, PictureHeadSize{1024, 768}},
      {"bmp stored top row first", bmpHead(1024, -768), "bmp", true, PictureHeadSize{1024, 768}},
      {"bmp v4", bmpHead(9, 7, 32, 108, 3), "bmp", true, PictureHeadSize{9, 7}},
      {"bmp v5", bmpHead(9, 7, 24, 124), "bmp", true, PictureHeadSize{9, 7}},
      {"bmp of OS/2", "BM" + std::string(12, '\0') + le32(12) + le16(30) + le16(20) + le16(1) + le16(8), "bmp", true,
       PictureHeadSize{30, 20}},
      {"bmp cut in its info header", cut(bmp, 40), "bmp", true, kNoSize},
      {"bmp v4 cut", cut(bmpHead(9, 7, 32, 108), 100), "bmp", true, kNoSize},
      {"bmp of 7 bits", bmpHead(9, 7, 7), "bmp", true, kNoSize},
      {"bmp of width 0", bmpHead(0, 7), "bmp", true, kNoSize},
      {"bmp of the least height", bmpHead(9, INT32_MIN), "bmp", true, kNoSize},
      {"bmp over Qt's bound", bmpHead(70000, 70000), "bmp", true, kNoSize},
      {"bmp run-length at 24 bits", bmpHead(9, 7, 24, 40, 1), "bmp", true, kNoSize},
      // The icon formats: the first entry.
      {"icon", iconHead(32, 16), "ico", false, PictureHeadSize{32, 16}},
      {"icon of 256", iconHead(0, 0), "ico", false, PictureHeadSize{256, 256}},
      {"cursor", iconHead(48, 48, 2), "ico", false, PictureHeadSize{48, 48}},
      {"icon of 64 bits", iconHead(4, 4, 1, 64), "", false, kNoSize},
      {"icon cut", cut(iconHead(4, 4), 21), "", false, kNoSize},
      // PBM, PGM, PPM.
      {"ppm", "P6\n640 480\n255\n", "ppm", false, PictureHeadSize{640, 480}},
      {"pgm with comments", "P5 #c\n 7#w\n#h\n 3 65535 ", "pgm", false, PictureHeadSize{7, 3}},
      {"pbm of no value", "P4\n9 9 ", "pbm", false, PictureHeadSize{9, 9}},
      {"ppm cut", "P6\n640", "ppm", false, kNoSize},
      {"ppm of a side over 32767", "P6 32768 1 255 ", "ppm", false, kNoSize},
      {"ppm of a huge number", "P6 99999999999999999999 1 255 ", "ppm", false, kNoSize},
      {"ppm of values over 65535", "P3 1 1 65536 ", "ppm", false, kNoSize},
      {"p7", "P7 1 1 255 ", "", false, kNoSize},
      // XBM: told only when its data reads.
      {"xbm", "#define a_width 9\n#define a_height 2\nstatic char a_bits[] = {\n0x01,0x02,0x03,0x04};\n", "xbm", false,
       PictureHeadSize{9, 2}},
      {"xbm without data", "#define a_width 9\n#define a_height 2\n", "", false, kNoSize},
      {"xbm of a bad digit", "#define a_width 9\n#define a_height 2\n{ 0x0g };\n", "", false, kNoSize},
      {"xbm of 40000 x 40000", "#define a_width 40000\n#define a_height 4\n0x00\n", "", false, kNoSize},
      {"xbm over the memory Qt allows", "#define a_width 32767\n#define a_height 32767\n0x00\n", "", false, kNoSize},
      // XPM: the first string.
      {"xpm", "/* XPM */\nstatic char *x[] = {\n\"12 7 2 1\",\n", "xpm", false, PictureHeadSize{12, 7}},
      {"xpm without its string", "/* XPM */\nstatic char *x[] = {\n", "xpm", false, kNoSize},
      {"xpm of 16 characters a pixel", "/* XPM */ \"12 7 2 16\"", "xpm", false, kNoSize},
      {"xpm of three numbers", "/* XPM */ \"12 7 2\"", "xpm", false, kNoSize},
      // No picture at all.
      {"text", "not a picture", "", false, kNoSize},
      {"nothing", "", "", false, kNoSize},
      {"a TGA's head", std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x10\0\x10\0\x10\x20", 18), "", false, kNoSize},
  };
}

}  // namespace

// The format is asked for with an empty name, so the bytes alone decide. marked must agree with
// pictureFormatSigned, so an unsigned format is not reported as marked and an empty format is not
// marked.
TEST(PictureHead, TellsTheFormatItsMarkAndTheSizeItsHeaderGives) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    const PictureHead head = pictureHeadFormat(byteSpan(c.bytes), "");
    EXPECT_EQ(head.format, c.format);
    EXPECT_EQ(head.marked, c.marked);
    EXPECT_EQ(head.marked, pictureFormatSigned(head.format));
    // The size is asked for with the expected format, not the one found, and only where a format
    // is expected.
    if (!c.format.empty()) {
      EXPECT_EQ(pictureHeadSize(byteSpan(c.bytes), c.format), c.size);
    }
  }
}

// dib, and a GIF without its mark, are taken by their name. Bytes without a signature that are
// named png or tiff give no format.
TEST(PictureHead, ANameCountsOnlyWhereTheBytesShowNoFormat) {
  const std::string dib = dibHead(20, 10);
  EXPECT_EQ(pictureHeadFormat(byteSpan(dib), "dib").format, "dib");
  // A dib taken by its name is not marked.
  EXPECT_FALSE(pictureHeadFormat(byteSpan(dib), "dib").marked);
  EXPECT_EQ(pictureHeadSize(byteSpan(dib), "dib"), (PictureHeadSize{20, 10}));
  // This DIB head, made with a third argument of 3, gives no size.
  EXPECT_EQ(pictureHeadSize(byteSpan(dibHead(20, 10, 3)), "dib"), std::nullopt);
  // For dib the name suffices, whatever the bytes hold.
  EXPECT_EQ(pictureHeadFormat(byteSpan("anything at all"), "dib").format, "dib");
  EXPECT_EQ(pictureHeadFormat(byteSpan("anything at all"), "png").format, "");
  EXPECT_EQ(pictureHeadFormat(byteSpan("anything at all"), "tiff").format, "");
  // A GIF without its mark, as Qt takes it by its name: read up to the first
  // byte of its image data.
  const std::string gif = "GIF90a" + gifFile(10, 8, 0, 0, 10, 8).substr(6);
  // GIF90a is neither GIF87a nor GIF89a, so this head has no mark. It is a GIF only when named so,
  // and only if it can be read to the first byte of its image data.
  EXPECT_EQ(pictureHeadFormat(byteSpan(gif), "gif").format, "gif");
  EXPECT_FALSE(pictureHeadFormat(byteSpan(gif), "gif").marked);
  EXPECT_EQ(pictureHeadFormat(byteSpan(gif), "").format, "");
  // Three bytes short, the image data is not reached, so even the name gives no format.
  EXPECT_EQ(pictureHeadFormat(byteSpan(cut(gif, gif.size() - 3)), "gif").format, "");
  EXPECT_EQ(pictureHeadFormat(byteSpan(replaced(gif, gif.size() - 3, "\xFF")), "gif").format, "");  // codes undefined
  // 9000 x 9000 is 81000000 pixels.
  EXPECT_EQ(pictureHeadFormat(byteSpan("GIF90a" + gifFile(9000, 9000, 0, 0, 9000, 9000).substr(6)), "gif").format,
            "");  // more than Qt allows a picture
  // What the bytes hold comes first.
  const std::string png = pngHead(4, 4);
  // A PNG signature outweighs a name of gif, and the head stays marked whatever the name.
  EXPECT_EQ(pictureHeadFormat(byteSpan(png), "gif").format, "png");
  EXPECT_TRUE(pictureHeadFormat(byteSpan(png), "bmp").marked);
}

namespace {

// The judgement of a file of length bytes holding head and then zeros,
// with each read it asked for.
struct Judged {
  PictureHeadJudgement judgement;
  // Holds the byte count of each read judgePictureHead asked for, in order, showing how much of
  // the file it takes.
  std::vector<uint64_t> reads;
};
// Judges a file of length bytes that begins with head and holds zeros after it, read through a
// callback that hands over the first bytes asked for. When readable is false, every read fails.
// name goes into the messages, and named is the format the name gives.
Judged judged(const std::string& head, uint64_t length, const std::string& name = "back.png",
              const std::string& named = "png", bool readable = true) {
  Judged out;
  out.judgement = judgePictureHead(
      length,
      [&](uint64_t bytes, std::string& into) {
        // No read may ask for more than the file's length.
        EXPECT_LE(bytes, length);
        out.reads.push_back(bytes);
        into = head.substr(0, size_t(std::min<uint64_t>(bytes, head.size())));
        // The head is cut to the count asked for, then padded with zeros to the full count, so
        // bytes past the head read as zeros.
        into.resize(size_t(bytes), '\0');
        return readable;
      },
      name, named);
  return out;
}

}  // namespace

// Both refusals are whole messages that give the file's name and both sides, and they come before
// any decoding.
TEST(PictureFileHead, RefusesASizeOverTheLimitsOrALengthOverItsSizeBeforeAnythingIsDecoded) {
  const std::string sizeMessage = "ReadPicture: image size out of bounds: file back.png is 16385 x 1 pixels; a picture "
                                  "may have 1 to 16384 pixels a side and 67108864 pixels in all. Operation stopped.";
  // 16385 is one past the 16384 a side allows, so a 16385 x 1 PNG is refused though it holds few
  // pixels.
  EXPECT_EQ(judged(pngHead(16385, 1), 100).judgement.refusal, sizeMessage);
  const std::string gifMessage = "ReadPicture: image size out of bounds: file back.png is 0 x 5 pixels; a picture "
                                 "may have 1 to 16384 pixels a side and 67108864 pixels in all. Operation stopped.";
  // A GIF whose screen is 0 x 0 and whose image is 0 wide and 5 high has a size of 0 x 5, which is
  // under the least side of 1.
  EXPECT_EQ(judged("GIF89a" + le16(0) + le16(0) + std::string(3, '\0') + "," + std::string(4, '\0') + le16(0) +
                       le16(5) + std::string("\0\x02\x01\x2C\0;", 6),
                   100)
                .judgement.refusal,
            gifMessage);
  // 100 x 100 pixels: a PNG of 9 bytes a pixel with 16 MiB besides.
  const uint64_t bound = pictureFileMaxBytes("png", 100, 100);
  // The bound is 9 bytes a pixel plus 16 MiB: 9 x 100 x 100 = 90000, plus 16777216, gives
  // 16867216.
  EXPECT_EQ(bound, 90000 + (uint64_t{16} << 20));
  EXPECT_EQ(judged(pngHead(100, 100), bound).judgement.refusal, "");
  // One byte over the bound is refused, and so is the largest length there is.
  EXPECT_EQ(judged(pngHead(100, 100), bound + 1).judgement.refusal, "ReadPicture: back.png: larger than any such file.");
  EXPECT_EQ(judged(pngHead(100, 100), UINT64_MAX).judgement.refusal, "ReadPicture: back.png: larger than any such file.");
  const Judged within = judged(pngHead(100, 100), bound);
  EXPECT_EQ(within.judgement.format, "png");
  EXPECT_TRUE(within.judgement.marked);
  // Within the bound, only one read is made, of kPictureHeadBytes.
  EXPECT_EQ(within.reads, (std::vector<uint64_t>{kPictureHeadBytes}));
}

TEST(PictureFileHead, AHeadThatTellsNoSizeIsLeftToTheDecoder) {
  const std::string jpegMark = "\xFF\xD8";
  // The whole file in the head read: the decoder tells.
  const Judged small = judged(jpegMark, 4000, "zeros.jpg", "jpg");
  // A file of 4000 bytes is asked for in one read of all 4000. Its head, FF D8 and then zeros,
  // gives the jpeg format but no size, and nothing is refused.
  EXPECT_EQ(small.judgement.format, "jpeg");
  EXPECT_EQ(small.judgement.refusal, "");
  EXPECT_EQ(small.reads, (std::vector<uint64_t>{4000}));
  // Longer: the head is read once, and the decoder finds the size, or tells
  // the file damaged.
  const Judged large = judged(jpegMark, 64 << 20, "zeros.jpg", "jpg");
  // At 64 MiB only kPictureHeadBytes are read, and the mark alone makes the format known.
  EXPECT_EQ(large.judgement.format, "jpeg");
  EXPECT_TRUE(large.judgement.known);
  EXPECT_EQ(large.judgement.refusal, "");
  EXPECT_EQ(large.reads, (std::vector<uint64_t>{kPictureHeadBytes}));
  // A JPEG whose frame comes after 1 MiB of application data is no more
  // damaged, and within the length of the largest JPEG.
  std::string apps;
  while (apps.size() < (size_t{1} << 20)) apps += jpegSegment(0xE2, std::string(65000, 'a'));
  // At least 1 MiB of application segments comes before the frame, so the size lies past the head
  // read; even so, the file is not refused.
  const Judged later = judged(jpegHead(3, 2, apps), 64 << 20, "late.jpg", "jpg");
  EXPECT_EQ(later.judgement.format, "jpeg");
  EXPECT_EQ(later.judgement.refusal, "");
  EXPECT_EQ(later.reads, (std::vector<uint64_t>{kPictureHeadBytes}));
  // With the size unknown, pictureFileMaxBytes for jpeg with sides of 0 gives the longest a JPEG
  // may be, and one byte more is refused.
  EXPECT_EQ(judged(jpegHead(3, 2, apps), pictureFileMaxBytes("jpeg", 0, 0) + 1, "late.jpg", "jpg").judgement.refusal,
            "ReadPicture: late.jpg: larger than any such file.");
  // Without a mark, such a file is of no format.
  const Judged unmarked = judged("P6\n", 64 << 20, "odd.ppm", "ppm");
  // P6 and a newline, named ppm, 64 MiB long and zeros after, gives no format and is not refused.
  EXPECT_EQ(unmarked.judgement.format, "");
  EXPECT_EQ(unmarked.judgement.refusal, "");
}

namespace {

// A JPEG mark and then count bytes of its fill byte FF, or of restart
// markers, as costly a head to walk as any.
std::string jpegFill(size_t count) { return "\xFF\xD8" + std::string(count, '\xFF'); }
// Appends FF D0 pairs after the mark until count is reached; with an even count such as 16 MiB,
// the string ends at exactly count bytes.
std::string jpegRestarts(size_t count) {
  std::string jpeg = "\xFF\xD8";
  while (jpeg.size() < count) jpeg += "\xFF\xD0";
  return jpeg;
}

}  // namespace

// The window's thread judges the head from the file's first
// kPictureHeadBytes alone, whatever follows: not one more is read.
TEST(PictureFileHead, OnlyTheFirstBytesAreReadHoweverTheHeadWasMade) {
  // A GIF comment extension, 21 FE, of 7900000 one-byte sub-blocks and then its zero terminator:
  // about 15.8 MB that a walk would have to follow.
  std::string comments = "\x21\xFE";
  for (int i = 0; i < 7900000; ++i) comments += "\x01x";
  comments += '\0';
  // Application segments of 65000 bytes each are added until they pass 13000000 bytes, so the
  // frame lies far past the head.
  std::string apps;
  while (apps.size() < size_t{13000000}) apps += jpegSegment(0xE1, std::string(65000, 'e'));
  const struct Case {
    const char* name;
    std::string bytes;
    const char* format;
  } cases[] = {
      {"fill.jpg", jpegFill(size_t{16} << 20), "jpeg"},
      {"restarts.jpg", jpegRestarts(size_t{16} << 20), "jpeg"},
      {"comments.gif", gifFile(2, 2, 0, 0, 2, 2, comments), "gif"},
      {"late.jpg", jpegHead(3, 2, apps), "jpeg"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(c.name);
    writeFile(path, c.bytes);
    // The file is opened from disk so that every byte read in judging it is counted.
    std::optional<RegularFile> file = RegularFile::open(path);
    ASSERT_TRUE(file);
    // bytesReadSoFar is taken before and after, so read counts only what judging this one file
    // took.
    const uint64_t before = bytesReadSoFar();
    // formatNamedBy gives the extension, so each file is judged by its bytes and by a name that
    // agrees with them.
    const PictureHeadJudgement judgement = judgePictureFile(*file, c.name, formatNamedBy(path));
    const uint64_t read = bytesReadSoFar() - before;
    EXPECT_EQ(judgement.format, c.format);
    EXPECT_EQ(judgement.refusal, "");
    // (The count itself is read from a file of the system's, of a few
    // hundred bytes.)
    EXPECT_LE(read, kPictureHeadBytes + 4096);
  }
}

// A head is conclusive when its signature shows the format, or when its header is whole and its
// fields lead where they must. An icon's first entry must point past its directory, within the
// bytes held, at a header of size 40 or at a PNG signature. A PPM needs its maximum value and an
// XPM its first string. XBM and DIB are not conclusive here even when whole.
TEST(PictureHead, AHeadIsOfItsFormatBeyondDoubtByItsMarkOrAWholeHeader) {
  const std::string icon = iconHead(32, 16) + le32(40) + le32(32) + le32(32);
  // The TGA head of the case list above, followed by 40 bytes so that it is long enough to be
  // taken for an icon.
  const std::string tga = std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x10\0\x10\0\x10\x20", 18) + std::string(40, 'p');
  const struct Case {
    const char* what;
    std::string bytes;
    const char* format;
    uint64_t fileSize;  // 0: the bytes' own
    bool conclusive;
  } cases[] = {
      {"png", pngHead(4, 4), "png", 0, true},
      {"png cut to its signature", cut(pngHead(4, 4), 8), "png", 0, true},
      {"jpeg mark", "\xFF\xD8", "jpeg", 0, true},
      {"gif", gifFile(4, 4, 0, 0, 4, 4), "gif", 0, true},
      {"gif without its mark, by its name", "GIF90a" + gifFile(4, 4, 0, 0, 4, 4).substr(6), "gif", 0, false},
      {"bmp", bmpHead(4, 4), "bmp", 0, true},
      {"icon up to its picture's header", icon, "ico", 0, true},
      {"icon cut where its picture begins", iconHead(32, 16), "ico", 0, true},
      {"icon of a PNG", iconHead(32, 16) + std::string(kPngSignature, 5), "ico", 0, true},
      {"icon whose picture lies past its end", iconHead(32, 16).substr(0, 21) + "\x7F", "ico", 0, false},
      {"icon whose picture lies past the head read", replaced(icon, 18, le32(300000)), "ico", 400000, false},
      {"icon whose picture begins in its directory", replaced(icon, 18, le32(10)), "ico", 0, false},
      {"icon of no pictures", replaced(icon, 4, le16(0)), "ico", 0, false},
      {"icon leading to no picture's header", replaced(icon, 22, le32(41)), "ico", 0, false},
      {"a TGA's head, passing for a cursor's", tga, "ico", 0, false},
      {"ppm", "P6\n640 480\n255\n", "ppm", 0, true},
      {"ppm cut in its header", "P6\n640 480\n", "ppm", 0, false},
      {"pbm", "P4 9 9 ", "pbm", 0, true},
      {"xpm", "/* XPM */\nstatic char *x[] = {\n\"12 7 2 1\",\n", "xpm", 0, true},
      {"xpm without its string", "/* XPM */\nstatic char *x[] = {\n", "xpm", 0, false},
      {"xbm", "#define a_width 9\n#define a_height 2\n{ 0x01, 0x02, 0x03, 0x04 };\n", "xbm", 0, false},
      {"dib", dibHead(4, 4), "dib", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fileSize of 0 stands for the bytes' own length. Only the icon whose picture lies at 300000
    // is given a file of 400000, so its picture is inside the file but beyond the bytes held.
    EXPECT_EQ(pictureHeadConclusive(byteSpan(c.bytes), c.format, c.fileSize ? c.fileSize : c.bytes.size()),
              c.conclusive);
  }
  // The judgement of a file by its head tells the same.
  EXPECT_TRUE(judged(icon, icon.size(), "cut.ico", "ico").judgement.known);
  // judgePictureHead reports the same verdict as known: the whole icon head is known, while the
  // TGA head is not.
  EXPECT_FALSE(judged(tga, tga.size(), "back.tga", "tga").judgement.known);
  // Named tga, the TGA head is still judged ico by its bytes but is not known, so the format alone
  // cannot be relied on.
  EXPECT_EQ(judged(tga, tga.size(), "back.tga", "tga").judgement.format, "ico");
}

TEST(PictureFileHead, AHeadThatCannotBeReadOrHoldsNoFormatIsToldSo) {
  // A read that fails is refused as unreadable, even for a head whose PNG would otherwise pass.
  EXPECT_EQ(judged(pngHead(4, 4), 100, "back.png", "png", false).judgement.refusal,
            "ReadPicture: back.png file access denied (the file cannot be read).");
  // Plain text and an empty file give no format, and neither is refused here.
  const Judged none = judged("no picture here", 15);
  EXPECT_EQ(none.judgement.format, "");
  EXPECT_EQ(none.judgement.refusal, "");
  EXPECT_EQ(judged("", 0).judgement.format, "");
}

TEST(PictureFileHead, FormatNamedByTheExtensionInSmallLetters) {
  // Gives the extension after the last dot, in small letters, with no directory: x.tar.gz gives
  // gz, and a name with no extension, or one ending in a dot, gives the empty string.
  EXPECT_EQ(formatNamedBy("/a/b/Back.PNG"), "png");
  EXPECT_EQ(formatNamedBy("x.tar.gz"), "gz");
  EXPECT_EQ(formatNamedBy("noextension"), "");
  EXPECT_EQ(formatNamedBy("dot."), "");
}
