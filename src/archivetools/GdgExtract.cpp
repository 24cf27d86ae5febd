// Splitting a ScrnGadg archive into one folder per entry.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "archivetools/ArchiveIndex.h"
#include "archivetools/ArchiveIndexMessages.h"
#include "archivetools/ArchiveTools.h"
#include "archivetools/FolderListing.h"
#include "archivetools/GdgExtractionPlan.h"
#include "archivetools/ImageExport.h"
#include "core/BinaryStream.h"
#include "core/Cp1252.h"
#include "core/RoutineMessage.h"
#include "core/UiSeam.h"
#include "files/SafeSave.h"
#include "files/SaveTarget.h"

namespace torvek {
namespace {

// The routine name given to every warning, error and report message of this tool.
const std::string kRoutine = "GDGExtract";

// Example: "entry 7 (NAME)", with the stored Windows-1252 name shown as UTF-8.
std::string entryLabel(int32_t i, const GdgIndexEntry& e) {
  return "entry " + std::to_string(i) + " (" + cp1252ToUtf8(e.name) + ")";
}

// Shown once for each entry after the first of a run of equal names. Example: names A, A, B give
// repeats 0, 2, 0, so only the second A is warned about.
std::string repeatWarning(const GdgIndexEntry& e, const GdgPlannedEntry& planned) {
  // The folder is named as it stands on disk, so that the user finds it.
  return routineWarning(kRoutine,
                        "double identical entry name: " + cp1252ToUtf8(e.name) +
                            ". Additional entry will be stored as folder " + planned.folderName +
                            ". Keep this naming as it is - this will assure correct sorting on repacking the file. "
                            "On repacking only the first word before the space char will be used for the entry "
                            "name. Doubled entry names are allowed as long as the entries have different "
                            "'Type-codes'.");
}

// Writes entry i's folder, its images and its type-code marker as planned.
void extractEntry(BinaryReader& in, const std::string& folder, int32_t i, const GdgIndexEntry& e,
                  const GdgPlannedEntry& planned, PixelCopier& copier, ExtractionReport& report) {
  const std::string& folderName = planned.folderName;
  const std::string entryPath = pathInFolder(folder, folderName);
  std::error_code ec;
  // create_directory returns false without an error when the folder already exists. made therefore
  // tells whether this run created it, and only such a folder is removed at the end.
  const bool made = std::filesystem::create_directory(entryPath, ec);
  // The folder's kind is checked, not made, so a folder left by an earlier extraction is used
  // again. A file of that name, or a failed creation, is reported, and the entry is skipped.
  if (!isFolderPath(entryPath)) {
    report.addFailure(i, folderName, ec ? ec.message() : "not a folder");
    return;
  }
  bool failed = false;
  // Failures are named by their path below the output folder, and failed then allows the
  // empty-folder cleanup at the end.
  const auto fail = [&](const std::string& name, const std::string& why) {
    report.addFailure(i, folderName + "/" + name, why);
    failed = true;
  };
  // Damage known from the plan is reported up front. damaged then stops a second report from the
  // image loop, so each entry is listed as damaged at most once.
  bool damaged = planned.damage != GdgEntryDamage::None;
  if (damaged) report.addDamaged(entryLabel(i, e), gdgDamageText(e, planned));
  // Only records that lie whole in the file are visited; planned.records already caps the image
  // count.
  for (uint64_t j = 0; j < planned.records; ++j) {
    const GdgPlannedImage image = planGdgImage(in, e, j);
    if (!image.image.intact && !damaged) {
      report.addDamaged(entryLabel(i, e), "image " + std::to_string(j) + " of " + imagePlaceText(image.image) +
                                              " does not fit in the file");
      damaged = true;
    }
    SaveTarget target = saveTargetOf(pathInFolder(entryPath, image.fileName));
    std::string why;
    // No export is tried for a target that report.keptReadOnly accepts.
    if (!report.keptReadOnly(target, folderName + "/" + image.fileName) &&
        !exportTgaImage(std::move(target), in, image.image, false, copier, why)) {
      fail(image.fileName, why);
    }
    ui().yieldTurn();
  }
  if (!planned.markerName.empty()) {
    SaveTarget target = saveTargetOf(pathInFolder(entryPath, planned.markerName));
    if (!report.keptReadOnly(target, folderName + "/" + planned.markerName)) {
      // The type-code marker is an empty file: only its name carries the code.
      const SaveOutcome outcome = saveWholeFile(std::move(target), "", SyncMode::Deferred);
      if (!outcome.done) fail(planned.markerName, outcome.failure.text());
    }
  }
  // A folder made for an entry none of whose files could be written (a full
  // disk) would only look like an entry without images: it goes again. rmdir
  // removes it only while it is empty, so nothing that got in is lost.
  if (made && failed) ::rmdir(entryPath.c_str());
}

}  // namespace

void GDGExtract(const std::string& kind, bool withIndex) {
  const auto archivePath =
      ui().openFile({.title = "Select a WaR/TLD/LSA *." + kind + " file for Input",
                     .actionCaption = "Select",
                     .prompt = "select a *." + kind + "-file to be splitted into TARGA graphics files.",
                     .filter = "special/GDG;any file"});
  if (!archivePath) return;

  const ArchiveIndex index = readArchiveIndexFile(*archivePath, kGdgMagic, kGdgIndexEntrySize);
  // False means the index could not be used, and its message has already been shown; the texts
  // cover an empty file, a short header and a short index.
  if (!showArchiveIndexMessages(
          index, {kRoutine, "empty file ", "unexpected EOF in file header.", "unexpected EOF in file index"},
          *archivePath)) {
    return;
  }
  BinaryReader& in = *index.in;
  const int32_t n = index.count;
  // The plan is made before any dialog, so that a damaged archive is refused before the user picks
  // a folder.
  const GdgExtractionPlan plan = planGdgExtraction(index, withIndex);
  // Such an archive is refused before anything is asked or written.
  if (plan.tablesOverlap) {
    ui().errorMsgBox(routineError(kRoutine,
                                  "the image tables of the entries need more bytes than the file holds: the archive "
                                  "is damaged. Stopped."));
    return;
  }

  const auto folder = ui().selectFolder({.title = "Select Folder for Output",
                                         .actionCaption = "Select",
                                         .prompt = "select a folder for holding " + std::to_string(n) +
                                                   " subdirectories to store the TARGA-files."});
  // Stops when the user cancels or the chosen folder is judged unusable for output.
  if (!folder || !outputFolderUsable(*folder, kRoutine)) return;

  ui().progressStart(n, "Extract GDG", false);
  PixelCopier copier;
  ExtractionReport report;
  // Each entry's folder is tidied once after the run, not after each file.
  SaveFolderScope folders;
  for (int32_t i = 0; i < n; ++i) {
    ui().progressGo(i);
    const GdgIndexEntry& e = plan.index[size_t(i)];
    const GdgPlannedEntry& planned = plan.entries[size_t(i)];
    // A skipped entry, a nameless one without the index, gets no folder and no files.
    if (!planned.skipped) {
      if (planned.repeat > 0) ui().errorMsgBox(repeatWarning(e, planned));
      extractEntry(in, *folder, i, e, planned, copier, report);
    }
    ui().yieldTurn();
  }
  // Called after every entry has been written, so each folder is tidied once.
  folders.finish();
  ui().progressClose();
  // A message appears only when some file failed or some entry was damaged; a clean run ends
  // silently.
  if (!report.empty()) ui().errorMsgBox(report.message(kRoutine, fileNameOfPath(*archivePath), n));
}

}  // namespace torvek
