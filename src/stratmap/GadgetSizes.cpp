#include "stratmap/GadgetSizes.h"

namespace torvek {

const char* const kNoGadgetFileMessage =
    "No ScrnGadg.gdg file is loaded yet, so there are no gadget images to compare with: add one "
    "first, then the widths and heights can be adjusted to or checked against its images.";

namespace {

// Each list's effects in turn.
template <class PerList>
EditEffects forEveryList(PerList perList) {
  EditEffects effects;
  for (SmList list : kGadgetSizeLists) {
    EditEffects more = perList(list);
    effects.insert(effects.end(), more.begin(), more.end());
  }
  return effects;
}

}  // namespace

EditEffects GadgetSizeService::fitAllWidthHeight(StratMapDocument& doc) {
  return forEveryList([&](SmList list) { return fitWidthHeight(doc, list, false); });
}

EditEffects GadgetSizeService::checkAllWidthHeight(StratMapDocument& doc) {
  return forEveryList([&](SmList list) { return checkWidthHeight(doc, list, true); });
}

// Nothing was compared, so the list's status stays what it was: reporting
// "corrected" or "no differences found" here would claim a check that never
// happened.
EditEffects NoGadgetFile::fitWidthHeight(StratMapDocument&, SmList, bool) {
  return {messageEffect(kNoGadgetFileMessage)};
}

EditEffects NoGadgetFile::checkWidthHeight(StratMapDocument&, SmList, bool) {
  return {messageEffect(kNoGadgetFileMessage)};
}

}  // namespace torvek
