#include "stratmap/GadgetEntryNames.h"

#include "stratmap/MapNumbers.h"

namespace torvek {
namespace {

void numberedInto(std::string& out, const std::string& prefix, int32_t index, const Settings& s) {
  out.assign(prefix);
  appendWithDigits(out, index, patternDigits(s.gSyntaxGDGStraFormat));
}

// The name for a row index of 0 or more.
std::string named(SmList list, int32_t index, const Settings& s) {
  std::string out;
  gadgetEntryNameInto(out, list, index, s);
  return out;
}

}  // namespace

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
  return "";
}

void gadgetEntryNameInto(std::string& out, SmList list, int32_t index, const Settings& s) {
  if (index < 0) {
    out = gadgetEntryName(list, index, s);
    return;
  }
  switch (list) {
    case SmList::SM: numberedInto(out, s.gSyntaxGDGStraMap, index, s); return;
    case SmList::SA:
      if (index < 100) {
        numberedInto(out, s.gSyntaxGDGStraArrow, index, s);
      } else {
        out.assign(s.gSyntaxGDGStraArrow);
        appendWithDigits(out, index, 1);
      }
      return;
    case SmList::SEMAP: out.assign(s.gSyntaxGDGSEMAP); return;
    case SmList::SENAME: numberedInto(out, s.gSyntaxGDGSENAME, index, s); return;
    case SmList::NavalAllied:
    case SmList::NavalAxis: out.assign(s.gSyntaxGDGSESHIP); return;
    case SmList::Debrief: numberedInto(out, s.gSyntaxGDGDebrStra, index, s); return;
    case SmList::Gadgets:
    case SmList::RedCircle: break;
  }
  out.clear();
}

}  // namespace torvek
