// The BTD window's longest stall while a text BTD with a long briefing is
// loaded: the longest gap between two ticks of a 10 ms repeating timer,
// from the load's start until the window has painted what it shows, for a
// 1 MB Allied briefing of one line without a blank, the same of words, the
// first of them taken in by File > Import, and a briefing of one line
// without a blank as long as a BTD's value may be (kMaxBTDFieldCharacters),
// the longest the window shows; a text BTD just under the largest a BTD file
// may be (kMaxBTDFileBytes) that is all one line; and for reference a
// briefing as long as the binary forms hold (4,095 characters of words). A load the window refuses
// counts as any other: its stall is the time until the refusal has been
// shown. Beside each stall, the processor time of the process over the same
// span.
//
// The baseline of each load is the simple way to show the same text: a bare
// QWidget whose QPlainTextEdit, of the briefing field's size, is given the
// text (read from a file of its own) by setPlainText, with the same timer
// and the same paint step. The window shows nothing of a refused file; the
// baseline of such a load shows the longest text of its kind the window
// does show. Each load and each baseline runs in a process of its own
// (SideProcesses.h), in turn, after its window has been shown and painted;
// the medians of the rounds and the largest stall seen, and last the goal
// (the window answers within 100 ms), reported and never failed. Runs on
// the offscreen platform.
//
//   BriefingLoadBench [folder] [rounds]   (default: the system's temporary
//                                          folder; 3 rounds)

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AnsweringUi.h"
#include "BenchSupport.h"
#include "SideProcesses.h"
#include "StallMeter.h"
#include "btd/BTDDocumentFiles.h"
#include "btd/BTDFileCommands.h"
#include "btdwindow/WindowBTDEdit.h"
#include "core/FileTypes.h"
#include "core/Settings.h"

using namespace torvek;

