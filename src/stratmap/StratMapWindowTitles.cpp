/*
 * Makes one window title per path: the file name alone, or, when two or more non-empty paths share
 * that file name, the name, a separator and the folder. Empty paths are not counted and get
 * untitled. Example: "/Users/a/X/StratMap.txt" and "/Users/a/Y/StratMap.txt" with home "/Users/a"
 * end in "~/X" and "~/Y".
 */
#include "stratmap/StratMapWindowTitles.h"

#include <filesystem>
#include <map>

namespace torvek {
namespace {

std::string fileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::string folderShown(const std::string& path, const std::string& home) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  // The home prefix must end at a path separator, so home "/Users/a" leaves "/Users/ab" unchanged;
  // home "/" is skipped, as every folder would start with it.
  if (!home.empty() && home != "/" && folder.compare(0, home.size(), home) == 0 &&
      (folder.size() == home.size() || folder[home.size()] == '/'))
    folder = "~" + folder.substr(home.size());
  return folder;
}

}  // namespace

std::vector<std::string> stratMapWindowTitles(const std::vector<std::string>& paths, const std::string& untitled,
                                              const std::string& home) {
  std::map<std::string, int> holders;
  for (const std::string& path : paths)
    if (!path.empty()) ++holders[fileName(path)];
  std::vector<std::string> titles;
  titles.reserve(paths.size());
  for (const std::string& path : paths) {
    if (path.empty()) {
      titles.push_back(untitled);
      continue;
    }
    const std::string name = fileName(path);
    titles.push_back(holders[name] > 1 ? name + " \xE2\x80\x93 " + folderShown(path, home) : name);
  }
  return titles;
}

}  // namespace torvek
