// Splitting a ScrnGadg archive into one folder per entry.

#include <filesystem>
#include <string>
#include <vector>

#include "archivetools/ArchiveIndex.h"
#include "archivetools/ArchiveNames.h"
#include "archivetools/ArchiveTools.h"
#include "archivetools/FolderListing.h"
#include "archivetools/GdgArchive.h"
#include "archivetools/ImageExport.h"
#include "core/BinaryStream.h"
#include "core/Cp1252.h"
#include "core/SafeSave.h"
#include "core/UiSeam.h"

namespace torvek {
namespace {

const std::string kRoutine = "GDGExtract";

void error(const std::string& text) { ui().errorMsgBox("Error (" + kRoutine + "): " + text); }

bool hasImages(const GdgIndexEntry& e) { return e.imageCount >= 1 && e.tableOffset >= 1; }

GdgImageRecord readImageRecord(BinaryReader& in, const GdgIndexEntry& e, int32_t j) {
  unsigned char bytes[kGdgImageRecordSize];
  in.seek(uint64_t(e.tableOffset) + kGdgImageRecordSize * uint64_t(j));
  in.readInto(bytes, sizeof bytes);
  return decodeGdgImageRecord(bytes);
}

std::string entryLabel(int32_t i, const GdgIndexEntry& e) {
  return "entry " + std::to_string(i) + " (" + cp1252ToUtf8(e.name) + ")";
}

// Every table and every image must lie in the file before anything is
// written, so a damaged archive gives one message instead of a folder of
// broken files, and a hostile image count cannot make millions of files.
bool checkTables(BinaryReader& in, const std::vector<GdgIndexEntry>& entries) {
  const uint64_t length = in.length();
  uint64_t tableBytes = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    if (!hasImages(e)) continue;
    const uint64_t bytes = kGdgImageRecordSize * uint64_t(e.imageCount);
    if (uint64_t(e.tableOffset) + bytes > length) {
      error(entryLabel(int32_t(i), e) + " is damaged: its table of " + std::to_string(e.imageCount) +
            " images lies outside the file. Stopped.");
      return false;
    }
    // Tables of a sound archive are parts of the file side by side.
    tableBytes += bytes;
    if (tableBytes > length) {
      error("the image tables of the entries need more bytes than the file holds: the archive is damaged. Stopped.");
      return false;
    }
    in.seek(uint64_t(e.tableOffset));
    for (int32_t j = 0; j < e.imageCount; ++j) {
      unsigned char bytes[kGdgImageRecordSize];
      in.readInto(bytes, sizeof bytes);
      const GdgImageRecord r = decodeGdgImageRecord(bytes);
      if (!imageFitsInFile(r.width, r.height, r.pixelOffset, length)) {
        error(entryLabel(int32_t(i), e) + " is damaged: image " + std::to_string(j) + " of " + std::to_string(r.width) +
              " x " + std::to_string(r.height) + " pixels at offset " + std::to_string(r.pixelOffset) +
              " does not fit in the file. Stopped.");
        return false;
      }
      if ((j & 255) == 255) ui().yieldTurn();
    }
    ui().yieldTurn();
  }
  return true;
}

}  // namespace

void GDGExtract(const std::string& kind, bool withIndex) {
  const auto archivePath =
      ui().openFile({.title = "Select a WaR/TLD/LSA *." + kind + " file for Input",
                     .actionCaption = "Select",
                     .prompt = "select a *." + kind + "-file to be splitted into TARGA graphics files.",
                     .filter = "special/GDG;any file"});
  if (!archivePath) return;

  const auto index = readArchiveIndex(*archivePath, kGdgMagic, kGdgIndexEntrySize,
                                      {kRoutine, "empty file ", "unexpected EOF in file header."});
  if (!index) return;
  BinaryReader& in = *index->in;
  const int32_t n = index->count;
  std::vector<GdgIndexEntry> entries;
  entries.reserve(size_t(n));
  for (int32_t i = 0; i < n; ++i) {
    entries.push_back(decodeGdgIndexEntry(reinterpret_cast<const unsigned char*>(index->bytes.data()) +
                                          kGdgIndexEntrySize * i));
  }
  if (!checkTables(in, entries)) return;

  const auto folder = ui().selectFolder({.title = "Select Folder for Output",
                                         .actionCaption = "Select",
                                         .prompt = "select a folder for holding " + std::to_string(n) +
                                                   " subdirectories to store the TARGA-files."});
  if (!folder) return;

  ui().progressStart(n, "Extract GDG", false);
  PixelCopier copier;
  ExportFailures failures;
  int attempts = 0;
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
      ui().errorMsgBox("Warning (" + kRoutine + "): double identical entry name: " + cp1252ToUtf8(runName) +
                       ". Additional entry will be stored as folder " + cp1252ToUtf8(e.name) + " " +
                       std::to_string(repeat) +
                       ". Keep this naming as it is - this will assure correct sorting on repacking the file. On "
                       "repacking only the first word before the space char will be used for the entry name. "
                       "Doubled entry names are allowed as long as the entries have different 'Type-codes'.");
    } else {
      runName = e.name;
      runCounter = 1;
    }

    const std::string folderName = gdgEntryFolderName(e.name, uint32_t(i), repeat, withIndex);
    const std::string entryPath = pathInFolder(*folder, folderName);
    ++attempts;
    std::error_code ec;
    std::filesystem::create_directory(entryPath, ec);
    if (!isFolderPath(entryPath)) {
      failures.add(folderName, ec ? ec.message() : "not a folder");
      ui().yieldTurn();
      continue;
    }
    if (hasImages(e)) {
      for (int32_t j = 0; j < e.imageCount; ++j) {
        const GdgImageRecord r = readImageRecord(in, e, j);
        const std::string fileName = gdgImageFileName(uint32_t(j), e.typeCode);
        std::string why;
        ++attempts;
        if (!exportTgaImage(pathInFolder(entryPath, fileName), in, uint64_t(r.pixelOffset), uint16_t(r.width),
                            uint16_t(r.height), false, copier, why)) {
          failures.add(folderName + "/" + fileName, why);
        }
        ui().yieldTurn();
      }
    } else if (e.typeCode != 0) {
      // No image file name can carry the type code of an entry without
      // images; an empty marker file keeps it for the rebuild.
      const std::string marker = gdgTypeCodeMarkerName(e.typeCode);
      std::string why;
      ++attempts;
      if (!saveFileSafely(pathInFolder(entryPath, marker), "", &why, SyncMode::Deferred)) failures.add(folderName + "/" + marker, why);
    }
    ui().yieldTurn();
  }
  // The files were written without a wait each; one flush makes them durable.
  syncFileSystemOf(*folder);
  ui().progressClose();
  if (failures.count > 0) ui().errorMsgBox(failures.message(kRoutine, attempts));
}

}  // namespace torvek
