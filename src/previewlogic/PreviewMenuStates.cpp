/*
 * Turns one snapshot of the preview and its owner into menu item states, which the window applies,
 * setting enabled or checked only where an entry holds a value. Fourteen entries always come;
 * eight View entries follow only with an owner.
 */
#include "previewlogic/PreviewMenuStates.h"

namespace torvek {

std::vector<PreviewMenuState> previewMenuStates(const PreviewMenuInput& in) {
  // Deselect needs an owner whose focused list is in front and has rows; select all also needs
  // multiple selection.
  const bool selectable = in.owner && in.focusInForeground && in.focusNotEmpty;
  // Adding gadgets needs the owner's StratMap document to have a path.
  const bool gadgetsAddable = in.owner && in.hasStratMapPath;
  std::vector<PreviewMenuState> out = {
      {"EditCopy", -1, in.owner && in.hasBackdrop, {}},
      {"EditSelectAll3", -1, selectable && in.focusMultiSelect, {}},
      {"EditDeselectAll3", -1, selectable, {}},
      {"Menu3RecentCCImages", 0, !in.recentCCImagesEmpty, {}},
      {"Menu3RecentScrnGadg", 0, !in.recentScrnGadgEmpty && gadgetsAddable, {}},
      {"Menu3RecentTarga", 0, !in.recentTargaEmpty, {}},
      {"Menu3RecentPicture", 0, !in.recentPictureEmpty, {}},
      {"FileLoadCCImagespix", -1, in.owner, {}},
      {"FileRecentlyLoadedScrnGadg", -1, gadgetsAddable, {}},
      // The owner loads into its lists only while one has the focus.
      {"FileLoadScrngadggdg", -1, gadgetsAddable && in.focus, {}},
      {"FileImportTarga", -1, !in.backdropReading, {}},
      {"FileRecentlyLoadedTarga", -1, !in.backdropReading, {}},
      {"FileImportPicture", -1, !in.backdropReading, {}},
      {"FileRecentlyLoadedPicture", -1, !in.backdropReading, {}},
  };
  if (!in.owner) return out;
  const PreviewSwitches& s = in.switches;
  const bool g = in.gadgetFileLoaded;
  // Each Show and Hide pair is checked as opposites of one switch; gadget and transparency items
  // are enabled only while a gadget file is loaded.
  out.insert(out.end(), {
                            {"ViewPreviewGDGShow", -1, g, s.images},
                            {"ViewPreviewGDGHide", -1, g, !s.images},
                            {"ViewPreviewRectShow", -1, {}, s.rectangles},
                            {"ViewPreviewRectHide", -1, {}, !s.rectangles},
                            {"ViewPreviewNamesShow", -1, {}, s.names},
                            {"ViewPreviewNamesHide", -1, {}, !s.names},
                            {"ViewPreviewWhiteTransparency", -1, g, !s.blackLikeWhite},
                            {"ViewPreviewBlackWhiteTransparency", -1, g, s.blackLikeWhite},
                        });
  return out;
}

}  // namespace torvek
