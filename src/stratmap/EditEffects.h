#pragma once
// What an editing command leaves for its window to do. The commands change
// the document themselves; anything that needs the screen (a beep, a message
// box, a dialog, the preview window, another window) comes back as a list of
// effects, in the order the window performs them. So the commands run and are
// tested without a display.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stratmap/StratMapLists.h"

namespace torvek {

enum class EffectKind : int32_t {
  Beep,                    // the system beep: the command could not act
  Message,                 // text: show it in the message box
  SaveDocument,            // save to the document's path (a dialog when it has none)
  SaveDocumentAs,          // save after asking for a destination
  NewWindow,               // a new, empty StratMap window
  ShowPreview,             // create (on first use), show and redraw the preview
  FitPreviewBackdrop,      // list: fit the preview's backdrop area to its rectangles
  EnlargePreviewBackdrop,  // the preview's backdrop area 1000 pixels larger each way
  ImportCCImages,          // ask for a CCImages.pix and load it
  ImportScrnGadg,          // ask for a ScrnGadg.gdg and load it into the lists
  ShowGadgetColumns,       // on: the GDG name and offset columns shown or hidden
  PreviewShowImages,       // on: gadget images on the preview
  PreviewShowRectangles,   // on: rectangles of unselected rows on the preview
  PreviewShowNames,        // on: number and name labels on the preview
  PreviewBlackTransparent, // on: black as well as white transparent in gadget images
};

struct EditEffect {
  EffectKind kind;
  std::optional<SmList> list{};
  bool on = false;
  std::string text{};

  friend bool operator==(const EditEffect&, const EditEffect&) = default;
};

using EditEffects = std::vector<EditEffect>;

inline EditEffect beepEffect() { return {EffectKind::Beep}; }
inline EditEffect messageEffect(std::string text) { return {EffectKind::Message, {}, false, std::move(text)}; }

// The effect's name with its argument ("Beep", "ShowGadgetColumns(on)",
// "FitPreviewBackdrop(ListBoxSA)", "Message: ..."), for tests and logs.
std::string describeEffect(const EditEffect& effect);

// Performs a Beep or Message effect through the user-interface seam (the
// system beep, the message box) and returns True; any other kind is the
// window's own, and gets False.
bool performUiEffect(const EditEffect& effect);

}  // namespace torvek
