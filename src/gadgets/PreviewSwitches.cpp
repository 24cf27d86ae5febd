/*
 * Copies the preview switches between the settings and a PreviewSwitches. The fourth field is read
 * from gSMShowGDGNames, but storing writes back only the three preview switches.
 */
#include "gadgets/PreviewSwitches.h"

namespace torvek {

PreviewSwitches previewSwitchesFromSettings(const Settings& s) {
  return {s.gSMShowScrnGadgOnPreviewScreen, s.gSMShowScrnRectOnPreviewScreen, s.gSMShowScrnMapNamesOnPreviewScreen,
          s.gSMShowGDGNames};
}

void storePreviewSwitches(const PreviewSwitches& switches, Settings& s) {
  s.gSMShowScrnGadgOnPreviewScreen = switches.gadgetImages;
  s.gSMShowScrnRectOnPreviewScreen = switches.rectangles;
  s.gSMShowScrnMapNamesOnPreviewScreen = switches.mapNames;
}

}  // namespace torvek
