/*
 * Builds and recognizes the gadget names of list rows from a prefix setting and the row index.
 * nameParts is the one table of which prefix and how many digits each list uses.
 * gadgetEntryNameInto writes a name from that table, and isGadgetEntryName compares text against
 * it piece by piece without building a string. Negative indexes bypass the table: both functions
 * send them through gadgetEntryName to the per-list GetGDGName functions, which answer with an
 * error text.
 */
#include "stratmap/GadgetEntryNames.h"

#include "stratmap/MapNumbers.h"

namespace torvek {
namespace {

// A name of row index 0 or more: the prefix, then the index with digits
// (none: no number). No prefix for a list without gadget names.
struct NameParts {
  // Points into the Settings passed in, so a NameParts must not outlive them; null marks a list
  // without gadget names.
  const std::string* prefix = nullptr;
  // Zero means the bare prefix with no number after it.
  int32_t digits = 0;
};

NameParts nameParts(SmList list, int32_t index, const Settings& s) {
  // The digit count read from the shared format pattern; every list that numbers its names uses
  // it.
  const int32_t pattern = patternDigits(s.gSyntaxGDGStraFormat);
  switch (list) {
    case SmList::SM: return {&s.gSyntaxGDGStraMap, pattern};
    // From 100 on the plain digits.
    case SmList::SA: return {&s.gSyntaxGDGStraArrow, index < 100 ? pattern : 1};
    // SEMAP and the naval lists get zero digits, so every row carries the same name, the bare
    // prefix.
    case SmList::SEMAP: return {&s.gSyntaxGDGSEMAP, 0};
    case SmList::SENAME: return {&s.gSyntaxGDGSENAME, pattern};
    case SmList::NavalAllied:
    case SmList::NavalAxis: return {&s.gSyntaxGDGSESHIP, 0};
    case SmList::Debrief: return {&s.gSyntaxGDGDebrStra, pattern};
    case SmList::Gadgets:
    case SmList::RedCircle: break;
  }
  // The gadget and red-circle lists reach this empty NameParts, whose null prefix yields an empty
  // name.
  return {};
}

// The name for a row index of 0 or more.
std::string named(SmList list, int32_t index, const Settings& s) {
  std::string out;
  gadgetEntryNameInto(out, list, index, s);
  return out;
}

}  // namespace

// The negative-index check must stay in each of these functions. named calls gadgetEntryNameInto,
// which sends negative indexes back here through gadgetEntryName, so without the check a negative
// index would bounce between them without end.
std::string GetGDGNameStraMapArea(int32_t index, const Settings& s) {
  if (index < 0) return "Error in index for GDG StraMapArea";
  return named(SmList::SM, index, s);
}

std::string GetGDGNameStraArrow(int32_t index, const Settings& s) {
  if (index < 0) return "Error in index for GDG StraMapArea";
  return named(SmList::SA, index, s);
}

std::string GetGDGNameSENAME(int32_t index, const Settings& s) {
  if (index < 0) return "Error in index for GDG SENAME";
  return named(SmList::SENAME, index, s);
}

std::string GetGDGNameDebriefStra(int32_t index, const Settings& s) {
  if (index < 0) return "Error in index for GDG DebriefStraMap";
  return named(SmList::Debrief, index, s);
}

std::string GetGDGNameSEMAP(int32_t index, const Settings& s) {
  if (index < 0) return "Error in index for GDG SEMAP";
  return named(SmList::SEMAP, index, s);
}

std::string GetGDGNameSESHIP(int32_t index, const Settings& s) {
  if (index < 0) return "Error in index for GDG SESHIP";
  // Both naval lists come here through gadgetEntryName and share the NavalAllied entry, whose
  // prefix is the same for either list.
  return named(SmList::NavalAllied, index, s);
}

std::string gadgetEntryName(SmList list, int32_t index, const Settings& s) {
  switch (list) {
    case SmList::SM: return GetGDGNameStraMapArea(index, s);
    case SmList::SA: return GetGDGNameStraArrow(index, s);
    case SmList::SEMAP: return GetGDGNameSEMAP(index, s);
    case SmList::SENAME: return GetGDGNameSENAME(index, s);
    case SmList::NavalAllied:
    case SmList::NavalAxis: return GetGDGNameSESHIP(index, s);
    case SmList::Debrief: return GetGDGNameDebriefStra(index, s);
    case SmList::Gadgets:
    case SmList::RedCircle: break;
  }
  // Empty for the lists without gadget names, whatever the index.
  return "";
}

// Writing with assign and clear into the caller's string, rather than returning a new one, lets a
// loop over rows reuse the same buffer.
void gadgetEntryNameInto(std::string& out, SmList list, int32_t index, const Settings& s) {
  if (index < 0) {
    out = gadgetEntryName(list, index, s);
    return;
  }
  const NameParts parts = nameParts(list, index, s);
  if (!parts.prefix) {
    out.clear();
    return;
  }
  out.assign(*parts.prefix);
  // With zero digits the name is the prefix alone.
  if (parts.digits > 0) appendWithDigits(out, index, parts.digits);
}

// Checks the prefix first, then the rest of the text against the index written with the list's
// digit count. For a bare-prefix list, any text after the prefix makes it false.
bool isGadgetEntryName(std::string_view text, SmList list, int32_t index, const Settings& s) {
  if (index < 0) return text == gadgetEntryName(list, index, s);
  const NameParts parts = nameParts(list, index, s);
  // A list without names matches only empty text.
  if (!parts.prefix) return text.empty();
  if (!text.starts_with(*parts.prefix)) return false;
  text.remove_prefix(parts.prefix->size());
  return parts.digits > 0 ? isWrittenWithDigits(text, index, parts.digits) : text.empty();
}

}  // namespace torvek