namespace {

// How long the event loop keeps running after a load, for the window to lay
// out and paint what it shows.
constexpr int kPaintMs = 300;

// A text a bare widget shows, from a file of its own.
struct Text {
  const char* side;
  const char* file;
  const char* what;
};
const Text kTexts[] = {
    {"bare normal", "normal.txt", "4,095 characters of words"},
    {"bare limit", "limit.txt", "16,384 characters, one line without a blank"},
    {"bare limit words", "limitwords.txt", "16,384 characters, one line of words"},
};

struct Load {
  const char* side;
  const char* map;  // the map's name; its BTD is MAP.BTD
  const char* what;
  bool import;      // taken in by File > Import rather than from the map list
  const char* bare; // the side of its baseline
};
const Load kLoads[] = {
    {"normal", "Normal", "briefing of 4,095 characters of words, from the map list (reference)", false,
     "bare normal"},
    {"limit", "Limit", "briefing at the limit, one line without a blank, from the map list", false, "bare limit"},
    {"line", "Line", "1 MB briefing, one line without a blank, from the map list", false, "bare limit"},
    {"words", "Words", "1 MB briefing, one line of words, from the map list", false, "bare limit words"},
    {"import", "Line", "1 MB briefing, one line without a blank, by File > Import", true, "bare limit"},
    {"huge", "Huge", "text BTD just under the 16 MiB a BTD file may have, all one line, from the map list", false,
     "bare limit"},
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

// Runs the event loop for the paint step, with no timer of its own: what a
// window shown just now lays out and paints before the load starts.
void settle() {
  QEventLoop loop;
  QTimer::singleShot(kPaintMs, &loop, &QEventLoop::quit);
  loop.exec();
}

// One load in this process: its longest stall, in ms, from load() until
// the paint step after it has ended, and the wall and processor time of that
// span, reported under side.
void measureLoad(const std::string& side, const std::function<void()>& load) {
  const double processor = bench::processSeconds();
  QElapsedTimer clock;
  clock.start();
  QElapsedTimer painted;
  const int64_t stall = bench::longestStallMs(load, [&] {
    // The stall meter's timer ticks meanwhile: the loop always wakes.
    painted.start();
    while (painted.elapsed() < kPaintMs) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  });
  const double wall = double(clock.nsecsElapsed()) * 1e-9;
  bench::reportValue(side + " stall", double(stall));
  bench::reportFigure(side, bench::Times{wall, bench::processSeconds() - processor, 0});
}

// A child: the bare widget given a text.
int runBare(const Text& text, const std::string& dir) {
  int argc = 1;
  char name[] = "BriefingLoadBench";
  char* argv[] = {name, nullptr};
  QApplication qt(argc, argv);
  QWidget bare;
  bare.resize(640, 480);
  auto* edit = new QPlainTextEdit(&bare);
  edit->setGeometry(440, 330, 167, 36);
  bare.show();
  settle();
  const std::string path = dir + "/" + text.file;
  measureLoad(text.side, [&] { edit->setPlainText(QString::fromStdString(bench::readWholeFile(path))); });
  return 0;
}

// A child: the BTD window loading a BTD.
int runWindow(const Load& l, const std::string& dir) {
  int argc = 1;
  char name[] = "BriefingLoadBench";
  char* argv[] = {name, nullptr};
  QApplication qt(argc, argv);
  FileTypes::_Initialize();
  appSettings().InitProperties();
  bench::AnsweringUi answers;
  answers.yes = true;
  setUi(&answers);
  const std::string maps = dir + "/Maps";
  auto* window = new WindowBTDEdit;
  window->open();
  window->showWindow();
  InstallationList& installations = window->installations();
  if (!installations.AddInstallationToList(maps)) {
    std::fprintf(stderr, "ERROR: the Maps folder was not added\n");
    return 1;
  }
  installations.data().setExpanded(0, true);
  settle();
  answers.messages.clear();
  measureLoad(l.side, [&] {
    if (l.import) {
      answers.answers.push_back(maps + "/" + l.map + ".BTD");
      actionImportBTD(window->document());
      return;
    }
    for (int32_t r = 0; r < installations.data().ListCount(); ++r)
      if (installations.data().Cell(r, 1) == l.map) installations.data().setListIndex(r);
    window->loadSelectedMap();
  });
  const bool taken = answers.messages.empty() && window->document().field(BTDField::MapName) == l.map;
  bench::reportValue(std::string(l.side) + " taken", taken ? 1 : 0);
  for (std::string m : answers.messages) {
    std::replace(m.begin(), m.end(), '\t', ' ');
    std::replace(m.begin(), m.end(), '\n', ' ');
    std::replace(m.begin(), m.end(), '\r', ' ');
    bench::reportValue("told " + m, 1);
  }
  // What the window closes with is no change to ask about.
  window->document().MarkChanged(false);
  window->close();
  setUi(nullptr);
  return 0;
}

int runChild(const std::string& side, const std::string& dir) {
  for (const Text& t : kTexts)
    if (side == t.side) return runBare(t, dir);
  for (const Load& l : kLoads)
    if (side == l.side) return runWindow(l, dir);
  return 1;
}

const Text& textOf(const std::string& side) {
  for (const Text& t : kTexts)
    if (side == t.side) return t;
  return kTexts[0];
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const bench::SideArgs args = bench::sideArgs(argc, argv);
  if (args.isChild()) return runChild(args.side, args.rest.at(0));
  const int rounds = args.rest.size() > 1 ? std::max(1, std::atoi(args.rest[1].c_str())) : 3;
  const std::optional<std::string> scratch = bench::makeScratchFolder(args, "briefing-load-bench");
  if (!scratch) return 1;
  const std::string& dir = *scratch;
  const std::string maps = dir + "/Maps";
  std::filesystem::create_directories(maps);
  for (const char* map : {"Normal", "Limit", "Line", "Words", "Huge"})
    writeFile(maps + "/" + map + ".TXT", crlf({"10", map, "120 X Max", "90 Y Max"}));
  writeFile(maps + "/Normal.BTD", btdWith("Normal", words(4095)));
  writeFile(maps + "/Limit.BTD", btdWith("Limit", oneWord(kMaxBTDFieldCharacters)));
  writeFile(maps + "/Line.BTD", btdWith("Line", oneWord(1000000)));
  writeFile(maps + "/Words.BTD", btdWith("Words", words(1000000)));
  std::string huge = "1999";
  huge.resize(size_t(kMaxBTDFileBytes) - 1, 'x');
  writeFile(maps + "/Huge.BTD", huge);
  writeFile(dir + "/normal.txt", words(4095));
  writeFile(dir + "/limit.txt", oneWord(kMaxBTDFieldCharacters));
  writeFile(dir + "/limitwords.txt", words(kMaxBTDFieldCharacters));

  std::vector<std::string> sides;
  for (const Load& l : kLoads) sides.push_back(l.side);
  for (const Text& t : kTexts) sides.push_back(t.side);
  // Per side: its stalls, round by round.
  std::map<std::string, std::vector<double>> stalls;
  std::map<std::string, bool> taken;
  bench::Figures figures;
  bool ok = true;
  for (int round = 0; round < rounds && ok; ++round) {
    // The sides in turn, each round beginning with the next.
    for (size_t i = 0; i < sides.size() && ok; ++i) {
      const std::string& side = sides[(i + size_t(round)) % sides.size()];
      ok = bench::runSide(side, {dir}, figures);
      if (ok) stalls[side].push_back(figures.values[side + " stall"]);
    }
  }
  std::filesystem::remove_all(dir);
  if (!ok) return 1;

  std::printf("Every load and baseline in a process of its own, in turn; medians of %d rounds. The stall is a\n"
              "10 ms timer's longest gap from a load's start until %d ms after it (the paint step); processor\n"
              "time is the process's own, user and system, and wall time is that of the same span. The baseline\n"
              "of each load is a bare QWidget whose QPlainTextEdit, of the briefing field's size, is given the\n"
              "text (read from a file of its own) by setPlainText; the window shows nothing of a refused file,\n"
              "so the baseline of a refused load is the bare widget given the longest text of its kind the\n"
              "window shows (%d characters).\n",
              rounds, kPaintMs, int(kMaxBTDFieldCharacters));
  double worst = 0;
  for (const Load& l : kLoads) {
    const std::string side = l.side;
    const std::vector<double>& s = stalls[side];
    const double stall = bench::median(s);
    const double largest = *std::max_element(s.begin(), s.end());
    worst = std::max(worst, largest);
    const bench::Times times = bench::medianOf(figures, side);
    const Text& text = textOf(l.bare);
    const double baseStall = bench::median(stalls[text.side]);
    const bench::Times base = bench::medianOf(figures, text.side);
    const bool shown = figures.values[side + " taken"] != 0;
    std::printf("%s: %s\n", l.what, shown ? "shown" : "refused");
    std::printf("  baseline: the bare widget given %s%s\n", text.what,
                shown ? "" : " (the longest text of its kind the window shows)");
    std::printf("    %-20s stall %6.1f ms %18s processor %6.1f ms %18s wall %6.1f ms\n", "bare widget", baseStall, "",
                base.cpu * 1e3, "", base.wall * 1e3);
    std::printf("    %-20s stall %6.1f ms (%6.2f x baseline) processor %6.1f ms (%6.2f x baseline) wall %6.1f ms"
                "  (largest stall %.1f ms)\n",
                "BTD window", stall, baseStall > 0 ? stall / baseStall : 0.0, times.cpu * 1e3,
                base.cpu > 0 ? times.cpu / base.cpu : 0.0, times.wall * 1e3, largest);
  }
  for (const auto& [name, value] : figures.values)
    if (name.rfind("told ", 0) == 0) std::printf("told: %s\n", name.substr(5).c_str());
  std::printf("goal: the window answers within 100 ms during any load; largest stall measured %.1f ms (%s)\n", worst,
              worst <= 100 ? "met" : "not met");
  return 0;
}
