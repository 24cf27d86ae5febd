#include "stratmap/StratMapFiles.h"

#include <cctype>
#include <filesystem>
#include <optional>

#include "files/FileProblem.h"
#include "files/RegularFile.h"
#include "files/SafeSave.h"
#include "files/SaveMessages.h"
#include "files/SaveTarget.h"
#include "files/WriteRefusal.h"
#include "stratmap/ArrowsWithoutMap.h"
#include "stratmap/ListSorting.h"
#include "stratmap/StratMapWriter.h"

namespace torvek {
namespace {

namespace fs = std::filesystem;

// A new document with this one's cell texts, comment blocks, version,
// automatic sorting and side: all that preparing and writing a file reads.
std::unique_ptr<StratMapDocument> textCopyOf(const StratMapDocument& doc) {
  auto copy = std::make_unique<StratMapDocument>(doc.version());
  for (SmList which : kAllSmLists) {
    const ListBoxData& from = doc.list(which);
    ListBoxData rows(from.ColumnCount());
    for (int32_t r = 0; r < from.ListCount(); ++r) {
      rows.AddRow();
      for (int32_t c = 0; c < from.ColumnCount(); ++c) rows.setCell(r, c, from.CellRef(r, c));
    }
    copy->list(which).takeRowsFrom(rows);
  }
  for (int32_t slot = 0; slot < kCommentSlotCount; ++slot) copy->setCommentBlock(slot, doc.commentBlock(slot));
  copy->setAutoSort(doc.autoSort());
  copy->setScenarioEditorSide(doc.scenarioEditorSide());
  return copy;
}

// The reason after the message, as a sentence of its own: " Not a regular
// file but a FIFO."
std::string reasonSentence(FileProblem problem) {
  std::string reason = fileProblemText(problem);
  if (reason.empty()) return reason;
  reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
  return " " + reason + ".";
}

// What a file of that name the problem keeps from being read is told; nothing
// for None.
std::optional<std::string> refusalOf(const std::string& name, FileProblem problem) {
  switch (problem) {
    case FileProblem::None: return std::nullopt;
    case FileProblem::Missing: return "File not found: '" + name + "'.";
    // The file the link names is what is not found.
    case FileProblem::DanglingLink: return "File not found: '" + name + "'." + reasonSentence(problem);
    case FileProblem::Empty: return "Empty file: '" + name + "'.";
    // Readable, only larger than the reader takes: no access was denied.
    case FileProblem::TooLarge:
      return "'" + name + "' was not read: " + fileProblemText(problem) + " (the editor reads a StratMap.txt file of up to " +
             std::to_string(kStratMapMaxFileBytes) + " bytes).";
    default: return "Access(2) denied to '" + name + "'." + reasonSentence(problem);
  }
}

StratMapReadResult failure(std::string message) {
  StratMapReadResult result;
  result.error = StratMapError{std::move(message), {}};
  return result;
}

}  // namespace

std::optional<std::string> stratMapFileRefusal(const std::string& path) {
  return refusalOf(fs::path(path).filename().string(), fileProblem(path, kStratMapMaxFileBytes));
}

StratMapReadResult readStratMapFile(const std::string& fileOrFolder, int32_t startVersion,
                                    const Settings& s) {
  std::error_code ec;
  fs::path path(fileOrFolder);
  if (fs::is_directory(path, ec)) path /= s.gSyntaxFileNameStratMap;
  const std::string name = path.filename().string();
  // Opened once, and what was opened is judged and read: a FIFO or a device,
  // even one put in the file's place after a check, is refused and never
  // waited on, and a file too large is not read.
  FileProblem problem = FileProblem::None;
  std::optional<RegularFile> file = RegularFile::open(path.string(), &problem);
  if (file) problem = file->sizeProblem(kStratMapMaxFileBytes);
  if (std::optional<std::string> refusal = refusalOf(name, problem)) return failure(std::move(*refusal));
  // Grown since it was opened beyond the limit, or a failed read.
  std::optional<std::string> bytes = file->readAll(kStratMapMaxFileBytes);
  if (!bytes) return failure("Access(3) denied to '" + name + "'.");
  if (bytes->empty()) return failure("Empty file: '" + name + "'.");
  StratMapReadResult result = readStratMap(*bytes, startVersion, name, s);
  if (result.document) result.document->setPath(fs::absolute(path, ec).lexically_normal().string());
  return result;
}

std::string stratMapSaveFailureMessage(const SaveFailure& failure, const std::string& name) {
  const char* what = failure.step == SaveStep::Write     ? "write"
                     : failure.step == SaveStep::Replace ? "replace"
                                                         : "create";
  const std::string failed = std::string("Failed to ") + what + " " + name + ".";
  // The file at the name is another's, whole; the save's own is not.
  if (failure.overtaken()) {
    return failed + " Another file took its place during the save. " + overtakenKeptText(failure);
  }
  if (!failure.keptCopy.empty())
    return failed + " The file is incomplete; its old contents are kept in '" + failure.keptCopy + "'.";
  return failed + " Nothing was saved.";
}

FileDialogRequest stratMapImportRequest(const Settings& s) {
  return FileDialogRequest{.title = "Select an external " + s.gSyntaxFileNameStratMap + " file for import",
                           .filter = "special/TXT;any file",
                           .suggestedName = s.gSyntaxFileNameStratMap};
}

FileDialogRequest stratMapSaveRequest(const Settings& s) {
  const std::string title = "Save " + s.gSyntaxFileNameStratMap + "-file to new destination";
  return FileDialogRequest{
      .title = title, .prompt = title, .filter = "text", .suggestedName = s.gSyntaxFileNameStratMap};
}

std::optional<StratMapError> StratMapDocument::load(const std::string& fileOrFolder) {
  StratMapReadResult read = readStratMapFile(fileOrFolder, version_);
  if (read.error) return read.error;
  // The box follows the version only when the file told the version.
  if (!read.versionDecided) read.document->setAutoSort(autoSort_);
  adopt(*read.document);
  return std::nullopt;
}

std::optional<StratMapError> StratMapDocument::save(const std::string& path, bool dropArrowsWithoutMap,
                                                    std::string* told) {
  // The safe save would put its file in place of a read-only one by
  // renaming over it. The file judged is the one the save replaces.
  SaveTarget target = saveTargetOf(path);
  if (const auto refusal = readOnlyRefusal(target))
    return StratMapError{cannotWriteMessage(path, *refusal) + " Nothing was saved.", {}};
  // The edits a save makes are tried on a copy first: a save the writer
  // refuses, or one that cannot be written, leaves this document as it was,
  // hidden cells and undo included.
  const std::unique_ptr<StratMapDocument> copy = textCopyOf(*this);
  const auto prepare = [dropArrowsWithoutMap](StratMapDocument& doc) {
    if (dropArrowsWithoutMap) removeArrowsWithoutMap(doc);
    prepareForSave(doc);
  };
  prepare(*copy);
  StratMapEncoding file = encodeStratMap(*copy);
  if (file.error) return file.error;
  const SaveOutcome outcome = saveWholeFile(std::move(target), file.bytes);
  if (!outcome.done)
    return StratMapError{stratMapSaveFailureMessage(outcome.failure, fs::path(path).filename().string()) +
                             clearedBitsAfterFailure(outcome.clearedBits),
                         outcome.failure.reason};
  if (told) *told = outcome.clearedBits != 0 ? clearedBitsMessage(path, outcome.clearedBits) : "";
  // The same edits on the document itself give the lists the file holds.
  prepare(*this);
  setPath(path);
  MarkChanged(false);
  return std::nullopt;
}

}  // namespace torvek
