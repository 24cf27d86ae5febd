#include "btd/BTDFolderConversion.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "btd/BTDContents.h"
#include "btd/BTDFormat.h"
#include "btd/BTDTextForm.h"
#include "core/TextLines.h"
#include "core/UiSeam.h"
#include "files/FileProblem.h"
#include "files/RegularFile.h"
#include "files/SafeSave.h"
#include "files/SaveMessages.h"
#include "files/SaveTarget.h"
#include "files/WriteRefusal.h"

namespace torvek {
namespace {

namespace fs = std::filesystem;

// The folder's own name, also for a path given with a trailing "/".
std::string folderName(const std::string& path) {
  fs::path p(path);
  while (p.has_relative_path() && !p.has_filename()) p = p.parent_path();
  const std::string name = p.filename().string();
  return name.empty() ? p.string() : name;
}

bool hasBTDExtension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return tail == ".BTD";
}

using NamedReasons = std::vector<std::pair<std::string, std::string>>;

// Why the file at path could not be read, for a file that was found not to
// be readable: a file that checks out as usable now changed meanwhile.
FileProblem unreadableFileProblem(const std::string& path) {
  const FileProblem problem = fileProblem(path);
  return problem == FileProblem::None || problem == FileProblem::Empty ? FileProblem::Unreadable : problem;
}

std::string quotedList(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += ", ";
    out += "'" + n + "'";
  }
  return out;
}

// "'A.BTD' (reason), 'B.BTD' (reason)".
std::string quotedListWithReasons(const NamedReasons& items) {
  std::string out;
  for (const auto& [name, reason] : items) {
    if (!out.empty()) out += ", ";
    out += "'" + name + "' (" + reason + ")";
  }
  return out;
}

// The message that stops a run for a folder the user chose: "is not
// readable" or "is not writeable" for one the user may not list or write
// into, "cannot be used" for one that is not there; the reason follows.
std::string conversionFolderMessage(const std::string& path, FolderUse use, FileProblem problem) {
  std::string message = "The selected folder '" + folderName(path) + "' ";
  if (problem == FileProblem::NoPermission || problem == FileProblem::Unreadable) {
    message += use == FolderUse::Read ? "is not readable" : "is not writeable";
    message += " (missing access rights ?)";
  } else {
    message += "cannot be used";
  }
  return message + ": " + folderProblemText(problem, use) + ". Nothing was produced.";
}

struct RunReport {
  std::vector<std::string> notRecognised;
  NamedReasons notReadable;
  NamedReasons cutShort;
  std::vector<std::string> kept;
  NamedReasons readOnly;
  NamedReasons failed;
  // Written in place by someone other than the owner, converted or failed:
  // the bits the system cleared.
  NamedReasons clearedBits;

  bool empty() const { return allConverted() && clearedBits.empty(); }
  bool allConverted() const {
    return notRecognised.empty() && notReadable.empty() && cutShort.empty() && kept.empty() && readOnly.empty() &&
           failed.empty();
  }

  std::string message() const {
    std::string m = allConverted() ? "" : "Not all BTD-files were converted.";
    if (!notRecognised.empty()) m += " Skipped, not a recognised BTD-file: " + quotedList(notRecognised) + ".";
    if (!notReadable.empty()) m += " Skipped, not readable: " + quotedListWithReasons(notReadable) + ".";
    if (!cutShort.empty()) m += " Skipped, not a complete BTD-file: " + quotedListWithReasons(cutShort) + ".";
    if (!kept.empty()) m += " Skipped, existing file not replaced: " + quotedList(kept) + ".";
    if (!readOnly.empty()) {
      m += " Skipped, existing file may not be replaced: " + quotedListWithReasons(readOnly) + ".";
    }
    if (!failed.empty()) m += " Writing failed: " + quotedListWithReasons(failed) + ".";
    // Not a reason for what was not converted: after all of those.
    if (!clearedBits.empty()) {
      m += std::string(m.empty() ? "" : " ") +
           "The system cleared the set-id bits of files written by someone other than their owner, who alone can "
           "set them again: " +
           quotedListWithReasons(clearedBits) + ".";
    }
    return m;
  }
};

}  // namespace

