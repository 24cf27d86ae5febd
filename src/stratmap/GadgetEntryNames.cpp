#include "stratmap/GadgetEntryNames.h"

#include "stratmap/MapNumbers.h"

namespace torvek {
namespace {

std::string numbered(const std::string& prefix, int32_t index, const Settings& s) {
  return prefix + formatWithDigits(index, patternDigits(s.gSyntaxGDGStraFormat));
}

}  // namespace

std::string GetGDGNameStraMapArea(int32_t index, const Settings& s) {
  if (index < 0) return "Error in index for GDG StraMapArea";
  return numbered(s.gSyntaxGDGStraMap, index, s);
}

std::string GetGDGNameStraArrow(int32_t index, const Settings& s) {
  if (index < 0) return "Error in index for GDG StraMapArea";
  if (index < 100) return numbered(s.gSyntaxGDGStraArrow, index, s);
  return s.gSyntaxGDGStraArrow + std::to_string(index);
}

std::string GetGDGNameSENAME(int32_t index, const Settings& s) {
  if (index < 0) return "Error in index for GDG SENAME";
  return numbered(s.gSyntaxGDGSENAME, index, s);
}

std::string GetGDGNameDebriefStra(int32_t index, const Settings& s) {
  if (index < 0) return "Error in index for GDG DebriefStraMap";
  return numbered(s.gSyntaxGDGDebrStra, index, s);
}

std::string GetGDGNameSEMAP(int32_t index, const Settings& s) {
  if (index < 0) return "Error in index for GDG SEMAP";
  return s.gSyntaxGDGSEMAP;
}

std::string GetGDGNameSESHIP(int32_t index, const Settings& s) {
  if (index < 0) return "Error in index for GDG SESHIP";
  return s.gSyntaxGDGSESHIP;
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
  return "";
}

}  // namespace torvek
