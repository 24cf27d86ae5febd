// Building a CCImages archive from a folder of 16-bit TGA files.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "archivetools/ArchiveBuildPlan.h"
#include "archivetools/ArchiveIndex.h"
#include "archivetools/ArchiveNames.h"
#include "archivetools/ArchiveTarget.h"
#include "archivetools/ArchiveTools.h"
#include "archivetools/FolderListing.h"
#include "archivetools/PixArchive.h"
#include "archivetools/ProblemSentences.h"
#include "archivetools/TgaCopy.h"
#include "archivetools/TgaFile.h"
#include "core/RoutineMessage.h"
#include "core/UiSeam.h"
#include "files/SafeSave.h"
#include "files/SaveMessages.h"

namespace torvek {
namespace {

constexpr int kLeastFiles = 16;
// What the extraction reads, the build writes back: its limit is the
// extraction's.
constexpr int kMostEntries = kMaxArchiveEntries;
const std::string kGameLabel = "WaR/TLD/LSA";
const std::string kRoutine = "TGAtoCCImagesOrText";

void error(const std::string& text) { ui().errorMsgBox(routineError(kRoutine, text)); }

// The archive's order comes from the file names alone.
std::vector<PixBuildSource> inArchiveOrder(std::vector<PixBuildSource> listed) {
  std::vector<std::string> sortKeys;
  for (auto& s : listed) {
    const PixFileEntry named = pixEntryFromFileName(s.fileName);
    s.entryName = named.entryName;
    sortKeys.push_back(named.sortKey);
  }
  std::vector<size_t> order(listed.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // File names in a folder differ, so the order of equal keys never arises.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return nameLess(sortKeys[a], sortKeys[b]); });
  std::vector<PixBuildSource> sorted;
  for (size_t i : order) sorted.push_back(std::move(listed[i]));
  return sorted;
}

// Reads each file once: its pixels go straight into the archive behind room
// for the index, which is filled in at the end. After a file that cannot be
// used only the headers are read, to name the right problem.
void takeSources(const std::string& folder, std::vector<PixBuildSource>& sources, SafeSave& out) {
  out.write(std::string(pixIndexEnd(sources.size()), '\0'));
  bool writing = out.ok();
  std::vector<char> buffer;
  for (auto& s : sources) {
    const TgaTake take = takeTgaFile(pathInFolder(folder, s.fileName), buffer, writing ? &out : nullptr);
    s.scan = take.scan;
    writing = writing && take.written && out.ok();
    ui().yieldTurn();
  }
}

}  // namespace

void TGAtoCCImagesOrTex(const std::string& archiveName, std::string& lastFolder) {
  const auto folder = ui().selectFolder({.title = "Select " + kGameLabel + "-" + archiveName + "-Folder for Input",
                                         .actionCaption = "Select",
                                         .prompt = "select a folder with the graphical content for re-building new '" +
                                                   archiveName + "' file.",
                                         .initialFolder = lastFolder});
  if (!folder) return;
  const std::string folderName = fileNameOfPath(*folder);
  FileProblem problem = FileProblem::None;
  // Each TGA file's length comes with the listing: a short one is told
  // before the archive is named.
  const std::optional<std::vector<FolderItem>> items = listChosenFolder(*folder, problem, isTgaFileName);
  if (!items) {
    if (!isFolderPath(*folder)) {
      error(folderProblemSentence(folderName, problem, FolderUse::Read) +
            " Please select a directory/folder for input !");
      return;
    }
    lastFolder = *folder;
    error(folderProblemSentence(folderName, problem, FolderUse::Read) + " Operation stopped.");
    return;
  }
  lastFolder = *folder;

  std::vector<PixBuildSource> sources;
  for (const auto& item : *items) {
    if (!isTgaFileName(item.name)) continue;
    if (!item.isFile()) {
      error(fileProblemSentence(item.name, item.kind) + " Operation stopped.");
      return;
    }
    sources.push_back({item.name, "", sources.size(), {}, item.length});
  }
  const int count = static_cast<int>(sources.size());
  if (count < kLeastFiles) {
    error("folder " + folderName + " must contain " + std::to_string(kLeastFiles) +
          " or more *.TGA files, but found: " + std::to_string(count) + ". Stopped.");
    return;
  }
  // The index has room for 1500 entries: refuse more before anything is asked or written.
  if (count > kMostEntries) {
    error("folder " + folderName + " must contain not more than " + std::to_string(kMostEntries) +
          " *.TGA files, but found: " + std::to_string(count) + ". Stopped.");
    return;
  }
  // What the files' lengths alone show is told before the archive is named.
  for (const auto& s : sources) {
    const std::string tooShort = tgaTooShortText(s.fileName, s.listedLength);
    if (!tooShort.empty()) {
      error(tooShort);
      return;
    }
  }
  auto target = askForArchiveTarget({.title = "Create new File for Output",
                                     .actionCaption = "Create",
                                     .prompt = "enter name for the new file to re-build with " +
                                               std::to_string(count) + " entries.",
                                     .filter = "special/PIX;any file",
                                     .suggestedName = "new " + archiveName});
  if (!target) return;
  const std::string path = target->asked;

  sources = inArchiveOrder(std::move(sources));
  SafeSave out(std::move(*target));
  takeSources(*folder, sources, out);
  const PixBuildPlan plan = planPixBuild(sources);
  if (!plan.problem.empty()) {
    out.discard();
    error(plan.problem);
    return;
  }
  out.writeAt(0, plan.head);
  if (!out.commit()) {
    error(archiveWriteFailedText(path, out));
  } else if (out.clearedBits() != 0) {
    ui().errorMsgBox(clearedBitsMessage(path, out.clearedBits()));
  }
}

}  // namespace torvek
