#pragma once
// The edits whose cost should follow what they change, for the StratMap edit
// benchmarks (document alone and in a window): on a synthetic campaign of n
// maps and n arrows (one from each map), a map added above the middle row,
// the middle map deleted, that deletion undone, and the middle map renamed.
//
// Beside each edit its plain counterpart: the same row changes applied to a
// std::vector of cells, and the number of rows the edit really changes, so
// the cost at 20,000 maps can be set against the cost at 2,000 times the
// growth of what it changes.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "stratmap/CellEditing.h"
#include "stratmap/ListTasks.h"
#include "stratmap/StratMapDocument.h"

namespace torvek::bench {

using PlainRow = std::vector<std::string>;
using PlainList = std::vector<PlainRow>;
using PlainLists = std::array<PlainList, kSmListCount>;

inline PlainLists plainLists(const StratMapDocument& doc) {
  PlainLists out;
  for (SmList which : kAllSmLists) {
    const ListBoxData& list = doc.list(which);
    PlainList& rows = out[smIndex(which)];
    rows.resize(static_cast<size_t>(list.ListCount()));
    for (int32_t r = 0; r < list.ListCount(); ++r)
      for (int32_t c = 0; c < list.ColumnCount(); ++c) rows[r].push_back(list.CellRef(r, c));
  }
  return out;
}

// How one list changed. Row count kept: the rows that differ, with their new
// cells. Otherwise: rows [first, first + removed) gave way to `inserted`
// (everything between the common first and last rows).
struct ListChange {
  bool sameCount = true;
  std::vector<std::pair<int32_t, PlainRow>> rows;
  int32_t first = 0;
  int32_t removed = 0;
  PlainList inserted;

