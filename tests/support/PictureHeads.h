#pragma once
// The heads of picture files of the formats Qt reads, put together field by
// field for the tests, independently of the code under test: a PNG's
// signature and chunks (with their checksums), a GIF's screen and image,
// a BMP's or DIB's headers, an icon's directory, a JPEG's markers.

#include <cstdint>
#include <string>

namespace torvek::test {

// A PNG chunk: length, type, data, and the checksum of type and data.
std::string pngChunk(const std::string& type, const std::string& data);
// The data of an IHDR chunk.
std::string pngHeader(uint32_t width, uint32_t height, uint8_t depth = 8, uint8_t colour = 2,
                      uint8_t interlace = 0);
constexpr const char* kPngSignature = "\x89PNG\r\n\x1a\n";
// The signature and an IHDR chunk of the size.
std::string pngHead(uint32_t width, uint32_t height);

// A GIF89a of the screen's size, without colour table, holding one image of
// the given place and size whose data is a single clear code; then the end.
std::string gifFile(uint16_t screenWidth, uint16_t screenHeight, uint16_t left, uint16_t top, uint16_t width,
                    uint16_t height, const std::string& extensions = {});

// A BMP file's head (file header and a Windows info header of infoSize
// bytes: 40, 108 or 124) of a picture of bits a pixel, without pixels.
std::string bmpHead(int32_t width, int32_t height, uint16_t bits = 32, uint32_t infoSize = 40,
                    uint32_t compression = 0);
// The same info header alone, as a DIB holds it.
std::string dibHead(int32_t width, int32_t height, uint16_t bits = 32, uint32_t infoSize = 40);

// An icon file's directory of one picture of the size (0 for 256), of
// bits a pixel, type 1 (an icon) or 2 (a cursor), without the picture.
std::string iconHead(uint8_t width, uint8_t height, uint16_t type = 1, uint16_t bits = 32);

// A baseline JPEG's markers up to and with its scan's header: JFIF, a
// quantisation table, the frame (3 components, the first sampled 2 x 2), two
// Huffman tables; before the frame, extra (such as application segments).
std::string jpegHead(uint16_t width, uint16_t height, const std::string& extra = {});
// A marker segment: FF, the marker, the length (its own two bytes
// included), the body.
std::string jpegSegment(int marker, const std::string& body);

}  // namespace torvek::test
