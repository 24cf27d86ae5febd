// Times the StratMap editing commands with a StratMap window showing the
// document, offscreen, at 2,000 and at 20,000 maps with as many arrows: the
// edits of StratMapEditBench (a map added, deleted, the deletion undone, a
// map renamed), each until the window has taken in its notices and the map
// list has repainted.
//
// Beside each figure, measured alternately in the same run: the same row
// changes made in plain Qt table models of the same cells (one per list,
// shown in table views in tabs, the map list in front), reported with one
// signal per changed row range, until the map table has repainted. Medians
// of 7 runs, thread CPU time beside wall time. Last, the goals, as in
// StratMapEditBench. The benchmark reports; it never fails on a figure.
//
//   StratMapEditWindowBench [folder]   (default: the system's temporary folder)

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "PlainTables.h"
#include "StratMapBenchFile.h"
#include "StratMapEditScenario.h"
#include "core/FileTypes.h"
#include "core/SafeSave.h"
#include "core/Settings.h"
#include "platform/ListBox.h"
#include "stratmapwindow/WindowStratMap.h"

using namespace torvek;
using namespace torvek::bench;

namespace {

constexpr int kRuns = 7;

std::vector<EditFigures> timeEdits(const std::string& folder, int maps) {
  const std::string sub = folder + "/" + std::to_string(maps);
  const std::string path = sub + "/StratMap.txt";
  std::vector<EditFigures> figures;
  std::filesystem::create_directory(sub);
  if (!saveFileSafely(path, syntheticStratMap(maps, maps, 1))) return figures;
  auto* w = new WindowStratMap();
  w->open();
  w->setWindowSize(800, 455);
  StratMapDocument& doc = w->document();
  if (!w->LoadStratMapTXT(path) || doc.list(SmList::SM).ListCount() != maps) {
    std::printf("ERROR: the window did not read %s\n", path.c_str());
    return figures;
  }
  // The load is undoable; the edits' prepare steps undo what they left.
  doc.EmptyAllUndo();
  ListBox& mapList = w->listBox(SmList::SM);
  auto settle = [&] {
    QApplication::processEvents();
    mapList.viewport()->repaint();
  };
  settle();
  for (const EditCase& edit : editCases(maps)) {
    EditFigures f;
    edit.prepare(doc);
    const PlainLists before = plainLists(doc);
    edit.run(doc);
    settle();
    const DocChange change = diff(before, plainLists(doc));
    f.rows = changedRows(change);
    PlainTables plain;
    std::vector<Times> edits, plains;
    for (int run = 0; run < kRuns; ++run) {
      plain.fill(before);
      plain.repaint();
      plains.push_back(measure([&] {
        plain.apply(change);
        plain.repaint();
      }));
      edit.prepare(doc);
      settle();
      edits.push_back(measure([&] {
        edit.run(doc);
        settle();
      }));
    }
    f.edit = median(edits);
    f.plain = median(plains);
    figures.push_back(f);
  }
  doc.MarkChanged(false);
  w->closeWindow();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::filesystem::remove(path);
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qt(argc, argv);
  FileTypes::_Initialize();
  appSettings().InitProperties();
  const auto folder = makeScratchFolder(argc, argv, "stratmap-edit-window-bench");
  if (!folder) return 1;
  std::map<int, std::vector<EditFigures>> bySize;
  for (int maps : kEditSizes) bySize[maps] = timeEdits(*folder, maps);
  std::filesystem::remove_all(*folder);

  std::printf("StratMap edits in a shown window (maps = arrows), medians of %d alternated runs;\n"
              "plain: the same row changes in plain Qt table models and views:\n",
              kRuns);
  printEditReport(bySize);
  FileTypes::_Release();
  return 0;
}
