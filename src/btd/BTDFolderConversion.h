#pragma once
// Converting every BTD file of one folder into a text BTD file of the same
// name in another folder. Plain code: it talks to the user only through
// ui() (folder dialogs, one question, messages), so it runs without a display;
// the File menu command "Convert BTD CC4/5 to CC:WaR/TLD/LSA..." calls
// ActionDoBulkConversion(6).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "btd/BTDContents.h"
#include "files/FileProblem.h"

namespace torvek {

// Texts of the two folder dialogs.
inline constexpr const char* kBulkConversionInputTitle = "Select Input Folder for BTD-Conversion";
inline constexpr const char* kBulkConversionInputPrompt = "Select a folder containing the CC-BTD input-files";
inline constexpr const char* kBulkConversionOutputTitle = "Select Output Folder";
inline constexpr const char* kBulkConversionOutputPrompt = "Select an output-folder for the resulting CC-BTD-files";

// One file's conversion in memory: the text form of a BTD file's bytes, read
// into record after an Init, so that no file inherits another's data;
// nothing when the bytes are not a recognised BTD file, or end before what
// their form announces (the reason then in *cutShort).
std::optional<std::string> convertBTDBytesToText(BTDContents& record, std::string_view bytes,
                                                 std::string* cutShort = nullptr);

// The message that stops a run for a folder the user chose that cannot be
// listed (FolderUse::Read, the input) or written into (FolderUse::Write, the
// output): it names the folder and says why (folderProblem); "" when the
// folder can serve.
std::string conversionFolderRefusal(const std::string& path, FolderUse use);

// What a run will look at, from the two folders' listings, before a file is
// read: either the message that stops it, or the input files in name order
// with what lies at their output names.
struct BTDConversionPlan {
  bool stop = false;
  std::string message;  // shown when stop is set
  // Regular files whose names end in ".BTD", in name order.
  std::vector<std::string> files;
  // Items with such names that are not regular files (a FIFO, a device),
  // each with the reason (fileProblem).
  std::vector<std::pair<std::string, std::string>> notReadable;
  // The items at the output names already: true for a folder.
  std::map<std::string, bool> inTheWay;
  bool sameFolder = false;
};
BTDConversionPlan planBTDConversion(const std::string& source, const std::string& target);

// Asks for the input folder, then (when it can be listed) the output folder,
// and converts. Either dialog cancelled: nothing happens.
void ActionDoBulkConversion(int32_t targetType);

// Converts the files of source whose names end in ".BTD" (any letter case)
// into target. Only targetType 6, the text form, writes anything. Each file
// is read once into a fresh record; files whose form is not recognised, that
// cannot be read or that end before what their form announces are skipped;
// existing files in target are replaced only when the user agrees
// (one question per run, which says plainly when target is source, so the
// originals themselves are replaced). Every write goes through the safe-save
// batch: a new file is not flushed (the run can make it again), a replaced
// one is durable before it takes the old one's place. At the end one message
// names every file that was skipped or failed; a run in which everything
// went well, or whose target form writes nothing, shows none. A file that
// could not be read or was cut short is named there with its reason.
void ConvertBTDFolder(const std::string& source, const std::string& target, int32_t targetType);

}  // namespace torvek
