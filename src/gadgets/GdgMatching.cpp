#include "gadgets/GdgMatching.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <unordered_map>

#include "gadgets/GadgetOffsetText.h"
#include "stratmap/GadgetEntryNames.h"
#include "stratmap/GadgetSizes.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

struct PrefixRule {
  const std::string* prefix;
  std::vector<SmList> lists;
  bool everyRow;  // one gadget for every row of the list
};

std::vector<PrefixRule> prefixRules(const Settings& s) {
  return {{&s.gSyntaxGDGDebrStra, {SmList::Debrief}, false},
          {&s.gSyntaxGDGSEMAP, {SmList::SEMAP}, true},
          {&s.gSyntaxGDGSENAME, {SmList::SENAME}, false},
          {&s.gSyntaxGDGSESHIP, {SmList::NavalAllied, SmList::NavalAxis}, true},
          {&s.gSyntaxGDGStraArrow, {SmList::SA}, false},
          {&s.gSyntaxGDGStraMap, {SmList::SM}, false}};
}

// The rule whose prefix the name begins with; an empty prefix (a word
// blanked in the settings) begins every name and so chooses nothing.
const PrefixRule* ruleOf(const std::vector<PrefixRule>& rules, std::string_view name) {
  for (const PrefixRule& r : rules) {
    if (!r.prefix->empty() && name.starts_with(*r.prefix)) return &r;
  }
  return nullptr;
}

// The row number a name's rest gives when the rest is nothing but decimal
// digits; larger than any list when it has too many.
std::optional<int64_t> plainNumber(std::string_view rest) {
  if (rest.empty()) return std::nullopt;
  int64_t n = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') return std::nullopt;
    n = std::min<int64_t>(n * 10 + (c - '0'), INT32_MAX);
  }
  return n;
}

// The GDG-name cells of one list: name -> first row holding it. The keys
// view the document's cells, which matching does not change. Built on the
// first question only: most entries find their row by their number, and a
// list of thousands of rows need not be hashed for them.
class NameIndex {
 public:
  NameIndex(const ListBoxData& data, int32_t column) : data_(&data), column_(column) {}
  std::optional<int32_t> firstRow(std::string_view name) {
    if (!built_) build();
    const auto it = first_.find(name);
    if (it == first_.end()) return std::nullopt;
    return it->second;
  }

 private:
  void build() {
    built_ = true;
    first_.reserve(static_cast<size_t>(data_->ListCount()));
    for (int32_t r = 0; r < data_->ListCount(); ++r) first_.emplace(data_->CellRef(r, column_), r);
  }

  const ListBoxData* data_;
  int32_t column_;
  bool built_ = false;
  std::unordered_map<std::string_view, int32_t> first_;
};

// What matching keeps for one of the seven lists.
struct ListMatch {
  SmList list;
  const ListBoxData* data;
  NameIndex names;
  std::vector<int32_t> byName;  // row -> entry that named it (-1: none); a later entry replaces an earlier one
  std::vector<std::pair<int32_t, int32_t>> fallbacks;  // entry, row (numbered lists only)
};

}  // namespace

std::vector<GdgRowMatch> matchGdgEntries(const StratMapDocument& doc, const std::vector<GdgEntryName>& entries,
                                         const Settings& s) {
  const std::vector<PrefixRule> rules = prefixRules(s);
  // In the lists' own order, which is the order of the result.
  std::vector<ListMatch> lists;
  lists.reserve(std::size(kGadgetSizeLists));
  for (SmList list : kGadgetSizeLists) {
    const ListBoxData& data = doc.list(list);
    lists.push_back({list, &data, NameIndex(data, *gadgetNameColumn(list)),
                     std::vector<int32_t>(static_cast<size_t>(data.ListCount()), -1), {}});
  }
  std::sort(lists.begin(), lists.end(), [](const ListMatch& a, const ListMatch& b) { return a.list < b.list; });
  auto matchOf = [&lists](SmList list) -> ListMatch& {
    return *std::find_if(lists.begin(), lists.end(), [list](const ListMatch& m) { return m.list == list; });
  };

  for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); ++i) {
    const std::string& name = entries[i].name;
    const PrefixRule* rule = ruleOf(rules, name);
    if (!rule) continue;
    if (rule->everyRow) {
      // Named as the list's rows are (or as one of them is): every row.
      for (SmList list : rule->lists) {
        ListMatch& m = matchOf(list);
        const bool named = name == gadgetEntryName(list, 0, s) || m.names.firstRow(name).has_value();
        if (named) std::fill(m.byName.begin(), m.byName.end(), i);
      }
      continue;
    }
    ListMatch& m = matchOf(rule->lists.front());
    const int32_t count = m.data->ListCount();
    const std::optional<int64_t> n = plainNumber(std::string_view(name).substr(rule->prefix->size()));
    const int32_t column = *gadgetNameColumn(m.list);
    std::optional<int32_t> row;
    if (n && *n < count && m.data->CellRef(static_cast<int32_t>(*n), column) == name)
      row = static_cast<int32_t>(*n);
    else
      row = m.names.firstRow(name);
    if (row) {
      m.byName[static_cast<size_t>(*row)] = i;
    } else if (n && *n < count) {
      m.fallbacks.emplace_back(i, static_cast<int32_t>(*n));
    }
  }

  std::vector<GdgRowMatch> out;
  for (ListMatch& m : lists) {
    // Numbers only for rows that no entry claimed by name.
    std::vector<int32_t> chosen = m.byName;
    for (const auto& [entry, row] : m.fallbacks) {
      if (m.byName[static_cast<size_t>(row)] < 0) chosen[static_cast<size_t>(row)] = entry;
    }
    for (size_t r = 0; r < chosen.size(); ++r) {
      if (chosen[r] >= 0) out.push_back({m.list, static_cast<int32_t>(r), chosen[r]});
    }
  }
  return out;
}

void applyGdgMatches(StratMapDocument& doc, const std::vector<GdgEntryName>& entries,
                     const std::vector<GdgRowMatch>& matches) {
  std::map<SmList, std::vector<int32_t>> entryOfRow;
  for (SmList list : kGadgetSizeLists) entryOfRow[list].assign(static_cast<size_t>(doc.list(list).ListCount()), -1);
  for (const GdgRowMatch& m : matches) {
    auto& rows = entryOfRow[m.list];
    if (m.row >= 0 && m.row < static_cast<int32_t>(rows.size())) rows[static_cast<size_t>(m.row)] = m.entry;
  }
  for (SmList list : kGadgetSizeLists) {
    ListBoxData& data = doc.list(list);
    const int32_t nameColumn = *gadgetNameColumn(list);
    const int32_t offsetColumn = *gadgetOffsetColumn(list);
    const auto& rows = entryOfRow[list];
    for (int32_t r = 0; r < data.ListCount(); ++r) {
      if (data.CellTag(r, offsetColumn).has_value()) data.setCellTag(r, offsetColumn, {});
      const int32_t entry = rows[static_cast<size_t>(r)];
      if (entry < 0) {
        if (!data.CellRef(r, offsetColumn).empty()) data.setCell(r, offsetColumn, "");
        continue;
      }
      const GdgEntryName& e = entries[static_cast<size_t>(entry)];
      if (data.CellRef(r, nameColumn) != e.name) data.setCell(r, nameColumn, e.name);
      data.setCell(r, offsetColumn, gadgetOffsetText(e.tableOffset));
    }
  }
}

}  // namespace torvek
