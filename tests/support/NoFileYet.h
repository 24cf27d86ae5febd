#pragma once
// The names that lead to no file, where a save makes a new one: nothing at
// all, a link to a missing file, a link to itself, a loop of two links.

#include <filesystem>
#include <string>

namespace torvek::test {

struct NoFileYet {
  const char* what;
  void (*make)(const std::string& path);
};

inline const NoFileYet kNoFileYet[] = {
    {"nothing", [](const std::string&) {}},
    {"a link to a missing file",
     [](const std::string& path) { std::filesystem::create_symlink(path + "-gone/missing", path); }},
    {"a link to itself", [](const std::string& path) { std::filesystem::create_symlink(path, path); }},
    {"a loop of two links",
     [](const std::string& path) {
       std::filesystem::create_symlink(path + "-other", path);
       std::filesystem::create_symlink(path, path + "-other");
     }},
};

}  // namespace torvek::test
