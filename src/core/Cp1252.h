#pragma once
// Game text is single-byte Windows-1252. These conversions are lossless for
// every byte value: the five bytes that Windows-1252 leaves undefined map to
// the C1 control characters of the same number and back, so text that was
// loaded and saved without an edit keeps every byte.

#include <cstddef>
#include <string>
#include <string_view>

namespace torvek {

// The Unicode code point shown for one byte of game text.
char32_t cp1252ToUnicode(unsigned char byte);

// The byte for a code point, or -1 when Windows-1252 cannot hold it.
int unicodeToCp1252(char32_t codePoint);

// A code point (at most U+10FFFF) as UTF-8 at out, which has room for 4
// bytes; returns its length.
size_t writeUtf8(char* out, char32_t codePoint);

// Whole strings: game bytes to UTF-8 for display and messages, and back.
// Characters that cannot be encoded become '?'; so do malformed UTF-8 bytes.
std::string cp1252ToUtf8(std::string_view bytes);
// cp1252ToUtf8 appended to out.
void appendCp1252AsUtf8(std::string& out, std::string_view bytes);
std::string utf8ToCp1252(std::string_view utf8);

// True when utf8ToCp1252 and then cp1252ToUtf8 give utf8 back unchanged:
// well-formed UTF-8 (shortest forms) of characters Windows-1252 has. Makes
// no string.
bool cp1252CanHold(std::string_view utf8);
// When cp1252CanHold(utf8), appends utf8ToCp1252(utf8) to out and returns
// true; otherwise returns false, out holding some of the bytes before the
// first character that does not come back unchanged.
bool appendUtf8AsCp1252Exactly(std::string& out, std::string_view utf8);
// A few bytes of a file (such as the magic a header begins with) for a
// message: as text when every byte is a character that shows, otherwise
// every byte in hex ("00h 00h 00h 00h"), since zero and control bytes would
// show as empty boxes or not at all.
std::string bytesForMessage(std::string_view bytes);
// One byte in the notation every message uses for a byte: "1Fh".
std::string hexByteForMessage(unsigned char byte);
// The length of the leading run of ASCII bytes (below 0x80), which are the
// same in Windows-1252 and UTF-8.
size_t asciiPrefixLength(std::string_view bytes);

}  // namespace torvek
