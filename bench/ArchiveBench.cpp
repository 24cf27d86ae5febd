// Times the image archive tools on synthetic archives of about 60 MB against
// what a user would otherwise do, measured in the same run: copying the
// extracted tree with `cp -r`, and a small C program (ArchiveBenchWriter.c)
// writing the same files, each without and with flushing every file. Prints
// the medians of 5 runs and the ratios. The extractions flush nothing (their
// files can be made again from the archive), so the fair ratios are those
// against the baselines without flushing.
//
//   ArchiveBench [folder]   (default: the system's temporary folder)
//
// ScrnGadg: 500 entries of 4 images each (2,000 images of 150 x 100 pixels).
// CCImages: 500 images of 245 x 245 pixels.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "archivetools/ArchiveTools.h"
#include "core/UiSeam.h"

namespace fs = std::filesystem;
using namespace torvek;

namespace {

// Answers the tools' dialogs from a queue; a message means the run failed.
class BenchUi : public UiSeam {
 public:
  std::deque<std::string> answers;
  std::vector<std::string> messages;
  void errorMsgBox(const std::string& m) override { messages.push_back(m); }
  bool askUser(const std::string&) override { return false; }
  bool askUserUnsavedChanges(const std::string&) override { return false; }
  int askForMapType(const std::string&, int, int) override { return -1; }
  std::optional<std::string> openFile(const FileDialogRequest&) override { return next(); }
  std::optional<std::string> saveFile(const FileDialogRequest&) override { return next(); }
  std::optional<std::string> selectFolder(const FileDialogRequest&) override { return next(); }
  void progressStart(int32_t, const std::string&, bool) override {}
  void progressGo(int32_t) override {}
  void progressClose() override {}
  void yieldTurn() override {}
  void beep() override {}

 private:
  std::optional<std::string> next() {
    if (answers.empty()) return std::nullopt;
    std::string a = answers.front();
    answers.pop_front();
    return a;
  }
};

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

constexpr int kRuns = 5;

std::string quoted(const std::string& path) {
  std::string q = "'";
  for (char c : path) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

bool failed = false;

void shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    failed = true;
  }
}

void freshFolder(const std::string& path) {
  fs::remove_all(path);
  fs::create_directories(path);
}

struct Timings {
  double extract, cpTree, cWriter, cpTreeSync, cWriterSync, rebuild, catSync;
};

// Times one archive's extraction and rebuild and their baselines.
Timings measure(const std::string& dir, const std::string& kind, const std::string& archive,
                const std::function<void()>& extractTool, const std::function<void()>& rebuildTool,
                const std::string& extracted) {
  const std::string copy = dir + "/copy", c = dir + "/c";
  const std::string writer = std::string(TORVEK_BENCH_WRITER) + " " + kind + " " + quoted(archive) + " " + quoted(c);
  Timings t{};
  t.extract = bench::median(kRuns, [&] { freshFolder(extracted); }, extractTool);
  t.cpTree = bench::median(kRuns, [&] { fs::remove_all(copy); },
                           [&] { shell("cp -r " + quoted(extracted) + " " + quoted(copy)); });
  t.cWriter = bench::median(kRuns, [&] { freshFolder(c); }, [&] { shell(writer + " 0"); });
  t.cpTreeSync = bench::median(kRuns, [&] { fs::remove_all(copy); }, [&] {
    shell("cp -r " + quoted(extracted) + " " + quoted(copy) + " && find " + quoted(copy) +
          " -type f -exec sync {} +");
  });
  t.cWriterSync = bench::median(kRuns, [&] { freshFolder(c); }, [&] { shell(writer + " 1"); });
  t.rebuild = bench::median(kRuns, [] {}, rebuildTool);
  // The rebuild reads every file and writes one flushed archive: against
  // concatenating the same files into one file and flushing that.
  t.catSync = bench::median(kRuns, [] {}, [&] {
    shell("find " + quoted(extracted) + " -type f -name '*.tga' -print0 | sort -z | xargs -0 cat > " +
          quoted(dir + "/cat.bin") + " && sync " + quoted(dir + "/cat.bin"));
  });
  fs::remove_all(copy);
  fs::remove_all(c);
  return t;
}

void report(const char* what, size_t bytes, const char* files, const Timings& t) {
  std::printf("%s: %.1f MB, %s; medians of %d runs\n", what, bytes / 1e6, files, kRuns);
  std::printf("  extraction (flushes nothing)          %7.3f s\n", t.extract);
  std::printf("  cp -r of the extracted tree           %7.3f s   extraction %5.2f x this\n", t.cpTree,
              t.extract / t.cpTree);
  std::printf("  C program writing the same files      %7.3f s   extraction %5.2f x this\n", t.cWriter,
              t.extract / t.cWriter);
  std::printf("  cp -r, then sync of every file        %7.3f s   extraction %5.2f x this\n", t.cpTreeSync,
              t.extract / t.cpTreeSync);
  std::printf("  C program, fsync of every file        %7.3f s   extraction %5.2f x this\n", t.cWriterSync,
              t.extract / t.cWriterSync);
  std::printf("  rebuild (flushes its archive)         %7.3f s\n", t.rebuild);
  std::printf("  cat of the files into one, then sync  %7.3f s   rebuild    %5.2f x this\n", t.catSync,
              t.rebuild / t.catSync);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<std::string> scratch = bench::makeScratchFolder(argc, argv, "archive-bench");
  if (!scratch) return 1;
  const std::string& dir = *scratch;
  BenchUi ui;
  setUi(&ui);
  bool ok = true;

  {
    const std::string archive = dir + "/ScrnGadg.gdg";
    const std::string bytes = makeGdg(500, 4, 150, 100);
    std::ofstream(archive, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    const std::string folders = dir + "/gdg-folders", rebuilt = dir + "/rebuilt.gdg";
    const Timings t = measure(
        dir, "gdg", archive,
        [&] {
          ui.answers = {archive, folders};
          GDGExtract("GDG", true);
        },
        [&] {
          ui.answers = {folders, rebuilt};
          GDGRebuild("GDG", true);
        },
        folders);
    ok = ok && ui.messages.empty() && slurp(rebuilt) == bytes;
    report("ScrnGadg.gdg", bytes.size(), "2000 images in 500 folders", t);
    fs::remove_all(folders);
  }
  {
    const std::string archive = dir + "/CCImages.pix";
    const std::string bytes = makePix(500, 245, 245);
    std::ofstream(archive, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    const std::string files = dir + "/pix-files", rebuilt = dir + "/rebuilt.pix";
    std::string last;
    const Timings t = measure(
        dir, "pix", archive,
        [&] {
          ui.answers = {archive, files};
          CC4ImagesToTGA(false, "pix");
        },
        [&] {
          ui.answers = {files, rebuilt};
          TGAtoCCImagesOrTex("CCImages.pix", last);
        },
        files);
    ok = ok && ui.messages.empty() && slurp(rebuilt) == bytes;
    report("CCImages.pix", bytes.size(), "500 images in one folder", t);
  }

  for (const auto& m : ui.messages) std::printf("message: %s\n", m.c_str());
  ok = ok && !failed;
  std::printf(ok ? "rebuilt archives equal the originals\n" : "ERROR: a run failed or an archive differs\n");
  setUi(nullptr);
  fs::remove_all(dir);
  return ok ? 0 : 1;
}
