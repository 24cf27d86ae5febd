/*
 * Carries out the widget-free rules of the BTD window's single fields: counting a text's
 * characters, deciding the briefing marks and the index icon, and building help tags, the
 * insertion refusal and the window title. Each routine works only from its arguments and shares no
 * state, so the window passes in what it shows now and applies what comes back.
 */
#include "btd/BTDFieldRules.h"

#include "btd/BTDDocumentFiles.h"
#include "core/TextNumbers.h"

namespace torvek {

std::string briefingInsertionRefused() {
  return "The text was not inserted: a briefing holds at most " + std::to_string(kMaxBTDFieldCharacters) +
         " characters.";
}

bool indexNeedsProblemIcon(std::string_view indexText) {
  // Empty text is tested first, so it shows the icon whatever textToNumber makes of it.
  return indexText.empty() || textToNumber(indexText) < 0;
}

// Counts lead bytes only: "é" is C3 A9, where C3 counts and A9 (10xxxxxx) does not, so its length
// is 1; a stray continuation byte is not counted.
int64_t textLengthInCharacters(std::string_view utf8) {
  int64_t n = 0;
  for (const char c : utf8) {
    // Count every byte that does not continue a character.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

BriefingMarks briefingMarksAfterChange(const BriefingMarks& before, bool alliedChanged, int64_t alliedLength,
                                       int64_t axisLength, int32_t limit, bool checkOn) {
  // With the test off, the marks stay as they are even when a briefing is over the limit.
  if (!checkOn) return before;
  BriefingMarks after = before;
  // A reference into `after`, so setting it changes only the copy that is returned.
  bool& mark = alliedChanged ? after.allied : after.axis;
  const int64_t length = alliedChanged ? alliedLength : axisLength;
  const int64_t otherLength = alliedChanged ? axisLength : alliedLength;
  // With limit 100 and the Allied text grown to 120, the Allied field is marked and the icon
  // shown.
  if (length > limit) {
    mark = true;
    after.icon = true;
  } else if (mark) {
    mark = false;
    after.icon = otherLength > limit;
  }
  return after;
}

namespace {
constexpr const char* kMapValueHelp =
    "The map value is a calculated value and results from the weighting of all defined victory locations of this "
    "map.";
}  // namespace

std::string mapSizeHelpTag() { return kMapValueHelp; }

std::string mapSizeHelpTag(const std::string& dataFileName) {
  return "these map's name and size infos are coming out of the map's data file " + dataFileName + ". " +
         kMapValueHelp;
}

std::string btdEditingTitle(const std::string& appName, const std::string& path) {
  if (path.empty()) return appName;
  // Only '/' separates folders here: "/maps/HILL.BTD" gives "App - editing: HILL.BTD".
  const size_t slash = path.find_last_of('/');
  return appName + " - editing: " + (slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace torvek
