#pragma once
// A picture's bytes in a file format Qt writes, for the tests that hand
// such files to the editor.

#include <QImage>
#include <string>

namespace torvek::test {

// The bytes of image in format, as Qt names it ("PNG", "JPEG", "BMP").
std::string encoded(const QImage& image, const char* format);

}  // namespace torvek::test
