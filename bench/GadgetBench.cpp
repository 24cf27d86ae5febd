// Times reading the game's two archives, each beside the simple way to do
// the same work (reading the archive whole and decoding it into one buffer),
// alternated, medians, thread CPU time beside wall time:
//
//  1. A ScrnGadg.gdg of 1,500 gadgets added to a shown StratMap window of
//     2,000 maps as the user does it: the File menu's "Add ScrnGadg.gdg..."
//     until the lists have repainted, the first time in the process and
//     then as the median, and that command split into its steps.
//  2. The same archive matched to the seven gadget lists of a plain
//     document, every matched row's first image decoded (into plain pixels,
//     and into displayable pictures as the window does), then checked.
//  3. The index of a CCImages.pix of 500 images.
//
//   GadgetBench [folder]   (default: the system's temporary folder)

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "AlternatedRuns.h"
#include "BenchSupport.h"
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

#include "core/FileTypes.h"
#include "core/UiSeam.h"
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

// The simple way: the file read whole, every gadget's first image decoded
// into one buffer.
void readAndDecode(const std::string& path, uint64_t gadgetCount, std::vector<uint32_t>& buffer) {
  auto in = BinaryReader::openFile(path);
  const std::string all = in->readBytes(in->length());
  const auto* bytes = reinterpret_cast<const unsigned char*>(all.data());
  for (uint64_t i = 0; i < gadgetCount; ++i) {
    const GdgIndexEntry e = decodeGdgIndexEntry(bytes + 12 + kGdgIndexEntrySize * i);
    const GdgImageRecord r = decodeGdgImageRecord(bytes + e.tableOffset);
    buffer.resize(size_t(r.width) * size_t(r.height));
    decodePixelRows(bytes + r.pixelOffset, r.width, r.height, 0, r.height, ByteOrder::LittleEndian, true,
                    WhiteRule::WhiteRespecting, {buffer.data(), r.width, 0});
  }
}

// Rows of the seven lists that hold a gadget image after a load.
constexpr int32_t kImageRows = 1000 + 200 + 150 + 148 + kMaps + 2 * kNaval;

#ifdef TORVEK_BENCH_GUI
// Answers the open dialog with the archive; records any message.
class AnsweringUi : public UiSeam {
 public:
  std::string path;
  std::vector<std::string> messages;
  void errorMsgBox(const std::string& m) override { messages.push_back(m); }
  bool askUser(const std::string&) override { return false; }
  bool askUserUnsavedChanges(const std::string&) override { return false; }
  int askForMapType(const std::string&, int, int) override { return 0; }
  std::optional<std::string> openFile(const FileDialogRequest&) override { return path; }
  std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> selectFolder(const FileDialogRequest&) override { return std::nullopt; }
  void progressStart(int32_t, const std::string&, bool) override {}
  void progressGo(int32_t) override {}
  void progressClose() override {}
  void yieldTurn() override {}
  void beep() override {}
};

// Every posted event handled and every list shown painted.
void repaintLists(WindowStratMap& w) {
  QApplication::processEvents();
  for (SmList list : kAllSmLists) w.listBox(list).viewport()->repaint();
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
  std::vector<uint32_t> buffer;
  const bench::Work baseline{{}, [&] { readAndDecode(gdgPath, g.size(), buffer); }};

#ifdef TORVEK_BENCH_GUI
  // --- 1. Through the window's menu --------------------------------------------------------
  AnsweringUi ui;
  ui.path = gdgPath;
  setUi(&ui);
  auto* w = new WindowStratMap();
  w->open();
  w->setWindowSize(800, 455);
  w->show();
  MenuItem* item = MenuBar2::instance().find("FileLoadScrngadggdg");
  ok = ok && item && w->menuBarView();
  // Each run starts from the StratMap.txt read afresh, so every load is a
  // first one: new names and offsets in every matched row.
  auto freshWindow = [&] {
    ok = w->LoadStratMapTXT(stratPath) && ok;
    repaintLists(*w);
  };
  auto loadedWindow = [&] {
    freshWindow();
    auto in = BinaryReader::openFile(gdgPath);
    loadScrnGadg(w->document(), w->gadgets().scrnGadg(), *in, gdgPath);
  };
  const bench::Work command{freshWindow, [&] {
                              w->menuBarView()->choose(item);
                              repaintLists(*w);
                            }};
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
  // The very first load of this process pays for fresh memory (page faults
  // for every decoded image); the runs after it reuse freed memory.
  freshWindow();
  const bench::Timing first = bench::timed(command.run);
  const bench::Timing firstBase = bench::timed(baseline.run);
  const std::vector<bench::Timing> u = bench::alternated(kRuns, {baseline, command, fill, check, repaint, recent});
  ok = ok && ui.messages.empty() && w->gadgets().scrnGadg().path() == gdgPath;
  std::printf("ScrnGadg.gdg added to a shown StratMap window of %d maps\n", kMaps);
  bench::printTiming("baseline: read whole, decode the first images", u[0], u[0]);
  bench::printTiming("\"Add ScrnGadg.gdg...\" until the lists repainted", u[1], u[0]);
  bench::printTiming("  the first time in this process (one run each)", first, firstBase);
  std::printf("  its steps:\n");
  bench::printTiming("  match, decode, check in the window's document", u[2], u[0]);
  bench::printTiming("    of which the check of the seven lists", u[3], u[0]);
  bench::printTiming("  the lists repainted", u[4], u[0]);
  bench::printTiming("  the recent list and its menus", u[5], u[0]);
  bench::printGoal("the menu command", u[1].cpu / u[0].cpu, 2.0);
  w->document().MarkChanged(false);
  w->closeWindow();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  setUi(nullptr);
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
      kRuns, {{{}, [&] {
                 auto in = BinaryReader::openFile(pixPath);
                 const std::string all = in->readBytes(in->length());
                 ok = ok && all.size() > 12;
               }},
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
