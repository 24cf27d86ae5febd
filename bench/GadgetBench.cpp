// Times reading the game's two archives into a StratMap window of 2,000
// maps: a ScrnGadg.gdg of 1,500 gadgets matched to the seven gadget lists
// with every matched row's first image decoded (into displayable pictures,
// as the window does, and into plain pixels), then checked; and the index of
// a CCImages.pix of 500 images. Baseline from the same run: reading the
// ScrnGadg.gdg whole and decoding the same images' pixels into one buffer.
//
//   GadgetBench [folder]   (default: the system's temporary folder)

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "archivetools/ArchiveHeader.h"
#include "archivetools/GdgArchive.h"
#include "archivetools/PixArchive.h"
#include "core/SafeSave.h"
#include "gadgets/CCImagesIndex.h"
#include "gadgets/ScrnGadgArchive.h"
#include "gadgets/ScrnGadgLoad.h"
#include "stratmap/GadgetEntryNames.h"
#include "stratmap/StratMapDocument.h"
#ifdef TORVEK_BENCH_GUI
#include "gadgets/ui/GadgetPictures.h"
#endif

using namespace torvek;

namespace {

constexpr int kMaps = 2000;
constexpr int kNaval = 200;
constexpr int kPixEntries = 500;
constexpr int kRuns = 7;

struct Gadget {
  std::string name;
  int32_t width;
  int32_t height;
};

std::vector<Gadget> gadgets() {
  std::vector<Gadget> g;
  auto add = [&g](std::string name) {
    const auto i = static_cast<int32_t>(g.size());
    g.push_back({std::move(name), 30 + i % 90, 20 + i % 60});
  };
  const Settings& s = appSettings();
  for (int i = 0; i < 1000; ++i) add(GetGDGNameStraMapArea(i, s));
  for (int i = 0; i < 200; ++i) add(GetGDGNameStraArrow(i, s));
  for (int i = 0; i < 150; ++i) add(GetGDGNameSENAME(i, s));
  for (int i = 0; i < 148; ++i) add(GetGDGNameDebriefStra(i, s));
  add("SEMAP");
  add("SESHIP");
  std::sort(g.begin(), g.end(), [](const Gadget& a, const Gadget& b) { return a.name < b.name; });
  return g;
}

// Each gadget with two images, as the game's have several states; only the
// first is ever decoded.
std::string gdgBytes(const std::vector<Gadget>& g) {
  const auto n = static_cast<int32_t>(g.size());
  std::string index = archiveHeaderBytes(kGdgMagic, n);
  std::string rest;
  int32_t at = static_cast<int32_t>(gdgIndexEnd(uint64_t(n)));
  for (const Gadget& e : g) {
    index += encodeGdgIndexEntry({e.name, 1, 2, at});
    const int32_t pixels = e.width * e.height * 2;
    const int32_t first = at + 32;
    rest += encodeGdgImageRecord({e.width, e.height, pixels, first});
    rest += encodeGdgImageRecord({e.width, e.height, pixels, first + pixels});
    for (int32_t p = 0; p < 2 * e.width * e.height; ++p) rest += {char(p * 7), char(p % 127)};
    at = first + 2 * pixels;
  }
  return index + rest;
}

std::string pixBytes() {
  std::string index = archiveHeaderBytes(kPixMagic, kPixEntries);
  std::string data;
  int32_t at = static_cast<int32_t>(pixIndexEnd(kPixEntries));
  for (int i = 0; i < kPixEntries; ++i) {
    index += encodePixIndexEntry({"SCREEN" + std::to_string(i), 8, 6, 96, at});
    data += std::string(96, '\x11');
    at += 96;
  }
  return index + data;
}

void addRow(ListBoxData& list, const std::vector<std::string>& cells) {
  const int32_t r = list.AddRow();
  for (size_t c = 0; c < cells.size(); ++c) list.setCell(r, static_cast<int32_t>(c), cells[c]);
}

void fill(StratMapDocument& doc) {
  const Settings& s = appSettings();
  for (int m = 0; m < kMaps; ++m) {
    const std::string n = std::to_string(m);
    addRow(doc.list(SmList::SM), {n, "Map" + n, "1", "2", "3", "4", "40", "30", n, GetGDGNameStraMapArea(m, s), ""});
    addRow(doc.list(SmList::SA), {n, "Map" + n, n, "Map" + n, "3", "4", "40", "30", "", GetGDGNameStraArrow(m, s), ""});
    addRow(doc.list(SmList::SEMAP), {n, "Map" + n, "3", "4", "40", "30", GetGDGNameSEMAP(m, s), ""});
    addRow(doc.list(SmList::SENAME), {n, "Map" + n, "3", "4", "40", "30", GetGDGNameSENAME(m, s), ""});
    addRow(doc.list(SmList::Debrief), {n, "Map" + n, "3", "4", "40", "30", GetGDGNameDebriefStra(m, s), ""});
  }
  for (int m = 0; m < kNaval; ++m) {
    const std::string n = std::to_string(m * 10);
    addRow(doc.list(SmList::NavalAllied), {n, "Map" + n, "3", "4", "40", "30", "SESHIP", ""});
    addRow(doc.list(SmList::NavalAxis), {n, "Map" + n, "3", "4", "40", "30", "SESHIP", ""});
  }
}

}  // namespace

