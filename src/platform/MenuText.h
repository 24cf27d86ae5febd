#pragma once
// How a menu item's caption and shortcut look in a Qt menu. Captions are
// shown literally: an "&" is a character, never a mnemonic, since captions
// and recent paths may hold one.

#include <QKeySequence>
#include <QString>
#include <string>

namespace torvek::platform {

// The caption as Qt shows it literally ("&" doubled).
QString literalMenuText(const std::string& caption);

// "Cmd+Shift+N" -> Ctrl+Shift+N; "Cmd+," -> Ctrl+,; empty for none or for a
// text Qt cannot read.
QKeySequence menuShortcut(const std::string& shortcut);

// A menu title of the bar with an Alt+letter access key: the caption shown
// literally, its first letter or digit that no earlier menu of the bar uses
// (usedKeys, in upper case, grows by it) marked as the key. The caption
// itself, a command key of the program, stays as it is: only what the bar
// shows changes. "VLs" after "View" gives "V&Ls".
QString menuTitleWithAccessKey(const std::string& caption, QString& usedKeys);

// What a QAction shows: the literal caption, then a tab and the shortcut's
// text when there is one (Qt draws the part after the tab as the shortcut).
QString menuActionText(const std::string& caption, const std::string& shortcut);

}  // namespace torvek::platform
