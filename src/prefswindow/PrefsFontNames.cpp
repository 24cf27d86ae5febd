// The font-name combo boxes of the seven font rows. Each lists "System" and
// the installed fonts and shows its stored name, installed or not. A box
// lists the fonts only when its rows are first needed (LazyRowsComboBox): a
// desktop may hold hundreds of them, and most uses of the window touch no
// font name. A name is
// committed (stored, and taken by the open windows) when the user picks a
// row, presses Return or leaves the field, never while typing, so no
// half-typed name reaches the windows.

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>

#include "core/Settings.h"
#include "platform/Controls.h"
#include "prefs/PrefsFontRows.h"
#include "prefswindow/PrefsControls.h"
#include "prefswindow/WindowPreferences.h"

namespace torvek {
namespace {

// Lists "System" and the installed fonts; the box keeps the text it showed.
void InitFontNameComboMenu(QComboBox* combo) {
  combo->clear();
  combo->addItem(QStringLiteral("System"));
  // In the desktop's order; a font named "System" stands twice.
  combo->addItems(QFontDatabase::families());
}

}  // namespace

QComboBox* WindowPreferences::fontNameCombo(int fontRow) const {
  return platform::control<QComboBox>(content(), fontRows()[fontRow].nameCombo);
}

void WindowPreferences::createFontNameControls() {
  for (int r = 0; r < kFontRowCount; ++r) {
    QComboBox* combo =
        prefs::addComboBox(page(kTabGeneral), {fontRows()[r].nameCombo, -1, QRect(383, prefs::fontRowTop(r), 95, 20), 10},
                           InitFontNameComboMenu);
    // Return commits whatever the text; leaving the field commits a changed
    // text (Qt reports Return as an end of editing too, by then unchanged).
    // Once the window has closed (its close committed what was typed), the
    // focus leaving a field as the window goes commits nothing more.
    connect(combo->lineEdit(), &QLineEdit::returnPressed, this, [this, r] {
      if (!isClosed()) commitFontName(r);
    });
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, r] {
      if (!isClosed()) commitTypedFontName(r);
    });
    connect(combo, &QComboBox::activated, this, [this, r, combo] {
      if (isClosed()) return;
      if (combo->currentText().isEmpty()) combo->setEditText(QStringLiteral("System"));
      if (combo->currentText().toStdString() != appSettings().*fontRows()[r].name) commitFontName(r);
    });
  }
}

void WindowPreferences::loadFontNameControls(bool followersOnly) {
  const Settings& s = appSettings();
  for (int r = 0; r < kFontRowCount; ++r) {
    const FontRow& row = fontRows()[r];
    if (followersOnly && !row.followsWindow) continue;
    QComboBox* combo = fontNameCombo(r);
    const QString name = QString::fromStdString(s.*row.name);
    if (combo->currentText() != name) combo->setEditText(name);
  }
}

void WindowPreferences::commitTypedFontName(int fontRow) {
  if (fontNameCombo(fontRow)->lineEdit()->isModified()) commitFontName(fontRow);
}

void WindowPreferences::commitFontName(int fontRow) {
  QComboBox* combo = fontNameCombo(fontRow);
  // What was typed is committed now; the next leaving commits only new typing.
  combo->lineEdit()->setModified(false);
  appSettings().*fontRows()[fontRow].name = combo->currentText().toStdString();
  platform::Window::applySettingsToAll();
}

}  // namespace torvek
