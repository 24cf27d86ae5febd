/*
 * Carries out the BTD window's file commands. Each one first gathers what it needs into local
 * values (folder checks, the user's answers, the file read, the save dialog's path) and calls the
 * document's adopt or save methods only after that. A refusal, a cancel or a failed read returns
 * false and leaves the document as it was. Every question and message goes through ui().
 */
#include "btd/BTDFileCommands.h"

#include <filesystem>

#include "btd/MapDataFile.h"
#include "btd/MapFolder.h"
#include "core/Cp1252.h"
#include "core/FileTypes.h"
#include "core/UiSeam.h"
#include "files/FileProblem.h"

namespace torvek {
namespace {

std::string btdTypeName() {
  const FileType* btd = FileTypes::SpecialBTD();
  // Falls back to a fixed name when FileTypes gives no BTD type.
  return btd ? btd->Name : "special/BTD";
}

std::string btdOrAnyFileFilter() {
  const FileType* any = FileTypes::AnyFile();
  // The dialog filter lists the BTD type and then any file, joined by ';'.
  return btdTypeName() + ";" + (any ? any->Name : "any file");
}

void showMessages(const std::vector<std::string>& messages) {
  for (const std::string& m : messages) ui().errorMsgBox(m);
}

// "The map 'Hill' was not loaded from the folder '/games/Maps': <reason>."
std::string mapFolderProblemMessage(const MapSelection& map, FileProblem problem) {
  return "The map '" + map.mapName + "' was not loaded from the folder '" + map.folder +
         "': " + folderProblemText(problem, FolderUse::Read) + ".";
}

// An unchanged document is replaced without a question; otherwise the user's answer decides.
bool mayReplace(const BTDDocument& doc) { return !doc.changed() || ui().askUserUnsavedChanges(kQuestionUnsavedBTD); }

}  // namespace

std::string questionCreateBTD(const std::string& mapName) {
  return "The map '" + mapName +
         "' has no associated BTD-file in this folder. Do you want to create a new BTD file for this map ?";
}

std::string saveAsPrompt(int32_t form) {
  if (form == kBTDTypeCC4) return "save the BTD datas to a new file (old CC4-binary format).";
  if (form == kBTDTypeCC5) return "save the BTD datas to a new file (old CC5-binary format).";
  return "save the BTD datas to a new file.";
}

BTDMapState readBTDMapState(const std::string& folder, const std::string& mapName) {
  BTDMapState map;
  map.folder = folder;
  map.name = mapName;
  // The overview path is set even when the data file cannot be read.
  map.overviewPath = mapFilePathIgnoringCase(folder, mapName, kMapOverviewExt);
  const std::string dataPath = mapFilePathIgnoringCase(folder, mapName, kMapDataExt);
  // When the data file cannot be read, the name, file name and size keep the values BTDMapState
  // starts with.
  if (const auto info = readMapDataFile(dataPath)) {
    // The map name in the data file is Windows-1252 and is shown as UTF-8.
    map.displayName = cp1252ToUtf8(info->mapName);
    map.dataFileName = std::filesystem::path(dataPath).filename().string();
    map.megaX = info->megaX;
    map.megaY = info->megaY;
  }
  return map;
}

bool actionLoadBTD(BTDDocument& doc, const MapSelection& selection) {
  // A folder gone or closed since it was listed holds no BTD to read, and a
  // new one could not be saved there: told before anything is asked.
  if (const FileProblem problem = folderProblem(selection.folder, FolderUse::Read); problem != FileProblem::None) {
    ui().errorMsgBox(mapFolderProblemMessage(selection, problem));
    return false;
  }
  if (!mayReplace(doc)) return false;
  // The map is read here but taken over only in the two cases below that go on, so a failed read
  // or a "No" leaves both the map and the BTD unchanged.
  const BTDMapState map = readBTDMapState(selection.folder, selection.mapName);
  const std::string path = mapFilePathIgnoringCase(selection.folder, selection.mapName, kMapBTDExt);
  const BTDFileRead read = readBTDFileForEditing(path, doc.settings().checkNoEmptyEntriesImport);
  switch (read.status) {
    case BTDFileRead::Status::Failed:
      ui().errorMsgBox(read.message);
      return false;
    case BTDFileRead::Status::Missing:
      if (!ui().askUser(questionCreateBTD(selection.mapName))) return false;
      doc.adoptMap(map, selection.installationMaps);
      doc.adoptNew(selection.mapName, path);
      break;
    case BTDFileRead::Status::Read:
      doc.adoptMap(map, selection.installationMaps);
      doc.adoptRead(read.contents, path);
      break;
  }
  // The checks run on the contents just taken over, and each message gets its own box.
  showMessages(doc.CheckAllCheckings());
  return true;
}

bool actionImportBTD(BTDDocument& doc) {
  if (!mayReplace(doc)) return false;
  FileDialogRequest request;
  request.title = kImportDialogTitle;
  request.filter = btdOrAnyFileFilter();
  const auto path = ui().openFile(request);
  if (!path) return false;
  const BTDFileRead read = readBTDFileForEditing(*path, doc.settings().checkNoEmptyEntriesImport);
  // Missing is refused as well: unlike Load, Import offers no new BTD for a chosen file.
  if (read.status != BTDFileRead::Status::Read) {
    ui().errorMsgBox(read.message);
    return false;
  }
  // Import calls no adoptMap, so the map loaded last stays.
  doc.adoptRead(read.contents, *path);
  showMessages(doc.CheckAllCheckings());
  return true;
}

bool actionSaveBTD(BTDDocument& doc, const SaveDialogPresets& presets) {
  // A document with no file has nothing to save over and returns false without a message.
  if (doc.path().empty()) return false;
  // A file of unknown form is never overwritten; the user picks a new file for the CC5 form
  // instead.
  if (!doc.formRecognised()) return actionSaveBTDAs(doc, kBTDTypeCC5, presets);
  std::string why;
  std::string told;
  if (doc.save(&why, &told)) {
    // `told` carries a note from a save that succeeded and is shown only when it is not empty.
    if (!told.empty()) ui().errorMsgBox(told);
    return true;
  }
  // The warning, a blank line, and then the reason save gave.
  ui().errorMsgBox(std::string(kWarningNotSaved) + "\n\n" + why);
  return false;
}

bool actionSaveBTDAs(BTDDocument& doc, int32_t form, const SaveDialogPresets& presets) {
  FileDialogRequest request;
  request.title = kSaveAsDialogTitle;
  request.prompt = saveAsPrompt(form);
  request.filter = btdTypeName();
  request.initialFolder = presets.initialFolder;
  request.suggestedName = presets.suggestedName;
  const auto path = ui().saveFile(request);
  // A cancelled dialog returns before saveAs, so the document keeps its path and form.
  if (!path) return false;
  std::string why;
  std::string told;
  if (doc.saveAs(*path, form, &why, &told)) {
    if (!told.empty()) ui().errorMsgBox(told);
    return true;
  }
  ui().errorMsgBox(std::string(kWarningSaveAsFailed) + "\n\n" + why);
  return false;
}

}  // namespace torvek
