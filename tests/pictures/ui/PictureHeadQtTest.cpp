// The plain reading of a picture file's head finds what Qt's own readers
// found there when the editor asked them on the window's thread: the same
// format (by what the bytes hold, then by the name), and the same size, for
// files Qt writes, heads made field by field, and thousands of them cut
// short or with bytes changed. Qt is asked here as the editor asked it:
// QImageReader::format() on the bytes, then the format's reader by the name,
// then size() in the format found. The differences are those PictureHead.h
// names: a PNG's size is its IHDR's where Qt read no further, and a BMP
// stored top row first has its height.

#include "pictures/PictureHead.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <random>
#include <string>
#include <vector>

#include "support/JpegBytes.h"
#include "support/PictureBytes.h"
#include "support/PictureHeads.h"

using namespace torvek;

namespace {

struct Found {
  std::string format;
  std::optional<PictureHeadSize> size;
};

// What the editor found through Qt's readers.
Found foundByQt(const std::string& bytes, const std::string& named) {
  QByteArray data = QByteArray::fromStdString(bytes);
  Found found;
  {
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader content(&buffer);
    found.format = content.format().toStdString();
  }
  if (found.format.empty() && !named.empty()) {
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader byName(&buffer, QByteArray::fromStdString(named));
    if (byName.canRead()) found.format = named;
  }
  if (found.format.empty()) return found;
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, QByteArray::fromStdString(found.format));
  const QSize size = reader.size();
  if (size.isValid()) {
    found.size = PictureHeadSize{size.width(), size.height()};
  } else if ((found.format == "bmp" || found.format == "dib") && size.width() > 0 && size.height() < 0) {
    found.size = PictureHeadSize{size.width(), -int64_t{size.height()}};  // stored top row first
  }
  return found;
}

Found foundPlainly(const std::string& bytes, const std::string& named) {
  const PictureHead head = pictureHeadFormat(test::byteSpan(bytes), named);
  Found found{head.format, {}};
  if (!head.format.empty()) found.size = pictureHeadSize(test::byteSpan(bytes), head.format);
  return found;
}

std::string written(const QImage& image, const char* format, bool progressive = false) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setProgressiveScanWrite(progressive);
  EXPECT_TRUE(writer.write(image)) << format;
  return bytes.toStdString();
}

QImage sample(int width, int height, QImage::Format format) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgba(x * 9, y * 7, (x ^ y) * 5, 40 + x));
  return image.convertToFormat(format);
}

// Files of every format, and of the kinds each format has.
std::vector<std::string> sampleFiles() {
  std::vector<std::string> files = {
      written(sample(13, 7, QImage::Format_RGB32), "png"),
      written(sample(5, 9, QImage::Format_Indexed8), "png"),
      written(sample(4, 3, QImage::Format_RGBA64), "png"),
      written(sample(6, 2, QImage::Format_Grayscale8), "png"),
      written(sample(17, 11, QImage::Format_RGB32), "jpeg"),
      written(sample(40, 24, QImage::Format_RGB32), "jpeg", true),
      written(sample(9, 8, QImage::Format_Grayscale8), "jpeg"),
      test::noiseJpeg(24, 16, 2),
      test::emptyBandScansJpeg(16, 16, 3),
      test::jpegHead(300, 200),
      test::jpegHead(300, 200, test::jpegSegment(0xE1, std::string(300, 'x')) + test::jpegSegment(0xFE, "note")),
      written(sample(7, 5, QImage::Format_RGB32), "bmp"),
      written(sample(7, 5, QImage::Format_Indexed8), "bmp"),
      test::bmpHead(20, 10),
      test::bmpHead(20, -10),
      test::bmpHead(20, 10, 32, 108, 3),
      test::bmpHead(20, 10, 24, 124),
      test::bmpHead(3, 3, 8, 40, 1),
      "BM" + std::string(12, '\0') + test::le32(12) + test::le16(30) + test::le16(20) + test::le16(1) +
          test::le16(24),
      written(sample(16, 16, QImage::Format_ARGB32), "ico"),
      test::iconHead(0, 0),
      test::iconHead(48, 32, 2, 0),
      written(sample(6, 4, QImage::Format_RGB32), "ppm"),
      written(sample(6, 4, QImage::Format_Grayscale8), "pgm"),
      written(sample(6, 4, QImage::Format_Mono), "pbm"),
      "P3\n# a comment\n3 2\n255\n1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\n",
      "P1 4#x\n 2 0 1 0 1 1 0 1 0\n",
      written(sample(12, 3, QImage::Format_Mono), "xbm"),
      "/* comment */\n#define a_width 9\n#define a_height 2\nstatic char a_bits[] = {\n 0x01, 0x02, 0x03, 0xff };\n",
      written(sample(5, 4, QImage::Format_RGB32), "xpm"),
      test::gifFile(10, 8, 0, 0, 10, 8),
      test::gifFile(0, 0, 3, 4, 10, 8),
      test::gifFile(5000, 9, 0, 0, 10, 8),
      test::gifFile(10, 8, 1, 1, 4, 4, std::string("\x21\xF9\x04\x01\x0A\x00\x00\x00", 8)),
      test::gifFile(10, 8, 1, 1, 4, 4, std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19)),
      test::gifFile(10, 8, 1, 1, 4, 4, std::string("\x21\xFE\x03" "abc\x00", 7)),
      test::pngHead(300, 200),
      std::string(test::kPngSignature, 8) + test::pngChunk("abCd", "x") + test::pngChunk("IHDR", test::pngHeader(3, 2)),
  };
  return files;
}

