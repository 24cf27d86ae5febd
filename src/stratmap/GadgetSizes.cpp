#include "stratmap/GadgetSizes.h"

namespace torvek {

const char* const kNoGadgetFileMessage =
    "No ScrnGadg.gdg file is loaded yet, so there are no gadget images to compare with: add one "
    "first, then the widths and heights can be adjusted to or checked against its images.";

EditEffects GadgetSizeService::fitAllWidthHeight(StratMapDocument& doc) {
  EditEffects effects;
  for (SmList list : kGadgetSizeLists) {
    EditEffects more = fitWidthHeight(doc, list, false);
    effects.insert(effects.end(), more.begin(), more.end());
  }
  return effects;
}

EditEffects GadgetSizeService::checkAllWidthHeight(StratMapDocument& doc) {
  EditEffects effects;
  for (SmList list : kGadgetSizeLists) {
    EditEffects more = checkWidthHeight(doc, list, true);
    effects.insert(effects.end(), more.begin(), more.end());
  }
  return effects;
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
