// Times the image archive tools and the BTD folder conversion against the
// simplest program that does the same work, measured in the same run: a small
// C program (ArchiveBenchWriter.c) that writes the same TGA files (against an
// extraction), reads the same TGA files into one flushed file (against a
// rebuild), or reads and writes the same BTD files (against a conversion).
// Each tool runs in a process of its own (ArchiveBenchTool.cpp), as the C
// program does, so both pay alike for starting, fresh memory and ending, and
// neither inherits memory the other freed: each run is the first the tool
// makes in its process, as a user's is. Tool and program run by turns, each
// round beginning with the other side; each figure is the median of 6 runs,
// wall time beside CPU time (each process's own user and system time) and
// page faults, and each goal is printed with its ratio. The extractions flush
// nothing (their files can be made again from the archive), so neither does
// their baseline. It reports; it fails only when a run fails or a rebuilt
// archive differs.
//
//   ArchiveBench [folder]   (default: the system's temporary folder)
//
// ScrnGadg: 500 entries of 4 images each (2,000 images of 150 x 100 pixels),
// and 750 entries of 4 small images each (3,000 images of 32 x 20 pixels),
// where the cost of each file, not of its bytes, decides.
// CCImages: 500 images of 245 x 245 pixels.
// BTD: 2,000 binary CC5 files.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ArchiveBenchTiming.h"

namespace fs = std::filesystem;
using namespace torvek;