// The same bytes cut short, and changed at a few places, as a damaged or
// hostile file is: deterministic, from seed.
std::vector<std::string> variants(const std::string& bytes, uint32_t seed, int count) {
  std::mt19937 random(seed);
  std::vector<std::string> out;
  const auto early = [&](size_t limit) { return size_t(random() % std::max<size_t>(1, std::min(limit, bytes.size()))); };
  for (int i = 0; i < count; ++i) {
    std::string v = bytes;
    switch (random() % 4) {
      case 0:
        v.resize(early(160));
        break;
      case 1:
        for (int n = 1 + int(random() % 3); n > 0; --n) v[early(64)] = static_cast<char>(random());
        break;
      case 2:
        v[early(64)] = static_cast<char>(random() % 2 ? 0 : 0xFF);
        break;
      default:
        v.insert(early(64), 1, static_cast<char>(random()));
        break;
    }
    out.push_back(std::move(v));
  }
  return out;
}

void expectAgreement(const std::string& bytes, const std::string& named, const std::string& what) {
  const Found qt = foundByQt(bytes, named);
  const Found plain = foundPlainly(bytes, named);
  ASSERT_EQ(plain.format, qt.format) << what << " " << QByteArray::fromStdString(bytes).toHex().toStdString();
  // Qt reads every chunk before a PNG's data for its size.
  if (qt.format == "png" && !qt.size) return;
  ASSERT_EQ(plain.size.has_value(), qt.size.has_value()) << what;
  if (qt.size) {
    EXPECT_EQ(plain.size->width, qt.size->width) << what;
    EXPECT_EQ(plain.size->height, qt.size->height) << what;
  }
}

}  // namespace

TEST(PictureHeadQt, FindsTheFormatAndSizeQtsReadersFind) {
  const std::string names[] = {"", "png", "jpg", "bmp", "ico", "xbm"};
  const std::vector<std::string> files = sampleFiles();
  for (size_t f = 0; f < files.size(); ++f) {
    for (const std::string& named : names) expectAgreement(files[f], named, "file " + std::to_string(f) + " " + named);
    EXPECT_FALSE(foundPlainly(files[f], "").format.empty()) << f;
  }
}

TEST(PictureHeadQt, AgreesOnHeadsCutShortOrChanged) {
  const std::vector<std::string> files = sampleFiles();
  for (size_t f = 0; f < files.size(); ++f) {
    int n = 0;
    for (const std::string& v : variants(files[f], uint32_t(f + 1), 400)) {
      expectAgreement(v, "", "file " + std::to_string(f) + " variant " + std::to_string(n++));
      if (HasFatalFailure()) return;
    }
  }
}

// A DIB has no mark, and Qt's GIF reader is tried on whatever is named a
// GIF: by the name, such bytes are taken as Qt took them.
TEST(PictureHeadQt, AgreesOnFilesTakenByTheirName) {
  std::vector<std::string> files = {
      test::dibHead(20, 10),    test::dibHead(20, -10),         test::dibHead(0, 10),
      test::dibHead(5, 5, 7),   "not a picture at all",         "",
      "GIF90a" + test::gifFile(10, 8, 0, 0, 10, 8).substr(6), "GIF87" + test::gifFile(10, 8, 0, 0, 10, 8).substr(5),
      "XXXXXX" + test::gifFile(10, 8, 1, 1, 4, 4, std::string("\x21\xF9\x00\x00", 4)).substr(6),
  };
  for (const std::string named : {"dib", "gif"}) {
    for (size_t f = 0; f < files.size(); ++f) {
      expectAgreement(files[f], named, named + " " + std::to_string(f));
      int n = 0;
      for (const std::string& v : variants(files[f], uint32_t(100 + f), 200)) {
        expectAgreement(v, named, named + " " + std::to_string(f) + " variant " + std::to_string(n++));
        if (HasFatalFailure()) return;
      }
    }
  }
}
