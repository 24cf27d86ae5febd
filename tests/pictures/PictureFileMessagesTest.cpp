#include "pictures/PictureFileMessages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "pictures/TgaPicture.h"
#include "support/FileSizeLimit.h"
#include "support/PictureBytes.h"
#include "support/TempDir.h"

using namespace torvek;

TEST(PictureFileCheck, NoTgaPictureIsLongerThanTheTgaReadersLimit) {
  // The largest picture the limits allow, after the longest image ID and
  // colour map a header can give: the limit still holds all of it.
  TgaHeader header;
  header.idLength = 255;
  header.colorMapType = 1;
  header.colorMapLength = 65535;
  header.colorMapEntrySize = 255;
  header.imageType = 2;
  header.bitsPerPixel = 16;
  header.width = 16384;
  header.height = static_cast<uint16_t>(kMaxPicturePixels / 16384);
  EXPECT_EQ(header.pixelStart(), kTgaMaxPixelStart);
  EXPECT_EQ(checkTgaPicture(header, kTgaPictureMaxFileBytes), TgaStatus::Ok);
  EXPECT_LE(header.pixelStart() + header.pixelBytes(), kTgaPictureMaxFileBytes);
}

TEST(PictureFileCheck, ALongerFileIsTooLargeForTheTgaReaderAlone) {
  test::TempDir dir;
  const std::string path = dir.file("big.tga");
  test::TgaSpec tga;
  tga.width = 4;
  tga.height = 3;
  tga.pixels = test::pixelBytes(12, 7);
  test::writeFile(path, test::tgaBytes(tga));
  std::filesystem::resize_file(path, kTgaPictureMaxFileBytes);
  EXPECT_EQ(pictureFileProblem(path, PictureReader::Targa), FileProblem::None);
  std::filesystem::resize_file(path, kTgaPictureMaxFileBytes + 1);
  EXPECT_EQ(pictureFileProblem(path, PictureReader::Targa), FileProblem::TooLarge);
  EXPECT_EQ(pictureFileProblem(path, PictureReader::Any), FileProblem::None);
  test::writeFile(path, "");
  EXPECT_EQ(pictureFileProblem(path, PictureReader::Targa), FileProblem::Empty);
}

TEST(PictureFileCheck, EachProblemIsToldInTheWordsOfItsReader) {
  const struct {
    PictureReader reader;
    FileProblem problem;
    const char* message;
  } cases[] = {
      {PictureReader::Targa, FileProblem::Fifo,
       "TGA-to-Picture: b.tga file access denied (not a regular file but a FIFO)."},
      {PictureReader::Any, FileProblem::LinkLoop,
       "ReadPicture: b.tga file access denied (a link that points at itself)."},
      {PictureReader::Targa, FileProblem::Empty, "TGA-to-Picture: b.tga: empty file."},
      {PictureReader::Any, FileProblem::Empty, "ReadPicture: b.tga: empty file."},
      {PictureReader::Targa, FileProblem::TooLarge, "TGA-to-Picture: b.tga: larger than any such file."},
      {PictureReader::Targa, FileProblem::None, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(pictureFileMessage(c.reader, "b.tga", c.problem), c.message);
  // The TGA reader calls an empty file so in the same words.
  EXPECT_EQ(tgaPictureMessage(TgaStatus::Empty, "b.tga", {}), "TGA-to-Picture: b.tga: empty file.");
}

// A picture handed over that could not be put in memory for its decoder
// names the file-size limit where that stopped it, not an unreadable file.
TEST(PictureFileCheck, AHandedOverPictureStoppedByTheFileSizeLimitNamesIt) {
  EXPECT_EQ(handedOverPictureMessage("Pasted picture", ENOSPC), "ReadPicture: Pasted picture file access denied (the file cannot be read).");
  test::ScopedFileSizeLimit limit(4096);
  EXPECT_EQ(handedOverPictureMessage("Pasted picture", EFBIG),
            "ReadPicture: Pasted picture: the picture is larger than the system's file-size limit for this program "
            "(4096 bytes, ulimit -f).");
}