int main(int argc, char** argv) {
  appSettings().InitProperties();
  const auto folder = bench::makeScratchFolder(argc, argv, "gadget-bench");
  if (!folder) return 1;
  const std::string gdgPath = *folder + "/ScrnGadg.gdg";
  const std::string pixPath = *folder + "/CCImages.pix";
  const std::vector<Gadget> g = gadgets();
  const std::string gdg = gdgBytes(g);
  if (!saveFileSafely(gdgPath, gdg) || !saveFileSafely(pixPath, pixBytes())) {
    std::printf("ERROR: cannot write into %s\n", folder->c_str());
    return 1;
  }
  std::printf("ScrnGadg.gdg: %zu gadgets, %.1f MB; CCImages.pix: %d images; %d maps\n", g.size(), gdg.size() / 1e6,
              kPixEntries, kMaps);

  // Baseline: the file read whole, every first image decoded into one buffer.
  std::vector<uint32_t> buffer;
  const double base = bench::median(kRuns, [] {}, [&] {
    auto in = BinaryReader::openFile(gdgPath);
    const std::string all = in->readBytes(in->length());
    const auto* bytes = reinterpret_cast<const unsigned char*>(all.data());
    const uint64_t n = g.size();
    for (uint64_t i = 0; i < n; ++i) {
      const GdgIndexEntry e = decodeGdgIndexEntry(bytes + 12 + kGdgIndexEntrySize * i);
      const GdgImageRecord r = decodeGdgImageRecord(bytes + e.tableOffset);
      buffer.resize(size_t(r.width) * size_t(r.height));
      decodePixelRows(bytes + r.pixelOffset, r.width, r.height, 0, r.height, ByteOrder::LittleEndian, true,
                      WhiteRule::WhiteRespecting, {buffer.data(), r.width, 0});
    }
  });

  StratMapDocument doc;
  fill(doc);
  bool ok = true;
  auto loadBoth = [&](ScrnGadgArchive& archive) {
    return [&] {
      auto in = BinaryReader::openFile(gdgPath);
      const ScrnGadgLoadReport report = loadScrnGadg(doc, archive, *in, gdgPath);
      ok = ok && report.adopted && report.messages.empty() && report.imagesDecoded == 1000 + 200 + 150 + 148 + kMaps + 2 * kNaval;
      auto pix = BinaryReader::openFile(pixPath);
      ok = ok && readCCImagesIndex(*pix, "CCImages.pix").names.size() == kPixEntries;
    };
  };
  ScrnGadgArchive plain;
  const double plainLoad = bench::median(kRuns, [] {}, loadBoth(plain));
  std::printf("baseline: read whole and decode the first images %.2f ms\n", base * 1e3);
  std::printf("  %-44s %8.2f ms   %5.1f x baseline\n", "both archives, images into plain pixels", plainLoad * 1e3,
              plainLoad / base);
#ifdef TORVEK_BENCH_GUI
  ScrnGadgArchive pictures(pictureGadgetImageDecoder());
  const double pictureLoad = bench::median(kRuns, [] {}, loadBoth(pictures));
  std::printf("  %-44s %8.2f ms   %5.1f x baseline\n", "both archives, images into pictures (window)",
              pictureLoad * 1e3, pictureLoad / base);
#endif
  std::filesystem::remove_all(*folder);
  if (!ok) {
    std::printf("ERROR: a load did not give the expected rows\n");
    return 1;
  }
  return 0;
}
