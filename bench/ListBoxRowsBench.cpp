// Times row changes on one large list, the size of a big campaign's arrow
// list: 20,000 rows of 11 columns with texts like a campaign's (short
// numbers, names too long to fit inside a std::string). Each with a text
// journal attached, as the document's commands run them:
//   - 2,000 rows removed one by one, from the last up, as deleting a
//     multi-selection does: every tenth row, and a block of adjacent rows;
//   - 2,000 rows inserted one by one above the middle row;
//   - a pass reading one column of every row and writing another's
//     unchanged text (the renumbering passes' pattern);
//   - a sort by a column.
//
// Beside each figure: the same row changes on a plain std::vector of rows
// of std::string cells. Every run is a process of its own that builds its
// rows and makes one change, the plain and the list's by turns, each round
// starting with the next: no run frees memory that another's change then
// reuses, as a list rebuilt before each run would. Medians of 7 runs,
// thread CPU time beside wall time, page faults. The benchmark reports; it
// never fails on a figure.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AlternatedRuns.h"
#include "SideProcesses.h"
#include "core/ListBoxData.h"

using namespace torvek;
using namespace torvek::bench;

namespace {

constexpr int kRuns = 7;
constexpr int32_t kRows = 20000;
constexpr int32_t kColumns = 11;
constexpr int32_t kChanged = 2000;

std::string cellText(int32_t row, int32_t column) {
  switch (column % 4) {
    case 0: return std::to_string(row);
    case 1: return "Map name of row " + std::to_string(row);
    case 2: return std::to_string((row * 7919) % kRows);
    default: return std::to_string(row % 500) + "," + std::to_string(row % 300);
  }
}

using PlainRows = std::vector<std::vector<std::string>>;

PlainRows plainRows() {
  PlainRows rows(kRows);
  for (int32_t r = 0; r < kRows; ++r)
    for (int32_t c = 0; c < kColumns; ++c) rows[r].push_back(cellText(r, c));
  return rows;
}

std::unique_ptr<ListBoxData> listRows() {
  auto list = std::make_unique<ListBoxData>(kColumns);
  for (int32_t r = 0; r < kRows; ++r) {
    list->AddRow(cellText(r, 0));
    for (int32_t c = 1; c < kColumns; ++c) list->setCell(r, c, cellText(r, c));
  }
  return list;
}

// The rows a case removes, last first.
std::vector<int32_t> spreadRows() {
  std::vector<int32_t> rows;
  for (int32_t i = kChanged - 1; i >= 0; --i) rows.push_back(i * (kRows / kChanged) + 3);
  return rows;
}

std::vector<int32_t> blockRows() {
  std::vector<int32_t> rows;
  for (int32_t i = kChanged - 1; i >= 0; --i) rows.push_back(kRows / 3 + i);
  return rows;
}

struct Case {
  const char* name;
  std::function<void(PlainRows&)> plain;
  std::function<void(ListBoxData&)> list;
};

std::vector<Case> cases() {
  auto remove = [](std::vector<int32_t> rows) {
    return Case{nullptr,
                [rows](PlainRows& p) {
                  for (int32_t r : rows) p.erase(p.begin() + r);
                },
                [rows](ListBoxData& l) {
                  for (int32_t r : rows) l.RemoveRow(r);
                }};
  };
  std::vector<Case> out;
  out.push_back(remove(spreadRows()));
  out.back().name = "remove 2,000 rows one by one, every tenth row";
  out.push_back(remove(blockRows()));
  out.back().name = "remove 2,000 adjacent rows one by one";
  out.push_back({"insert 2,000 rows one by one above the middle",
                 [](PlainRows& p) {
                   for (int32_t i = 0; i < kChanged; ++i)
                     p.insert(p.begin() + kRows / 2, std::vector<std::string>{"new"});
                 },
                 [](ListBoxData& l) {
                   for (int32_t i = 0; i < kChanged; ++i) l.InsertRow(kRows / 2, "new");
                 }});
  auto names = std::make_shared<std::vector<std::string>>();
  for (int32_t r = 0; r < kRows; ++r) names->push_back(cellText(r, 1));
  out.push_back({"read one column, write another unchanged",
                 [names](PlainRows& p) {
                   size_t sum = 0;
                   for (size_t r = 0; r < p.size(); ++r) {
                     sum += p[r][0].size();
                     if (p[r][1] != (*names)[r]) p[r][1] = (*names)[r];
                   }
                   if (sum == 0) std::printf(" ");
                 },
                 [names](ListBoxData& l) {
                   size_t sum = 0;
                   for (int32_t r = 0; r < l.ListCount(); ++r) {
                     sum += l.CellRef(r, 0).size();
                     l.setCell(r, 1, (*names)[static_cast<size_t>(r)]);
                   }
                   if (sum == 0) std::printf(" ");
                 }});
  out.push_back({"sort by the third column",
                 [](PlainRows& p) {
                   std::stable_sort(p.begin(), p.end(),
                                    [](const auto& a, const auto& b) { return a[2] < b[2]; });
                 },
                 [](ListBoxData& l) { l.SortByColumn(2); }});
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const SideArgs args = sideArgs(argc, argv);
  const std::vector<Case> all = cases();
  if (args.isChild()) {
    // "plain N" or "list N": case N, once.
    const Case& c = all.at(static_cast<size_t>(std::stoi(args.side.substr(args.side.find(' ') + 1))));
    if (args.side.rfind("plain ", 0) == 0) {
      PlainRows plain = plainRows();
      reportFigure(args.side, measure([&] { c.plain(plain); }));
    } else {
      std::unique_ptr<ListBoxData> list = listRows();
      TextJournal journal;
      list->setTextJournal(&journal);
      reportFigure(args.side, measure([&] { c.list(*list); }));
      list->setTextJournal(nullptr);
    }
    return 0;
  }
  std::printf("Row changes on a list of %d rows of %d columns, text journal attached, each run in a process of\n"
              "its own, medians of %d runs:\n",
              kRows, kColumns, kRuns);
  for (size_t i = 0; i < all.size(); ++i) {
    const std::string plain = "plain " + std::to_string(i), list = "list " + std::to_string(i);
    const std::optional<Figures> figures = runSides(kRuns, {plain, list}, {});
    if (!figures) return 1;
    printTiming(all[i].name, medianOf(*figures, list), medianOf(*figures, plain));
  }
  return 0;
}
