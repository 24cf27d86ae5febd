// Splitting a CCImages archive into one TGA file per entry.

#include <string>
#include <vector>

#include "archivetools/ArchiveIndex.h"
#include "archivetools/ArchiveNames.h"
#include "archivetools/ArchiveTools.h"
#include "archivetools/FolderListing.h"
#include "archivetools/ImageExport.h"
#include "archivetools/PixArchive.h"
#include "core/BinaryStream.h"
#include "core/Cp1252.h"
#include "core/SafeSave.h"
#include "core/UiSeam.h"

namespace torvek {
namespace {

const std::string kRoutine = "CC4ImagesToTGA";

void error(const std::string& text) { ui().errorMsgBox("Error (" + kRoutine + "): " + text); }

// The file base names of the entries. The builder sorts its files by name,
// so the plain names restore the archive only when they are already in that
// order, all different and none empty; otherwise every file gets the order
// prefix, which keeps the archive's order, repeated and empty names.
std::vector<std::string> fileBases(const std::vector<PixIndexEntry>& entries) {
  std::vector<std::string> bases;
  bases.reserve(entries.size());
  bool plainWillDo = true;
  for (const auto& e : entries) {
    bases.push_back(pixFileBase(e.name));
    if (e.name.empty() || (bases.size() > 1 && !nameLess(bases[bases.size() - 2], bases.back()))) {
      plainWillDo = false;
    }
  }
  if (!plainWillDo) {
    for (size_t i = 0; i < entries.size(); ++i) bases[i] = pixFileBaseWithOrder(entries[i].name, uint32_t(i));
  }
  return bases;
}

}  // namespace

void CC4ImagesToTGA(bool bottomUp, const std::string& kind) {
  const auto archivePath = ui().openFile({.title = "Select a CCImages." + kind + "-file for Input",
                                          .actionCaption = "Select",
                                          .prompt = "select a CCImages." + kind +
                                                    "-file to be splitted into TARGA graphics files.",
                                          .filter = "special/PIX;any file"});
  if (!archivePath) return;
  const auto folder = ui().selectFolder({.title = "Select Folder for new Files",
                                         .actionCaption = "Select",
                                         .prompt = "select folder to store the new files.",
                                         .filter = "special/folder"});
  if (!folder) return;

  const auto index = readArchiveIndex(*archivePath, kPixMagic, kPixIndexEntrySize,
                                      {kRoutine, "empty file: ", "unexpected end of file in header."});
  if (!index) return;
  BinaryReader& in = *index->in;
  const int32_t n = index->count;
  std::vector<PixIndexEntry> entries;
  entries.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    entries.push_back(decodePixIndexEntry(reinterpret_cast<const unsigned char*>(index->bytes.data()) +
                                          kPixIndexEntrySize * i));
    const auto& e = entries.back();
    // A damaged entry stops the run before any file is written, rather than
    // leaving a TGA file whose header promises pixels it does not hold.
    if (!imageFitsInFile(e.width, e.height, e.dataOffset, in.length())) {
      error("entry " + std::to_string(i) + " (" + cp1252ToUtf8(e.name) + ") is damaged: " + std::to_string(e.width) +
            " x " + std::to_string(e.height) + " pixels at offset " + std::to_string(e.dataOffset) +
            " do not fit in the file. Stopped.");
      return;
    }
  }
  const std::vector<std::string> bases = fileBases(entries);

  ui().progressStart(n, "CC4/5-Images to TGA", false);
  PixelCopier copier;
  ExportFailures failures;
  for (int32_t i = 0; i < n; ++i) {
    ui().progressGo(i);
    const auto& e = entries[size_t(i)];
    const std::string fileName = bases[size_t(i)] + ".tga";
    std::string why;
    if (!exportTgaImage(pathInFolder(*folder, fileName), in, uint64_t(e.dataOffset), uint16_t(e.width),
                        uint16_t(e.height), bottomUp, copier, why)) {
      failures.add(fileName, why);
    }
    ui().yieldTurn();
  }
  // The files were written without a wait each; one flush makes them durable.
  syncFileSystemOf(*folder);
  ui().progressClose();
  if (failures.count > 0) ui().errorMsgBox(failures.message(kRoutine, n));
}

}  // namespace torvek