  int32_t changedRows() const {
    return sameCount ? static_cast<int32_t>(rows.size())
                     : std::max(removed, static_cast<int32_t>(inserted.size()));
  }
};
using DocChange = std::array<ListChange, kSmListCount>;

inline DocChange diff(const PlainLists& before, const PlainLists& after) {
  DocChange out;
  for (size_t l = 0; l < before.size(); ++l) {
    const PlainList& b = before[l];
    const PlainList& a = after[l];
    ListChange& change = out[l];
    if (a.size() == b.size()) {
      for (size_t r = 0; r < a.size(); ++r)
        if (a[r] != b[r]) change.rows.emplace_back(static_cast<int32_t>(r), a[r]);
      continue;
    }
    change.sameCount = false;
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
      ++tail;
    change.first = static_cast<int32_t>(head);
    change.removed = static_cast<int32_t>(b.size() - head - tail);
    change.inserted.assign(a.begin() + static_cast<std::ptrdiff_t>(head),
                           a.end() - static_cast<std::ptrdiff_t>(tail));
  }
  return out;
}

inline int32_t changedRows(const DocChange& change) {
  int32_t n = 0;
  for (const ListChange& c : change) n += c.changedRows();
  return n;
}

// The plain way to make the change: assign, erase and insert rows of cells.
inline void applyTo(PlainList& rows, const ListChange& change) {
  if (change.sameCount) {
    for (const auto& [r, cells] : change.rows) rows[r] = cells;
    return;
  }
  const auto at = rows.begin() + change.first;
  rows.erase(at, at + change.removed);
  rows.insert(rows.begin() + change.first, change.inserted.begin(), change.inserted.end());
}

struct EditCase {
  const char* name;
  std::function<void(StratMapDocument&)> prepare;  // untimed; starts from the loaded campaign
  std::function<void(StratMapDocument&)> run;      // timed
};

inline void undoIfAny(StratMapDocument& doc) {
  if (doc.undoAvailable()) doc.EditUndoAction();
}

inline void selectOnly(StratMapDocument& doc, SmList list, int32_t row) {
  ListBoxData& data = doc.list(list);
  data.deselectAll();
  data.setSelected(row, true);
}

// Each prepare first undoes what the run before left, so every run starts
// from the same lists.
inline std::vector<EditCase> editCases(int32_t maps) {
  const int32_t middle = maps / 2;
  return {
      {"add a map",
       [=](StratMapDocument& doc) {
         undoIfAny(doc);
         selectOnly(doc, SmList::SM, middle);
       },
       [](StratMapDocument& doc) { ThisListBoxTask(doc, SmList::SM, kTaskAddAbove); }},
      {"delete a map",
       [=](StratMapDocument& doc) {
         undoIfAny(doc);
         selectOnly(doc, SmList::SM, middle);
       },
       [](StratMapDocument& doc) { ThisListBoxTask(doc, SmList::SM, kTaskDelete); }},
      {"undo a map deletion",
       [=](StratMapDocument& doc) {
         undoIfAny(doc);
         selectOnly(doc, SmList::SM, middle);
         ThisListBoxTask(doc, SmList::SM, kTaskDelete);
       },
       [](StratMapDocument& doc) { doc.EditUndoAction(); }},
      {"rename a map", [](StratMapDocument& doc) { undoIfAny(doc); },
       [=](StratMapDocument& doc) { editCell(doc, SmList::SM, middle, MapCol::Name, "Renamed"); }},
  };
}

// What one edit costs at one size, beside its plain counterpart.
struct EditFigures {
  int32_t rows = 0;  // rows the edit really changes
  Times edit;
  Times plain;
};

inline void printFigures(const char* size, const char* what, const EditFigures& f) {
  std::printf("  %-7s %-20s %6d rows  cpu %8.2f ms  wall %8.2f ms   plain: cpu %7.3f ms  wall %7.3f ms   "
              "%7.1f x plain (cpu)\n",
              size, what, f.rows, f.edit.cpu * 1e3, f.edit.wall * 1e3, f.plain.cpu * 1e3, f.plain.wall * 1e3,
              f.plain.cpu > 0 ? f.edit.cpu / f.plain.cpu : 0.0);
}

// The two goals of an edit, from the figures of one run: under limitMs of CPU
// at the large size, and at most 3 times the small size's cost scaled by the
// rows it changes.
inline void printGoals(const char* what, const EditFigures& small, const EditFigures& large, double limitMs) {
  const double cpuMs = large.edit.cpu * 1e3;
  std::printf("  %-20s cpu %7.2f ms at the large size, goal under %.0f ms: %5.2f of it (%s)\n", what, cpuMs,
              limitMs, cpuMs / limitMs, cpuMs < limitMs ? "met" : "missed");
  const double growth = small.rows > 0 ? static_cast<double>(large.rows) / small.rows : 1.0;
  const double expected = small.edit.cpu * growth;
  const double ratio = expected > 0 ? large.edit.cpu / expected : 0.0;
  std::printf("  %-20s rows changed x %.2f, cost x %.2f: %.2f times the small cost scaled, goal at most 3 (%s)\n",
              "", growth, small.edit.cpu > 0 ? large.edit.cpu / small.edit.cpu : 0.0, ratio,
              ratio <= 3.0 ? "met" : "missed");
}

// The sizes both edit benchmarks measure, small and large (maps = arrows).
constexpr int kEditSizes[] = {2000, 20000};

// Every figure at each size, then both goals of every edit.
inline void printEditReport(const std::map<int, std::vector<EditFigures>>& bySize) {
  const std::vector<EditCase> cases = editCases(kEditSizes[0]);
  for (int maps : kEditSizes) {
    const std::string size = std::to_string(maps);
    for (size_t i = 0; i < bySize.at(maps).size(); ++i) printFigures(size.c_str(), cases[i].name, bySize.at(maps)[i]);
  }
  std::printf("Goals (%d against %d maps):\n", kEditSizes[1], kEditSizes[0]);
  const std::vector<EditFigures>& small = bySize.at(kEditSizes[0]);
  const std::vector<EditFigures>& large = bySize.at(kEditSizes[1]);
  for (size_t i = 0; i < cases.size() && i < small.size() && i < large.size(); ++i)
    printGoals(cases[i].name, small[i], large[i], 20.0);
}

}  // namespace torvek::bench
