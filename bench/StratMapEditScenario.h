#pragma once
// The edits whose cost should follow what they change, for the StratMap edit
// benchmarks (document alone and in a window), made as a user's process
// makes them: on a synthetic campaign of n maps and n arrows (one from each
// map), loaded once, then edit after edit with nothing in between
// (editScript).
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
#include "SideProcesses.h"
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

inline void applyTo(PlainLists& lists, const DocChange& change) {
  for (size_t l = 0; l < lists.size(); ++l) applyTo(lists[l], change[l]);
}

inline void selectOnly(StratMapDocument& doc, SmList list, int32_t row) {
  ListBoxData& data = doc.list(list);
  data.deselectAll();
  data.setSelected(row, true);
}

// The edits measured, in the order reported.
inline const std::vector<std::string>& editNames() {
  static const std::vector<std::string> names = {"add a map", "delete a map", "undo a map deletion",
                                                  "rename a map"};
  return names;
}

// One edit of a user's: a selection (untimed, not a command), then the
// command, timed under the edit's name unless figure is empty. A command
// that is a list task of the map list names it, so that a window runs it
// by clicking the task's button under the list.
struct EditStep {
  std::string figure;
  std::function<void(StratMapDocument&)> select;
  std::function<void(StratMapDocument&)> run;
  int32_t mapListTask = -1;
};

// A step that runs the map list's task on the selected rows.
inline EditStep mapListTaskStep(std::string figure, std::function<void(StratMapDocument&)> select, int32_t task) {
  return {std::move(figure), std::move(select),
          [task](StratMapDocument& doc) { ThisListBoxTask(doc, SmList::SM, task); }, task};
}

// Every step from the loaded campaign on, runs times over: the middle map
// deleted, a map added above the middle row, that addition undone (untimed)
// and the map added again, renamed, deleted, and that deletion undone. So
// each edit meets what the others leave: an edit after an edit, after an
// undo, after a rename; the map count stays within one of the file's.
inline std::vector<EditStep> editScript(int32_t maps, int runs) {
  const int32_t middle = maps / 2;
  const auto selectMiddle = [=](StratMapDocument& doc) { selectOnly(doc, SmList::SM, middle); };
  const auto undo = [](StratMapDocument& doc) { doc.EditUndoAction(); };
  std::vector<EditStep> steps;
  for (int i = 0; i < runs; ++i) {
    steps.push_back(mapListTaskStep("delete a map", selectMiddle, kTaskDelete));
    steps.push_back(mapListTaskStep("add a map", selectMiddle, kTaskAddAbove));
    steps.push_back({"", {}, undo});
    steps.push_back(mapListTaskStep("add a map", selectMiddle, kTaskAddAbove));
    steps.push_back({"rename a map", {}, [=](StratMapDocument& doc) {
                       editCell(doc, SmList::SM, middle, MapCol::Name, "Renamed " + std::to_string(i));
                     }});
    steps.push_back(mapListTaskStep("delete a map", selectMiddle, kTaskDelete));
    steps.push_back({"undo a map deletion", {}, undo});
  }
  return steps;
}

// The figure's name for a size: the first run of each edit in a process
// stands apart from the later ones, which meet what the edits before them
// left.
inline std::string figureName(int maps, const std::string& edit, bool first) {
  return std::to_string(maps) + " " + edit + (first ? " (first)" : "");
}
inline std::string plainName(int maps, const std::string& edit) { return std::to_string(maps) + " plain " + edit; }
inline std::string rowsName(int maps, const std::string& edit) { return std::to_string(maps) + " rows " + edit; }

// Runs steps on doc, each timed with after (the window's repaint, say);
// command runs a step's command in place of its own run (a window clicking
// a button, say). report hears each step's index and times.
inline void runSteps(StratMapDocument& doc, const std::vector<EditStep>& steps, const std::function<void()>& after,
                     const std::function<void(const EditStep&)>& command,
                     const std::function<void(size_t, const Times&)>& report) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const EditStep& step = steps[i];
    if (step.select) {
      step.select(doc);
      after();
    }
    report(i, measure([&] {
             if (command)
               command(step);
             else
               step.run(doc);
             after();
           }));
  }
}

// The plain counterpart of runSteps: each step runs on doc untimed, and its
// changes are made the plain way by apply, timed. report hears each step's
// index, times and change.
inline void runPlainSteps(StratMapDocument& doc, const std::vector<EditStep>& steps,
                          const std::function<void(const DocChange&)>& apply,
                          const std::function<void(size_t, const Times&, const DocChange&)>& report) {
  PlainLists plain = plainLists(doc);
  for (size_t i = 0; i < steps.size(); ++i) {
    const EditStep& step = steps[i];
    if (step.select) step.select(doc);
    step.run(doc);
    // The lists after the step stay until the plain step is timed, so their
    // memory is not handed to it (the previous step's copies are freed
    // before it, which only helps the plain side).
    const PlainLists after = plainLists(doc);
    const DocChange change = diff(plain, after);
    report(i, measure([&] { apply(change); }), change);
    applyTo(plain, change);
  }
}

