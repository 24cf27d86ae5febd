// Times the StratMap document on a synthetic StratMap.txt of 2,000 maps and
// 8,000 arrows: loading it, renumbering after a map was dragged to the top,
// and saving it (renumber and sort, check, encode, safe save); then the
// editing commands on it, each with its undo snapshot and change check: the
// list tasks (a map added in the middle, a map deleted with its arrows and
// rows, arrows added, duplicated and deleted), a cell edit that renames a
// map everywhere, and Undo. Baselines from the same run: reading the file and
// splitting it into lines, and writing the same bytes through the safe save.
//
//   StratMapBench [folder]   (default: the system's temporary folder)

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "StratMapBenchFile.h"
#include "core/SafeSave.h"
#include "stratmap/CellEditing.h"
#include "stratmap/ListTasks.h"
#include "stratmap/Renumbering.h"
#include "stratmap/StratMapDocument.h"
#include "stratmap/StratMapUndo.h"
#include "stratmap/StratMapWriter.h"

namespace fs = std::filesystem;
using namespace torvek;

namespace {

constexpr int kMaps = 2000;
constexpr int kArrows = 8000;
constexpr int kRuns = 7;

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void report(const char* what, double s, const char* base, double b) {
  std::printf("  %-34s %8.2f ms   %6.1f x %s\n", what, s * 1e3, s / b, base);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
  const std::string source = (folder / "stratmap-bench-in.txt").string();
  const std::string target = (folder / "stratmap-bench-out.txt").string();
  const std::string bytes = bench::syntheticStratMap(kMaps, kArrows);
  if (!saveFileSafely(source, bytes)) {
    std::printf("ERROR: cannot write %s\n", source.c_str());
    return 1;
  }
  std::printf("StratMap.txt: %d maps, %d arrows, %.0f kB\n", kMaps, kArrows, bytes.size() / 1e3);

  size_t lineCount = 0;
  const double readBase = bench::median(kRuns, [] {}, [&] {
    const std::string data = readAll(source);
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < data.size()) {
      const size_t end = std::min(data.find('\n', pos), data.size());
      lines.emplace_back(data, pos, end - pos);
      pos = end + 1;
    }
    lineCount = lines.size();
  });
  const double writeBase = bench::median(kRuns, [] {}, [&] { saveFileSafely(target, bytes); });

  StratMapDocument doc(0);
  bool ok = true;
  const double load = bench::median(kRuns, [] {}, [&] { ok = !doc.load(source) && ok; });

  const double renumber = bench::median(kRuns, [&] { doc.list(SmList::SM).MoveRow(kMaps - 1, 0); },
                                        [&] { Renumbering(doc); });

  double encodeOnly = 0;
  const double save = bench::median(kRuns, [&] { doc.list(SmList::SM).MoveRow(kMaps - 1, 0); },
                                    [&] { ok = !doc.save(target) && ok; });
  encodeOnly = bench::median(kRuns, [] {}, [&] { ok = !encodeStratMap(doc).error && ok; });

  std::printf("baselines: read and split %zu lines %.2f ms, safe-save write %.2f ms\n", lineCount,
              readBase * 1e3, writeBase * 1e3);
  report("load (read, parse, number, adopt)", load, "read and split", readBase);
  report("renumber after a map moved", renumber, "read and split", readBase);
  report("save (renumber, sort, encode, write)", save, "safe-save write", writeBase);
  report("  of which encoding", encodeOnly, "safe-save write", writeBase);

  // The editing commands, each timed on the loaded campaign and then undone
  // (untimed) so every run starts from the same lists.
  ok = !doc.load(source) && ok;
  ListBoxData& maps = doc.list(SmList::SM);
  ListBoxData& arrows = doc.list(SmList::SA);
  arrows.setSelectionType(ListBoxData::SelectionType::Multiple);
  auto selectOnly = [](ListBoxData& list, int32_t row) {
    list.deselectAll();
    list.setSelected(row, true);
  };
  auto undone = [&] {
    if (doc.undoAvailable()) doc.EditUndoAction();
  };
  auto task = [&](const char* what, SmList list, int32_t row, int32_t code, int32_t rowsAfter) {
    undone();
    const int32_t before = doc.list(list).ListCount();
    const double t = bench::median(kRuns, [&] { undone(); selectOnly(doc.list(list), row); },
                                   [&] { ThisListBoxTask(doc, list, code); });
    ok = ok && doc.list(list).ListCount() == before + rowsAfter;
    report(what, t, "read and split", readBase);
  };
  std::printf("editing, each with its undo snapshot:\n");
  task("add a map in the middle", SmList::SM, kMaps / 2, kTaskAddAbove, 1);
  task("delete a map in the middle", SmList::SM, kMaps / 2, kTaskDelete, -1);
  task("add an arrow below the first", SmList::SA, 0, kTaskAddBelow, 1);
  task("duplicate an arrow", SmList::SA, kArrows / 2, kTaskDuplicate, 1);
  task("delete an arrow", SmList::SA, kArrows / 2, kTaskDelete, -1);
  const double rename = bench::median(kRuns, undone, [&] {
    ok = editCell(doc, SmList::SM, kMaps / 2, MapCol::Name, "Renamed").accepted && ok;
  });
  report("rename a map in every list", rename, "read and split", readBase);
  undone();
  const double undoTime = bench::median(
      kRuns,
      [&] {
        selectOnly(maps, kMaps / 3);
        ThisListBoxTask(doc, SmList::SM, kTaskDelete);
      },
      [&] { ok = doc.EditUndoAction() && ok; });
  ok = ok && maps.ListCount() == kMaps && arrows.ListCount() == kArrows;
  report("undo a map deletion", undoTime, "read and split", readBase);
  const double snapshot = bench::median(kRuns, [] {}, [&] { doc.CreateNewSnapshotForUndo(); });
  report("  of which one snapshot", snapshot, "read and split", readBase);
  const double compare =
      bench::median(kRuns, [] {}, [&] { ok = matchesSnapshot(doc, *doc.undoSnapshot()) && ok; });
  report("  one change check", compare, "read and split", readBase);

  StratMapDocument back(0);
  ok = !back.load(target) && ok;
  ok = ok && back.list(SmList::SM).ListCount() == kMaps && back.list(SmList::SA).ListCount() == kArrows;
  std::printf(ok ? "saved file reads back with every map and arrow\n" : "ERROR: a step failed\n");
  fs::remove(source);
  fs::remove(target);
  return ok ? 0 : 1;
}
