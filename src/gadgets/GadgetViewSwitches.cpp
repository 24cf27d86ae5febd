/*
 * Copies the preview switches between the settings and a GadgetViewSwitches. showGdgNames is read
 * from gSMShowGDGNames, but storing writes back only the other three fields.
 */
#include "gadgets/GadgetViewSwitches.h"

namespace torvek {

GadgetViewSwitches gadgetViewSwitchesFromSettings(const Settings& s) {
  return {s.gSMShowScrnGadgOnPreviewScreen, s.gSMShowScrnRectOnPreviewScreen, s.gSMShowScrnMapNamesOnPreviewScreen,
          s.gSMShowGDGNames};
}

void storeGadgetViewSwitches(const GadgetViewSwitches& switches, Settings& s) {
  s.gSMShowScrnGadgOnPreviewScreen = switches.gadgetImages;
  s.gSMShowScrnRectOnPreviewScreen = switches.rectangles;
  s.gSMShowScrnMapNamesOnPreviewScreen = switches.mapNames;
}

}  // namespace torvek
