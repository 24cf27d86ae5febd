// Building a CCImages archive from a folder of 16-bit TGA files.

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "archivetools/ArchiveHeader.h"
#include "archivetools/ArchiveNames.h"
#include "archivetools/ArchiveTools.h"
#include "archivetools/FolderListing.h"
#include "archivetools/PixArchive.h"
#include "archivetools/PixelCopy.h"
#include "archivetools/TgaFile.h"
#include "archivetools/TgaCopy.h"
#include "core/Cp1252.h"
#include "core/SafeSave.h"
#include "core/UiSeam.h"

namespace torvek {
namespace {

constexpr int kLeastFiles = 16;
constexpr int kMostEntries = 500;
const std::string kGameLabel = "WaR/TLD/LSA";
const std::string kRoutine = "TGAtoCCImagesOrText";

void error(const std::string& text) { ui().errorMsgBox("Error (" + kRoutine + "): " + text); }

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
  // The index has room for 500 entries: refuse more before anything is asked or written.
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
  const PixSource* refused = nullptr;
  const PixSource* broken = nullptr;
  for (auto& s : sources) {
    s.scan = scanTgaFile(s.path);
    const PixFileEntry named = pixEntryFromFileName(s.fileName);
    s.sortKey = named.sortKey;
    s.entryName = named.entryName;
    if (s.scan.result == TgaScan::Result::Not16Bit && !refused) refused = &s;
    if ((s.scan.result == TgaScan::Result::Unreadable || s.scan.result == TgaScan::Result::TooShort) && !broken) {
      broken = &s;
    }
    ui().yieldTurn();
  }
  if (refused) {
    error("one or more images are not in 16-bit encoded: file " + cp1252ToUtf8(refused->fileName) + " is a " +
          std::to_string(refused->scan.header.bitsPerPixel) + "-bit " +
          TargaImageTypeToText(refused->scan.header.imageType) + ". Operation stopped.");
    return;
  }
  if (broken) {
    error(tgaProblemText(cp1252ToUtf8(broken->fileName), broken->scan));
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
      error("the images need more than " + std::to_string(INT32_MAX) + " bytes, more than one archive can hold. Operation stopped.");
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
      // The index already counts on every byte the scan measured: a file
      // that no longer gives them spoils the archive, so none is left.
      const bool writeFailed = !out.ok();
      const std::string why = out.error();
      out.discard();
      if (writeFailed) {
        error("cannot write file " + cp1252ToUtf8(fileNameOfPath(*target)) + ": " + why + ". Operation stopped.");
      } else {
        error("file " + cp1252ToUtf8(s.fileName) + " changed or vanished while the archive was built. Operation stopped.");
      }
      return;
    }
    ui().yieldTurn();
  }
  if (!out.commit()) {
    error("cannot write file " + cp1252ToUtf8(fileNameOfPath(*target)) + ": " + out.error() + ". Operation stopped.");
  }
}

}  // namespace torvek