namespace {

void put32(std::string& s, int32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}

std::string pixels(size_t count, uint32_t seed) {
  std::string p(count * 2, '\0');
  uint32_t x = seed * 2654435761u + 1;
  for (size_t i = 0; i < count; ++i) {
    x = x * 1664525u + 1013904223u;
    p[2 * i] = static_cast<char>(x >> 16);
    p[2 * i + 1] = static_cast<char>((x >> 24) & 0x7F);
  }
  return p;
}

std::string field32(const std::string& name) {
  std::string f = name.substr(0, 32);
  f.resize(32, '\0');
  return f;
}

std::string makeGdg(int entries, int imagesPerEntry, int w, int h) {
  std::string index = "GADG";
  put32(index, 1);
  put32(index, entries);
  std::string blocks;
  int32_t t = 12 + 44 * entries;
  const int32_t size = w * h * 2;
  for (int e = 0; e < entries; ++e) {
    index += field32("GADGET" + std::to_string(100000 + e));
    put32(index, e % 14);
    put32(index, imagesPerEntry);
    put32(index, t);
    int32_t q = t + 16 * imagesPerEntry;
    for (int j = 0; j < imagesPerEntry; ++j) {
      put32(blocks, w);
      put32(blocks, h);
      put32(blocks, size);
      put32(blocks, q);
      q += size;
    }
    for (int j = 0; j < imagesPerEntry; ++j) blocks += pixels(size_t(w) * h, uint32_t(e * 16 + j));
    t = q;
  }
  return index + blocks;
}

std::string makePix(int n, int w, int h) {
  std::string s = "PICS";
  put32(s, 1);
  put32(s, n);
  int32_t offset = 12 + 48 * n;
  const int32_t size = w * h * 2;
  for (int i = 0; i < n; ++i) {
    s += field32("BACKDROP" + std::to_string(100000 + i));
    put32(s, w);
    put32(s, h);
    put32(s, size);
    put32(s, offset);
    offset += size;
  }
  for (int i = 0; i < n; ++i) s += pixels(size_t(w) * h, uint32_t(i));
  return s;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void spill(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// A CC5 battle file of the binary form: 16 victory locations, map name and
// two briefings of some text each.
std::string binaryBtd(int seed) {
  std::string b("\x36\x07\x31\x01", 4);
  b += static_cast<char>(seed % 200);
  for (int i = 0; i < 16; ++i) {
    std::string rec(32, '\0');
    if (i < 6 + seed % 10) {
      rec[0] = static_cast<char>(1 + (seed + i) % 60);
      rec[1] = static_cast<char>(1 + (seed * 7 + i) % 60);
      rec[4] = static_cast<char>(10 + i * 5);
      rec.replace(8, 12, field32("Place" + std::to_string(seed) + "-" + std::to_string(i)).substr(0, 12));
      rec[29] = static_cast<char>(i % 4 == 0 ? -1 : i);
    }
    b += rec;
  }
  b += field32("MAP" + std::to_string(seed % 1000)).substr(0, 9);
  std::string briefing;
  while (briefing.size() < 1200) briefing += "Hold the bridge at all costs, sector " + std::to_string(seed) + ". ";
  for (int k = 0; k < 2; ++k) {
    std::string field = briefing;
    field.resize(4096, '\0');
    b += field;
  }
  return b;
}

constexpr int kRuns = 6;
bool ok = true;

void freshFolder(const std::string& path) {
  fs::remove_all(path);
  fs::create_directories(path);
}

std::string writerPath() { return TORVEK_BENCH_WRITER; }
std::string toolPath() { return TORVEK_BENCH_TOOL; }

// The extraction against the C program writing the same files unflushed,
// then the rebuild against the C program reading the same files into one
// flushed file.
void measureArchive(const std::string& dir, const std::string& kind, const std::string& archive,
                    const std::string& extracted, const std::string& rebuilt) {
  const std::string c = dir + "/c";
  const bench::Comparison extraction = bench::compareByTurns(
      kRuns, [&] { freshFolder(extracted); },
      [&] { return bench::timeChild({toolPath(), kind + "-extract", archive, extracted}, ok); },
      [&] { freshFolder(c); }, [&] { return bench::timeChild({writerPath(), kind, archive, c, "0"}, ok); });
  bench::printComparison("extraction (flushes nothing)", "C program writing the same files", extraction, 0);
  fs::remove_all(c);
  const std::string packed = dir + "/packed.bin";
  const bench::Comparison rebuild = bench::compareByTurns(
      kRuns, [&] { fs::remove(rebuilt); },
      [&] { return bench::timeChild({toolPath(), kind + "-rebuild", extracted, rebuilt}, ok); },
      [&] { fs::remove(packed); }, [&] { return bench::timeChild({writerPath(), "pack", extracted, packed}, ok); });
  bench::printComparison("rebuild (flushes its archive)", "C program: read files, write 1, flush", rebuild, 1.5);
  fs::remove(packed);
}

// The folder conversion of count binary BTD files into new files, and into
// files it replaces, against the C program reading and writing the same files.
void measureConversion(const std::string& dir, int count) {
  const std::string in = dir + "/btd-in", out = dir + "/btd-out", c = dir + "/btd-c";
  freshFolder(in);
  for (int i = 0; i < count; ++i) spill(in + "/M" + std::to_string(1000 + i) + ".BTD", binaryBtd(i));
  std::fflush(stdout);
  std::printf("BTD folder conversion: %d CC5 files of 8,718 bytes; medians of %d runs, by turns\n", count, kRuns);
  const bench::Comparison fresh = bench::compareByTurns(
      kRuns, [&] { freshFolder(out); }, [&] { return bench::timeChild({toolPath(), "btd-convert", in, out, "0"}, ok); },
      [&] { freshFolder(c); }, [&] { return bench::timeChild({writerPath(), "copy", in, c, "0"}, ok); });
  bench::printComparison("conversion into new files", "C program reading, writing the files", fresh, 3.0);
  // Replaced files are made durable before they take the old ones' place.
  const bench::Comparison replacing = bench::compareByTurns(
      kRuns, [] {}, [&] { return bench::timeChild({toolPath(), "btd-convert", in, out, "1"}, ok); }, [] {},
      [&] { return bench::timeChild({writerPath(), "copy", in, c, "1"}, ok); });
  bench::printComparison("conversion replacing every file", "C program, fsync of every file", replacing, 0);
  fs::remove_all(in);
  fs::remove_all(out);
  fs::remove_all(c);
}

// One archive of kind ("gdg" or "pix") extracted and rebuilt: the tools
// against the C program, and the rebuilt archive against the original.
void measureKind(const std::string& dir, const std::string& kind, const std::string& name, const std::string& bytes,
                 const char* contents) {
  const std::string archive = dir + "/" + name;
  spill(archive, bytes);
  const std::string files = dir + "/" + kind + "-files", rebuilt = dir + "/rebuilt." + kind;
  std::printf("%s: %.1f MB, %s; medians of %d runs, by turns\n", name.c_str(), bytes.size() / 1e6, contents, kRuns);
  measureArchive(dir, kind, archive, files, rebuilt);
  const bool same = slurp(rebuilt) == bytes;
  std::fflush(stdout);
  std::printf("  rebuilt archive %s the original\n", same ? "equals" : "DIFFERS FROM");
  ok = ok && same;
  fs::remove_all(files);
  fs::remove(archive);
  fs::remove(rebuilt);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<std::string> scratch = bench::makeScratchFolder(argc, argv, "archive-bench");
  if (!scratch) return 1;
  const std::string& dir = *scratch;

  measureKind(dir, "gdg", "ScrnGadg.gdg", makeGdg(500, 4, 150, 100), "2000 images in 500 folders");
  measureKind(dir, "gdg", "small ScrnGadg.gdg", makeGdg(750, 4, 32, 20), "3000 small images in 750 folders");
  measureKind(dir, "pix", "CCImages.pix", makePix(500, 245, 245), "500 images in one folder");
  measureConversion(dir, 2000);

  if (!ok) std::printf("ERROR: a run failed or an archive differs\n");
  fs::remove_all(dir);
  return ok ? 0 : 1;
}
