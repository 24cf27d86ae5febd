// Packing a folder of entry folders into a new ScrnGadg archive.

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "archivetools/ArchiveHeader.h"
#include "archivetools/ArchiveNames.h"
#include "archivetools/ArchiveTools.h"
#include "archivetools/FolderListing.h"
#include "archivetools/GdgArchive.h"
#include "archivetools/PixelCopy.h"
#include "archivetools/TgaCopy.h"
#include "archivetools/TgaFile.h"
#include "core/RoutineMessage.h"
#include "core/SafeSave.h"
#include "core/UiSeam.h"

namespace torvek {
namespace {

constexpr size_t kMaxEntries = 1500;
constexpr size_t kMaxImages = 500;
const std::string kGameLabel = "WaR/TLD/LSA";
const std::string kRoutine = "GDGRebuild";

void error(const std::string& text) { ui().errorMsgBox(routineError(kRoutine, text)); }

struct ImageSource {
  std::string fileName;
  TgaScan scan;
};

struct EntrySource {
  std::string folderName;
  int32_t typeCode = 0;
  std::vector<ImageSource> images;  // at most kMaxImages kept
  size_t imageFiles = 0;            // all TGA files counted
  uint64_t blockSize = 0;           // image table and pixels
  uint64_t tableOffset = 0;
};

// What the first pass found wrong; only the first of each kind is named.
struct Problems {
  TgaScanProblems images;                                  // labelled "folder/file"
  std::optional<std::pair<std::string, size_t>> crowded;   // folder and its TGA file count
  std::optional<std::string> unreadable;                   // folder
};

// First pass over one entry folder: counts and checks its TGA files.
void scanEntryFolder(const std::string& folder, EntrySource& entry, Problems& problems) {
  const std::string entryPath = pathInFolder(folder, entry.folderName);
  const auto items = listFolder(entryPath);
  if (!items) {
    if (!problems.unreadable) problems.unreadable = entry.folderName;
    return;
  }
  std::optional<int32_t> markerCode;
  for (const auto& item : *items) {
    ui().yieldTurn();
    if (!item.isFile) continue;
    if (!isTgaFileName(item.name)) {
      if (!markerCode) markerCode = gdgTypeCodeFromMarkerName(item.name);
      continue;
    }
    ++entry.imageFiles;
    // The last file whose name holds a "-" decides the type code.
    if (const auto code = gdgTypeCodeFromFileName(item.name)) entry.typeCode = *code;
    if (entry.images.size() >= kMaxImages) continue;
    const TgaScan scan = scanTgaFile(pathInFolder(entryPath, item.name));
    entry.images.push_back({item.name, scan});
    entry.blockSize += kGdgImageRecordSize + scan.header.pixelBytes();
    problems.images.note(entry.folderName + "/" + item.name, scan);
  }
  if (entry.imageFiles > kMaxImages && !problems.crowded) problems.crowded.emplace(entry.folderName, entry.imageFiles);
  if (entry.imageFiles == 0 && markerCode) entry.typeCode = *markerCode;
}

}  // namespace

void GDGRebuild(const std::string& kind, bool withIndex) {
  const auto folder = ui().selectFolder(
      {.title = "Select " + kGameLabel + "-" + kind + "-Folder for Input",
       .actionCaption = "Select",
       .prompt = "select a folder with subfolders containing the graphics for re-building new '" + kind + "' file."});
  if (!folder || !isFolderPath(*folder)) return;

  std::vector<EntrySource> entries;
  if (const auto items = listFolder(*folder)) {
    for (const auto& item : *items) {
      if (item.isFolder) entries.push_back({item.name, 0, {}, 0, 0, 0});
    }
  }
  if (entries.size() > kMaxEntries) {
    error("out of bounds: can handle only 1500 entries max.");
    return;
  }
  const auto target = ui().saveFile({.title = "Create new File for Output",
                                     .actionCaption = "Create",
                                     .prompt = "enter name for the new file to re-build with " +
                                               std::to_string(entries.size()) + " entries.",
                                     .filter = "special/GDG;any file",
                                     .suggestedName = "new " + kind});
  if (!target) return;

  Problems problems;
  for (auto& entry : entries) {
    scanEntryFolder(*folder, entry, problems);
    ui().yieldTurn();
  }
  if (problems.images.refused) {
    error(problems.images.refusedText());
    return;
  }
  if (entries.empty()) {
    error("no valid subdirectories found. Operation stopped.");
    return;
  }
  if (problems.unreadable) {
    error("folder " + *problems.unreadable + " cannot be read. Operation stopped.");
    return;
  }
  // An image table has room for 500 images: refuse more before writing.
  if (problems.crowded) {
    error("out of bounds: folder " + problems.crowded->first + " holds " +
          std::to_string(problems.crowded->second) + " TGA files, can handle only 500 images per entry max. " +
          "Operation stopped.");
    return;
  }
  if (problems.images.broken) {
    error(problems.images.brokenText());
    return;
  }

  // Folder names are unique, so the order of equal names never arises; the
  // index in front of each name restores the archive's order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const EntrySource& a, const EntrySource& b) { return nameLess(a.folderName, b.folderName); });
  const auto n = static_cast<int32_t>(entries.size());
  uint64_t offset = gdgIndexEnd(entries.size());
  std::string head = archiveHeaderBytes(kGdgMagic, n);
  for (auto& entry : entries) {
    std::stable_sort(entry.images.begin(), entry.images.end(),
                     [](const ImageSource& a, const ImageSource& b) { return nameLess(a.fileName, b.fileName); });
    GdgIndexEntry e;
    e.name = gdgEntryNameFromFolderName(entry.folderName, withIndex);
    e.typeCode = entry.typeCode;
    e.imageCount = static_cast<int32_t>(entry.images.size());
    e.tableOffset = static_cast<int32_t>(offset);
    entry.tableOffset = offset;
    head += encodeGdgIndexEntry(e);
    offset += entry.blockSize;
    // Offsets are Int32: the whole archive must stay below 2 GB.
    if (offset > uint64_t(INT32_MAX)) {
      error(archiveTooLargeText());
      return;
    }
    ui().yieldTurn();
  }

  SafeSave out(*target);
  out.write(head);
  ui().progressStart(n, "Rebuild GDG", false);
  PixelCopier copier;
  for (size_t e = 0; e < entries.size(); ++e) {
    ui().progressGo(static_cast<int32_t>(e + 1));
    const EntrySource& entry = entries[e];
    std::string table;
    uint64_t pixelOffset = entry.tableOffset + kGdgImageRecordSize * entry.images.size();
    for (const auto& image : entry.images) {
      GdgImageRecord r;
      r.width = image.scan.header.width;
      r.height = image.scan.header.height;
      r.size = static_cast<int32_t>(image.scan.header.pixelBytes());
      r.pixelOffset = static_cast<int32_t>(pixelOffset);
      pixelOffset += image.scan.header.pixelBytes();
      table += encodeGdgImageRecord(r);
    }
    out.write(table);
    const std::string entryPath = pathInFolder(*folder, entry.folderName);
    for (const auto& image : entry.images) {
      if (!copyTgaPixels(pathInFolder(entryPath, image.fileName), image.scan, copier, out)) {
        const std::string text = abandonArchive(out, *target, entry.folderName + "/" + image.fileName);
        ui().progressClose();
        error(text);
        return;
      }
      ui().yieldTurn();
    }
    ui().yieldTurn();
  }
  ui().progressClose();
  if (!out.commit()) error(archiveWriteFailedText(*target, out));
}

}  // namespace torvek