void ActionDoBulkConversion(int32_t targetType) {
  FileDialogRequest input;
  input.title = kBulkConversionInputTitle;
  input.actionCaption = "Select";
  input.prompt = kBulkConversionInputPrompt;
  input.cancelCaption = "Cancel";
  const auto source = ui().selectFolder(input);
  if (!source) return;
  // An input folder that cannot be read is told before the output folder is asked for.
  if (const std::string refusal = conversionFolderRefusal(*source, FolderUse::Read); !refusal.empty()) {
    ui().errorMsgBox(refusal);
    return;
  }
  FileDialogRequest output;
  output.title = kBulkConversionOutputTitle;
  output.actionCaption = "Select";
  output.prompt = kBulkConversionOutputPrompt;
  output.cancelCaption = "Cancel";
  const auto target = ui().selectFolder(output);
  if (!target) return;
  ConvertBTDFolder(*source, *target, targetType);
}

std::optional<std::string> convertBTDBytesToText(BTDContents& record, std::string_view bytes,
                                                 std::string* cutShort) {
  // Read as a binary BTD, anything else would give a text file of junk.
  if (btdTypeOfStart(bytes.substr(0, 4), bytes.size()) == kBTDTypeUnknown) return std::nullopt;
  record.Init();
  if (std::string reason = record.ReadBTDBytes(bytes); !reason.empty()) {
    if (cutShort) *cutShort = std::move(reason);
    return std::nullopt;
  }
  return encodeBTDText(record.textImage());
}

std::string conversionFolderRefusal(const std::string& path, FolderUse use) {
  const FileProblem problem = folderProblem(path, use);
  if (problem == FileProblem::None) return {};
  return conversionFolderMessage(path, use, problem);
}

BTDConversionPlan planBTDConversion(const std::string& source, const std::string& target) {
  BTDConversionPlan plan;
  plan.stop = true;
  plan.message = conversionFolderRefusal(source, FolderUse::Read);
  if (plan.message.empty()) plan.message = conversionFolderRefusal(target, FolderUse::Write);
  if (!plan.message.empty()) return plan;
  const std::string notReadable = conversionFolderMessage(source, FolderUse::Read, FileProblem::Unreadable);
  const std::string notWriteable = conversionFolderMessage(target, FolderUse::Write, FileProblem::Unreadable);

  std::error_code ec;
  // The listing tells each item's kind without a look at the item itself.
  size_t items = 0;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    ++items;
    const std::string name = it->path().filename().string();
    std::error_code kindEc;
    if (!hasBTDExtension(name) || it->is_directory(kindEc)) continue;
    if (it->is_regular_file(kindEc)) {
      plan.files.push_back(name);
    } else {
      plan.notReadable.emplace_back(name, fileProblemText(unreadableFileProblem(it->path().string())));
    }
  }
  if (ec) {
    plan.message = notReadable;
    return plan;
  }
  if (items == 0) {
    plan.message = "The selected folder '" + folderName(source) + "' is empty. Nothing was produced.";
    return plan;
  }
  for (fs::directory_iterator it(target, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kindEc;
    plan.inTheWay[it->path().filename().string()] = it->is_directory(kindEc);
  }
  // Without the target's listing a file could be replaced unasked.
  if (ec) {
    plan.message = notWriteable;
    return plan;
  }
  // A folder listing has no order of its own on Linux; name order makes runs repeatable.
  std::sort(plan.files.begin(), plan.files.end());
  std::sort(plan.notReadable.begin(), plan.notReadable.end());
  plan.sameFolder = fs::equivalent(source, target, ec);
  plan.stop = false;
  return plan;
}

