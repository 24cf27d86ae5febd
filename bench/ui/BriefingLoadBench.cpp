// The BTD window's longest stall while a text BTD with a long briefing is
// loaded: the longest gap between two ticks of a 10 ms repeating timer,
// from the load's start until the window has painted what it shows, for a
// 1 MB Allied briefing of one line without a blank, the same of words, the
// first of them taken in by File > Import, and a briefing of one line
// without a blank as long as a BTD's value may be (kMaxBTDFieldCharacters),
// the longest the window shows. The baseline is the same
// load of a BTD with a briefing as long as the binary forms hold (4,095
// characters of words), measured in the same run, by turns with the others.
// A load the window refuses counts as any other: its stall is the time
// until the refusal has been shown. Medians of the rounds, and the largest
// stall seen; the goal (the window answers within 100 ms) is reported,
// never failed. Runs on the offscreen platform.
//
//   BriefingLoadBench [folder] [rounds]   (default: the system's temporary
//                                          folder; 3 rounds)

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "AnsweringUi.h"
#include "BenchSupport.h"
#include "btd/BTDDocumentFiles.h"
#include "btd/BTDFileCommands.h"
#include "btdwindow/WindowBTDEdit.h"
#include "core/FileTypes.h"
#include "core/Settings.h"
#include "support/ui/StallMeter.h"

using namespace torvek;

namespace {

// How long the event loop keeps running after a load, for the window to lay
// out and paint what it shows.
constexpr int kPaintMs = 300;

struct Load {
  const char* map;  // the map's name; its BTD is MAP.BTD
  const char* what;
  bool import;      // taken in by File > Import rather than from the map list
};
const Load kBaseline{"Normal", "briefing of 4,095 characters of words (baseline)", false};
const Load kLoads[] = {
    {"Limit", "briefing at the limit, one line without a blank, from the map list", false},
    {"Line", "1 MB briefing, one line without a blank, from the map list", false},
    {"Words", "1 MB briefing, one line of words, from the map list", false},
    {"Line", "1 MB briefing, one line without a blank, by File > Import", true},
};

std::string crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// A text BTD of the map whose Allied briefing is briefing.
std::string btdWith(const std::string& mapName, const std::string& briefing) {
  return crlf({"19990326", "12", "2", "Bridge\t50\t2\t3\t-3", "Church\t100\t20\t5\t-1", mapName, briefing,
               "Axis stay"});
}

std::string words(size_t length) {
  static const std::string kWords = "The bridge must be held until the relief column arrives at dawn. ";
  std::string out;
  while (out.size() < length) out += kWords;
  out.resize(length);
  return out;
}

std::string oneWord(size_t length) {
  std::string out(length, 'a');
  for (size_t i = 0; i < length; ++i) out[i] = char('a' + i % 26);
  return out;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::optional<std::string> scratch = bench::makeScratchFolder(argc > 1 ? argv[1] : "", "briefing-load-bench");
  if (!scratch) return 1;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const std::string maps = *scratch + "/Maps";
  std::filesystem::create_directories(maps);
  for (const char* map : {"Normal", "Limit", "Line", "Words"})
    writeFile(maps + "/" + map + ".TXT", crlf({"10", map, "120 X Max", "90 Y Max"}));
  writeFile(maps + "/Normal.BTD", btdWith("Normal", words(4095)));
  writeFile(maps + "/Limit.BTD", btdWith("Limit", oneWord(kMaxBTDFieldCharacters)));
  writeFile(maps + "/Line.BTD", btdWith("Line", oneWord(1000000)));
  writeFile(maps + "/Words.BTD", btdWith("Words", words(1000000)));

  QApplication qt(argc, argv);
  FileTypes::_Initialize();
  appSettings().InitProperties();
  bench::AnsweringUi answers;
  answers.yes = true;
  setUi(&answers);
  auto* window = new WindowBTDEdit;
  window->open();
  window->showWindow();
  InstallationList& installations = window->installations();
  if (!installations.AddInstallationToList(maps)) {
    std::fprintf(stderr, "ERROR: the Maps folder was not added\n");
    return 1;
  }
  installations.data().setExpanded(0, true);

  // One load: its longest stall in ms, and whether the window took the BTD.
  const auto load = [&](const Load& l) {
    answers.messages.clear();
    QElapsedTimer painted;
    const int64_t stall = test::longestStallMs(
        [&] {
          if (l.import) {
            answers.answers.push_back(maps + "/" + l.map + ".BTD");
            actionImportBTD(window->document());
            return;
          }
          for (int32_t r = 0; r < installations.data().ListCount(); ++r)
            if (installations.data().Cell(r, 1) == l.map) installations.data().setListIndex(r);
          window->loadSelectedMap();
        },
        [&] {
          painted.start();
          while (painted.elapsed() < kPaintMs) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        });
    const bool taken = answers.messages.empty() && window->document().field(BTDField::MapName) == l.map;
    // What the next load replaces is no change to ask about.
    window->document().MarkChanged(false);
    return std::pair<double, bool>(double(stall), taken);
  };

  std::map<std::string, std::vector<double>> stalls;
  std::map<std::string, bool> taken;
  std::vector<std::string> told;
  const auto run = [&](const Load& l) {
    const auto [stall, took] = load(l);
    stalls[l.what].push_back(stall);
    taken[l.what] = took;
    for (const std::string& m : answers.messages)
      if (std::find(told.begin(), told.end(), m) == told.end()) told.push_back(m);
  };
  for (int round = 0; round < rounds; ++round) {
    // The baseline before a load in one round, after it in the next.
    for (size_t i = 0; i < std::size(kLoads); ++i) {
      const Load& l = kLoads[(i + size_t(round)) % std::size(kLoads)];
      if (round % 2 == 0) run(kBaseline);
      run(l);
      if (round % 2 == 1) run(kBaseline);
    }
  }
  window->close();
  setUi(nullptr);
  std::filesystem::remove_all(*scratch);

  const double base = bench::median(stalls[kBaseline.what]);
  double worst = 0;
  std::printf("The BTD window's longest stall (a 10 ms timer's longest gap) from a load's start until %d ms after\n"
              "it; medians of %d rounds, by turns with the baseline.\n",
              kPaintMs, rounds);
  std::printf("  %-66s %9.1f ms\n", kBaseline.what, base);
  for (const Load& l : kLoads) {
    const std::vector<double>& s = stalls[l.what];
    const double stall = bench::median(s);
    const double largest = *std::max_element(s.begin(), s.end());
    worst = std::max(worst, largest);
    std::printf("  %-66s %9.1f ms  %7.2f x baseline  (largest %.1f ms; %s)\n", l.what, stall,
                base > 0 ? stall / base : 0.0, largest, taken[l.what] ? "shown" : "refused");
  }
  for (const std::string& m : told) std::printf("told: %s\n", m.c_str());
  std::printf("goal: the window answers within 100 ms during any load; largest stall measured %.1f ms (%s)\n", worst,
              worst <= 100 ? "met" : "not met");
  return 0;
}
