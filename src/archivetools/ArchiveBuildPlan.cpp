/*
 * Works out the bytes a rebuild writes before the pixels, or the message that stops the rebuild.
 * planPixBuild checks the TGA scans in listing order, then gives each file a running data offset
 * just past the header and index. gdgListingProblem checks only what the folder listing shows.
 * planGdgBuild ranks image problems against that listing check, then lays each entry's image table
 * right before that entry's pixels. Both planners stop with a message once any offset would pass
 * kMostArchiveBytes.
 */
#include "archivetools/ArchiveBuildPlan.h"

#include "archivetools/ArchiveHeader.h"
#include "archivetools/ArchiveNames.h"
#include "archivetools/GdgArchive.h"
#include "archivetools/PixArchive.h"
#include "archivetools/ProblemSentences.h"
#include "archivetools/TgaCopy.h"

namespace torvek {

PixBuildPlan planPixBuild(const std::vector<PixBuildSource>& sources) {
  PixBuildPlan plan;
  // The first problems in listing order are named.
  std::vector<const PixBuildSource*> listed(sources.size());
  for (const auto& s : sources) {
    if (s.listed < listed.size()) listed[s.listed] = &s;
  }
  TgaScanProblems problems;
  for (const PixBuildSource* s : listed) {
    if (s) problems.note(s->fileName, s->scan);
  }
  // A refused file outranks a broken one: only the first kind found is reported.
  if (problems.refused) {
    plan.problem = problems.refusedText();
    return plan;
  }
  if (problems.broken) {
    plan.problem = problems.brokenText();
    return plan;
  }
  // Pixels start right after the header and index, each file's data following the one before. For
  // example, with two files of 100 and 200 pixel bytes, the first is at pixIndexEnd(2) and the
  // second at pixIndexEnd(2) + 100.
  uint64_t offset = pixIndexEnd(sources.size());
  plan.head = archiveHeaderBytes(kPixMagic, static_cast<int32_t>(sources.size()));
  for (const auto& s : sources) {
    PixIndexEntry e;
    e.name = s.entryName;
    e.width = s.scan.header.width;
    e.height = s.scan.header.height;
    e.size = static_cast<int32_t>(s.scan.header.pixelBytes());
    e.dataOffset = static_cast<int32_t>(offset);
    offset += s.scan.header.pixelBytes();
    // The check follows the addition, so it is the end of this file's pixels that must stay within
    // the limit; head is left partly built, and callers go by problem.
    if (offset > kMostArchiveBytes) {
      plan.problem = archiveTooLargeText();
      return plan;
    }
    plan.head += encodePixIndexEntry(e);
  }
  return plan;
}

// The checks run in a fixed order (no entries, a folder that cannot be listed, an item that is no
// regular file, too many images), and each pass returns the first entry that fails.
std::string gdgListingProblem(const std::string& folderName, const std::vector<GdgBuildEntry>& entries) {
  if (entries.empty()) return "no valid subdirectories found in folder " + folderName + ". Operation stopped.";
  for (const auto& entry : entries) {
    if (entry.folderProblem != FileProblem::None) {
      return folderProblemSentence(entry.folderName, entry.folderProblem, FolderUse::Read) + " Operation stopped.";
    }
  }
  for (const auto& entry : entries) {
    if (entry.notAFile) {
      return fileProblemSentence(entry.folderName + "/" + entry.notAFile->name, entry.notAFile->kind) +
             " Operation stopped.";
    }
  }
  for (const auto& entry : entries) {
    // An image table has room for 500 images.
    if (entry.imageFiles > kGdgMostImages) {
      return "out of bounds: folder " + entry.folderName + " holds " + std::to_string(entry.imageFiles) +
             " TGA files, can handle only 500 images per entry max. Operation stopped.";
    }
  }
  return "";
}

GdgBuildPlan planGdgBuild(const std::string& folderName, const std::vector<GdgBuildEntry>& entries, bool withIndex) {
  GdgBuildPlan plan;
  TgaScanProblems images;
  for (const auto& entry : entries) {
    for (const auto& image : entry.images) images.note(entry.folderName + "/" + image.fileName, image.scan);
  }
  // A refused image is named first, then what the listing shows, then a
  // file that cannot be used.
  if (images.refused) {
    plan.problem = images.refusedText();
  } else {
    plan.problem = gdgListingProblem(folderName, entries);
    if (plan.problem.empty() && images.broken) plan.problem = images.brokenText();
  }
  if (!plan.problem.empty()) return plan;

  // For each entry, its image table comes first, then its images' pixels. For example, an entry
  // with 2 images has its table at offset, and its first image's pixels at offset + 2 *
  // kGdgImageRecordSize.
  uint64_t offset = gdgIndexEnd(entries.size());
  plan.head = archiveHeaderBytes(kGdgMagic, static_cast<int32_t>(entries.size()));
  for (const auto& entry : entries) {
    GdgIndexEntry e;
    e.name = gdgEntryNameFromFolderName(entry.folderName, withIndex);
    e.typeCode = entry.typeCode;
    e.imageCount = static_cast<int32_t>(entry.images.size());
    e.tableOffset = static_cast<int32_t>(offset);
    plan.head += encodeGdgIndexEntry(e);
    // tableOffsets runs in step with tables: one element of each per entry, in archive order.
    plan.tableOffsets.push_back(offset);
    std::string table;
    offset += kGdgImageRecordSize * entry.images.size();
    for (const auto& image : entry.images) {
      GdgImageRecord r;
      r.width = image.scan.header.width;
      r.height = image.scan.header.height;
      r.size = static_cast<int32_t>(image.scan.header.pixelBytes());
      r.pixelOffset = static_cast<int32_t>(offset);
      offset += image.scan.header.pixelBytes();
      table += encodeGdgImageRecord(r);
    }
    plan.tables.push_back(std::move(table));
    // Checked once per entry, after its table and pixels are counted; the plan is reset so that no
    // partial head or tables go out with the problem.
    if (offset > kMostArchiveBytes) {
      plan = GdgBuildPlan{};
      plan.problem = archiveTooLargeText();
      return plan;
    }
  }
  return plan;
}

}  // namespace torvek
