// Splitting a CCImages archive into one TGA file per entry.

#include <string>
#include <vector>

#include "archivetools/ArchiveIndex.h"
#include "archivetools/ArchiveIndexMessages.h"
#include "archivetools/ArchiveNames.h"
#include "archivetools/ArchiveTools.h"
#include "archivetools/FolderListing.h"
#include "archivetools/ImageExport.h"
#include "archivetools/PixArchive.h"
#include "core/BinaryStream.h"
#include "core/Cp1252.h"
#include "core/UiSeam.h"

namespace torvek {
namespace {

const std::string kRoutine = "CC4ImagesToTGA";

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

  const ArchiveIndex index = readArchiveIndexFile(*archivePath, kPixMagic, kPixIndexEntrySize);
  if (!showArchiveIndexMessages(index, {kRoutine, "empty file: ", "unexpected end of file in header."},
                                *archivePath)) {
    return;
  }
  BinaryReader& in = *index.in;
  const int32_t n = index.count;
  std::vector<PixIndexEntry> entries;
  entries.reserve(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    entries.push_back(decodePixIndexEntry(reinterpret_cast<const unsigned char*>(index.bytes.data()) +
                                          kPixIndexEntrySize * i));
  }
  const std::vector<std::string> bases = fileBases(entries);

  ui().progressStart(n, "CC4/5-Images to TGA", false);
  PixelCopier copier;
  ExtractionReport report;
  for (int32_t i = 0; i < n; ++i) {
    ui().progressGo(i);
    const auto& e = entries[size_t(i)];
    // A damaged entry still gets its file, as far as the archive holds it.
    ArchiveImage image = locateArchiveImage(e.width, e.height, e.dataOffset, in.length());
    const std::string label = "entry " + std::to_string(i) + " (" + cp1252ToUtf8(e.name) + ")";
    if (i >= index.entriesInFile) {
      // Its data offset never made it into the file: no pixels to take.
      image.bytesInFile = 0;
      image.intact = false;
      report.addDamaged(label, "its index entry lies beyond the end of the file");
    } else if (!image.intact) {
      report.addDamaged(label, imagePlaceText(image) + " do not fit in the file");
    }
    const std::string fileName = bases[size_t(i)] + ".tga";
    std::string why;
    report.countFile();
    if (!exportTgaImage(pathInFolder(*folder, fileName), in, image, bottomUp, copier, why)) {
      report.addFailure(fileName, why);
    }
    ui().yieldTurn();
  }
  ui().progressClose();
  if (!report.empty()) ui().errorMsgBox(report.message(kRoutine, n));
}

}  // namespace torvek
