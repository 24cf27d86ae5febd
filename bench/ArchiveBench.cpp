// Times the image archive tools on synthetic archives of about 60 MB against
// a plain copy of the same bytes, and prints the ratios.
//
//   ArchiveBench [folder]   (default: the system's temporary folder)
//
// ScrnGadg: 500 entries of 4 images each (2,000 images of 150 x 100 pixels).
// CCImages: 500 images of 245 x 245 pixels (the most the builder takes).

#include <algorithm>
#include <chrono>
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
#include "core/BinaryStream.h"
#include "core/SafeSave.h"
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

// The best of a few runs; prepare runs untimed before each.
double best(int runs, const std::function<void()>& prepare, const std::function<void()>& work) {
  double b = 1e30;
  for (int i = 0; i < runs; ++i) {
    prepare();
    b = std::min(b, bench::seconds(work));
  }
  return b;
}

void plainCopy(const std::string& from, const std::string& to) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// The same bytes through the safe-save helper: big reads, one flush and
// sync, one rename, as every file the tools write.
void safeCopy(const std::string& from, const std::string& to) {
  auto in = BinaryReader::openFile(from);
  SafeSave out(to);
  std::vector<char> buf(1 << 20);
  for (uint64_t left = in->length(); left > 0;) {
    const uint64_t n = std::min<uint64_t>(left, buf.size());
    in->readInto(buf.data(), n);
    out.write(buf.data(), n);
    left -= n;
  }
  out.commit();
}

void freshFolder(const std::string& path) {
  fs::remove_all(path);
  fs::create_directories(path);
}

struct Result {
  double copy, safeCopy, treeCopy, extract, rebuild;
};

void report(const char* what, size_t bytes, size_t files, const Result& r) {
  std::printf("%s: %.1f MB, %zu images\n", what, bytes / 1e6, files);
  std::printf("  plain copy          %7.3f s\n", r.copy);
  std::printf("  safe-save copy      %7.3f s\n", r.safeCopy);
  std::printf("  copy of the extracted files (plain, %zu files) %7.3f s\n", files, r.treeCopy);
  std::printf("  extraction          %7.3f s   %5.2f x plain copy   %5.2f x safe-save copy   %5.2f x file copy\n",
              r.extract, r.extract / r.copy, r.extract / r.safeCopy, r.extract / r.treeCopy);
  std::printf("  rebuild             %7.3f s   %5.2f x plain copy   %5.2f x safe-save copy\n", r.rebuild,
              r.rebuild / r.copy, r.rebuild / r.safeCopy);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<std::string> scratch = bench::makeScratchFolder(argc, argv, "archive-bench");
  if (!scratch) return 1;
  const std::string& dir = *scratch;
  BenchUi ui;
  setUi(&ui);
  const int runs = 3;
  bool ok = true;

  {
    const std::string archive = dir + "/ScrnGadg.gdg";
    const std::string bytes = makeGdg(500, 4, 150, 100);
    std::ofstream(archive, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    const std::string folders = dir + "/gdg-folders";
    Result r{};
    r.copy = best(runs, [] {}, [&] { plainCopy(archive, dir + "/copy.gdg"); });
    r.safeCopy = best(runs, [] {}, [&] { safeCopy(archive, dir + "/copy2.gdg"); });
    r.extract = best(runs, [&] { freshFolder(folders); ui.answers = {archive, folders}; },
                     [&] { GDGExtract("GDG", true); });
    r.rebuild = best(runs, [&] { ui.answers = {folders, dir + "/rebuilt.gdg"}; }, [&] { GDGRebuild("GDG", true); });
    r.treeCopy = best(runs, [&] { fs::remove_all(dir + "/tree"); },
                      [&] { fs::copy(folders, dir + "/tree", fs::copy_options::recursive); });
    ok = ok && ui.messages.empty() && slurp(dir + "/rebuilt.gdg") == bytes;
    report("ScrnGadg.gdg", bytes.size(), 2000, r);
  }
  {
    const std::string archive = dir + "/CCImages.pix";
    const std::string bytes = makePix(500, 245, 245);
    std::ofstream(archive, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    const std::string files = dir + "/pix-files";
    Result r{};
    r.copy = best(runs, [] {}, [&] { plainCopy(archive, dir + "/copy.pix"); });
    r.safeCopy = best(runs, [] {}, [&] { safeCopy(archive, dir + "/copy2.pix"); });
    r.extract = best(runs, [&] { freshFolder(files); ui.answers = {archive, files}; },
                     [&] { CC4ImagesToTGA(false, "pix"); });
    std::string last;
    r.rebuild = best(runs, [&] { ui.answers = {files, dir + "/rebuilt.pix"}; },
                     [&] { TGAtoCCImagesOrTex("CCImages.pix", last); });
    r.treeCopy = best(runs, [&] { fs::remove_all(dir + "/tree"); },
                      [&] { fs::copy(files, dir + "/tree", fs::copy_options::recursive); });
    ok = ok && ui.messages.empty() && slurp(dir + "/rebuilt.pix") == bytes;
    report("CCImages.pix", bytes.size(), 500, r);
  }

  for (const auto& m : ui.messages) std::printf("message: %s\n", m.c_str());
  std::printf(ok ? "rebuilt archives equal the originals\n" : "ERROR: a run failed or an archive differs\n");
  setUi(nullptr);
  fs::remove_all(dir);
  return ok ? 0 : 1;
}
