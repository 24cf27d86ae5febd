/*
 * Validates and decodes 16-bit TGA pictures. readTgaPicture reads and parses the header, then
 * judges it against the file length through checkTgaPicture. Only when that check passes does it
 * ask the caller's allocator for a target, then decodes from pixelStart with readRGBsurface.
 * decodeTgaPicture wraps this for bytes held in memory, and tgaPictureMessage turns each status
 * into the user's text.
 */
#include "pictures/TgaPicture.h"

#include "pictures/PictureFileMessages.h"

namespace torvek {

TgaStatus checkTgaPicture(const TgaHeader& header, uint64_t fileLength) {
  // A header read from fewer bytes is mostly zeros: no image type to name.
  if (fileLength == 0) return TgaStatus::Empty;
  // The checks run in order, so a header that is only partly present never reaches the type test.
  if (fileLength < kTgaHeaderSize) return TgaStatus::ShortHeader;
  if (!header.is16Bit()) return TgaStatus::NotSixteenBit;
  if (!pictureSizeAllowed(header.width, header.height)) return TgaStatus::BadSize;
  // Both terms are 64-bit, so the sum cannot overflow. A 100 x 50 picture with no ID and no colour
  // map needs 18 + 10000 = 10018 bytes.
  if (header.pixelStart() + header.pixelBytes() > fileLength) return TgaStatus::TooFewData;
  return TgaStatus::Ok;
}

TgaRead readTgaPicture(BinaryReader& in, const PixelAllocator& allocate) {
  TgaRead read;
  in.seek(0);
  // readRGBsurface decodes in the stream's byte order, so this setting covers the pixels as well
  // as the header.
  in.setByteOrder(ByteOrder::LittleEndian);
  const std::string head = in.readBytes(kTgaHeaderSize);
  // A file shorter than 18 bytes gives a shorter string, which parse pads with zeros.
  read.header = TgaHeader::parse({reinterpret_cast<const unsigned char*>(head.data()), head.size()});
  read.status = checkTgaPicture(read.header, in.length());
  if (read.status != TgaStatus::Ok) return read;
  // Memory is taken only once the header and the length have been accepted.
  const auto target = allocate(read.header.width, read.header.height);
  if (!target) {
    read.status = TgaStatus::CannotCreate;
    return read;
  }
  // Seeking past the image ID and the colour map skips them.
  in.seek(read.header.pixelStart());
  const SurfaceResult decoded = readRGBsurface(in, read.header.width, read.header.height, read.header.topRowFirst(),
                                               WhiteRule::WhiteRespecting, *target);
  // The length was already checked, so a failure here means the file shrank after the check.
  if (decoded != SurfaceResult::Ok) read.status = TgaStatus::TooFewData;  // the file shrank meanwhile
  return read;
}

TgaPicture decodeTgaPicture(std::span<const unsigned char> bytes) {
  TgaPicture result;
  auto in = BinaryReader::fromBytes(std::string(bytes.begin(), bytes.end()));
  // allocateInto keeps a reference to result.picture, which lives through the call.
  const TgaRead read = readTgaPicture(*in, allocateInto(result.picture));
  result.status = read.status;
  result.header = read.header;
  // A failure after allocation, such as TooFewData, must not leave a half-filled picture.
  if (result.status != TgaStatus::Ok) result.picture = PixelBuffer{};
  return result;
}

std::string tgaPictureMessage(TgaStatus status, std::string_view fileName, const TgaHeader& header) {
  switch (status) {
    case TgaStatus::Empty:
      return pictureFileMessage(PictureReader::Targa, std::string(fileName), FileProblem::Empty);
    case TgaStatus::ShortHeader:
      return "TGA-to-Picture: unexpected end of file in header of TGA file " + std::string(fileName);
    case TgaStatus::NotSixteenBit:
      return "TGA-to-Picture: image is not a 16-bit encoded: file " + std::string(fileName) + " is a " +
             tgaEncodingText(header) + ". Operation stopped.";
    case TgaStatus::BadSize:
      return pictureSizeMessage(PictureReader::Targa, std::string(fileName), header.width, header.height);
    case TgaStatus::CannotCreate:
      return "TGA-to-Picture: out of memory.";
    case TgaStatus::TooFewData:
      // The decoder's own too-few-data text follows the file name.
      return "TGA-to-Picture: TGA file " + std::string(fileName) + ": " +
             rgbSurfaceMessage(SurfaceResult::TooFewData, WhiteRule::WhiteRespecting);
    case TgaStatus::Ok:
      break;
  }
  return {};
}

}  // namespace torvek
