#include "prefswindow/WindowPreferences.h"

#include <QLabel>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <utility>

#include "core/PreferencesFile.h"
#include "core/Settings.h"
#include "menus/AppMenuItems.h"
#include "menus/MenuBar1.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/TabPanelControl.h"
#include "prefs/PrefsFontRows.h"
#include "prefswindow/PrefsControls.h"

namespace torvek {
namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 375;
const QRect kTabPanel(10, 10, 480, 355);
const char* const kTabCaptions[WindowPreferences::kTabCount] = {"General", "BTD Input", "BTD Colors",
                                                                 "StratMap Lists", "StratMap Colors"};
const QString kPageName = QStringLiteral("TabPanelMainPage");
// The first control of any tab stands at 50; a page never starts lower.
constexpr int kLowestPageTop = 45;

// Where the preferences window keeps its place and size.
platform::GeometrySettings geometrySettings(Settings& s) {
  return {s.gPrefWindowLeft, s.gPrefWindowTop, s.gPrefWindowWidth, s.gPrefWindowHeight};
}

// A long path has no blanks to wrap at; it may wrap after each "/" instead.
QString wrappablePath(const std::string& path) {
  QString text = QString::fromStdString(path);
  text.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
  return text;
}

}  // namespace

WindowPreferences::WindowPreferences() {
  setTitle("Preferences");
  setMaximizable(false);
  // Not resizable: the layout is made for this size.
  setMinimumWindowSize(kWidth, kHeight);
  setMaximumWindowSize(kWidth, kHeight);
  setWindowSize(kWidth, kHeight);
  // Built hidden; it shows when asked for.
  setVisibleState(false);
  createTabPanel();
  createStartAndBTDInputControls();
  createColorControls();
  createStratMapListControls();
  createFontSizeControls();
  createFontNameControls();
  auto* where = prefs::addLabel(page(kTabGeneral), {"StaticTextPrefsWhere", -1, QRect(23, 289, 126, 20), 10},
                                QStringLiteral("Preferences file location:"));
  where->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  prefs::addLabel(page(kTabGeneral), {"StaticTextPrefsPath", -1, QRect(152, 292, 328, 68), 11}, QString(), true);

  // The application's bar (MenuBar1); without the application object the
  // window shows MenuBar1 all the same.
  if (!menuBarModel()) setMenuBarModel(&MenuBar1::instance());
  addMenuHandler("FileClose", [this] {
    closeWindow();
    return true;
  });
}

WindowPreferences& WindowPreferences::instance() { return implicitInstance<WindowPreferences>(); }

WindowPreferences& WindowPreferences::showAtTab(int tab) {
  WindowPreferences& w = instance();
  w.showWindow();
  w.setCurrentTab(tab);
  return w;
}

// The tab panel draws the tabs and the body; each tab's controls sit on a
// page of their own over the body, shown while its tab is selected.
void WindowPreferences::createTabPanel() {
  auto* tabs = new platform::TabPanelControl(content());
  platform::nameControl(tabs, QStringLiteral("TabPanelMain"));
  platform::setControlFont(tabs, "System", 12);
  tabs->setGeometry(kTabPanel);
  for (const char* caption : kTabCaptions) tabs->addTab(new QWidget(), QString::fromUtf8(caption));
  const int pageTop = std::min(kTabPanel.top() + tabs->tabBar()->sizeHint().height(), kLowestPageTop);
  for (int tab = 0; tab < kTabCount; ++tab) {
    auto* p = new QWidget(content());
    platform::nameControl(p, kPageName, tab);
    p->setGeometry(0, pageTop, kWidth, kHeight - pageTop);
    p->setVisible(tab == 0);
  }
  connect(tabs, &QTabWidget::currentChanged, this, [this](int current) {
    for (int tab = 0; tab < kTabCount; ++tab) page(tab)->setVisible(tab == current);
  });
  // The pages stand beside the tab panel, so its own keys would reach them
  // only from the tab row. The window answers the tab panel's keys from any
  // control: Ctrl+Tab and Ctrl+PageDown to the next tab, Ctrl+Shift+Tab and
  // Ctrl+PageUp to the one before, round the end.
  const std::pair<QKeyCombination, int> steps[] = {{Qt::CTRL | Qt::Key_Tab, 1},
                                                   {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
                                                   {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
                                                   {Qt::CTRL | Qt::Key_PageDown, 1},
                                                   {Qt::CTRL | Qt::Key_PageUp, -1}};
  for (const auto& [keys, step] : steps) {
    auto* shortcut = new QShortcut(QKeySequence(keys), this);
    connect(shortcut, &QShortcut::activated, tabs, [tabs, step = step] {
      tabs->setCurrentIndex((tabs->currentIndex() + step + tabs->count()) % tabs->count());
    });
  }
}

QWidget* WindowPreferences::page(int tab) const { return platform::control(content(), kPageName, tab); }

int WindowPreferences::currentTab() const {
  return platform::control<QTabWidget>(content(), "TabPanelMain")->currentIndex();
}

void WindowPreferences::setCurrentTab(int tab) {
  if (tab >= 0 && tab < kTabCount) platform::control<QTabWidget>(content(), "TabPanelMain")->setCurrentIndex(tab);
}

void WindowPreferences::eventOpen() {
  Settings& s = appSettings();
  setTitle("Preferences  -  " + s.gAppName);
  restoreWindowGeometry(geometrySettings(s));
  platform::control<QLabel>(content(), "StaticTextPrefsPath")
      ->setText(wrappablePath(gmPreferencesFileAbsolutePath(s)));
  InitRectFillingsFromGlobalProperties();
  loadStartAndBTDInputControls();
  loadStratMapListControls();
  loadFontSizeControls();
  loadFontNameControls();
}

void WindowPreferences::eventActivate() { FileClose().setVisible(true); }

void WindowPreferences::eventClose() {
  // Closing leaves the field the user typed a font name into.
  for (int r = 0; r < kFontRowCount; ++r) commitTypedFontName(r);
  storeWindowGeometry(geometrySettings(appSettings()));
}

void WindowPreferences::applySettings() {
  // Before the window has opened its controls show nothing yet.
  if (!isOpened()) return;
  loadFontSizeControls(true);
  loadFontNameControls(true);
}

}  // namespace torvek
