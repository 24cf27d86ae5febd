// Times the decoding of 16-bit pictures from files in the page cache into
// displayable 32-bit images, against a plain read of the same bytes, and the
// overview's nearest-neighbour rescale, against a plain loop doing the same.
// Every run is a process of its own (SideProcesses.h), the figures by turns,
// each round starting with the next; medians of 7, thread CPU time beside
// wall time, the ratios of CPU times, and the goals with what this run
// measured (a figure over its goal is reported, not failed; only a wrong
// result fails).
//
//   PictureBench [folder]   (default: the system's temporary folder)
//
// Map picture: 4096 x 4096, type 3 (32 MB). TGA: 2048 x 2048, 16-bit,
// bottom row first (8 MB). Rescale: a 4096 x 4096 picture of noise to
// 800 x 600. The image memory is taken fresh, uninitialised, as a new
// display image's is.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AlternatedRuns.h"
#include "BenchSupport.h"
#include "SideProcesses.h"
#include "core/BinaryStream.h"
#include "pictures/MapPicture.h"
#include "pictures/PictureScaling.h"
#include "pictures/TgaPicture.h"

namespace fs = std::filesystem;
using namespace torvek;

namespace {

void put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}

void put32(std::string& s, int32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

void addPixels(std::string& s, size_t count) {
  uint32_t x = 12345;
  for (size_t i = 0; i < count; ++i) {
    x = x * 1664525u + 1013904223u;
    put16(s, static_cast<uint16_t>(x >> 16));  // every value, bit 15 and 7FFFh included
  }
}

std::string mapPicture(int32_t w, int32_t h) {
  std::string s = "MAPI";
  s.append(4, '\0');  // format words 0, 0: type 3
  put32(s, w);
  put32(s, h);
  addPixels(s, size_t(w) * size_t(h));
  return s;
}

std::string tga(uint16_t w, uint16_t h) {
  std::string s(18, '\0');
  s[2] = 2;
  s[12] = static_cast<char>(w & 0xFF);
  s[13] = static_cast<char>(w >> 8);
  s[14] = static_cast<char>(h & 0xFF);
  s[15] = static_cast<char>(h >> 8);
  s[16] = 16;
  addPixels(s, size_t(w) * size_t(h));
  return s;
}

// The baseline: the file's bytes into fresh memory, nothing else.
uint64_t plainRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const auto size = static_cast<size_t>(in.tellg());
  std::unique_ptr<char[]> bytes(new char[size]);
  in.seekg(0);
  in.read(bytes.get(), static_cast<std::streamsize>(size));
  return static_cast<uint64_t>(in.gcount()) + static_cast<unsigned char>(bytes[size / 2]);
}

// A display image as the picture readers get it: fresh, uninitialised,
// opaque 32-bit pixels.
struct Image {
  std::unique_ptr<uint32_t[]> pixels;
  int32_t width = 0;
  int32_t height = 0;
  PixelAllocator allocator() {
    return [this](int32_t w, int32_t h) -> std::optional<PixelTarget> {
      pixels.reset(new uint32_t[size_t(w) * size_t(h)]);
      width = w;
      height = h;
      return PixelTarget{pixels.get(), w, 0xFF000000u};
    };
  }
};

bool decodeMap(const std::string& path, Image& image) {
  auto in = BinaryReader::openFile(path);
  if (!in) return false;
  const MapPictureProbe probe = probeMapPicture(*in, ".OVM");
  return probe.status == MapPictureStatus::Ok &&
         readMapPicturePixels(*in, probe.foundType, image.allocator()).status == MapPictureStatus::Ok;
}

bool decodeTga(const std::string& path, Image& image) {
  auto in = BinaryReader::openFile(path);
  return in && readTgaPicture(*in, image.allocator()).status == TgaStatus::Ok;
}

// The simple way to rescale: a loop over the target's pixels, each one's
// source found by a multiplication and a division.
void plainRescale(const uint32_t* source, int32_t sourceW, int32_t sourceH, uint32_t* target, int32_t w, int32_t h) {
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* row = source + size_t(int64_t(y) * sourceH / h) * size_t(sourceW);
    for (int32_t x = 0; x < w; ++x) target[size_t(y) * size_t(w) + size_t(x)] = row[int64_t(x) * sourceW / w];
  }
}

// A 4096 x 4096 picture of opaque noise, the rescale's source.
std::unique_ptr<uint32_t[]> noise(int32_t w, int32_t h) {
  std::unique_ptr<uint32_t[]> pixels(new uint32_t[size_t(w) * size_t(h)]);
  uint32_t x = 12345;
  for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
    x = x * 1664525u + 1013904223u;
    pixels[i] = 0xFF000000u | (x >> 8);
  }
  return pixels;
}

const std::vector<std::string> kSides = {"read map", "decode map", "read tga", "decode tga", "plain rescale",
                                         "rescale"};

// A child: one run of its side, reported; false when a picture was wrong.
bool runChild(const std::string& side, const std::string& dir) {
  const std::string mapPath = dir + "/BENCH.OVM";
  const std::string tgaPath = dir + "/bench.tga";
  if (side == "read map" || side == "read tga") {
    uint64_t bytes = 0;
    bench::reportFigure(side, bench::measure([&] { bytes = plainRead(side == "read map" ? mapPath : tgaPath); }));
    return bytes > 0;
  }
  if (side == "decode map" || side == "decode tga") {
    Image image;
    bool ok = false;
    bench::reportFigure(side, bench::measure([&] {
                          ok = side == "decode map" ? decodeMap(mapPath, image) : decodeTga(tgaPath, image);
                        }));
    // The decoded values are the decoder's: spot checks.
    return ok && image.width == (side == "decode map" ? 4096 : 2048) && (image.pixels[0] >> 24) == 0xFF;
  }
  const int32_t w = 4096, h = 4096;
  const std::unique_ptr<uint32_t[]> source = noise(w, h);
  std::unique_ptr<uint32_t[]> scaled(new uint32_t[800 * 600]);
  if (side == "plain rescale") {
    bench::reportFigure(side, bench::measure([&] { plainRescale(source.get(), w, h, scaled.get(), 800, 600); }));
    return scaled[0] == source[0];
  }
  bench::reportFigure(side, bench::measure([&] {
                        rescaleNearest(source.get(), w, w, h, {scaled.get(), 800, 0xFF000000u}, 800, 600);
                      }));
  // The same pixels as the plain loop's.
  std::unique_ptr<uint32_t[]> plain(new uint32_t[800 * 600]);
  plainRescale(source.get(), w, h, plain.get(), 800, 600);
  return std::equal(scaled.get(), scaled.get() + 800 * 600, plain.get());
}

}  // namespace

int main(int argc, char** argv) {
  const bench::SideArgs args = bench::sideArgs(argc, argv);
  if (args.isChild()) {
    if (runChild(args.side, args.rest.at(0))) return 0;
    std::fprintf(stderr, "ERROR: %s: a picture was wrong\n", args.side.c_str());
    return 1;
  }
  const std::optional<std::string> scratch = bench::makeScratchFolder(args, "picture-bench");
  if (!scratch) return 1;
  const std::string& dir = *scratch;
  {
    const std::string m = mapPicture(4096, 4096);
    std::ofstream(dir + "/BENCH.OVM", std::ios::binary).write(m.data(), std::streamsize(m.size()));
    const std::string t = tga(2048, 2048);
    std::ofstream(dir + "/bench.tga", std::ios::binary).write(t.data(), std::streamsize(t.size()));
  }
  plainRead(dir + "/BENCH.OVM");  // into the page cache
  plainRead(dir + "/bench.tga");
  const int runs = 7;
  const std::optional<bench::Figures> figures = bench::runSides(runs, kSides, {dir});
  fs::remove_all(dir);
  if (!figures) return 1;
  std::vector<bench::Timing> t;
  for (const std::string& side : kSides) t.push_back(bench::medianOf(*figures, side));
  std::printf("Every run in a process of its own; medians of %d; ratios are of CPU time\n", runs);
  std::printf("Map picture 4096 x 4096, type 3 (32 MB)\n");
  bench::printTiming("plain read (baseline)", t[0], t[0]);
  bench::printTiming("decode", t[1], t[0]);
  std::printf("TGA 2048 x 2048, 16-bit, bottom row first (8 MB)\n");
  bench::printTiming("plain read (baseline)", t[2], t[2]);
  bench::printTiming("decode", t[3], t[2]);
  std::printf("Rescale 4096 x 4096 to 800 x 600 (nearest neighbour)\n");
  bench::printTiming("plain loop (baseline)", t[4], t[4]);
  bench::printTiming("rescale", t[5], t[4]);
  bench::printGoal("the map picture's decode", t[1].cpu / t[0].cpu, 4.0);
  bench::printGoal("the TGA's decode", t[3].cpu / t[2].cpu, 4.0);
  bench::printTimeGoal("the rescale", t[5], 0.010, t[4]);
  std::printf("all pictures decoded\n");
  return 0;
}
