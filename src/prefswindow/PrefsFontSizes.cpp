// The seven font rows of "General": their captions and font-size popups. A
// picked size is stored and the open windows of the row's kind take it; the
// rows of the BTD editing and briefing text windows follow the sizes those
// windows set themselves.

#include <QComboBox>
#include <QLabel>

#include "core/Settings.h"
#include "platform/Controls.h"
#include "prefs/PrefsFontRows.h"
#include "prefs/PrefsPopupRows.h"
#include "prefswindow/PrefsControls.h"
#include "prefswindow/WindowPreferences.h"

namespace torvek {
QComboBox* WindowPreferences::fontSizePopup(int fontRow) const {
  return platform::control<QComboBox>(content(), fontRows()[fontRow].sizePopup);
}

void WindowPreferences::createFontSizeControls() {
  for (int r = 0; r < kFontRowCount; ++r) {
    const FontRow& row = fontRows()[r];
    const int top = prefs::fontRowTop(r);
    prefs::addLabel(page(kTabGeneral), {row.captionControl, -1, QRect(28, top, 285, 20)},
                    QString::fromUtf8(row.caption));
    QComboBox* popup = prefs::addPopupMenu(page(kTabGeneral), {row.sizePopup, -1, QRect(315, top, 60, 20)},
                                           kFontSizeRowTexts,
                                           row.layoutRow);
    // activated: the user's pick only, never a row that code selects.
    connect(popup, &QComboBox::activated, this, [this, r](int popupRow) { fontSizePicked(r, popupRow); });
  }
}

void WindowPreferences::loadFontSizeControls(bool followersOnly) {
  const Settings& s = appSettings();
  for (int r = 0; r < kFontRowCount; ++r) {
    const FontRow& row = fontRows()[r];
    if (!followersOnly || row.followsWindow) ActualizeFontPopupMenu(s.*row.size, fontSizePopup(r));
  }
}

void WindowPreferences::ActualizeFontPopupMenu(int32_t size, QComboBox* popup) {
  if (!popup) return;
  if (const std::optional<int> row = fontSizeRow(size)) popup->setCurrentIndex(*row);
}

void WindowPreferences::fontSizePicked(int fontRow, int popupRow) {
  if (popupRow < 0) return;
  Settings& s = appSettings();
  const FontRow& row = fontRows()[fontRow];
  const int32_t size = fontSizeOfRow(popupRow);
  if (s.*row.size == size) return;
  s.*row.size = size;
  // The VL list follows the right-hand area, two points smaller; its popup
  // follows too (this window takes the settings with the others).
  if (fontRow == kFontRowBTDRight) s.gBTDWindowVLFontSize = btdVLFontSizeForRight(size);
  platform::Window::applySettingsToAll();
}

}  // namespace torvek
