#pragma once
// A fresh application object over a fresh application menu bar, with the
// preferences folder in a temporary folder, for tests of start-up, quitting
// and the application's menus. Every window a test leaves open is closed
// before the bar and the object go.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "core/FileTypes.h"
#include "core/Settings.h"
#include "app/App.h"
#include "menus/MenuBar1.h"
#include "support/TempDir.h"
#include "../platform/WindowTestHelpers.h"

namespace torvek::test {

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileTypes::_Initialize();
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig_ = old;
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    appSettings().InitProperties();
    app = std::make_unique<App>(bar);
    app->addMenuHandlers();
  }

  void TearDown() override {
    closeAllWindows();
    app.reset();
    if (oldConfig_) {
      setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    appSettings().InitProperties();
  }

  std::string preferencesPath() const { return config.file("KLMR.plist"); }

  TempDir config;
  MenuBar1 bar;
  std::unique_ptr<App> app;

 private:
  std::optional<std::string> oldConfig_;
};

// The line of a preferences file that holds key ("" when none does).
inline std::string entryLine(const std::string& file, const std::string& key) {
  const std::string tag = "<key>" + key + "</key>";
  const size_t at = file.find(tag);
  if (at == std::string::npos) return "";
  const size_t start = file.rfind('\n', at) + 1;
  const size_t end = file.find('\n', at);
  return file.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace torvek::test
