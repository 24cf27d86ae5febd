#pragma once
// The preferences window: the program-wide settings on five tabs, with no OK
// or Cancel. When the window opens, every control shows its setting; a change
// by the user writes the setting at once and, where open windows show it,
// asks every open window to take the settings again
// (platform::Window::applySettingsToAll). No window is created or shown for
// it. Controls that code sets (loading, following another window) never run
// the user's handlers, so opening the window changes no setting.
//
// There is one preferences window at most: it is built when it is first asked
// for (start-up builds none), the "Preferences" items show it, the BTD,
// StratMap and preview windows at the tab that concerns them. Until it is
// built, its place and size stay as the settings hold them. Closing it keeps
// its place; the next use of instance() builds a new one that shows the
// settings as they stand.
//
// The window's concerns live in files of their own: this file's .cpp (layout
// of the window and its tab panel, life cycle), PrefsStartAndBTDInput.cpp
// (start-up choice, BTD switches, briefing limit, map value weights, the
// coordinate rectangle), PrefsColors.cpp (the colour swatches),
// PrefsStratMapLists.cpp (StratMap switches, grid lines), PrefsFontSizes.cpp
// and PrefsFontNames.cpp (the seven font rows).

#include <QString>
#include <cstdint>

#include "platform/Window.h"
#include "prefs/PrefsFieldRules.h"
#include "prefs/PrefsTabs.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace torvek {

class Settings;

class WindowPreferences : public platform::Window {
  Q_OBJECT

 public:
  // The tabs of TabPanelMain, by its value (the other windows name them as
  // PrefsTab).
  enum Tab : int {
    kTabGeneral = static_cast<int>(PrefsTab::General),
    kTabBTDInput = static_cast<int>(PrefsTab::BTDInput),
    kTabBTDColors = static_cast<int>(PrefsTab::BTDColors),
    kTabStratMapLists = static_cast<int>(PrefsTab::StratMapLists),
    kTabStratMapColors = static_cast<int>(PrefsTab::StratMapColors),
  };
  static constexpr int kTabCount = kPrefsTabCount;

  WindowPreferences();
  // The one preferences window, created (and opened, hidden) when none is
  // open.
  static WindowPreferences& instance();
  // The preferences window shown in front at tab: the "Preferences" item of
  // the BTD window (kTabBTDInput), a StratMap window (kTabStratMapLists) or
  // a preview window (kTabStratMapColors).
  static WindowPreferences& showAtTab(int tab);

  int currentTab() const;
  void setCurrentTab(int tab);

  // The rows that follow their windows (font sizes and names of the BTD
  // editing and briefing text windows) show the settings again; every other
  // control keeps what it shows until the window is created anew.
  void applySettings() override;

  // Fills the shown colour swatches of both colour tabs from the settings.
  void InitRectFillingsFromGlobalProperties();
  // Selects the row of popup that shows size: no row for a size that no row
  // shows; a size of 0 or below (or no popup) leaves the popup as it is.
  static void ActualizeFontPopupMenu(int32_t size, QComboBox* popup);

 protected:
  void eventOpen() override;      // Event_Open
  void eventClose() override;     // Event_Close
  void eventActivate() override;  // Event_Activate

 private:
  // The page that carries the controls of tab.
  QWidget* page(int tab) const;
  void createTabPanel();

  // PrefsStartAndBTDInput.cpp
  void createStartAndBTDInputControls();
  void loadStartAndBTDInputControls();
  void numberFieldEdited(QLineEdit* field, PrefsNumberField kind, int32_t Settings::* setting, bool pushes);

  // PrefsColors.cpp
  void createColorControls();
  void RectangleGridColor_MouseDown(int index);
  void RectangleSMColor_MouseDown(int index);
  void PushButtonDefaults_Action();
  void PushButtonDefaultsSM_Action();

  // PrefsStratMapLists.cpp
  void createStratMapListControls();
  void loadStratMapListControls();

  // PrefsFontSizes.cpp
  void createFontSizeControls();
  // followersOnly: only the rows that follow their windows.
  void loadFontSizeControls(bool followersOnly = false);
  void fontSizePicked(int fontRow, int popupRow);

  // PrefsFontNames.cpp
  void createFontNameControls();
  void loadFontNameControls(bool followersOnly = false);
  void commitFontName(int fontRow);
  // Commits the text only when the user typed in it since the last commit.
  void commitTypedFontName(int fontRow);
  QComboBox* fontNameCombo(int fontRow) const;
  QComboBox* fontSizePopup(int fontRow) const;
};

}  // namespace torvek
