#include "gadgets/GdgMatching.h"

#include <algorithm>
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

// The GDG-name cells of one list: name -> first row holding it.
class NameIndex {
 public:
  NameIndex(const ListBoxData& data, int32_t column) {
    for (int32_t r = 0; r < data.ListCount(); ++r) first_.emplace(data.CellRef(r, column), r);
  }
  std::optional<int32_t> firstRow(const std::string& name) const {
    const auto it = first_.find(name);
    if (it == first_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::unordered_map<std::string, int32_t> first_;
};

}  // namespace

std::vector<GdgRowMatch> matchGdgEntries(const StratMapDocument& doc, const std::vector<GdgEntryName>& entries,
                                         const Settings& s) {
  const std::vector<PrefixRule> rules = prefixRules(s);
  std::map<SmList, NameIndex> names;
  for (SmList list : kGadgetSizeLists) names.emplace(list, NameIndex(doc.list(list), *gadgetNameColumn(list)));

  // (list, row) -> entry; a later entry replaces an earlier one.
  std::map<std::pair<SmList, int32_t>, int32_t> byName;
  std::vector<std::pair<int32_t, int32_t>> fallbacks;  // entry, row (numbered lists only)
  std::vector<const PrefixRule*> ruleOfEntry(entries.size(), nullptr);

  for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); ++i) {
    const std::string& name = entries[i].name;
    const PrefixRule* rule = ruleOf(rules, name);
    if (!rule) continue;
    ruleOfEntry[i] = rule;
    if (rule->everyRow) {
      // Named as the list's rows are (or as one of them is): every row.
      for (SmList list : rule->lists) {
        const ListBoxData& data = doc.list(list);
        const bool named = name == gadgetEntryName(list, 0, s) || names.at(list).firstRow(name).has_value();
        if (!named) continue;
        for (int32_t r = 0; r < data.ListCount(); ++r) byName[{list, r}] = i;
      }
      continue;
    }
    const SmList list = rule->lists.front();
    const ListBoxData& data = doc.list(list);
    const std::optional<int64_t> n = plainNumber(std::string_view(name).substr(rule->prefix->size()));
    const int32_t column = *gadgetNameColumn(list);
    std::optional<int32_t> row;
    if (n && *n < data.ListCount() && data.CellRef(static_cast<int32_t>(*n), column) == name)
      row = static_cast<int32_t>(*n);
    else
      row = names.at(list).firstRow(name);
    if (row) {
      byName[{list, *row}] = i;
    } else if (n && *n < data.ListCount()) {
      fallbacks.emplace_back(i, static_cast<int32_t>(*n));
    }
  }

  // Numbers only for rows that no entry claimed by name.
  std::map<std::pair<SmList, int32_t>, int32_t> chosen = byName;
  for (const auto& [entry, row] : fallbacks) {
    const SmList list = ruleOfEntry[entry]->lists.front();
    if (byName.contains({list, row})) continue;
    chosen[{list, row}] = entry;
  }

  std::vector<GdgRowMatch> out;
  out.reserve(chosen.size());
  for (const auto& [where, entry] : chosen) out.push_back({where.first, where.second, entry});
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
