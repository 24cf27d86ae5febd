// Times reading the game's two archives, each beside the simple way to do
// the same work (reading the archive whole and decoding it into one buffer,
// written plainly here without the program's own code), alternated,
// medians, thread CPU time beside wall time:
//
//  1. A ScrnGadg.gdg of 1,500 gadgets added to a shown StratMap window of
//     2,000 maps as the user does it: the File menu's "Add ScrnGadg.gdg..."
//     until the lists have repainted, as the median and the first time in
//     a process (each side first in a process of its own, by turns), and
//     that command split into its steps.
//  2. The same archive matched to the seven gadget lists of a plain
//     document, every matched row's first image decoded (into plain pixels,
//     and into displayable pictures as the window does), then checked.
//  3. The index of a CCImages.pix of 500 images.
//
//   GadgetBench [folder]   (default: the system's temporary folder)

#include <algorithm>
#include <cstdio>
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
#include "core/SafeSave.h"
#include "gadgets/CCImagesIndex.h"
#include "gadgets/ScrnGadgArchive.h"
#include "gadgets/ScrnGadgLoad.h"
#include "stratmap/GadgetEntryNames.h"
#include "stratmap/StratMapDocument.h"
#include "gadgets/GadgetSizeCheck.h"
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
constexpr int kRuns = 7;
// Processes started for the first-use figure, per side.
constexpr int kFirstUseTurns = 3;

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

