/*
 * Chooses where file and folder dialogs open and records where the user answered, all through the
 * Settings object. dialogStartFolder tries, in turn, the folder stored for the dialog's kind, the
 * folder last chosen in any dialog, the folder of the newest entry in the recent list that matches
 * the filter's file kind, and the newest installation. It takes the first of these that isFolder
 * confirms exists. withStartFolder applies that choice only to requests that name no folder.
 * rememberDialogFolder updates both stored folders, so each call changes what the next dialog is
 * offered.
 */
#include "core/DialogFolders.h"

#include <filesystem>
#include <string_view>

#include "core/FileTypes.h"
#include "core/Settings.h"
#include "core/TextLines.h"

namespace torvek {
namespace {

namespace fs = std::filesystem;

// The first type name of the filter that names a kind of file.
std::string_view fileKindOf(const std::string& filter) {
  // Empty fields and the two catch-all names are skipped: "special/BTD;any file" gives
  // "special/BTD", while "any file" alone gives "", which leaves the dialog to be keyed by its
  // title.
  for (std::string_view name : splitFields(filter, ';')) {
    if (!name.empty() && name != "any file" && name != "special/folder") return name;
  }
  return {};
}

bool isFolder(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports a missing or unreadable path as false instead of throwing, so
  // a stale stored folder just falls through to the next candidate.
  return !path.empty() && fs::is_directory(path, ec);
}

// The recent list that holds files of that kind, and whether its entries
// are folders themselves (the installations are "Maps" folders).
const RecentList* recentListFor(const Settings& s, std::string_view fileKind, bool* entriesAreFolders) {
  *entriesAreFolders = false;
  if (fileKind == "special/PIX") return &s.gRecentCCImages;
  if (fileKind == "special/GDG") return &s.gRecentScrnGadg;
  if (fileKind == "TARGA graphics file") return &s.gRecentTargas;
  if (fileKind == "PICT graphics file" || fileKind == "BMP graphics file" || fileKind == "JPEG graphics file" ||
      fileKind == "PNG graphics file")
    return &s.gRecentPictures;
  if (fileKind == "special/TXT" || fileKind == "text") return &s.gRecentStratmaps;
  if (fileKind == "special/BTD") {
    *entriesAreFolders = true;
    return &s.gRecentInstallations;
  }
  return nullptr;
}

std::string folderOfNewest(const RecentList* list, bool entriesAreFolders) {
  if (!list || list->front().empty()) return {};
  // Installation entries are folders already; other entries are file paths, reduced to their
  // folder ("/maps/hill.BTD" gives "/maps").
  return entriesAreFolders ? list->front() : fs::path(list->front()).parent_path().string();
}

}  // namespace

std::string dialogFolderKind(FileDialogKind kind, const FileDialogRequest& request) {
  // Folder dialogs are always keyed by title, even when their filter names a type.
  const std::string_view fileKind = kind == FileDialogKind::Folder ? std::string_view() : fileKindOf(request.filter);
  if (!fileKind.empty()) return std::string(fileKind);
  return "dialog: " + request.title;
}

std::string dialogStartFolder(const Settings& s, FileDialogKind kind, const FileDialogRequest& request) {
  const auto own = s.gLastFolderSelectedByKind.find(dialogFolderKind(kind, request));
  if (own != s.gLastFolderSelectedByKind.end() && isFolder(own->second)) return own->second;
  if (isFolder(s.gLastFolderSelectedAny)) return s.gLastFolderSelectedAny;
  bool entriesAreFolders = false;
  // Unlike the key, the recent list is chosen from the filter for every dialog kind, folder
  // dialogs included.
  const RecentList* recent = recentListFor(s, fileKindOf(request.filter), &entriesAreFolders);
  if (const std::string folder = folderOfNewest(recent, entriesAreFolders); isFolder(folder)) return folder;
  if (const std::string folder = folderOfNewest(&s.gRecentInstallations, true); isFolder(folder)) return folder;
  return {};
}

FileDialogRequest withStartFolder(const Settings& settings, FileDialogKind kind, FileDialogRequest request) {
  if (request.initialFolder.empty()) request.initialFolder = dialogStartFolder(settings, kind, request);
  return request;
}

void rememberDialogFolder(Settings& s, FileDialogKind kind, const FileDialogRequest& request,
                          const std::string& chosenPath) {
  if (chosenPath.empty()) return;
  const std::string folder =
      kind == FileDialogKind::Folder ? chosenPath : fs::path(chosenPath).parent_path().string();
  if (folder.empty()) return;
  // Both the per-kind folder and the any-dialog folder are stored, so the second dialog of a pair
  // opens where the first was answered.
  s.gLastFolderSelectedByKind[dialogFolderKind(kind, request)] = folder;
  s.gLastFolderSelectedAny = folder;
}

}  // namespace torvek
