#pragma once
// The preferences file: where it lives, how the settings are written to it
// at quit and read back at start-up.
//
// Location: $XDG_CONFIG_HOME (when set to an absolute path), else
// $HOME/.config, joined with gPrefsFileName ("KLMR.plist"). Tests point
// XDG_CONFIG_HOME at a temporary folder.
//
// Start-up (the GUI application's open event):
//   settings.InitProperties();
//   PreferencesReadResult r = ReadPreferencesFileAsPList(settings);
//   if (!r.startupMessage.empty()) ui().errorMsgBox(r.startupMessage);
// Quit (the application's close event, after every window stored its state):
//   WritePreferencesFileAsPList(settings);
//
// The reader shows its messages through ui().errorMsgBox only when
// gDebugging is true. Start-up tells always, once, with the file's path
// (PreferencesReadResult::startupMessage): a file that is there but cannot
// be read or understood, which the reader moves aside first so that the
// quit's file does not destroy it (PreferencesFileKeeping.h); and a file that
// is not rewritten at quit, being read-only or another user's.
// The writer's one message, "Preferences file cannot be created." (with the
// path and the reason), is always shown; the file it writes may always be
// read and written by its owner, and a new one by nobody else.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Color.h"
#include "core/Settings.h"
#include "files/SafeSave.h"

namespace torvek {

// The user's preferences folder (not created here), or nothing when the
// environment names none.
std::optional<std::string> gmGetPreferencesFolder();
// The folder of the running executable, ending with "/"; "" when unknown.
std::string gmGetProgramHomeFolder();
// The preferences file's path: the preferences folder (else the program's
// folder) joined with gPrefsFileName; "" when neither folder is known.
std::string gmPreferencesFileAbsolutePath(const Settings& settings = appSettings());

// "RRGGBB", upper case.
std::string ColorToHex(Color c);
// Red from bytes 1-2, green 3-4, blue 5-6 read as hexadecimal; a missing part
// reads FF ("" gives white, "12" gives 18, 255, 255); a part reads its leading
// hex digits only (a part with none reads 0). Case is ignored.
Color HexToColor(std::string_view text);
// True when HexToColor reads text fully: every byte it uses is a hex digit.
bool isHexColorText(std::string_view text);

// The whole file the writer saves for these settings.
std::string preferencesFileText(const Settings& settings);

// Writes the file through the safe-save helper (creating the preferences
// folder when it is missing), readable and writable by its owner whatever
// permissions it kept from the old file; a new file with mode 0600. On failure
// it shows what failed, the file and the system's reason
// (preferencesSaveFailureMessage), leaves any old file untouched (unless
// the message names the copy that holds its old contents) and returns
// false. A file that is not to be rewritten (preferencesFileRewrite) is left
// as it is and false returned; the quit tells why in the start's words, unless
// start-up told the same of the same file (it was made read-only, or given
// to another user, during the session).
bool WritePreferencesFileAsPList(const Settings& settings = appSettings());
// "Preferences file cannot be created." ("written.", "replaced.", by the
// step that failed), then after an empty line the file and the system's
// reason ("'/home/u/.config/KLMR.plist': Not a regular file"). A file
// written in place and left incomplete: "Preferences file is incomplete.",
// the file and the reason, then "Its old contents are kept in '<copy>'.";
// one that another file took the place of meanwhile
// (SaveFailure::overtaken): "Preferences file was replaced during the
// save.", the file, "another file stands at that name now." and where its
// old contents are (overtakenKeptText).
std::string preferencesSaveFailureMessage(const std::string& path, const SaveFailure& failure);

enum class PreferencesReadStatus {
  Read,              // entries read; the file's version is ours (or it has none)
  WrongVersion,      // entries read; the file's "Version" differs from ours
  NoFileItem,        // "No preferences file found."
  Missing,           // "No preferences file exists."
  CannotRead,        // "Preferences file cannot be read." (also: too large to be ours)
  CannotOpen,        // "Preferences file cannot be opened." (also: a folder)
  Empty,             // an empty file
  EmptyAfterHeader,  // no "<dict>" line, or nothing after it (a binary property list, garbage)
};

struct PreferencesReadResult {
  PreferencesReadStatus status = PreferencesReadStatus::Read;
  // Known keys whose value was unusable (wrong kind, out of range) and so
  // kept the setting's current value, in file order.
  std::vector<std::string> rejectedKeys;
  // The message start-up shows whatever gDebugging says, naming the file;
  // empty when there is nothing to tell. For a file that gives no settings
  // (CannotRead, CannotOpen, Empty, EmptyAfterHeader) it gives the reason
  // and the name the file was moved to ("KLMR.plist.unreadable"); for a
  // file read but not rewritten at quit, why not. The reader itself shows
  // none of it.
  std::string startupMessage;
};

// Reads the preferences file into settings; call after InitProperties. A
// setting whose entry is missing or unusable keeps its value; the recent-file
// lists are refilled through their add routines so they come back newest
// first. Never throws; a corrupt file only leaves defaults in place, and is
// moved aside unless it is not to be rewritten.
PreferencesReadResult ReadPreferencesFileAsPList(Settings& settings = appSettings());
// The reader's work on the file's whole text already in memory (the empty
// checks, the header, the entries, the version test), without the file
// checks before it.
PreferencesReadResult readPreferencesText(Settings& settings, std::string text);

// Largest preferences file read; ours is a few kilobytes.
inline constexpr uint64_t kMaxPreferencesFileSize = 8u << 20;

// Bounds a stored number must meet to be used; outside them the setting keeps
// its current value. They only keep the program safe (no size of 0 or below
// where something is drawn, no absurd size, no sum of a position and a size
// beyond Int32); whether a window lies on a screen is decided when it is
// shown, against the screens present then.
inline constexpr int32_t kMaxWindowPosition = 1000000;
inline constexpr int32_t kMaxWindowSize = 16384;
inline constexpr int32_t kMaxFontSize = 500;
// A map value weight either way: 255 victory locations cannot overflow a map
// value.
inline constexpr int32_t kMaxMapValueWeight = 1000000;
// The preview's rectangle for a single coordinate.
inline constexpr int32_t kMaxCoordRectSize = kMaxWindowSize;
inline constexpr size_t kMaxSettingTextLength = 4096;

}  // namespace torvek