// One first run in this child (SideProcesses.h): the window set up as for
// the medians, then the side ("command" or "baseline") timed once.
int firstUseRun(const std::string& side, const std::string& folder) {
  const std::string gdgPath = folder + "/ScrnGadg.gdg";
  const uint64_t count = gadgets().size();
  std::vector<unsigned char> file;
  std::vector<uint32_t> buffer;
  bool ok = side == "command" || side == "baseline";
  {
    ShownWindow shown(gdgPath, folder + "/StratMap.txt");
    shown.fresh();
    if (side == "command") {
      bench::reportFigure(side, bench::timed([&] { shown.command(); }));
    } else {
      bench::reportFigure(side, bench::timed([&] { readAndDecode(gdgPath, count, file, buffer); }));
    }
    ok = ok && shown.ok && shown.ui.messages.empty();
  }
  return ok ? 0 : 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef TORVEK_BENCH_GUI
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  FileTypes::_Initialize();
#endif
  appSettings().InitProperties();
#ifdef TORVEK_BENCH_GUI
  const bench::SideArgs args = bench::sideArgs(argc, argv);
  if (args.isChild()) {
    const int result = firstUseRun(args.side, args.rest.at(0));
    FileTypes::_Release();
    return result;
  }
#endif
  const auto folder = bench::makeScratchFolder(argc, argv, "gadget-bench");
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
  std::printf("Medians of %d alternated runs; ratios are of CPU time\n", kRuns);

  bool ok = true;
  std::vector<unsigned char> file;
  std::vector<uint32_t> buffer;
  const bench::Work baseline{{}, [&] { readAndDecode(gdgPath, g.size(), file, buffer); }};

#ifdef TORVEK_BENCH_GUI
  // --- 1. Through the window's menu --------------------------------------------------------
  {
    ShownWindow shown(gdgPath, stratPath);
    WindowStratMap* w = shown.w;
    auto freshWindow = [&] { shown.fresh(); };
    auto loadedWindow = [&] {
      freshWindow();
      auto in = BinaryReader::openFile(gdgPath);
      loadScrnGadg(w->document(), w->gadgets().scrnGadg(), *in, gdgPath);
    };
    const bench::Work command{freshWindow, [&] { shown.command(); }};
    const bench::Work fill{freshWindow, [&] {
                             auto in = BinaryReader::openFile(gdgPath);
                             const ScrnGadgLoadReport report =
                                 loadScrnGadg(w->document(), w->gadgets().scrnGadg(), *in, gdgPath);
                             ok = ok && report.imagesDecoded == kImageRows;
                           }};
    const bench::Work check{loadedWindow, [&] {
                              for (SmList list : kGadgetSizeLists)
                                CheckDifferencesWidthHeightToGDG(w->document().list(list), *gadgetSizeColumns(list),
                                                                 false);
                            }};
    const bench::Work repaint{loadedWindow, [&] { repaintLists(*w); }};
    const bench::Work recent{loadedWindow, [&] {
                               appSettings().AddToRecentScrnGadg(gdgPath);
                               w->PopulateMenuRecentScrnGadg();
                             }};
    // The first load of a process pays for fresh memory (page faults for
    // every decoded image); the runs after it reuse freed memory. So each
    // side's first run also in processes of its own, by turns.
    const std::optional<bench::Figures> firstRuns =
        bench::runSides(kFirstUseTurns, {"baseline", "command"}, {*folder});
    ok = ok && firstRuns.has_value();
    const bench::Timing first = firstRuns ? bench::medianOf(*firstRuns, "command") : bench::Timing{};
    const bench::Timing firstBase = firstRuns ? bench::medianOf(*firstRuns, "baseline") : bench::Timing{};
    const std::vector<bench::Timing> u = bench::alternated(kRuns, {baseline, command, fill, check, repaint, recent});
    ok = ok && shown.ok && shown.ui.messages.empty() && w->gadgets().scrnGadg().path() == gdgPath;
    std::printf("ScrnGadg.gdg added to a shown StratMap window of %d maps\n", kMaps);
    bench::printTiming("baseline: read whole, decode the first images", u[0], u[0]);
    bench::printTiming("\"Add ScrnGadg.gdg...\" until the lists repainted", u[1], u[0]);
    bench::printTiming("  the first time in a process (median of " + std::to_string(kFirstUseTurns) + " each)", first,
                       firstBase);
    std::printf("  its steps:\n");
    bench::printTiming("  match, decode, check in the window's document", u[2], u[0]);
    bench::printTiming("    of which the check of the seven lists", u[3], u[0]);
    bench::printTiming("  the lists repainted", u[4], u[0]);
    bench::printTiming("  the recent list and its menus", u[5], u[0]);
    bench::printGoal("the menu command", u[1].cpu / u[0].cpu, 2.0);
  }
#endif

  // --- 2. Into a plain document ----------------------------------------------------------
  StratMapDocument doc;
  auto freshDocument = [&] { ok = !doc.load(stratPath) && ok; };
  auto loadInto = [&](ScrnGadgArchive& archive) {
    return [&] {
      auto in = BinaryReader::openFile(gdgPath);
      const ScrnGadgLoadReport report = loadScrnGadg(doc, archive, *in, gdgPath);
      ok = ok && report.adopted && report.messages.empty() && report.imagesDecoded == kImageRows;
    };
  };
  ScrnGadgArchive plain;
  std::vector<bench::Work> works = {baseline, {freshDocument, loadInto(plain)}};
#ifdef TORVEK_BENCH_GUI
  ScrnGadgArchive pictures(pictureGadgetImageDecoder());
  works.push_back({freshDocument, loadInto(pictures)});
#endif
  const std::vector<bench::Timing> t = bench::alternated(kRuns, works);
  std::printf("ScrnGadg.gdg into a plain document of %d maps\n", kMaps);
  bench::printTiming("baseline: read whole, decode the first images", t[0], t[0]);
  bench::printTiming("match, decode into plain pixels, check", t[1], t[0]);
#ifdef TORVEK_BENCH_GUI
  bench::printTiming("match, decode into pictures, check", t[2], t[0]);
#endif

  // --- 3. The CCImages.pix index ---------------------------------------------------------
  const std::vector<bench::Timing> p = bench::alternated(
      kRuns, {{{}, [&] { ok = readWhole(pixPath, file) && file.size() > 12 && ok; }},
              {{}, [&] {
                 auto pix = BinaryReader::openFile(pixPath);
                 ok = ok && readCCImagesIndex(*pix, "CCImages.pix").names.size() == kPixEntries;
               }}});
  std::printf("CCImages.pix of %d images\n", kPixEntries);
  bench::printTiming("baseline: read whole", p[0], p[0]);
  bench::printTiming("its index read into the background choices", p[1], p[0]);

  std::filesystem::remove_all(*folder);
#ifdef TORVEK_BENCH_GUI
  FileTypes::_Release();
#endif
  if (!ok) {
    std::printf("ERROR: a load did not give the expected rows\n");
    return 1;
  }
  return 0;
}
