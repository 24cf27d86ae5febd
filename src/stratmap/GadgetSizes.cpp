#include "stratmap/GadgetSizes.h"

namespace torvek {

const char* const kNoGadgetFileMessage =
    "No GDG-file loaded yet for comparision: add a ScrnGadg.gdg file first, then the widths and "
    "heights can be adjusted to or checked against its images.";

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
