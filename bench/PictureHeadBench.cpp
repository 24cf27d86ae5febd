// Times the judgement of a picture file's head, which the window's thread
// makes when a picture file is chosen (PictureFileHead.h), on files whose
// heads are costly to walk: a JPEG of 16 MiB of fill bytes, one of 16 MiB of
// restart markers, a GIF of 7.9 million one-byte comment sub-blocks before
// its image, and a valid JPEG with 13 MB of application data before its
// frame; a small JPEG and a small PNG are timed beside them. The baseline is
// the least any look at a head of that bound costs: one plain read of the
// first kPictureHeadBytes of a file into memory. The files are in the page
// cache and opened before each run, untimed; memory is taken fresh for each
// run; the works run in turn (AlternatedRuns.h), medians of 15, the ratios
// of the window thread's CPU times, and last the goal (no head costs the
// window more than 5 ms of CPU time), reported, never failed.
//
//   PictureHeadBench [folder]   (default: the system's temporary folder)

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AlternatedRuns.h"
#include "BenchSupport.h"
#include "files/RegularFile.h"
#include "pictures/PictureFileHead.h"
#include "pictures/PictureLimits.h"
#include "support/JpegBytes.h"
#include "support/PictureBytes.h"
#include "support/PictureHeads.h"
#include "support/TempDir.h"

using namespace torvek;

namespace {

constexpr size_t kLong = size_t{16} << 20;

std::string fillBytesJpeg() { return "\xFF\xD8" + std::string(kLong, '\xFF'); }

std::string restartMarkersJpeg() {
  std::string jpeg = "\xFF\xD8";
  while (jpeg.size() < kLong) jpeg += "\xFF\xD0";
  return jpeg;
}

// A GIF of 2 x 2 pixels after one comment of count sub-blocks of one byte.
std::string commentedGif(size_t count) {
  std::string comment = "\x21\xFE";
  comment.reserve(2 + 2 * count + 1);
  for (size_t i = 0; i < count; ++i) comment += "\x01x";
  comment += '\0';
  return test::gifFile(2, 2, 0, 0, 2, 2, comment);
}

std::string lateFrameJpeg() {
  std::string apps;
  while (apps.size() < size_t{13000000}) apps += test::jpegSegment(0xE2, std::string(65000, 'a'));
  return test::jpegHead(3, 2, apps);
}

struct Head {
  const char* file;
  const char* what;
  std::string bytes;
};

}  // namespace

int main(int argc, char** argv) {
  // Memory for a head is taken fresh each time, as the editor takes it for
  // its first such head, not reused from the run before.
  mallopt(M_MMAP_THRESHOLD, 128 << 10);
  const std::optional<std::string> scratch = bench::makeScratchFolder(argc, argv, "picture-head-bench");
  if (!scratch) return 1;
  const std::vector<Head> heads = {
      {"small.jpg", "small JPEG", test::noiseJpeg(64, 48, 2)},
      {"small.png", "small PNG", test::pngHead(64, 48) + test::pngChunk("IEND", "")},
      {"fill.jpg", "JPEG of 16 MiB of fill bytes", fillBytesJpeg()},
      {"restarts.jpg", "JPEG of 16 MiB of restart markers", restartMarkersJpeg()},
      {"comments.gif", "GIF of 7.9 million one-byte comment sub-blocks", commentedGif(7900000)},
      {"late.jpg", "JPEG with 13 MB of application data before its frame", lateFrameJpeg()},
  };
  std::vector<bench::Work> works;
  std::vector<std::optional<RegularFile>> files(heads.size());
  bool ok = true;
  // The baseline: the bound of a head read plainly, from the fill-byte JPEG.
  const std::string plainPath = *scratch + "/plain.jpg";
  test::writeFile(plainPath, fillBytesJpeg());
  std::optional<RegularFile> plain;
  works.push_back({[&plain, &ok, plainPath] {
                     plain = RegularFile::open(plainPath);
                     ok = ok && plain.has_value();
                   },
                   [&plain, &ok] {
                     if (!plain) return;
                     std::string head(kPictureHeadBytes, '\0');
                     ok = ok && ::pread(plain->descriptor(), head.data(), head.size(), 0) == ssize_t(head.size());
                   }});
  for (size_t i = 0; i < heads.size(); ++i) {
    const std::string path = *scratch + "/" + heads[i].file;
    test::writeFile(path, heads[i].bytes);
    const std::string named = formatNamedBy(path);
    works.push_back({[&files, &ok, i, path] {
                       files[i] = RegularFile::open(path);
                       ok = ok && files[i].has_value();
                     },
                     [&files, &ok, i, named, &heads] {
                       if (!files[i]) return;
                       const PictureHeadJudgement judged = judgePictureFile(*files[i], heads[i].file, named);
                       ok = ok && !judged.format.empty();
                     }});
  }
  const std::vector<bench::Timing> times = bench::alternated(15, works);
  std::filesystem::remove_all(*scratch);
  if (!ok) {
    std::fprintf(stderr, "ERROR: a file could not be opened or read, or its head told no format\n");
    return 1;
  }
  std::printf("The judgement of a picture file's head on the window's thread, each file opened before, untimed;\n"
              "medians of 15 runs in turn. Ratios are of CPU times, to the baseline.\n");
  const bench::Timing& base = times[0];
  bench::printTiming("plain read of a head's 256 KiB (baseline)", base, base);
  bench::Timing worst = times[1];
  for (size_t i = 0; i < heads.size(); ++i) {
    const bench::Timing& t = times[i + 1];
    bench::printTiming(heads[i].what, t, base);
    if (t.cpu > worst.cpu) worst = t;
  }
  bench::printTimeGoal("the costliest head", worst, 0.005, base);
  return 0;
}
