#pragma once
// A text BTD read for the editing window, in one pass over the file that
// holds no more of it than the values it takes: a value longer than the
// window takes stops the reading as soon as it passes that bound, so a file
// of one long line costs a read of little more than the bound, not of the
// whole file.

#include <cstdint>
#include <optional>
#include <string>

#include "btd/BTDTextForm.h"
#include "core/BinaryStream.h"

namespace torvek {

// The single values of a text BTD, each with its name in messages
// ("version number").
struct BTDTextValue {
  std::string BTDTextImage::*value;
  const char* name;
};
inline constexpr BTDTextValue kBTDTextValues[] = {
    {&BTDTextImage::version, "version number"}, {&BTDTextImage::indexText, "map index number"},
    {&BTDTextImage::mapName, "map name"},       {&BTDTextImage::briefingAllied, "Allied briefing"},
    {&BTDTextImage::briefingAxis, "Axis briefing"},
};

// Why a value is too long to edit: "<what> is more than 16384 characters
// long; the editor reads a value of up to 16384 characters" (maxValue
// 16384), or with its exact length where it is known ("is 16385 characters
// long"). A text BTD's bytes are Windows-1252: one per character.
std::string btdValueTooLongReason(const std::string& what, std::optional<uint64_t> length, uint64_t maxValue);

// The text BTD in `in`, read from its start as readBTDText reads it, taking
// at most maxVLs VL lines; nothing, with the reason in *why (words to follow
// the file's name), when it is no BTD to edit:
//   - a value longer than maxValue bytes (btdValueTooLongReason, naming the
//     value: "its Allied briefing", "a value of its VL line 3", "its VL
//     count" for the count line's number), told as soon as it is met;
//   - a file of more than one line that ends before what its count line
//     announces (btdTextLinesReason);
//   - more VL lines than maxVLs: "it holds more VLs than can be edited (at
//     most 10000)".
std::optional<BTDTextImage> readBTDTextForEditing(BinaryReader& in, int32_t maxVLs, uint64_t maxValue,
                                                  std::string* why = nullptr);

}  // namespace torvek
