#pragma once
// Records the calls on which a save's durability rests (the flushes of files
// and folders, the renames and links), by file name, and passes them on to
// the system.
// A temporary file is named ".NAME.saving", the copy of the old bytes that a
// save in place keeps ".NAME.keeping" until it is whole and "NAME.kept"
// then, a folder by its last name.
// Installed while it lives.

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "files/SafeSave.h"

namespace torvek::test {

struct RecordedSaveCalls : SaveCalls {
  std::vector<std::string> calls;
  int flushError = 0;        // errno for every flush of a file, 0 for none
  int folderFlushError = 0;  // the same for the folders
  int ownerChangeError = 0;  // errno for every change of owner, 0 for none
  // The next flushes of the file of this label fail (EIO), as a full or
  // failing disk would make them, as many as failingFlushes says.
  std::string failingLabel;
  int failingFlushes = 0;

  RecordedSaveCalls() { setSaveCalls(this); }
  ~RecordedSaveCalls() override { setSaveCalls(nullptr); }
  RecordedSaveCalls(const RecordedSaveCalls&) = delete;
  RecordedSaveCalls& operator=(const RecordedSaveCalls&) = delete;

  static std::string label(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    for (const std::string mark : {".saving-", ".keeping-", ".kept-"}) {
      const size_t at = name.find(mark);
      if (at != std::string::npos) return name.substr(0, at + mark.size() - 1);
    }
    return name;
  }
  int flush(int fd, const std::string& path) override {
    if (failingFlushes > 0 && label(path) == failingLabel) {
      --failingFlushes;
      calls.push_back("failed flush " + label(path));
      errno = EIO;
      return -1;
    }
    calls.push_back("flush " + label(path));
    if (flushError == 0) return SaveCalls::flush(fd, path);
    errno = flushError;
    return -1;
  }
  int rename(const std::string& from, const std::string& to, bool mayReplace) override {
    calls.push_back("rename " + label(from) + " " + label(to) + (mayReplace ? "" : " unless taken"));
    return SaveCalls::rename(from, to, mayReplace);
  }
  int link(const std::string& from, const std::string& to) override {
    calls.push_back("link " + label(from) + " " + label(to));
    return SaveCalls::link(from, to);
  }
  int changeOwner(int fd, uid_t uid, gid_t gid) override {
    if (ownerChangeError == 0) return SaveCalls::changeOwner(fd, uid, gid);
    errno = ownerChangeError;
    return -1;
  }
  int flushFolder(const std::string& folder) override {
    calls.push_back("flush folder " + label(folder));
    if (folderFlushError == 0) return SaveCalls::flushFolder(folder);
    errno = folderFlushError;
    return -1;
  }
};

}  // namespace torvek::test
