/*
 * Finds the arrow rows whose start or end map number is empty and removes them, then gives the
 * arrows that moved up the gadget names of their new rows.
 */
#include "stratmap/ArrowsWithoutMap.h"

#include "stratmap/Renumbering.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {

std::vector<int32_t> arrowsWithoutMap(const StratMapDocument& doc) {
  const ListBoxData& arrows = doc.list(SmList::SA);
  std::vector<int32_t> rows;
  for (int32_t r = 0; r < arrows.ListCount(); ++r)
    if (arrows.CellRef(r, ArrowCol::Start).empty() || arrows.CellRef(r, ArrowCol::End).empty()) rows.push_back(r);
  return rows;
}

void removeArrowsWithoutMap(StratMapDocument& doc, const Settings& s) {
  const std::vector<int32_t> rows = arrowsWithoutMap(doc);
  if (rows.empty()) return;
  ListBoxData& arrows = doc.list(SmList::SA);
  // Removing from the last row down keeps the remaining row numbers in the list valid.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) arrows.RemoveRow(*it);
  followGadgetNamesToRows(doc, SmList::SA, s);
}

std::string arrowsWithoutMapQuestion(int32_t count) {
  // Exactly one arrow gets the singular sentence; every other count gets the plural.
  return std::to_string(count) +
         (count == 1 ? " arrow has no start or end map (its map was deleted). Remove this arrow and save?"
                     : " arrows have no start or end map (their map was deleted). Remove these arrows and save?");
}

}  // namespace torvek