// The edit side of a child: runs the script on doc as runSteps does and
// reports each edit's times.
inline void runEditScript(StratMapDocument& doc, int maps, int runs, const std::function<void()>& after,
                          const std::function<void(const EditStep&)>& command = {}) {
  const std::vector<EditStep> steps = editScript(maps, runs);
  std::map<std::string, int> seen;
  runSteps(doc, steps, after, command, [&](size_t i, const Times& t) {
    const std::string& figure = steps[i].figure;
    if (!figure.empty()) reportFigure(figureName(maps, figure, seen[figure]++ == 0), t);
  });
}

// The plain side of a child: the script's changes made the plain way by
// apply (runPlainSteps). Reports the rows each edit changes.
inline void runPlainScript(StratMapDocument& doc, int maps, int runs,
                           const std::function<void(const DocChange&)>& apply) {
  const std::vector<EditStep> steps = editScript(maps, runs);
  std::map<std::string, int> seen;
  runPlainSteps(doc, steps, apply, [&](size_t i, const Times& t, const DocChange& change) {
    const std::string& figure = steps[i].figure;
    if (figure.empty()) return;
    reportFigure(plainName(maps, figure), t);
    if (seen[figure]++ == 1) reportValue(rowsName(maps, figure), changedRows(change));
  });
}

// What one edit costs at one size, beside its plain counterpart.
struct EditFigures {
  int32_t rows = 0;  // rows the edit really changes
  Times first;       // the first such edit in a process
  Times edit;        // the later ones
  Times plain;
};

inline EditFigures editFigures(const Figures& figures, int maps, const std::string& edit) {
  EditFigures f;
  const auto rows = figures.values.find(rowsName(maps, edit));
  f.rows = rows == figures.values.end() ? 0 : static_cast<int32_t>(rows->second);
  f.first = medianOf(figures, figureName(maps, edit, true));
  f.edit = medianOf(figures, figureName(maps, edit, false));
  f.plain = medianOf(figures, plainName(maps, edit));
  return f;
}

inline void printFigures(int maps, const std::string& what, const EditFigures& f) {
  std::printf("  %-6d %-20s %6d rows  cpu %7.2f ms  wall %7.2f ms  %6.0f faults   first: cpu %7.2f ms %6.0f faults"
              "   plain: cpu %7.3f ms %5.0f faults  %6.1f x plain (cpu)\n",
              maps, what.c_str(), f.rows, f.edit.cpu * 1e3, f.edit.wall * 1e3, f.edit.faults, f.first.cpu * 1e3,
              f.first.faults, f.plain.cpu * 1e3, f.plain.faults, f.plain.cpu > 0 ? f.edit.cpu / f.plain.cpu : 0.0);
}

// The two goals of an edit, from the figures of one run, each judged on
// the first such edit in a process as on the later ones: under limitMs of
// CPU at the large size, and at most 3 times the small size's cost scaled by
// the rows it changes.
inline void printGoals(const std::string& what, const EditFigures& small, const EditFigures& large, double limitMs) {
  const double laterMs = large.edit.cpu * 1e3;
  const double firstMs = large.first.cpu * 1e3;
  const double worstMs = std::max(laterMs, firstMs);
  std::printf("  %-20s cpu %7.2f ms at the large size, %7.2f ms the first time in a process; goal under %.0f ms:"
              " %5.2f of it (%s); %.0f page faults, %.0f the first time\n",
              what.c_str(), laterMs, firstMs, limitMs, worstMs / limitMs, worstMs < limitMs ? "met" : "missed",
              large.edit.faults, large.first.faults);
  const double growth = small.rows > 0 ? static_cast<double>(large.rows) / small.rows : 1.0;
  const auto scaled = [&](const Times& s, const Times& l) {
    const double expected = s.cpu * growth;
    return expected > 0 ? l.cpu / expected : 0.0;
  };
  const double later = scaled(small.edit, large.edit);
  const double first = scaled(small.first, large.first);
  std::printf("  %-20s rows changed x %.2f, cost x %.2f (first x %.2f): %.2f times the small cost scaled (first %.2f),"
              " goal at most 3 (%s)\n",
              "", growth, small.edit.cpu > 0 ? large.edit.cpu / small.edit.cpu : 0.0,
              small.first.cpu > 0 ? large.first.cpu / small.first.cpu : 0.0, later, first,
              std::max(later, first) <= 3.0 ? "met" : "missed");
}

// The sizes both edit benchmarks measure, small and large (maps = arrows).
constexpr int kEditSizes[] = {2000, 20000};

// Every figure at each size, then both goals of every edit.
inline void printEditReport(const Figures& figures) {
  for (int maps : kEditSizes)
    for (const std::string& edit : editNames()) printFigures(maps, edit, editFigures(figures, maps, edit));
  std::printf("Goals (%d against %d maps; the first edit of each kind in a process and the later ones):\n",
              kEditSizes[1], kEditSizes[0]);
  for (const std::string& edit : editNames())
    printGoals(edit, editFigures(figures, kEditSizes[0], edit), editFigures(figures, kEditSizes[1], edit), 20.0);
}

}  // namespace torvek::bench
