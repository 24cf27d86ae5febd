#pragma once
// Rules of the BTD window's single fields that need no widget: the problem
// icon of the index field, the marking of over-long briefings, the
// map-size line under the overview and the window title.

#include <cstdint>
#include <string>
#include <string_view>

namespace torvek {

inline constexpr const char* kDefaultBriefingAllied = "Commander, place here the Allied briefing text!";
inline constexpr const char* kDefaultBriefingAxis = "Commander, place here the Axis briefing text!";

// The question of a click on the version field's caption, and what "Yes" puts
// into the field.
inline constexpr const char* kQuestionDefaultVersion =
    "This field was introduced in CC:WaR. It's default value is '19990326'. Do you want to place this default "
    "value now here ?";
// The note of a click on the map name's caption.
inline constexpr const char* kNoteMapNameLength =
    "For CC4 and CC5 it is required to limit the map name length to 8 characters. The same shoud be done in the "
    "newer versions of the game.";

// What a paste or drop into a briefing field is told when it would make the
// briefing longer than a BTD's value may be (kMaxBTDFieldCharacters).
std::string briefingInsertionRefused();

// The index field shows its problem icon while its text is empty or reads as
// a number below 0.
bool indexNeedsProblemIcon(std::string_view indexText);

// Characters (code points) of a UTF-8 text; how the window counts lengths.
int64_t textLengthInCharacters(std::string_view utf8);

// The marks of the two briefing fields (drawn in the outside colour) and the
// problem icon beside them.
struct BriefingMarks {
  bool allied = false;
  bool axis = false;
  bool icon = false;

  bool operator==(const BriefingMarks&) const = default;
};

// The marks after one briefing field's text changed (alliedChanged tells
// which): with the length test on, a field longer than limit is marked and
// shows the icon; a marked field back within the limit loses its mark, and
// the icon then follows the other field's length; an unmarked field within
// the limit changes nothing. With the test off nothing changes. `before`
// holds whether each field is marked now (the window tells it by its colour).
BriefingMarks briefingMarksAfterChange(const BriefingMarks& before, bool alliedChanged, int64_t alliedLength,
                                       int64_t axisLength, int32_t limit, bool checkOn);

// Help tags of that line: before a map data file was read, and after
// (dataFileName is the file's name with its extension).
std::string mapSizeHelpTag();
std::string mapSizeHelpTag(const std::string& dataFileName);

// The window title while a BTD is edited: appName " - editing: " and the
// file's name; appName alone while no file is named.
std::string btdEditingTitle(const std::string& appName, const std::string& path);

}  // namespace torvek
