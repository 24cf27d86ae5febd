/*
 * Builds the file-type set from a fixed table and turns ";"-joined texts of type names into dialog
 * filters, save suffixes and file-name matches. _Initialize copies each table row into a heap
 * FileType at the same index in slots. The named getters, byName and all read those slots and see
 * nullptr before _Initialize and after _Release. The text functions split the names, look each one
 * up with byName and skip unknown ones. They expand a type's Extensions into glob patterns and
 * compare names with globMatch, ignoring ASCII case.
 */
#include "core/FileTypes.h"

#include <array>
#include <memory>

#include "core/TextLines.h"

namespace torvek {
namespace {

// One table row, copied field by field into a FileType; extensions uses the same ";"-joined form
// as FileType::Extensions.
struct Entry {
  const char* name;
  const char* extensions;
  const char* macType;
  const char* macCreator;
  const char* displayName;
};

// Creation order; the indexes below refer to it.
constexpr std::array<Entry, 27> kEntries = {{
    {"text", ".asc;.ascii;.text;.txt", "TEXT", "R*ch", "Text file"},
    {"any file", "", "????", "????", "Any file"},
    {"special/BGM", ".BGM", "CC5B", "QZVX", "Map picture (BGM)"},
    {"special/TXT", ".TXT", "CC5T", "QZVX", "Game text file"},
    {"special/LOS", ".LOS", "CC5L", "QZVX", "Line-of-sight data"},
    {"special/MMM", ".MMM", "CC5M", "QZVX", "Mini-map picture"},
    {"special/OVM", ".OVM", "CC5O", "QZVX", "Overview map picture"},
    {"special/RFM", ".RFM", "CC5R", "QZVX", "Roof map"},
    {"TARGA graphics file", ".tga;.targa", "TPIC", "ogle", "TARGA image"},
    {"PICT graphics file", ".pct;.pict", "PICT", "text", "PICT image"},
    {"BMP graphics file", ".bmp;.dib", "BMPf", "ogle", "BMP image"},
    {"JPEG graphics file", ".jpg;.jfif;.jpe;.jpeg", "JPEG", "prvw", "JPEG image"},
    {"special/CC2BRDG", "Bridg*.*", "BRDG", "ABTF", "CC2 bridge data"},
    {"special/CC2BGM", "BGMap*.*", "MAPI", "ABTF", "CC2 map picture"},
    {"special/CC2MMM", "MMMap*.*", "MAPM", "ABTF", "CC2 mini-map picture"},
    {"special/CC2OVM", "OVMap*.*", "MAPO", "ABTF", "CC2 overview map picture"},
    {"special/CC2RFM", "Roof*.*", "ROOF", "ABTF", "CC2 roof map"},
    {"special/CC2TXT", "Map*.*", "TEXT", "ABTF", "CC2 map data"},
    {"special/CC2LOS", ".LOS", "LOSM", "ABTF", "CC2 line-of-sight data"},
    {"special/KLMR Preferences file", ".plist", "TEXT", "KLMR", "Preferences file"},
    {"text/XML", ".xml", "TEXT", "R*ch", "XML file"},
    {"text/HTML", ".htm", "html", "????", "HTML file"},
    {"special/BTD", ".BTD", "CBTD", "KLMR", "BTD battle data"},
    {"special/GDG", ".GDG", "CC5G", "JWNP", "ScrnGadg archive"},
    {"special/AZP", ".AZP", "CC5A", "JWNP", "AZP archive"},
    {"special/PIX", ".PIX", "CC5P", "JWNP", "CCImages archive"},
    {"PNG graphics file", ".png", "PNGf", "ogle", "PNG image"},
}};

// Each value is the index of the row with that name in kEntries; for example, pSpecialTXT = 3 is
// the fourth row. Reordering the table without updating these makes the getters return the wrong
// type.
enum Slot {
  pText = 0, pAnyFile = 1, pSpecialTXT = 3, pTARGAGraphicsFile = 8, pPICTGraphicsFile = 9,
  pBMPGraphicsFile = 10, pJPEGGraphicsFile = 11, pSpecialKLMRPreferencesFile = 19,
  pSpecialBTD = 22, pSpecialGDG = 23, pSpecialPIX = 25, pPNGGraphicsFile = 26,
};

// Owns every descriptor that the getters hand out as raw pointers; those pointers stay valid only
// until _Release or a repeated _Initialize replaces the slot.
std::array<std::unique_ptr<FileType>, kEntries.size()> slots;

const FileType* slot(Slot s) { return slots[s].get(); }

// ASCII-only case mapping: bytes outside A-Z and a-z, including UTF-8 sequences, pass through
// unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A type's name patterns as written ("*.tga", "Bridg*.*").
std::vector<std::string> patterns(const FileType& type) {
  std::vector<std::string> out;
  if (type.Extensions.empty()) return out;
  for (std::string_view ext : splitFields(type.Extensions, ';')) {
    if (ext.empty()) continue;
    // ".tga" becomes "*.tga"; an entry without a leading dot, such as "Bridg*.*", is already a
    // pattern and is kept as written.
    out.push_back(ext[0] == '.' ? "*" + std::string(ext) : std::string(ext));
  }
  return out;
}

// Glob with "*" and "?", ignoring ASCII case.
bool globMatch(std::string_view pattern, std::string_view name) {
  // A backtracking matcher: starP and starN remember the most recent '*' and the name position it
  // began to cover.
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
      ++p, ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

void FileTypes::_Initialize() {
  for (size_t i = 0; i < kEntries.size(); ++i) {
    auto type = std::make_unique<FileType>();
    type->Name = kEntries[i].name;
    type->Extensions = kEntries[i].extensions;
    type->MacType = kEntries[i].macType;
    type->MacCreator = kEntries[i].macCreator;
    type->DisplayName = kEntries[i].displayName;
    type->registered = true;  // our registry is this set itself
    slots[i] = std::move(type);
  }
}

void FileTypes::_Release() {
  // Pointers returned earlier by the getters, byName or all dangle after this.
  for (auto& s : slots) s.reset();
}

const FileType* FileTypes::Text() { return slot(pText); }
const FileType* FileTypes::AnyFile() { return slot(pAnyFile); }
const FileType* FileTypes::SpecialTXT() { return slot(pSpecialTXT); }
const FileType* FileTypes::TARGAGraphicsFile() { return slot(pTARGAGraphicsFile); }
const FileType* FileTypes::PICTGraphicsFile() { return slot(pPICTGraphicsFile); }
const FileType* FileTypes::BMPGraphicsFile() { return slot(pBMPGraphicsFile); }
const FileType* FileTypes::JPEGGraphicsFile() { return slot(pJPEGGraphicsFile); }
const FileType* FileTypes::SpecialKLMRPreferencesFile() { return slot(pSpecialKLMRPreferencesFile); }
const FileType* FileTypes::SpecialBTD() { return slot(pSpecialBTD); }
const FileType* FileTypes::SpecialGDG() { return slot(pSpecialGDG); }
const FileType* FileTypes::SpecialPIX() { return slot(pSpecialPIX); }
const FileType* FileTypes::PNGGraphicsFile() { return slot(pPNGGraphicsFile); }

const FileType* FileTypes::byName(std::string_view name) {
  // Null slots are skipped, so byName returns nullptr after _Release instead of dereferencing an
  // empty slot.
  for (const auto& s : slots)
    if (s && s->Name == name) return s.get();
  return nullptr;
}

std::vector<const FileType*> FileTypes::all() {
  std::vector<const FileType*> out;
  for (const auto& s : slots)
    if (s) out.push_back(s.get());
  return out;
}

std::string joinFileTypes(const FileType& a, const FileType& b) { return a.Name + ";" + b.Name; }

std::string joinFileTypes(std::string_view text, const FileType& c) {
  return std::string(text) + ";" + c.Name;
}

std::vector<std::string> fileDialogNameFilters(std::string_view typeNames) {
  std::vector<std::string> filters;
  for (std::string_view name : splitFields(typeNames, ';')) {
    const FileType* type = FileTypes::byName(name);
    if (!type) continue;
    std::vector<std::string> globs;
    // Keeps the first occurrence only, so case variants equal to a pattern already listed are
    // dropped.
    auto add = [&globs](std::string g) {
      for (const auto& have : globs)
        if (have == g) return;
      globs.push_back(std::move(g));
    };
    for (const std::string& pattern : patterns(*type)) {
      std::string lo = pattern, up = pattern;
      for (char& c : lo) c = lower(c);
      for (char& c : up) c = upper(c);
      // "*.BTD" adds "*.BTD" and "*.btd" (its upper form repeats the original); "*.tga" adds
      // "*.tga" and "*.TGA".
      add(pattern);
      add(lo);
      add(up);
    }
    std::string filter = type->DisplayName + " (";
    // Only the "any file" row has no extensions, and it comes out as "Any file (*)".
    if (globs.empty()) filter += "*";
    for (size_t i = 0; i < globs.size(); ++i) filter += (i ? " " : "") + globs[i];
    filters.push_back(filter + ")");
  }
  if (filters.empty()) filters.push_back("Any file (*)");
  return filters;
}

std::string fileDialogNameFilterString(std::string_view typeNames) {
  std::string out;
  for (const auto& f : fileDialogNameFilters(typeNames)) out += (out.empty() ? "" : ";;") + f;
  return out;
}

std::vector<std::string> fileDialogSaveSuffixes(std::string_view typeNames) {
  std::vector<std::string> suffixes;
  for (std::string_view name : splitFields(typeNames, ';')) {
    const FileType* type = FileTypes::byName(name);
    if (!type) continue;
    const std::vector<std::string> globs = patterns(*type);
    // Plain means exactly one pattern of the form "*." with no further wildcard. The search starts
    // at index 1 to skip the leading '*'. ".LOS" gives "LOS"; "text" has four patterns and gives
    // "".
    const bool plain = globs.size() == 1 && globs.front().starts_with("*.") &&
                       globs.front().find_first_of("*?", 1) == std::string::npos;
    // Exactly one suffix is pushed per known name, so the result lines up index by index with
    // fileDialogNameFilters.
    suffixes.push_back(plain ? globs.front().substr(2) : "");
  }
  if (suffixes.empty()) suffixes.push_back("");
  return suffixes;
}

bool fileNameMatchesTypes(std::string_view fileName, std::string_view typeNames) {
  for (std::string_view name : splitFields(typeNames, ';')) {
    const FileType* type = FileTypes::byName(name);
    if (!type) continue;
    // An empty Extensions field (only "any file" in the table) admits every name without pattern
    // matching.
    if (type->Extensions.empty()) return true;
    for (const std::string& pattern : patterns(*type))
      if (globMatch(pattern, fileName)) return true;
  }
  return false;
}

}  // namespace torvek
