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

#include <QAbstractTableModel>
#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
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

// The plain way to show a list's cells in Qt.
class PlainTableModel : public QAbstractTableModel {
 public:
  PlainTableModel(PlainList rows, int columns) : rows_(std::move(rows)), columns_(columns) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const PlainRow& row = rows_[static_cast<size_t>(index.row())];
    return index.column() < static_cast<int>(row.size()) ? QString::fromStdString(row[index.column()]) : QString();
  }

  void reset(PlainList rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }

  void apply(const ListChange& change) {
    if (change.sameCount) {
      for (size_t i = 0; i < change.rows.size();) {
        size_t end = i + 1;
        while (end < change.rows.size() && change.rows[end].first == change.rows[end - 1].first + 1) ++end;
        for (size_t k = i; k < end; ++k) rows_[static_cast<size_t>(change.rows[k].first)] = change.rows[k].second;
        emit dataChanged(index(change.rows[i].first, 0), index(change.rows[end - 1].first, columns_ - 1));
        i = end;
      }
      return;
    }
    const auto at = rows_.begin() + change.first;
    if (change.removed > 0) {
      beginRemoveRows({}, change.first, change.first + change.removed - 1);
      rows_.erase(at, at + change.removed);
      endRemoveRows();
    }
    if (!change.inserted.empty()) {
      beginInsertRows({}, change.first, change.first + static_cast<int>(change.inserted.size()) - 1);
      rows_.insert(rows_.begin() + change.first, change.inserted.begin(), change.inserted.end());
      endInsertRows();
    }
  }

 private:
  PlainList rows_;
  int columns_;
};

struct PlainWindow {
  QTabWidget tabs;
  std::vector<std::unique_ptr<PlainTableModel>> models;
  std::vector<QTableView*> views;

  explicit PlainWindow(const PlainLists& lists) {
    for (SmList which : kAllSmLists) {
      models.push_back(std::make_unique<PlainTableModel>(lists[smIndex(which)], columnCount(which)));
      auto* view = new QTableView;
      view->setModel(models.back().get());
      views.push_back(view);
      tabs.addTab(view, QString::fromStdString(listControlName(which)));
    }
    tabs.resize(800, 455);
    tabs.show();
  }
  void reset(const PlainLists& lists) {
    for (size_t l = 0; l < models.size(); ++l) models[l]->reset(lists[l]);
  }
  void apply(const DocChange& change) {
    for (size_t l = 0; l < models.size(); ++l) models[l]->apply(change[l]);
  }
  void repaint() {
    QApplication::processEvents();
    views[smIndex(SmList::SM)]->viewport()->repaint();
  }
};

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
    PlainWindow plain(before);
    std::vector<Times> edits, plains;
    for (int run = 0; run < kRuns; ++run) {
      plain.reset(before);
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
