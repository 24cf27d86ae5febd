// Splitting a ScrnGadg archive into one folder per entry.

#include <filesystem>
#include <string>
#include <vector>

#include "archivetools/ArchiveIndex.h"
#include "archivetools/ArchiveIndexMessages.h"
#include "archivetools/ArchiveNames.h"
#include "archivetools/ArchiveTools.h"
#include "archivetools/FolderListing.h"
#include "archivetools/GdgArchive.h"
#include "archivetools/ImageExport.h"
#include "core/BinaryStream.h"
#include "core/Cp1252.h"
#include "core/RoutineMessage.h"
#include "core/SafeSave.h"
#include "core/UiSeam.h"

namespace torvek {
namespace {

const std::string kRoutine = "GDGExtract";

std::string entryLabel(int32_t i, const GdgIndexEntry& e) {
  return "entry " + std::to_string(i) + " (" + cp1252ToUtf8(e.name) + ")";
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
  if (!showArchiveIndexMessages(index, {kRoutine, "empty file ", "unexpected EOF in file header."}, *archivePath)) {
    return;
  }
  BinaryReader& in = *index.in;
  const int32_t n = index.count;
  std::vector<GdgIndexEntry> entries;
  entries.reserve(size_t(n));
  for (int32_t i = 0; i < n; ++i) {
    entries.push_back(decodeGdgIndexEntry(reinterpret_cast<const unsigned char*>(index.bytes.data()) +
                                          kGdgIndexEntrySize * i));
  }
  // Entries may share a table, but tables that overlap without being shared
  // would have a few bytes stand for millions of images: such an archive is
  // refused before anything is asked or written.
  if (gdgTableBytesInFile(entries, in.length()) > in.length()) {
    ui().errorMsgBox(routineError(kRoutine,
                                  "the image tables of the entries need more bytes than the file holds: the archive "
                                  "is damaged. Stopped."));
    return;
  }

  const auto folder = ui().selectFolder({.title = "Select Folder for Output",
                                         .actionCaption = "Select",
                                         .prompt = "select a folder for holding " + std::to_string(n) +
                                                   " subdirectories to store the TARGA-files."});
  if (!folder) return;

  ui().progressStart(n, "Extract GDG", false);
  PixelCopier copier;
  ExtractionReport report;
  std::string runName;
  int runCounter = 0;
  for (int32_t i = 0; i < n; ++i) {
    ui().progressGo(i);
    const GdgIndexEntry& e = entries[size_t(i)];
    int repeat = 0;
    if (e.name.empty()) {
      // A nameless entry keeps its place as "0007 " (index, blank, no name),
      // which the rebuild reads back as an empty name. Without the index it
      // would have no folder name at all, and is left out.
      if (!withIndex) {
        ui().yieldTurn();
        continue;
      }
    } else if (e.name == runName) {
      repeat = ++runCounter;
    } else {
      runName = e.name;
      runCounter = 1;
    }

    const std::string folderName = gdgEntryFolderName(e.name, uint32_t(i), repeat, withIndex);
    if (repeat > 0) {
      // The folder is named as it stands on disk, so that the user finds it.
      ui().errorMsgBox(routineWarning(
          kRoutine, "double identical entry name: " + cp1252ToUtf8(runName) +
                        ". Additional entry will be stored as folder " + folderName +
                        ". Keep this naming as it is - this will assure correct sorting on repacking the file. On "
                        "repacking only the first word before the space char will be used for the entry name. "
                        "Doubled entry names are allowed as long as the entries have different 'Type-codes'."));
    }
    const std::string entryPath = pathInFolder(*folder, folderName);
    report.countFile();
    std::error_code ec;
    std::filesystem::create_directory(entryPath, ec);
    if (!isFolderPath(entryPath)) {
      report.addFailure(folderName, ec ? ec.message() : "not a folder");
      ui().yieldTurn();
      continue;
    }
    const uint64_t records = gdgRecordsInFile(e, in.length());
    bool damaged = false;
    if (i >= index.entriesInFile) {
      report.addDamaged(entryLabel(i, e), "its index entry lies beyond the end of the file");
      damaged = true;
    } else if (gdgHasImages(e) && records < uint64_t(e.imageCount)) {
      // The images whose records lie beyond the end have nothing to be made of.
      report.addDamaged(entryLabel(i, e), "its table of " + std::to_string(e.imageCount) +
                                              " images lies outside the file from image " + std::to_string(records) +
                                              " on");
      damaged = true;
    }
    for (uint64_t j = 0; j < records; ++j) {
      const GdgImageRecord r = readGdgImageRecord(in, e, j);
      const ArchiveImage image = locateArchiveImage(r.width, r.height, r.pixelOffset, in.length());
      if (!image.intact && !damaged) {
        report.addDamaged(entryLabel(i, e), "image " + std::to_string(j) + " of " + imagePlaceText(image) +
                                                " does not fit in the file");
        damaged = true;
      }
      const std::string fileName = gdgImageFileName(uint32_t(j), e.typeCode);
      std::string why;
      report.countFile();
      if (!exportTgaImage(pathInFolder(entryPath, fileName), in, image, false, copier, why)) {
        report.addFailure(folderName + "/" + fileName, why);
      }
      ui().yieldTurn();
    }
    if (records == 0 && e.typeCode != 0) {
      // No image file name carries the type code of an entry without images;
      // an empty marker file keeps it for the rebuild.
      const std::string marker = gdgTypeCodeMarkerName(e.typeCode);
      std::string why;
      report.countFile();
      if (!saveFileSafely(pathInFolder(entryPath, marker), "", &why, SyncMode::Deferred)) {
        report.addFailure(folderName + "/" + marker, why);
      }
    }
    ui().yieldTurn();
  }
  ui().progressClose();
  if (!report.empty()) ui().errorMsgBox(report.message(kRoutine, n));
}

}  // namespace torvek
