/*
 * Keeps the preview's menu commands as two fixed tables, one pairing items handed to the owner
 * with the owner's key and one pairing the preview's own items with their command; the window
 * registers handlers from both, and the lookups search them by item name.
 */
#include "previewlogic/PreviewCommands.h"

#include <algorithm>

namespace torvek {

namespace {

// Most items pass their own name as the owner's key; three map to the owner's fixed keys instead.
const std::vector<PreviewForward> kForwards = {
    {"FileLoadCCImagespix", "FileLoadCCImagespix"},
    {"FileLoadScrngadggdg", "FileLoadScrngadggdg"},
    {"ViewRefreshGadgPreviewscreen", "ViewRefreshGadgPreviewscreen"},
    {"ViewEnlargeThisGadgPreview", "ENLARGE-PREVIEW"},
    {"EditSelectAll3", "SELECT-ALL"},
    {"EditDeselectAll3", "DESELECT-ALL"},
    {"ViewPreviewGDGShow", "ViewPreviewGDGShow"},
    {"ViewPreviewGDGHide", "ViewPreviewGDGHide"},
    {"ViewPreviewRectShow", "ViewPreviewRectShow"},
    {"ViewPreviewRectHide", "ViewPreviewRectHide"},
    {"ViewPreviewNamesShow", "ViewPreviewNamesShow"},
    {"ViewPreviewNamesHide", "ViewPreviewNamesHide"},
    {"ViewPreviewWhiteTransparency", "ViewPreviewWhiteTransparency"},
    {"ViewPreviewBlackWhiteTransparency", "ViewPreviewBlackWhiteTransparency"},
};

const std::vector<std::pair<const char*, PreviewCommand>> kCommands = {
    {"FileImportTarga", PreviewCommand::ImportTarga},
    {"FileImportPicture", PreviewCommand::ImportPicture},
    {"ViewSet800x600", PreviewCommand::Set800x600},
    {"ViewSet640x480", PreviewCommand::Set640x480},
    {"ViewSetBackdrop1200x2617", PreviewCommand::Backdrop1200x2617},
    {"ViewJumpToUpperLeft", PreviewCommand::JumpToUpperLeft},
};

constexpr const char* kTitle = "Preview screen 'Stratmap.txt'-editing";

}  // namespace

const std::vector<PreviewForward>& previewForwards() { return kForwards; }

// An unknown item gives nullptr, which the window's forward turns into an unhandled command.
const char* ownerKeyFor(std::string_view previewItem) {
  const auto it = std::find_if(kForwards.begin(), kForwards.end(),
                               [previewItem](const PreviewForward& f) { return previewItem == f.previewItem; });
  return it == kForwards.end() ? nullptr : it->ownerKey;
}

std::optional<PreviewCommand> previewCommandOf(std::string_view key) {
  for (const auto& [name, command] : kCommands)
    if (key == name) return command;
  return std::nullopt;
}

const std::vector<const char*>& previewCommandKeys() {
  // Built once, on the first call, from the command table's names in table order.
  static const std::vector<const char*> keys = [] {
    std::vector<const char*> k;
    for (const auto& entry : kCommands) k.push_back(entry.first);
    return k;
  }();
  return keys;
}

std::string previewWindowTitle(const std::string& source) {
  // For the source "from clipboard" the title ends in ": from clipboard"; an empty source gives
  // the bare title.
  return source.empty() ? std::string(kTitle) : std::string(kTitle) + ": " + source;
}

}  // namespace torvek
