/*
 * Keeps the process-wide pointer that ui() follows, starting at a quiet implementation: it writes
 * error messages to stderr with a newline, answers every yes/no question false and the map-type
 * question -1, returns nothing from every dialog, and does nothing for progress, turns of the
 * event loop and beeps. setUi replaces null with the quiet object, so the pointer is never null.
 */
#include "core/UiSeam.h"

#include <iostream>

namespace torvek {
namespace {

class QuietUi final : public UiSeam {
 public:
  void errorMsgBox(const std::string& message) override { std::cerr << message << '\n'; }
  bool askUser(const std::string&) override { return false; }
  bool askUserUnsavedChanges(const std::string&) override { return false; }
  int askForMapType(const std::string&, int, int) override { return -1; }
  std::optional<std::string> openFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> saveFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> selectFolder(const FileDialogRequest&) override { return std::nullopt; }
  void progressStart(int32_t, const std::string&, bool) override {}
  void progressGo(int32_t) override {}
  void progressClose() override {}
  void yieldTurn() override {}
  void beep() override {}
};

QuietUi quiet;
UiSeam* current = &quiet;

}  // namespace

// This base version lets any implementation without a colour picker, the quiet one included, skip
// the override.
std::optional<Color> UiSeam::selectColor(Color, const std::string&) { return std::nullopt; }

UiSeam& ui() { return *current; }

void setUi(UiSeam* impl) { current = impl ? impl : &quiet; }

}  // namespace torvek