namespace {

// The whole file, or nothing when it cannot be read; a file too large to be
// a BTD file reads as one that is not recognised.
constexpr uint64_t kLargestBTD = 64u << 20;

enum class Read { Ok, NotReadable, NotRecognised, CutShort };

// The text of the file at path in text, or why not in why (for NotReadable
// and CutShort).
Read readAndConvert(const std::string& path, BTDContents& record, std::string& text, std::string& why) {
  auto file = RegularFile::open(path);
  if (!file) {
    why = fileProblemText(unreadableFileProblem(path));
    return Read::NotReadable;
  }
  if (file->size() > kLargestBTD) return Read::NotRecognised;
  const auto bytes = file->readAll(kLargestBTD);
  if (!bytes) {
    why = fileProblemText(FileProblem::Unreadable);
    return Read::NotReadable;
  }
  why.clear();
  auto converted = convertBTDBytesToText(record, *bytes, &why);
  if (!converted) return why.empty() ? Read::NotRecognised : Read::CutShort;
  text = std::move(*converted);
  return Read::Ok;
}

// The files whose output name was taken: one question for all of them, then
// each read again and saved over its old output, or kept.
void replaceWaiting(const BTDConversionPlan& plan, const std::string& source, const std::string& target,
                    const std::vector<std::string>& waiting, BTDContents& record, SaveBatch& batch,
                    RunReport& report) {
  // Converting a folder into itself overwrites the originals: say so.
  const std::string count = std::to_string(waiting.size());
  const bool replace = ui().askUser(
      plan.sameFolder ? "The output folder '" + folderName(target) +
                            "' is the input folder: the original binary files will be replaced by their text form (" +
                            count + " file(s)). Do you want to replace them ?"
                      : "The selected folder '" + folderName(target) + "' already contains " + count +
                            " file(s) with the same name as the resulting BTD-files. Do you want to replace them ?");
  std::string text;
  for (const auto& name : waiting) {
    const std::string out = gmAddPathDelimiter(target) + name;
    if (!replace) {
      report.kept.push_back(name);
      continue;
    }
    // Read again rather than held in memory since the first pass; a file
    // changed meanwhile is converted as it is now.
    std::string why;
    const Read read = readAndConvert(gmAddPathDelimiter(source) + name, record, text, why);
    std::string error = read == Read::Ok ? "" : "the input file changed during the conversion";
    // The one rule of every save, for a file that became read-only after
    // the question, or one the user may not write; judged on the file the
    // save then replaces.
    if (read == Read::Ok) {
      SaveTarget judged = saveTargetOf(out);
      error = writeRefusal(judged).value_or("");
      if (error.empty() && !batch.save(std::move(judged), text, &error) && error.empty()) error = "write failed";
    }
    if (!error.empty()) report.failed.emplace_back(name, error);
  }
}

}  // namespace

void ConvertBTDFolder(const std::string& source, const std::string& target, int32_t targetType) {
  const BTDConversionPlan plan = planBTDConversion(source, target);
  if (plan.stop) {
    ui().errorMsgBox(plan.message);
    return;
  }

  RunReport report;
  report.notReadable = plan.notReadable;
  const bool writing = targetType == kBTDTypeText;
  BTDContents record;
  SaveBatch batch;
  std::string text;
  // Files whose output name is taken wait for the question.
  std::vector<std::string> waiting;
  for (const auto& name : plan.files) {
    const std::string in = gmAddPathDelimiter(source) + name;
    std::string why;
    const Read read = readAndConvert(in, record, text, why);
    if (read == Read::NotReadable) report.notReadable.emplace_back(name, why);
    if (read == Read::NotRecognised) report.notRecognised.push_back(name);
    if (read == Read::CutShort) report.cutShort.emplace_back(name, why);
    if (read != Read::Ok || !writing) continue;
    const auto taken = plan.inTheWay.find(name);
    if (taken != plan.inTheWay.end()) {
      if (taken->second) {
        report.failed.emplace_back(name, "a folder of that name is in the way");
      } else if (const auto refusal = readOnlyFileRefusal(gmAddPathDelimiter(target) + name)) {
        // No save replaces a file it may not write, nor a read-only one
        // where the superuser could: the question does not offer it, and the
        // report names it with the reason.
        report.readOnly.emplace_back(name, *refusal);
      } else {
        waiting.push_back(name);
      }
      continue;
    }
    std::string error;
    if (!batch.save(gmAddPathDelimiter(target) + name, text, &error)) report.failed.emplace_back(name, error);
  }

  if (!waiting.empty()) replaceWaiting(plan, source, target, waiting, record, batch, report);
  for (const auto& [path, why] : batch.finish()) report.failed.emplace_back(fs::path(path).filename().string(), why);
  for (const auto& [path, bits] : batch.takeClearedBits())
    report.clearedBits.emplace_back(fs::path(path).filename().string(), setIdBitsName(bits));
  std::sort(report.failed.begin(), report.failed.end());
  std::sort(report.notReadable.begin(), report.notReadable.end());
  std::sort(report.clearedBits.begin(), report.clearedBits.end());

  // A target form that writes nothing converts nothing: there is nothing to
  // report about files that were never meant to be written.
  if (writing && !report.empty()) ui().errorMsgBox(report.message());
}

}  // namespace torvek
