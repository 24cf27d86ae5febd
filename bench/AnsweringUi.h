#pragma once
// The dialog seam for the benchmarks that run the program's own commands:
// file and folder dialogs answered in turn from a queue (Cancel once it is
// empty), every question answered alike, and every message kept, since a
// run that shows one has failed.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/UiSeam.h"

namespace torvek::bench {

class AnsweringUi : public UiSeam {
 public:
  std::deque<std::string> answers;
  bool yes = false;  // the answer to every question
  std::vector<std::string> messages;

  void errorMsgBox(const std::string& m) override { messages.push_back(m); }
  bool askUser(const std::string&) override { return yes; }
  bool askUserUnsavedChanges(const std::string&) override { return false; }
  int askForMapType(const std::string&, int, int) override { return -1; }
  std::optional<std::string> openFile(const FileDialogRequest&) override { return next(); }
  std::optional<std::string> saveFile(const FileDialogRequest&) override { return next(); }
  std::optional<std::string> selectFolder(const FileDialogRequest&) override { return next(); }
  void progressStart(int32_t, const std::string&, bool) override {}
  void progressGo(int32_t) override {}
  void progressClose() override {}
  void yieldTurn() override {}
  void beep() override {}

 private:
  std::optional<std::string> next() {
    if (answers.empty()) return std::nullopt;
    std::string a = std::move(answers.front());
    answers.pop_front();
    return a;
  }
};

}  // namespace torvek::bench
