#pragma once
// The plain way to show a StratMap's lists in Qt, the window benchmarks'
// baseline: a table model of each list's cells as they are, shown in table
// views in tabs, the map list's view first, in a window that may have
// buttons under the tabs.

#include <QAbstractTableModel>
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StratMapEditScenario.h"
#include "stratmap/StratMapLists.h"

namespace torvek::bench {

class PlainTableModel : public QAbstractTableModel {
 public:
  explicit PlainTableModel(SmList which) : headings_(columnHeadings(which)), columns_(torvek::columnCount(which)) {}

  void fill(PlainList rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  void setCell(int row, int column, const std::string& text) {
    rows_[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
    emit dataChanged(index(row, column), index(row, column));
  }
  // A list's change as the document reports it: one signal per changed
  // row range.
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

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
  QVariant data(const QModelIndex& at, int role) const override {
    if (role != Qt::DisplayRole || !at.isValid()) return {};
    const PlainRow& row = rows_[static_cast<size_t>(at.row())];
    return at.column() < static_cast<int>(row.size()) ? QString::fromStdString(row[static_cast<size_t>(at.column())])
                                                      : QString();
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section >= static_cast<int>(headings_.size()))
      return {};
    return QString::fromStdString(headings_[static_cast<size_t>(section)]);
  }

 private:
  std::vector<std::string> headings_;
  int columns_;
  PlainList rows_;
};

// The tabs of table views in a window shown at the window benchmarks' size,
// with the buttons named under them.
struct PlainTables {
  QWidget window;
  std::vector<std::unique_ptr<PlainTableModel>> models;
  std::vector<QTableView*> views;
  std::vector<QPushButton*> buttons;

  explicit PlainTables(const std::vector<std::string>& buttonNames = {}) {
    auto* tabs = new QTabWidget;
    for (SmList which : kAllSmLists) {
      models.push_back(std::make_unique<PlainTableModel>(which));
      auto* view = new QTableView;
      view->setModel(models.back().get());
      views.push_back(view);
      tabs->addTab(view, QString::fromStdString(listControlName(which)));
    }
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The window keeps the size given, as the tab widget alone did, and
    // sets no size hints of its own.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(tabs);
    if (!buttonNames.empty()) {
      auto* row = new QHBoxLayout;
      for (const std::string& name : buttonNames) {
        buttons.push_back(new QPushButton(QString::fromStdString(name)));
        row->addWidget(buttons.back());
      }
      row->addStretch();
      layout->addLayout(row);
    }
    window.resize(800, 455);
    window.show();
    QApplication::processEvents();
  }
  PlainTableModel& mapCells() { return *models[smIndex(SmList::SM)]; }
  QTableView& maps() { return *views[smIndex(SmList::SM)]; }
  void fill(PlainLists lists) {
    for (size_t l = 0; l < models.size(); ++l) models[l]->fill(std::move(lists[l]));
  }
  void apply(const DocChange& change) {
    for (size_t l = 0; l < models.size(); ++l) models[l]->apply(change[l]);
  }
  // Every posted event handled and the map table painted.
  void repaint() {
    QApplication::processEvents();
    maps().viewport()->repaint();
  }
};

// A window benchmark's plain side: the file loaded into a document that no
// window shows, its cells in plain tables, painted; each change the
// document's edits make is then made the plain way until the map table has
// repainted.
struct PlainSide {
  StratMapDocument doc{0};
  PlainTables tables;

  explicit PlainSide(const std::vector<std::string>& buttonNames = {}) : tables(buttonNames) {}

  // False, with a message, when the file cannot be read.
  bool load(const std::string& path) {
    if (doc.load(path)) {
      std::fprintf(stderr, "ERROR: cannot read %s\n", path.c_str());
      return false;
    }
    tables.fill(plainLists(doc));
    tables.repaint();
    return true;
  }
  void apply(const DocChange& change) {
    tables.apply(change);
    tables.repaint();
  }
};

}  // namespace torvek::bench
