#include "btd/BTDFolderConversion.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "btd/BTDContents.h"
#include "btd/BTDFormat.h"
#include "core/RegularFile.h"
#include "core/TextLines.h"
#include "core/UiSeam.h"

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

std::string quotedList(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += ", ";
    out += "'" + n + "'";
  }
  return out;
}

struct RunReport {
  std::vector<std::string> notRecognised;
  std::vector<std::string> notReadable;
  std::vector<std::string> kept;
  std::vector<std::pair<std::string, std::string>> failed;  // name and reason

  bool empty() const { return notRecognised.empty() && notReadable.empty() && kept.empty() && failed.empty(); }

  std::string message() const {
    std::string m = "Not all BTD-files were converted.";
    if (!notRecognised.empty()) m += " Skipped, not a recognised BTD-file: " + quotedList(notRecognised) + ".";
    if (!notReadable.empty()) m += " Skipped, not readable: " + quotedList(notReadable) + ".";
    if (!kept.empty()) m += " Skipped, existing file not replaced: " + quotedList(kept) + ".";
    if (!failed.empty()) {
      m += " Writing failed:";
      for (size_t i = 0; i < failed.size(); ++i) {
        m += (i > 0 ? ", '" : " '") + failed[i].first + "' (" + failed[i].second + ")";
      }
      m += ".";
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
  FileDialogRequest output;
  output.title = kBulkConversionOutputTitle;
  output.actionCaption = "Select";
  output.prompt = kBulkConversionOutputPrompt;
  output.cancelCaption = "Cancel";
  const auto target = ui().selectFolder(output);
  if (!target) return;
  ConvertBTDFolder(*source, *target, targetType);
}

void ConvertBTDFolder(const std::string& source, const std::string& target, int32_t targetType) {
  std::error_code ec;
  if (source.empty() || target.empty() || !fs::is_directory(source, ec) || !fs::is_directory(target, ec)) return;

  const std::string prefix = "The selected folder '";
  if (::access(source.c_str(), R_OK | X_OK) != 0) {
    ui().errorMsgBox(prefix + folderName(source) + "' is not readable (missing access rights ?). Nothing was produced.");
    return;
  }
  if (::access(target.c_str(), W_OK | X_OK) != 0) {
    ui().errorMsgBox(prefix + folderName(target) +
                     "' is not writeable (missing access rights ?). Nothing was produced.");
    return;
  }

  std::vector<std::string> names;
  for (fs::directory_iterator it(source, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  if (ec) {
    ui().errorMsgBox(prefix + folderName(source) + "' is not readable (missing access rights ?). Nothing was produced.");
    return;
  }
  if (names.empty()) {
    ui().errorMsgBox(prefix + folderName(source) + "' is empty. Nothing was produced.");
    return;
  }
  // A folder listing has no order of its own on Linux; name order makes runs repeatable.
  std::sort(names.begin(), names.end());

  RunReport report;
  std::vector<std::string> candidates;
  for (const auto& name : names) {
    const std::string path = gmAddPathDelimiter(source) + name;
    if (!hasBTDExtension(name) || fs::is_directory(path, ec)) continue;
    if (!readableRegularFile(path)) {
      report.notReadable.push_back(name);
    } else if (DetermineBTDType(path) == kBTDTypeUnknown) {
      // Read as a binary BTD this would give a text file of junk.
      report.notRecognised.push_back(name);
    } else {
      candidates.push_back(name);
    }
  }

  const bool writing = targetType == kBTDTypeText;
  bool replaceExisting = false;
  if (writing) {
    size_t existing = 0;
    for (const auto& name : candidates) {
      const std::string out = gmAddPathDelimiter(target) + name;
      if (fs::exists(fs::symlink_status(out, ec)) && !fs::is_directory(out, ec)) ++existing;
    }
    if (existing > 0) {
      // Converting a folder into itself overwrites the originals: say so.
      const bool sameFolder = fs::equivalent(source, target, ec);
      replaceExisting = ui().askUser(
          sameFolder ? "The output folder '" + folderName(target) +
                           "' is the input folder: the original binary files will be replaced by their text form (" +
                           std::to_string(existing) + " file(s)). Do you want to replace them ?"
                     : prefix + folderName(target) + "' already contains " + std::to_string(existing) +
                           " file(s) with the same name as the resulting BTD-files. Do you want to replace them ?");
    }
  }

  BTDContents record;
  for (const auto& name : candidates) {
    const std::string in = gmAddPathDelimiter(source) + name;
    const std::string out = gmAddPathDelimiter(target) + name;
    // A fresh record per file: no file may inherit another's data.
    record.Init();
    record.ReadBTD(in);
    if (!writing) continue;
    if (fs::is_directory(out, ec)) {
      report.failed.emplace_back(name, "a folder of that name is in the way");
      continue;
    }
    if (!replaceExisting && fs::exists(fs::symlink_status(out, ec))) {
      report.kept.push_back(name);
      continue;
    }
    std::string error;
    if (!record.WriteAsciiBTD(out, &error)) report.failed.emplace_back(name, error);
  }

  // A target form that writes nothing converts nothing: there is nothing to
  // report about files that were never meant to be written.
  if (writing && !report.empty()) ui().errorMsgBox(report.message());
}

}  // namespace torvek
