// Building a CCImages archive from a folder of 16-bit TGA files.

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "archivetools/ArchiveHeader.h"
#include "archivetools/ArchiveIndex.h"
#include "archivetools/ArchiveNames.h"
#include "archivetools/ArchiveTools.h"
#include "archivetools/FolderListing.h"
#include "archivetools/PixArchive.h"
#include "archivetools/PixelCopy.h"
#include "archivetools/TgaFile.h"
#include "archivetools/TgaCopy.h"
#include "core/RoutineMessage.h"
#include "core/SafeSave.h"
#include "core/UiSeam.h"

namespace torvek {
namespace {

constexpr int kLeastFiles = 16;
// What the extraction reads, the build writes back: its limit is the
// extraction's.
constexpr int kMostEntries = kMaxArchiveEntries;
const std::string kGameLabel = "WaR/TLD/LSA";
const std::string kRoutine = "TGAtoCCImagesOrText";

void error(const std::string& text) { ui().errorMsgBox(routineError(kRoutine, text)); }

struct PixSource {
  std::string fileName;
  std::string sortKey;
  std::string entryName;
  std::string path;
  TgaScan scan;
};

}  // namespace

void TGAtoCCImagesOrTex(const std::string& archiveName, std::string& lastFolder) {
  const auto folder = ui().selectFolder({.title = "Select " + kGameLabel + "-" + archiveName + "-Folder for Input",
                                         .actionCaption = "Select",
                                         .prompt = "select a folder with the graphical content for re-building new '" +
                                                   archiveName + "' file.",
                                         .initialFolder = lastFolder});
  if (!folder) return;
  if (!isFolderPath(*folder)) {
    error("Please select a directory/folder for input !");
    return;
  }
  lastFolder = *folder;

  std::vector<PixSource> sources;
  if (const auto items = listFolder(*folder)) {
    for (const auto& item : *items) {
      if (item.isFile && isTgaFileName(item.name)) sources.push_back({item.name, "", "", pathInFolder(*folder, item.name), {}});
    }
  }
  const int count = static_cast<int>(sources.size());
  if (count < kLeastFiles) {
    error("folder must contain " + std::to_string(kLeastFiles) + " or more *.TGA files, but found: " +
          std::to_string(count) + ". Stopped.");
    return;
  }
  // The index has room for 1500 entries: refuse more before anything is asked or written.
  if (count > kMostEntries) {
    error("folder must contain not more than " + std::to_string(kMostEntries) + " *.TGA files, but found: " +
          std::to_string(count) + ". Stopped.");
    return;
  }
  const auto target = ui().saveFile({.title = "Create new File for Output",
                                     .actionCaption = "Create",
                                     .prompt = "enter name for the new file to re-build with " +
                                               std::to_string(count) + " entries.",
                                     .filter = "special/PIX;any file",
                                     .suggestedName = "new " + archiveName});
  if (!target) return;

  // Scan: every header, before the output file exists.
  TgaScanProblems problems;
  for (auto& s : sources) {
    s.scan = scanTgaFile(s.path);
    const PixFileEntry named = pixEntryFromFileName(s.fileName);
    s.sortKey = named.sortKey;
    s.entryName = named.entryName;
    problems.note(s.fileName, s.scan);
    ui().yieldTurn();
  }
  if (problems.refused) {
    error(problems.refusedText());
    return;
  }
  if (problems.broken) {
    error(problems.brokenText());
    return;
  }

  // File names in a folder differ, so the order of equal keys never arises.
  std::stable_sort(sources.begin(), sources.end(),
                   [](const PixSource& a, const PixSource& b) { return nameLess(a.sortKey, b.sortKey); });

  const auto n = static_cast<uint64_t>(count);
  uint64_t offset = pixIndexEnd(n);
  std::string head = archiveHeaderBytes(kPixMagic, count);
  for (const auto& s : sources) {
    PixIndexEntry e;
    e.name = s.entryName;
    e.width = s.scan.header.width;
    e.height = s.scan.header.height;
    e.size = static_cast<int32_t>(s.scan.header.pixelBytes());
    e.dataOffset = static_cast<int32_t>(offset);
    offset += s.scan.header.pixelBytes();
    // Offsets are Int32: the whole archive must stay below 2 GB.
    if (offset > uint64_t(INT32_MAX)) {
      error(archiveTooLargeText());
      return;
    }
    head += encodePixIndexEntry(e);
  }

  SafeSave out(*target);
  out.write(head);
  ui().yieldTurn();
  PixelCopier copier;
  for (const auto& s : sources) {
    if (!copyTgaPixels(s.path, s.scan, copier, out)) {
      error(abandonArchive(out, *target, s.fileName));
      return;
    }
    ui().yieldTurn();
  }
  if (!out.commit()) error(archiveWriteFailedText(*target, out));
}

}  // namespace torvek
