#pragma once
// The four image archive tools, each run from its first dialog to its end,
// talking to the user only through ui(). The StratMap window's File menu
// calls them:
//   "CCImages.pix..." > "Extract to TGA..."   CC4ImagesToTGA(false, "pix")
//   "CCImages.pix..." > "Rebuild from TGA..." TGAtoCCImagesOrTex("CCImages.pix", lastFolder)
//   "ScrnGadg.gdg..." > "Extract to TGA..."   GDGExtract("GDG", true)
//   "ScrnGadg.gdg..." > "Rebuild from TGA..." GDGRebuild("GDG", true)
// A tool keeps nothing between runs and changes no setting or recent-file
// list; its products are files, folders and messages, never a message on
// success.

#include <string>

namespace torvek {

// Splits a CCImages archive into one TGA file per entry in a chosen folder.
// kind is the extension word the open dialog shows; bottomUp writes the rows
// bottom row first (descriptor 01h) instead of as stored.
void CC4ImagesToTGA(bool bottomUp, const std::string& kind);

// Packs a folder of 16-bit TGA files into a new CCImages archive.
// archiveName is shown in the dialogs ("CCImages.pix"). lastFolder is the
// folder chosen in the previous run (empty: none); the dialog opens there and
// every chosen folder is stored back into it at once. It lives in memory
// only and belongs to the application object.
void TGAtoCCImagesOrTex(const std::string& archiveName, std::string& lastFolder);

// Splits a ScrnGadg archive into one folder per entry, one TGA file per image.
// withIndex puts the entry's four-digit index in front of each folder name.
void GDGExtract(const std::string& kind, bool withIndex);

// Packs a folder of entry folders into a new ScrnGadg archive.
void GDGRebuild(const std::string& kind, bool withIndex);

}  // namespace torvek
