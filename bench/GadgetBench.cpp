// Times reading the game's two archives, each beside the simple way to do
// the same work (reading the archive whole and decoding it into one buffer,
// written plainly here without the program's own code), thread CPU time
// beside wall time:
//
//  1. A ScrnGadg.gdg of 1,500 gadgets added to a shown StratMap window of
//     2,000 maps as the user does it: the File menu's "Add ScrnGadg.gdg..."
//     until the lists have repainted, and that command split into its steps.
//  2. The same archive matched to the seven gadget lists of a plain
//     document, every matched row's first image decoded (into plain pixels,
//     and into displayable pictures as the window does), then checked.
//  3. The index of a CCImages.pix of 500 images.
//
// Every figure is the one run of a process of its own (SideProcesses.h), as
// a user meets the work the first time: its set-up (the window opened, the
// StratMap.txt loaded, the archive added before a step that follows it) is
// untimed, and nothing is warmed by an earlier run. The processes run by
// turns, each round starting with the next side; medians over the rounds.
//
//   GadgetBench [folder]   (default: the system's temporary folder)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AlternatedRuns.h"
#include "BenchSupport.h"
#include "SideProcesses.h"
#include "StratMapBenchFile.h"
#include "archivetools/ArchiveHeader.h"
#include "archivetools/GdgArchive.h"
#include "archivetools/PixArchive.h"
#include "files/SafeSave.h"
#include "gadgets/CCImagesIndex.h"
#include "gadgets/GadgetSizeCheck.h"
#include "gadgets/ScrnGadgArchive.h"
#include "gadgets/ScrnGadgLoad.h"
#include "stratmap/GadgetEntryNames.h"
#include "stratmap/StratMapDocument.h"
#ifdef TORVEK_BENCH_GUI
#include <QApplication>

#include "AnsweringUi.h"
#include "StratMapWindowSide.h"
#include "core/FileTypes.h"
#include "gadgets/ui/GadgetPictures.h"
#include "gadgets/ui/StratMapGadgets.h"
#include "menus/MenuBar2.h"
#include "platform/ListBox.h"
#include "platform/MenuBarView.h"
#include "stratmapwindow/WindowStratMap.h"
#endif

using namespace torvek;

namespace {

constexpr int kMaps = 2000;
constexpr int kNaval = 200;
constexpr int kPixEntries = 500;
constexpr int kArrows = 8000;
constexpr int kRounds = 5;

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

// The simple way, in plain code: the file read whole into a buffer kept from
// run to run, every gadget's first image decoded into one buffer (16-bit
// little-endian X1R5G5B5, top row first, 7FFFh alone white).
uint32_t le32At(const std::vector<unsigned char>& b, uint64_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

bool readWhole(const std::string& path, std::vector<unsigned char>& file) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fseek(f, 0, SEEK_END);
  file.resize(size_t(std::ftell(f)));
  std::fseek(f, 0, SEEK_SET);
  const bool whole = std::fread(file.data(), 1, file.size(), f) == file.size();
  std::fclose(f);
  return whole;
}

void readAndDecode(const std::string& path, uint64_t gadgetCount, std::vector<unsigned char>& file,
                   std::vector<uint32_t>& buffer) {
  readWhole(path, file);
  for (uint64_t i = 0; i < gadgetCount; ++i) {
    const uint32_t table = le32At(file, 12 + 44 * i + 40);
    const uint32_t width = le32At(file, table), height = le32At(file, table + 4);
    const unsigned char* p = file.data() + le32At(file, table + 12);
    buffer.resize(size_t(width) * height);
    for (size_t k = 0; k < buffer.size(); ++k, p += 2) {
      const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8;
      buffer[k] = v == 0x7FFF ? 0xFFFFFF : ((v >> 10) & 31) << 19 | ((v >> 5) & 31) << 11 | (v & 31) << 3;
    }
  }
}

// Rows of the seven lists that hold a gadget image after a load.
constexpr int32_t kImageRows = 1000 + 200 + 150 + 148 + kMaps + 2 * kNaval;

#ifdef TORVEK_BENCH_GUI
// Every posted event handled and every list shown painted.
void repaintLists(WindowStratMap& w) {
  QApplication::processEvents();
  for (SmList list : kAllSmLists) w.listBox(list).viewport()->repaint();
}

// A shown StratMap window of the benchmark's maps, whose open dialog
// answers with the archive.
struct ShownWindow {
  bench::AnsweringUi ui;
  std::optional<bench::BenchStratMapWindow> window;  // opened once ui answers
  WindowStratMap* w = nullptr;
  MenuItem* item = nullptr;
  std::string gdgPath;
  std::string stratPath;
  bool ok = true;

