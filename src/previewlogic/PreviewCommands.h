#pragma once
// The gadget preview's menu commands as data: which of its items hand a
// command to the owning StratMap window (and under which of that window's
// command keys), which it carries out itself, and its window title.
//
// Command keys are menu-item names, never captions: the preview's View items
// read "... on this Gadg-Preview screen" where the StratMap window's read
// "... on Gadg-Preview screen", and its refresh item "Refresh this
// Gadg-Preview screen" where the owner's reads "Refresh Gadg-Preview
// screen"; a caption handed on would name no command of the owner. The
// owner's keys are the names of its own menu items (MenuBar2) and the fixed
// keys "SELECT-ALL", "DESELECT-ALL" and "ENLARGE-PREVIEW".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvek {

struct PreviewForward {
  const char* previewItem;  // the item of the preview's bar (MenuBar3)
  const char* ownerKey;     // the key the owner's dispatcher knows
};

// Every preview item whose command the owner carries out.
const std::vector<PreviewForward>& previewForwards();
// The owner's key for a preview item; nullptr when the item is not handed on.
const char* ownerKeyFor(std::string_view previewItem);

// The commands the preview carries out itself (its own dispatcher).
enum class PreviewCommand {
  ImportTarga,         // FileImportTarga: a 16-bit TGA file becomes the backdrop
  ImportPicture,       // FileImportPicture: any picture file becomes the backdrop
  Set800x600,          // ViewSet800x600: the window sized for an 800 x 600 canvas
  Set640x480,          // ViewSet640x480: for a 640 x 480 canvas
  Backdrop1200x2617,   // ViewSetBackdrop1200x2617: the backdrop area 1200 x 2617
  JumpToUpperLeft,     // ViewJumpToUpperLeft: the view to the upper left corner
};
// The command of a key (the preview item's name); nothing for other keys.
std::optional<PreviewCommand> previewCommandOf(std::string_view key);
// The item names of the preview's own commands, in the order compared.
const std::vector<const char*>& previewCommandKeys();

// "Preview screen 'Stratmap.txt'-editing", followed by ": " and the source
// of the backdrop when there is one.
std::string previewWindowTitle(const std::string& source);

// The source labels the title shows for backdrops that come from no file.
inline constexpr const char* kPreviewSourceDropped = "dropped object";
inline constexpr const char* kPreviewSourceClipboard = "from clipboard";

}  // namespace torvek
