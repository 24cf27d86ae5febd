// Packing a folder of entry folders into a new ScrnGadg archive.

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "archivetools/ArchiveBuildPlan.h"
#include "archivetools/ArchiveNames.h"
#include "archivetools/ArchiveTools.h"
#include "archivetools/FolderListing.h"
#include "archivetools/GdgArchive.h"
#include "archivetools/TgaCopy.h"
#include "archivetools/TgaFile.h"
#include "core/RoutineMessage.h"
#include "core/SafeSave.h"
#include "core/UiSeam.h"

namespace torvek {
namespace {

constexpr size_t kMaxEntries = 1500;
const std::string kGameLabel = "WaR/TLD/LSA";
const std::string kRoutine = "GDGRebuild";

void error(const std::string& text) { ui().errorMsgBox(routineError(kRoutine, text)); }

// What the listing of one entry folder tells: its TGA files (the first 500
// in name order, the rest only counted) and its type code.
void listEntryFolder(const std::string& folder, GdgBuildEntry& entry) {
  const auto items = listFolder(pathInFolder(folder, entry.folderName));
  if (!items) {
    entry.unreadable = true;
    return;
  }
  std::optional<int32_t> markerCode;
  for (const auto& item : *items) {
    if (!item.isFile) continue;
    if (!isTgaFileName(item.name)) {
      if (!markerCode) markerCode = gdgTypeCodeFromMarkerName(item.name);
      continue;
    }
    ++entry.imageFiles;
    // The last file whose name holds a "-" decides the type code.
    if (const auto code = gdgTypeCodeFromFileName(item.name)) entry.typeCode = *code;
    if (entry.images.size() < kGdgMostImages) entry.images.push_back({item.name, {}});
  }
  if (entry.imageFiles == 0 && markerCode) entry.typeCode = *markerCode;
}

// Reads every TGA file once, in archive order. While out is given and all
// goes well, each entry's pixels go into it behind room for its image table;
// after a problem only the headers are read, to name the right one.
void takeEntryImages(const std::string& folder, std::vector<GdgBuildEntry>& entries, SafeSave* out) {
  std::vector<char> buffer;
  ui().progressStart(static_cast<int32_t>(entries.size()), "Rebuild GDG", false);
  for (size_t e = 0; e < entries.size(); ++e) {
    ui().progressGo(static_cast<int32_t>(e + 1));
    GdgBuildEntry& entry = entries[e];
    if (out) out->write(std::string(kGdgImageRecordSize * entry.images.size(), '\0'));
    const std::string entryPath = pathInFolder(folder, entry.folderName);
    for (auto& image : entry.images) {
      // Offsets are Int32: past that the plan refuses the archive anyway.
      const TgaTake take = takeTgaFile(pathInFolder(entryPath, image.fileName), buffer, out, INT32_MAX);
      image.scan = take.scan;
      if (out && !(take.written && out->ok())) out = nullptr;
      ui().yieldTurn();
    }
    ui().yieldTurn();
  }
  ui().progressClose();
}

}  // namespace

void GDGRebuild(const std::string& kind, bool withIndex) {
  const auto folder = ui().selectFolder(
      {.title = "Select " + kGameLabel + "-" + kind + "-Folder for Input",
       .actionCaption = "Select",
       .prompt = "select a folder with subfolders containing the graphics for re-building new '" + kind + "' file."});
  if (!folder || !isFolderPath(*folder)) return;

  std::vector<GdgBuildEntry> entries;
  if (const auto items = listFolder(*folder)) {
    for (const auto& item : *items) {
      if (item.isFolder) entries.push_back({item.name, 0, {}, 0, false});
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

  // Folder and file names are unique and listed in name order, which is the
  // archive's: the index in front of each name restores its order.
  for (auto& entry : entries) {
    listEntryFolder(*folder, entry);
    ui().yieldTurn();
  }
  // The pixels go into the archive as the files are read, unless the listing
  // already stops the rebuild; the plan stops at the same problems.
  std::optional<SafeSave> out;
  if (gdgListingProblem(entries).empty()) {
    out.emplace(*target);
    out->write(std::string(gdgIndexEnd(entries.size()), '\0'));
  }
  takeEntryImages(*folder, entries, out && out->ok() ? &*out : nullptr);
  const GdgBuildPlan plan = planGdgBuild(entries, withIndex);
  if (plan.problem.empty() && out) {
    out->writeAt(0, plan.head);
    for (size_t e = 0; e < entries.size(); ++e) out->writeAt(plan.tableOffsets[e], plan.tables[e]);
    if (!out->commit()) error(archiveWriteFailedText(*target, *out));
    return;
  }
  if (out) out->discard();
  error(plan.problem);
}

}  // namespace torvek