  ShownWindow(std::string gdg, std::string strat) : gdgPath(std::move(gdg)), stratPath(std::move(strat)) {
    setUi(&ui);
    w = &*window.emplace();
    w->show();
    item = MenuBar2::instance().find("FileLoadScrngadggdg");
    ok = item && w->menuBarView();
  }
  ~ShownWindow() {
    window.reset();
    setUi(nullptr);
  }
  ShownWindow(const ShownWindow&) = delete;
  ShownWindow& operator=(const ShownWindow&) = delete;

  // The StratMap.txt read afresh, so that a load is a first one: new names
  // and offsets in every matched row; the open dialog's answer ready for
  // the command.
  void fresh() {
    ok = w->LoadStratMapTXT(stratPath) && ok;
    repaintLists(*w);
    ui.answers = {gdgPath};
  }
  // "Add ScrnGadg.gdg..." until the lists have repainted.
  void command() {
    w->menuBarView()->choose(item);
    repaintLists(*w);
  }
};

// The window's sides: its set-up untimed, then the one timed run.
std::optional<bench::Timing> windowSide(const std::string& side, const std::string& folder, bool& ok) {
  const std::string gdgPath = folder + "/ScrnGadg.gdg";
  ShownWindow shown(gdgPath, folder + "/StratMap.txt");
  WindowStratMap* w = shown.w;
  shown.fresh();
  const auto addArchive = [&] {
    auto in = BinaryReader::openFile(gdgPath);
    return loadScrnGadg(w->document(), w->gadgets().scrnGadg(), *in, gdgPath);
  };
  std::optional<bench::Timing> t;
  if (side == "command") {
    t = bench::timed([&] { shown.command(); });
    ok = ok && w->gadgets().scrnGadg().path() == gdgPath;
  } else if (side == "fill") {
    t = bench::timed([&] { ok = addArchive().imagesDecoded == kImageRows && ok; });
  } else if (side == "check" || side == "repaint" || side == "recent") {
    addArchive();
    if (side == "check")
      t = bench::timed([&] {
        for (SmList list : kGadgetSizeLists)
          CheckDifferencesWidthHeightToGDG(w->document().list(list), *gadgetSizeColumns(list), false);
      });
    else if (side == "repaint")
      t = bench::timed([&] { repaintLists(*w); });
    else
      t = bench::timed([&] {
        appSettings().AddToRecentScrnGadg(gdgPath);
        w->PopulateMenuRecentScrnGadg();
      });
  }
  ok = ok && shown.ok && shown.ui.messages.empty();
  return t;
}
#endif

// A child (SideProcesses.h): the set-up of its side untimed, then the side
// timed once and reported.
int runChild(const std::string& side, const std::string& folder) {
  const std::string gdgPath = folder + "/ScrnGadg.gdg";
  const std::string pixPath = folder + "/CCImages.pix";
  bool ok = true;
  std::optional<bench::Timing> t;
  std::vector<unsigned char> file;
  std::vector<uint32_t> buffer;
  if (side == "baseline") {
    const uint64_t count = gadgets().size();
    t = bench::timed([&] { readAndDecode(gdgPath, count, file, buffer); });
  } else if (side == "plain" || side == "pictures") {
    StratMapDocument doc;
    ok = !doc.load(folder + "/StratMap.txt");
    GadgetImageDecoder decoder = pixelGadgetImageDecoder();
#ifdef TORVEK_BENCH_GUI
    if (side == "pictures") decoder = pictureGadgetImageDecoder();
#endif
    ScrnGadgArchive archive(std::move(decoder));
    t = bench::timed([&] {
      auto in = BinaryReader::openFile(gdgPath);
      const ScrnGadgLoadReport report = loadScrnGadg(doc, archive, *in, gdgPath);
      ok = ok && report.adopted && report.messages.empty() && report.imagesDecoded == kImageRows;
    });
  } else if (side == "pix read") {
    t = bench::timed([&] { ok = readWhole(pixPath, file) && file.size() > 12; });
  } else if (side == "pix index") {
    t = bench::timed([&] {
      auto pix = BinaryReader::openFile(pixPath);
      ok = readCCImagesIndex(*pix, "CCImages.pix").names.size() == kPixEntries;
    });
  } else {
#ifdef TORVEK_BENCH_GUI
    t = windowSide(side, folder, ok);
#endif
  }
  if (!t) {
    std::fprintf(stderr, "ERROR: no side %s\n", side.c_str());
    return 1;
  }
  bench::reportFigure(side, *t);
  if (!ok) std::fprintf(stderr, "ERROR: the side %s did not give the expected result\n", side.c_str());
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef TORVEK_BENCH_GUI
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  FileTypes::_Initialize();
#endif
  appSettings().InitProperties();
  const bench::SideArgs args = bench::sideArgs(argc, argv);
  if (args.isChild()) {
    const int result = runChild(args.side, args.rest.at(0));
#ifdef TORVEK_BENCH_GUI
    FileTypes::_Release();
#endif
    return result;
  }
  const auto folder = bench::makeScratchFolder(args, "gadget-bench");
  if (!folder) return 1;
  const std::string gdgPath = *folder + "/ScrnGadg.gdg";
  const std::string pixPath = *folder + "/CCImages.pix";
  const std::string stratPath = *folder + "/StratMap.txt";
  const std::vector<Gadget> g = gadgets();
  const std::string gdg = gdgBytes(g);
  if (!saveFileSafely(gdgPath, gdg) || !saveFileSafely(pixPath, pixBytes()) ||
      !saveFileSafely(stratPath, bench::syntheticStratMap(kMaps, kArrows))) {
    std::printf("ERROR: cannot write into %s\n", folder->c_str());
    return 1;
  }
  std::printf("ScrnGadg.gdg: %zu gadgets, %.1f MB; CCImages.pix: %d images; StratMap.txt: %d maps, %d arrows\n",
              g.size(), gdg.size() / 1e6, kPixEntries, kMaps, kArrows);
  std::vector<std::string> sides = {"baseline", "plain", "pix read", "pix index"};
#ifdef TORVEK_BENCH_GUI
  sides.insert(sides.end(), {"command", "fill", "check", "repaint", "recent", "pictures"});
#endif
  const std::optional<bench::Figures> figures = bench::runSides(kRounds, sides, {*folder});
  std::filesystem::remove_all(*folder);
  if (!figures) {
    std::printf("ERROR: a side failed\n");
    return 1;
  }
  const auto t = [&](const char* side) { return bench::medianOf(*figures, side); };
  std::printf("Each figure the one run of a process of its own; medians of %d processes each; ratios are of CPU time\n",
              kRounds);
#ifdef TORVEK_BENCH_GUI
  std::printf("ScrnGadg.gdg added to a shown StratMap window of %d maps\n", kMaps);
  bench::printTiming("baseline: read whole, decode the first images", t("baseline"), t("baseline"));
  bench::printTiming("\"Add ScrnGadg.gdg...\" until the lists repainted", t("command"), t("baseline"));
  std::printf("  its steps:\n");
  bench::printTiming("  match, decode, check in the window's document", t("fill"), t("baseline"));
  bench::printTiming("    of which the check of the seven lists", t("check"), t("baseline"));
  bench::printTiming("  the lists repainted", t("repaint"), t("baseline"));
  bench::printTiming("  the recent list and its menus", t("recent"), t("baseline"));
  bench::printGoal("the menu command", t("command").cpu / t("baseline").cpu, 2.0);
#endif
  std::printf("ScrnGadg.gdg into a plain document of %d maps\n", kMaps);
  bench::printTiming("baseline: read whole, decode the first images", t("baseline"), t("baseline"));
  bench::printTiming("match, decode into plain pixels, check", t("plain"), t("baseline"));
#ifdef TORVEK_BENCH_GUI
  bench::printTiming("match, decode into pictures, check", t("pictures"), t("baseline"));
#endif
  std::printf("CCImages.pix of %d images\n", kPixEntries);
  bench::printTiming("baseline: read whole", t("pix read"), t("pix read"));
  bench::printTiming("its index read into the background choices", t("pix index"), t("pix read"));
#ifdef TORVEK_BENCH_GUI
  FileTypes::_Release();
#endif
  return 0;
}
