#pragma once
// What a rebuild writes in front of the pixels, worked out from what the
// reading of the TGA files learned: the archive's header and index (and a
// ScrnGadg archive's image tables), or the problem that stops the rebuild.
// The rebuilds read each file once, writing its pixels as they go, and put
// these bytes in their places at the end.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "archivetools/FolderListing.h"
#include "archivetools/TgaFile.h"

namespace torvek {

// A CCImages rebuild's file.
struct PixBuildSource {
  std::string fileName;
  std::string entryName;
  size_t listed = 0;  // its place in the folder listing: problems name the first listed
  TgaScan scan;
  uint64_t listedLength = 0;  // the file's length when the folder was listed
};

struct PixBuildPlan {
  std::string problem;  // the message's text; "" when head holds the bytes
  std::string head;     // header and index
};
// sources in archive order.
PixBuildPlan planPixBuild(const std::vector<PixBuildSource>& sources);

// A ScrnGadg rebuild's entry folder and its TGA files.
struct GdgBuildImage {
  std::string fileName;
  TgaScan scan;
  uint64_t listedLength = 0;  // the file's length when the folder was listed
};
struct GdgBuildEntry {
  std::string folderName;
  int32_t typeCode = 0;
  std::vector<GdgBuildImage> images;  // the first 500 in name order
  size_t imageFiles = 0;              // every TGA file in the folder
  // Why the folder could not be listed (None: it was).
  FileProblem folderProblem = FileProblem::None;
  // The first item named as a TGA file that is no regular file (a folder,
  // a FIFO, a device, a link that leads nowhere), with what it is.
  std::optional<FolderItem> notAFile;
};
// More images than an image table can hold.
constexpr size_t kGdgMostImages = 500;

struct GdgBuildPlan {
  std::string problem;  // the message's text; "" when the bytes below hold the archive's
  std::string head;     // header and index
  // Each entry's image table and where it goes.
  std::vector<std::string> tables;
  std::vector<uint64_t> tableOffsets;
};
// What the listing of the chosen folder (folderName, its name without the
// path) alone shows, before a file is read: the text of the problem that
// stops the rebuild whatever the files hold (no entry folder, a folder that
// cannot be read, an image that is no regular file, more images than a
// table holds), or "". The rebuild asks for the archive's name and writes it
// only without one.
std::string gdgListingProblem(const std::string& folderName, const std::vector<GdgBuildEntry>& entries);
// entries in archive order, their images in name order. Its problems include
// the listing's, so a plan without a problem is one the rebuild has written
// the pixels for.
GdgBuildPlan planGdgBuild(const std::string& folderName, const std::vector<GdgBuildEntry>& entries, bool withIndex);

}  // namespace torvek
