#pragma once
// What a StratMap window's gadget preview shows, switched from the window's
// View menu: the gadget images, the rectangles of unselected rows and the
// number and name labels; and whether the lists show their GDG name and
// offset columns. A window takes them from the settings when it opens and
// gives the three preview switches (and the black-as-transparent rule of
// its gadget images, held with the archive) back when it closes.

#include "core/Settings.h"

namespace torvek {

struct GadgetViewSwitches {
  bool gadgetImages = false;  // thisWindowScrnGadgPreviewOn
  bool rectangles = true;     // thisWindowScrnRectPreviewOn
  bool mapNames = true;       // thisWindowScrnMapNamesPreviewOn
  bool showGdgNames = false;  // thisWindowShowGDGNames (never stored back)
  friend bool operator==(const GadgetViewSwitches&, const GadgetViewSwitches&) = default;
};

GadgetViewSwitches gadgetViewSwitchesFromSettings(const Settings& s = appSettings());
void storeGadgetViewSwitches(const GadgetViewSwitches& switches, Settings& s = appSettings());

}  // namespace torvek
