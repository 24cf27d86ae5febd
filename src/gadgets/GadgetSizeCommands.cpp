// The fit and check commands of the list editing, on the images of the
// loaded ScrnGadg.gdg.

#include "archivetools/FolderListing.h"
#include "gadgets/GadgetSizeCheck.h"
#include "gadgets/ScrnGadgArchive.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

std::string nothingToCompare(const std::string& where, const std::string& path) {
  return "Nothing to compare: no row of the " + where + " has a gadget image from " + fileNameOfPath(path) +
         ", so no width or height was adjusted or checked.";
}

bool comparedNothing(const StratMapDocument& doc, SmList list) {
  return doc.gdgStatus(list) == GdgStatus::NotCompared;
}

}  // namespace

EditEffects ScrnGadgArchive::checkWidthHeight(StratMapDocument& doc, SmList list, bool mark) {
  const std::optional<GadgetSizeColumns> columns = gadgetSizeColumns(list);
  if (!columns) return {beepEffect()};
  if (!loaded()) return {messageEffect(kNoGadgetFileMessage)};
  ListBoxData& data = doc.list(list);
  const GdgCheckOutcome check = CheckDifferencesWidthHeightToGDG(data, *columns, mark);
  if (check.compared == 0) {
    // "No differences found" would claim a check that never happened.
    doc.setGdgStatus(list, GdgStatus::NotCompared);
    return {messageEffect(nothingToCompare(listDisplayName(list), path()))};
  }
  if (!check.differs) {
    doc.setGdgStatus(list, GdgStatus::NoDifferences);
    return {};
  }
  doc.setGdgStatus(list, GdgStatus::Differences);
  // The marked cells show best without a selection bar over them.
  if (mark) data.setListIndex(-1);
  return {};
}

EditEffects ScrnGadgArchive::fitWidthHeight(StratMapDocument& doc, SmList list, bool onlySelected) {
  const std::optional<GadgetSizeColumns> columns = gadgetSizeColumns(list);
  if (!columns) return {beepEffect()};
  if (!loaded()) return {messageEffect(kNoGadgetFileMessage)};
  const GdgFitOutcome fit = AdjustWidthHeightToGDG(doc.list(list), *columns, onlySelected);
  // The selected rows fitted, the check shows what differs in the others.
  if (onlySelected) return checkWidthHeight(doc, list, true);
  if (fit.compared == 0) {
    doc.setGdgStatus(list, GdgStatus::NotCompared);
    return {messageEffect(nothingToCompare(listDisplayName(list), path()))};
  }
  doc.setGdgStatus(list, GdgStatus::Corrected);
  return {};
}

EditEffects ScrnGadgArchive::fitAllWidthHeight(StratMapDocument& doc) {
  return forEveryList(doc, [&](SmList list) { fitWidthHeight(doc, list, false); });
}

EditEffects ScrnGadgArchive::checkAllWidthHeight(StratMapDocument& doc) {
  return forEveryList(doc, [&](SmList list) { checkWidthHeight(doc, list, true); });
}

EditEffects ScrnGadgArchive::forEveryList(StratMapDocument& doc, const std::function<void(SmList)>& command) {
  if (!loaded()) return {messageEffect(kNoGadgetFileMessage)};
  bool any = false;
  for (SmList list : kGadgetSizeLists) {
    // The lists' own messages would say seven times what one says once.
    command(list);
    any = any || !comparedNothing(doc, list);
  }
  if (any) return {};
  return {messageEffect(nothingToCompare("gadget lists", path()))};
}

}  // namespace torvek
