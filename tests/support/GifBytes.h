#pragma once
// GIF files made for the tests (Qt writes none): one picture of 256 greys,
// its data coded with literal codes only, which every GIF reader takes.

#include <cstdint>
#include <functional>
#include <string>

namespace torvek::test {

// A GIF89a of width x height pixels, each the grey index gives.
std::string gifBytes(int width, int height, const std::function<uint8_t(int x, int y)>& index);

}  // namespace torvek::test
