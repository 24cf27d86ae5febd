// The preferences window is never shown at start: mapped and unmapped again
// a few milliseconds later, it flashed on the desktop before the main window
// came. Start-up does not even build it; the first "Preferences" does.

#include <QEvent>
#include <QWindow>
#include <string>

#include "AppTestFixture.h"
#include "core/AppVersion.h"
#include "core/PreferencesFile.h"
#include "prefswindow/WindowPreferences.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using platform::Window;

namespace {

// Counts every show of the preferences window: of its widget and of its
// window on the desktop.
class ShowsOfThePreferences : public QObject {
 public:
  ShowsOfThePreferences() { qApp->installEventFilter(this); }
  ~ShowsOfThePreferences() override { qApp->removeEventFilter(this); }
  int shows = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && dynamic_cast<WindowPreferences*>(watched)) ++shows;
    if (event->type() == QEvent::Expose) {
      if (auto* window = qobject_cast<QWindow*>(watched); window && window->title().startsWith("Preferences"))
        ++shows;
    }
    return false;
  }
};

struct StartCase {
  const char* name;
  bool file;          // a preferences file is there
  bool otherVersion;  // written by another version
};

class PrefsWindowAtStart : public test::AppTest, public ::testing::WithParamInterface<StartCase> {};

}  // namespace

TEST_P(PrefsWindowAtStart, IsNeverShown) {
  if (GetParam().file) {
    Settings stored;
    stored.InitProperties();
    ASSERT_TRUE(WritePreferencesFileAsPList(stored));
  }
  if (GetParam().otherVersion) {
    std::string text = test::readFile(preferencesPath());
    const std::string own = "<string>" + gmGetAppVersionString() + "</string>";
    text.replace(text.find(own), own.size(), "<string>TORVEK 2008</string>");
    test::writeFile(preferencesPath(), text);
  }
  test::ScopedScriptedUi ui;
  ShowsOfThePreferences watch;
  app->deliverOpenEvent();
  test::settle();
  EXPECT_EQ(Window::findOpen<WindowPreferences>(), nullptr);
  EXPECT_EQ(watch.shows, 0);
  // Asked for, it is built and shows.
  EXPECT_TRUE(app->_HelpPreferences_Action());
  auto* prefs = Window::findOpen<WindowPreferences>();
  ASSERT_NE(prefs, nullptr);
  EXPECT_TRUE(prefs->isVisible());
  EXPECT_GT(watch.shows, 0);
}

INSTANTIATE_TEST_SUITE_P(AppStart, PrefsWindowAtStart,
                         ::testing::Values(StartCase{"FirstStart", false, false},
                                           StartCase{"FileOfThisVersion", true, false},
                                           StartCase{"FileOfAnotherVersion", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });
