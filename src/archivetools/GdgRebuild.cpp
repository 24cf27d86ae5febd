// Packing a folder of entry folders into a new ScrnGadg archive.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "archivetools/ArchiveBuildPlan.h"
#include "archivetools/ArchiveNames.h"
#include "archivetools/ArchiveTarget.h"
#include "archivetools/ArchiveTools.h"
#include "archivetools/FolderListing.h"
#include "archivetools/GdgArchive.h"
#include "archivetools/ProblemSentences.h"
#include "archivetools/TgaCopy.h"
#include "archivetools/TgaFile.h"
#include "core/RoutineMessage.h"
#include "core/UiSeam.h"
#include "files/SafeSave.h"
#include "files/SaveMessages.h"

namespace torvek {
namespace {

constexpr size_t kMaxEntries = 1500;
const std::string kGameLabel = "WaR/TLD/LSA";
const std::string kRoutine = "GDGRebuild";

void error(const std::string& text) { ui().errorMsgBox(routineError(kRoutine, text)); }

// What the listing of one entry folder tells: its TGA files (the first 500
// in name order, the rest only counted), its type code, and an item named
// as a TGA file that is none.
void listEntryFolder(const std::string& folder, GdgBuildEntry& entry) {
  const auto items = listChosenFolder(pathInFolder(folder, entry.folderName), entry.folderProblem, isTgaFileName);
  if (!items) return;
  std::optional<int32_t> markerCode;
  for (const auto& item : *items) {
    if (!isTgaFileName(item.name)) {
      if (item.isFile() && !markerCode) markerCode = gdgTypeCodeFromMarkerName(item.name);
      continue;
    }
    if (!item.isFile()) {
      if (!entry.notAFile) entry.notAFile = item;
      continue;
    }
    ++entry.imageFiles;
    // The last file whose name holds a "-" decides the type code.
    if (const auto code = gdgTypeCodeFromFileName(item.name)) entry.typeCode = *code;
    if (entry.images.size() < kGdgMostImages) entry.images.push_back({item.name, {}, item.length});
  }
  if (entry.imageFiles == 0 && markerCode) entry.typeCode = *markerCode;
}

// Reads every TGA file once, in archive order. While all goes well, each
// entry's pixels go into out behind room for its image table; after a
// problem only the headers are read, to name the right one.
void takeEntryImages(const std::string& folder, std::vector<GdgBuildEntry>& entries, SafeSave& out) {
  std::vector<char> buffer;
  bool writing = out.ok();
  ui().progressStart(static_cast<int32_t>(entries.size()), "Rebuild GDG", false);
  for (size_t e = 0; e < entries.size(); ++e) {
    ui().progressGo(static_cast<int32_t>(e + 1));
    GdgBuildEntry& entry = entries[e];
    if (writing) writing = out.write(std::string(kGdgImageRecordSize * entry.images.size(), '\0'));
    const std::string entryPath = pathInFolder(folder, entry.folderName);
    for (auto& image : entry.images) {
      const TgaTake take = takeTgaFile(pathInFolder(entryPath, image.fileName), buffer, writing ? &out : nullptr);
      image.scan = take.scan;
      writing = writing && take.written && out.ok();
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
  if (!folder) return;
  // The folder and everything its listing shows are checked before the user
  // is asked for the archive's name.
  const std::string folderName = fileNameOfPath(*folder);
  FileProblem problem = FileProblem::None;
  const std::optional<std::vector<FolderItem>> items = listChosenFolder(*folder, problem);
  if (!items) {
    error(folderProblemSentence(folderName, problem, FolderUse::Read) + " Operation stopped.");
    return;
  }

  std::vector<GdgBuildEntry> entries;
  for (const auto& item : *items) {
    if (!item.isFolder()) continue;
    GdgBuildEntry entry;
    entry.folderName = item.name;
    entries.push_back(std::move(entry));
  }
  if (entries.size() > kMaxEntries) {
    error("out of bounds: can handle only 1500 entries max.");
    return;
  }
  // Folder and file names are unique and listed in name order, which is the
  // archive's: the index in front of each name restores its order.
  for (auto& entry : entries) {
    listEntryFolder(*folder, entry);
    ui().yieldTurn();
  }
  if (const std::string listing = gdgListingProblem(folderName, entries); !listing.empty()) {
    error(listing);
    return;
  }
  // So is what the images' lengths alone show, as their listing measured them.
  for (const auto& entry : entries) {
    for (const auto& image : entry.images) {
      const std::string label = entry.folderName + "/" + image.fileName;
      const std::string tooShort = tgaTooShortText(label, image.listedLength);
      if (!tooShort.empty()) {
        error(tooShort);
        return;
      }
    }
  }
  auto target = askForArchiveTarget({.title = "Create new File for Output",
                                     .actionCaption = "Create",
                                     .prompt = "enter name for the new file to re-build with " +
                                               std::to_string(entries.size()) + " entries.",
                                     .filter = "special/GDG;any file",
                                     .suggestedName = "new " + kind});
  if (!target) return;
  const std::string path = target->asked;

  // The pixels go into the archive as the files are read; the plan then
  // fills in what goes in front of them, or stops at a file that cannot be
  // used.
  SafeSave out(std::move(*target));
  out.write(std::string(gdgIndexEnd(entries.size()), '\0'));
  takeEntryImages(*folder, entries, out);
  const GdgBuildPlan plan = planGdgBuild(folderName, entries, withIndex);
  if (!plan.problem.empty()) {
    out.discard();
    error(plan.problem);
    return;
  }
  out.writeAt(0, plan.head);
  for (size_t e = 0; e < entries.size(); ++e) out.writeAt(plan.tableOffsets[e], plan.tables[e]);
  if (!out.commit()) {
    error(archiveWriteFailedText(path, out));
  } else if (out.clearedBits() != 0) {
    ui().errorMsgBox(clearedBitsMessage(path, out.clearedBits()));
  }
}

}  // namespace torvek
