/*
 * Reads and writes the settings as an XML property list. A single table ties each key to a
 * Settings member, its kind and, for numbers, a plausibility rule. The writer walks that table in
 * order after three header entries. The reader looks each key up in the table, stores only values
 * that pass their checks, and gathers recent-file entries apart. For a file that is present but
 * gives no settings, start-up chooses the message and whether the file is set aside. It also
 * records in a shared static that the file may not be rewritten, so that the quit does not repeat
 * the same message.
 */
#include "core/PreferencesFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <variant>

#include "core/AppVersion.h"
#include "core/PListAccess.h"
#include "core/PreferencesFileKeeping.h"
#include "core/TextLines.h"
#include "core/TextNumbers.h"
#include "core/UiSeam.h"
#include "files/RegularFile.h"
#include "files/SafeSave.h"
#include "files/SaveMessages.h"

namespace torvek {
namespace {

// What makes a stored number usable for its setting.
enum class IntRule {
  Position, Size, FontSize, GridLines, MultiSelection, SMVersion, ColorDepth,
  BriefingLimit, MapValue, ListWidth, CoordSize,
};

// Only what protects the program: sizes that are drawn or divided by are at
// least 1 and not absurdly large, positions and map values stay far enough
// from the Int32 limits that sums of them cannot overflow, and the codes
// that select among a fixed set name one of the set. Whether a window lies
// on a screen is decided when it is shown, against the screens present then.
bool plausible(IntRule rule, int32_t v) {
  switch (rule) {
    case IntRule::Position: return v >= -kMaxWindowPosition && v <= kMaxWindowPosition;
    case IntRule::Size: return v >= 1 && v <= kMaxWindowSize;
    case IntRule::FontSize: return v >= 1 && v <= kMaxFontSize;
    case IntRule::GridLines: return v >= kGridLinesNone && v <= kGridLinesDoubleThinSolid;
    case IntRule::MultiSelection: return v == 0 || v == 1;
    case IntRule::SMVersion: return v == 0 || v == 1;
    // Only these four depths count, so 0 or 15 is refused.
    case IntRule::ColorDepth: return v == 8 || v == 16 || v == 24 || v == 32;
    // A limit the user types; any number is a limit.
    case IntRule::BriefingLimit: return true;
    case IntRule::MapValue: return v >= -kMaxMapValueWeight && v <= kMaxMapValueWeight;
    case IntRule::ListWidth: return v >= 1 && v <= kMaxWindowSize;
    case IntRule::CoordSize: return v >= 1 && v <= kMaxCoordRectSize;
  }
  // Reached only by a rule value outside the enumerators, and such a rule accepts nothing.
  return false;
}

// An empty text passes. A text longer than kMaxSettingTextLength, or one holding a NUL byte, is
// refused.
bool plausibleText(std::string_view text) {
  return text.size() <= kMaxSettingTextLength && text.find('\0') == std::string_view::npos;
}

// Decides how a row is written and read. Text and FontName share a string member, but an empty
// font name falls back to a default. ColorHex is a Color written as six hex digits. Recent stands
// for a whole list rather than a member.
enum class Kind { Int, Bool, Text, FontName, ColorHex, Recent };

// member holds the alternative that matches kind. writeRow and applyRow take it out with std::get,
// which throws std::bad_variant_access if a row pairs a kind with another alternative.
struct Row {
  const char* key;
  Kind kind;
  std::variant<int32_t Settings::*, bool Settings::*, std::string Settings::*, Color Settings::*,
               RecentKind>
      member;
  // Read only for Kind::Int rows; other rows keep this default, and nothing looks at it.
  IntRule rule = IntRule::Position;
};

using S = Settings;

// The entries after the three header entries, in write order. Recent rows
// stand for up to ten entries, their key followed by the slot "00".."09".
const std::array<Row, 103> kRows = {{
    {"InternalColorDepth", Kind::Int, &S::gInternalColorDepth, IntRule::ColorDepth},
    {"MainStartAsStratMapEditor", Kind::Bool, &S::gMainStartWithStratMap},
    {"WindowKLMX0", Kind::Int, &S::gBTDWindowLeft, IntRule::Position},
    {"WindowKLMY0", Kind::Int, &S::gBTDWindowTop, IntRule::Position},
    {"WindowKLMWidth", Kind::Int, &S::gBTDWindowWidth, IntRule::Size},
    {"WindowKLMHeight", Kind::Int, &S::gBTDWindowHeight, IntRule::Size},
    {"WindowKLMVLFontSize", Kind::Int, &S::gBTDWindowVLFontSize, IntRule::FontSize},
    {"WindowKLMVLFontName", Kind::FontName, &S::gBTDWindowVLFontName},
    {"WindowKLMVLColumnWidths", Kind::Text, &S::gBTDWindowVLColumnWidths},
    {"WindowKLMVLGridLinesVertical", Kind::Int, &S::gBTDWindowVLGridLinesVertical, IntRule::GridLines},
    {"WindowKLMFontSizeLeft", Kind::Int, &S::gBTDWindowFontSizeLeft, IntRule::FontSize},
    {"WindowKLMFontNameLeft", Kind::FontName, &S::gBTDWindowFontNameLeft},
    {"WindowKLMFontSizeRight", Kind::Int, &S::gBTDWindowFontSizeRight, IntRule::FontSize},
    {"WindowKLMFontNameRight", Kind::FontName, &S::gBTDWindowFontNameRight},
    {"WindowKLMListWidthLeft", Kind::Int, &S::gBTDWindowListWidthLeft, IntRule::ListWidth},
    {"WindowKLMListWidthRight", Kind::Int, &S::gBTDWindowListWidthRight, IntRule::ListWidth},
    {"RecentInstallation", Kind::Recent, RecentKind::Installations},
    {"CheckExitLocationToBorder", Kind::Bool, &S::gBTDCheckExitBorder},
    {"CheckValuePointsForExits", Kind::Bool, &S::gBTDCheckValuePoints},
    {"CheckNotImportingEmptyLines", Kind::Bool, &S::gBTDCheckNotImportEmptyLines},
    {"CheckQuotationMarksForBriefingTexts", Kind::Bool, &S::gBTDCheckQuotationMarks},
    {"CheckLengthForBriefingTexts", Kind::Bool, &S::gBTDCheckBriefingLength},
    {"CheckLengthLimitBriefingText", Kind::Int, &S::gBTDCheckBriefingStringLimit, IntRule::BriefingLimit},
    {"BTDListBoxVLEnableDragReorder", Kind::Bool, &S::gBTDListBoxVLEnableDragReorder},
    {"BTDMapValueCalc050", Kind::Int, &S::gBTDWindowMapValue050, IntRule::MapValue},
    {"BTDMapValueCalc100", Kind::Int, &S::gBTDWindowMapValue100, IntRule::MapValue},
    {"BTDMapValueCalc200", Kind::Int, &S::gBTDWindowMapValue200, IntRule::MapValue},
    {"ColorListBoxEverySecondRow", Kind::ColorHex, &S::gListSepColor1},
    {"ColorBTDGrid", Kind::ColorHex, &S::gGridColor},
    {"ColorBTDCursor", Kind::ColorHex, &S::gGridCursorColor},
    {"ColorBTDVLNormal", Kind::ColorHex, &S::gGridVLColorNormal},
    {"ColorBTDVLOutside", Kind::ColorHex, &S::gGridVLColorOutside},
    {"ColorBTDVLMapExit", Kind::ColorHex, &S::gGridVLColorMapExit},
    {"ColorBTDVLEntryWaR", Kind::ColorHex, &S::gGridVLColorEntryExitWaR},
    {"ColorBTDVLEntryCC4", Kind::ColorHex, &S::gGridVLColorEntryExitCC4},
    {"WindowSMEDX0", Kind::Int, &S::gSMWindowLeft, IntRule::Position},
    {"WindowSMEDY0", Kind::Int, &S::gSMWindowTop, IntRule::Position},
    {"WindowSMEDWidth", Kind::Int, &S::gSMWindowWidth, IntRule::Size},
    {"WindowSMEDHeight", Kind::Int, &S::gSMWindowHeight, IntRule::Size},
    {"WindowSMEDFontSize", Kind::Int, &S::gSMWindowFontSize, IntRule::FontSize},
    {"WindowSMEDFontName", Kind::FontName, &S::gSMWindowFontName},
    {"RecentStratmap", Kind::Recent, RecentKind::Stratmaps},
    {"RecentCCImages", Kind::Recent, RecentKind::CCImages},
    {"RecentScrnGadg", Kind::Recent, RecentKind::ScrnGadg},
    {"RecentTARGA", Kind::Recent, RecentKind::Targas},
    {"RecentPicture", Kind::Recent, RecentKind::Pictures},
    {"TaskSMCombineFontResizingAllListBoxes", Kind::Bool, &S::gSMCombineFontResizing},
    {"SMCoordRectWidth", Kind::Int, &S::gSMCoordWidth, IntRule::CoordSize},
    {"SMCoordRectHeight", Kind::Int, &S::gSMCoordHeight, IntRule::CoordSize},
    {"SMCoordRectNumberingOn", Kind::Bool, &S::gSMCoordNumbering},
    {"SMShowGDGNameAndOffsetInLists", Kind::Bool, &S::gSMShowGDGNames},
    {"SMShowScrnGadgOnPreviewScreen", Kind::Bool, &S::gSMShowScrnGadgOnPreviewScreen},
    {"SMShowScrnRectOnPreviewScreen", Kind::Bool, &S::gSMShowScrnRectOnPreviewScreen},
    {"SMShowScrnMapNamesOnPreviewScreen", Kind::Bool, &S::gSMShowScrnMapNamesOnPreviewScreen},
    {"SMShowGDGBlackLikeWhiteOnPreviewScreen", Kind::Bool, &S::gSMShowGDGBlackLikeWhite},
    {"SMListBoxSMEnableDragReorder", Kind::Bool, &S::gSMListBoxSMEnableDragReorder},
    {"SMListBoxSMEnableMultiSelection", Kind::Int, &S::gSMListBoxSMEnableMultiSelection, IntRule::MultiSelection},
    {"SMListBoxSMGridLinesVertical", Kind::Int, &S::gSMListBoxSMGridLinesVertical, IntRule::GridLines},
    {"SMListBoxSMColumnWidths", Kind::Text, &S::gSMListBoxSMColumnWidths},
    {"SMListBoxSAColumnWidths", Kind::Text, &S::gSMListBoxSAColumnWidths},
    {"SMListBoxGadgetsStartScreenColumnWidths", Kind::Text, &S::gSMListBoxGadgetsStartScreenColumnWidths},
    {"SMListBoxSEMAPColumnWidths", Kind::Text, &S::gSMListBoxSEMAPColumnWidths},
    {"SMListBoxSENAMEColumnWidths", Kind::Text, &S::gSMListBoxSENAMEColumnWidths},
    {"SMListBoxNavalAlliedColumnWidths", Kind::Text, &S::gSMListBoxNavalAlliedColumnWidths},
    {"SMListBoxNavalAxisColumnWidths", Kind::Text, &S::gSMListBoxNavalAxisColumnWidths},
    {"SMListBoxDebriefColumnWidths", Kind::Text, &S::gSMListBoxDebriefColumnWidths},
    {"SMListBoxRedCircleColumnWidths", Kind::Text, &S::gSMListBoxRedCircleColumnWidths},
    {"SMListBoxSelectItemJumpToRectOnPreviewScreen", Kind::Bool, &S::gSMViewJumpToRect},
    {"SMClearGDGOffsetsWhenRenumbering", Kind::Bool, &S::gSMClearGDGOffsetsWhenRenumbering},
    {"SMVersion", Kind::Int, &S::gSMVersion, IntRule::SMVersion},
    {"ColorSMListDifferences", Kind::ColorHex, &S::gSMListDiffColor},
    {"ColorSMListHighlight1", Kind::ColorHex, &S::gSMListHigh1Color},
    {"ColorSMViewGdgRect", Kind::ColorHex, &S::gSMViewRectColor},
    {"ColorSMViewGdgHigh1", Kind::ColorHex, &S::gSMViewHigh1Color},
    {"ColorSMViewGdgHigh2", Kind::ColorHex, &S::gSMViewHigh2Color},
    {"ColorSMViewGdgHigh3", Kind::ColorHex, &S::gSMViewHigh3Color},
    {"ColorSMViewGdgHigh4", Kind::ColorHex, &S::gSMViewHigh4Color},
    {"ColorSMViewTextInactive", Kind::ColorHex, &S::gSMViewTextInactiveColor},
    {"ColorSMViewTextActive", Kind::ColorHex, &S::gSMViewTextActiveColor},
    {"WindowPreviewX0", Kind::Int, &S::gPreviewWindowLeft, IntRule::Position},
    {"WindowPreviewY0", Kind::Int, &S::gPreviewWindowTop, IntRule::Position},
    {"WindowPreviewWidth", Kind::Int, &S::gPreviewWindowWidth, IntRule::Size},
    {"WindowPreviewHeight", Kind::Int, &S::gPreviewWindowHeight, IntRule::Size},
    {"WindowPreviewFontSize", Kind::Int, &S::gPreviewWindowFontSize, IntRule::FontSize},
    {"WindowPreviewFontName", Kind::FontName, &S::gPreviewWindowFontName},
    {"WindowHelpX0", Kind::Int, &S::gHelpWindowLeft, IntRule::Position},
    {"WindowHelpY0", Kind::Int, &S::gHelpWindowTop, IntRule::Position},
    {"WindowHelpWidth", Kind::Int, &S::gHelpWindowWidth, IntRule::Size},
    {"WindowHelpHeight", Kind::Int, &S::gHelpWindowHeight, IntRule::Size},
    {"WindowHelpFontSize", Kind::Int, &S::gHelpWindowFontSize, IntRule::FontSize},
    {"WindowHelpFontName", Kind::FontName, &S::gHelpWindowFontName},
    {"WindowPrefX0", Kind::Int, &S::gPrefWindowLeft, IntRule::Position},
    {"WindowPrefY0", Kind::Int, &S::gPrefWindowTop, IntRule::Position},
    {"WindowPrefWidth", Kind::Int, &S::gPrefWindowWidth, IntRule::Size},
    {"WindowPrefHeight", Kind::Int, &S::gPrefWindowHeight, IntRule::Size},
    {"WindowPrefFontSize", Kind::Int, &S::gPrefWindowFontSize, IntRule::FontSize},
    {"WindowPrefFontName", Kind::FontName, &S::gPrefWindowFontName},
    {"WindowTxtEdX0", Kind::Int, &S::gTxtEdWindowLeft, IntRule::Position},
    {"WindowTxtEdY0", Kind::Int, &S::gTxtEdWindowTop, IntRule::Position},
    {"WindowTxtEdWidth", Kind::Int, &S::gTxtEdWindowWidth, IntRule::Size},
    {"WindowTxtEdHeight", Kind::Int, &S::gTxtEdWindowHeight, IntRule::Size},
    {"WindowTxtEdFontSize", Kind::Int, &S::gTxtEdWindowFontSize, IntRule::FontSize},
    {"WindowTxtEdFontName", Kind::FontName, &S::gTxtEdWindowFontName},
}};

// The reader tries the recent-file prefixes in this order, before exact keys.
constexpr std::array<std::pair<std::string_view, RecentKind>, kRecentKindCount> kRecentPrefixes = {{
    {"RecentInstallation", RecentKind::Installations},
    {"RecentStratmap", RecentKind::Stratmaps},
    {"RecentCCImages", RecentKind::CCImages},
    {"RecentScrnGadg", RecentKind::ScrnGadg},
    {"RecentTARGA", RecentKind::Targas},
    {"RecentPicture", RecentKind::Pictures},
}};
// readPreferencesText tests every key for "Recent" before trying these prefixes, which is correct
// only while each prefix starts with that word.
static_assert(std::ranges::all_of(kRecentPrefixes, [](const auto& p) { return p.first.starts_with("Recent"); }));

// Messages go out only while debugging; otherwise they are dropped.
void report(const Settings& settings, const char* message) {
  if (settings.gDebugging) ui().errorMsgBox(message);
}

// Writes one table row with the entry writer that matches its kind. A Recent row becomes one entry
// per non-empty slot.
void writeRow(std::string& out, const Settings& s, const Row& row) {
  using namespace PListAccess;
  switch (row.kind) {
    case Kind::Int:
      WritePListIntegerValue(out, row.key, s.*std::get<int32_t S::*>(row.member));
      break;
    case Kind::Bool:
      WritePListBoolValue(out, row.key, s.*std::get<bool S::*>(row.member));
      break;
    case Kind::Text:
    case Kind::FontName:
      WritePListStringValue(out, row.key, s.*std::get<std::string S::*>(row.member));
      break;
    case Kind::ColorHex:
      WritePListStringValue(out, row.key, ColorToHex(s.*std::get<Color S::*>(row.member)));
      break;
    case Kind::Recent: {
      const RecentKind kind = std::get<RecentKind>(row.member);
      const RecentList& list = s.recentList(kind);
      // Slots beyond the count are left out; never more than ten entries,
      // keyed "00".."09".
      std::string key = row.key;
      key += "00";
      for (int32_t i = 0; i < s.recentCount(kind) && i < kRecentSlots; ++i) {
        // "00" is appended once, and only the last digit changes per slot. With a count of 3 and
        // slot 1 empty, the keys written end in 00 and 02.
        key.back() = static_cast<char>('0' + i);
        if (!list[i].empty()) WritePListStringValue(out, key, list[i]);
      }
      break;
    }
  }
}

// Lets a Version entry of any kind be compared as text. A boolean gives "true" or "false", and a
// number gives its text as written.
std::string valueAsText(const PListAccess::PListValue& v) {
  if (v.isBoolean()) return v.boolean ? "true" : "false";
  return v.text;
}

// Applies one known, non-recent entry; false when its value is unusable.
bool applyRow(Settings& s, const Row& row, const PListAccess::PListValue& v) {
  switch (row.kind) {
    case Kind::Int: {
      // A number an Int32 cannot hold is no value of the setting at all.
      if (!v.isNumber() || !v.plainInteger || v.number < double(INT32_MIN) || v.number > double(INT32_MAX)) {
        // The range test runs before numberToInt32. A plain integer such as 3000000000, beyond
        // INT32_MAX, is refused rather than converted.
        return false;
      }
      // Only a whole decimal number within Int32 range gets here, so the conversion keeps its
      // value.
      const int32_t n = numberToInt32(v.number);
      // A refused value leaves the setting as it was, and the caller lists the key as rejected.
      if (!plausible(row.rule, n)) return false;
      s.*std::get<int32_t S::*>(row.member) = n;
      return true;
    }
    case Kind::Bool:
      // Only <true/> or <false/> counts. An integer 1 or a string "true" is refused.
      if (!v.isBoolean()) return false;
      s.*std::get<bool S::*>(row.member) = v.boolean;
      return true;
    case Kind::Text:
      if (!v.isText() || !plausibleText(v.text)) return false;
      s.*std::get<std::string S::*>(row.member) = v.text;
      return true;
    case Kind::FontName:
      if (!v.isText() || !plausibleText(v.text)) return false;
      // An empty stored font name selects "System" instead of leaving the setting empty.
      s.*std::get<std::string S::*>(row.member) = v.text.empty() ? "System" : v.text;
      return true;
    case Kind::ColorHex:
      // isHexColorText checks at most six characters and lets shorter text through. So "12AB" is
      // taken and reads as red 0x12, green 0xAB and blue 0xFF.
      if (!v.isText() || !isHexColorText(v.text)) return false;
      s.*std::get<Color S::*>(row.member) = HexToColor(v.text);
      return true;
    case Kind::Recent:
      // Recent entries are gathered by readPreferencesText itself. findRow leaves Recent rows out,
      // so none comes here.
      break;
  }
  return false;
}

// The rows by key, made once: each entry of a file is looked up here.
const Row* findRow(std::string_view key) {
  // Built on the first call only. Its string_view keys point at the table's literals, which last
  // as long as the program.
  static const std::unordered_map<std::string_view, const Row*> byKey = [] {
    std::unordered_map<std::string_view, const Row*> rows;
    for (const Row& row : kRows)
      if (row.kind != Kind::Recent) rows.emplace(row.key, &row);
    return rows;
  }();
  // The match is exact and case-sensitive. The writer upper-cases a key's first letter, and every
  // table key already begins with a capital.
  const auto it = byKey.find(key);
  return it == byKey.end() ? nullptr : it->second;
}

// Gives -1 for any byte but 0-9, a-f and A-F.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One colour part: "" reads FF; otherwise its leading hex digits.
uint8_t hexPart(std::string_view text, size_t from) {
  // A part past the end of the text reads 255. So "" gives white, and "FF00" gives 0xFF, 0x00,
  // 0xFF.
  if (from >= text.size()) return 255;
  const std::string_view part = text.substr(from, 2);
  int value = 0;
  for (char c : part) {
    const int d = hexDigit(c);
    // Digits stop at the first non-hex byte: "1G" reads 1 and "G1" reads 0.
    if (d < 0) break;
    value = value * 16 + d;
  }
  return static_cast<uint8_t>(value);
}

}  // namespace

// Gives nothing when neither variable holds an absolute path. gmPreferencesFileAbsolutePath then
// falls back to the program's own folder.
std::optional<std::string> gmGetPreferencesFolder() {
  // Relative values are invalid by the XDG rules and are ignored.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg);
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return gmAddPathDelimiter(home) + ".config";
  return std::nullopt;
}

std::string gmGetProgramHomeFolder() {
  std::error_code ec;
  // Reads the /proc link that names the running executable. The result is empty when the link
  // cannot be read.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return gmAddPathDelimiter(exe.parent_path().string());
}

std::string gmPreferencesFileAbsolutePath(const Settings& settings) {
  const auto folder = gmGetPreferencesFolder();
  const std::string base = folder ? *folder : gmGetProgramHomeFolder();
  // With no folder found, the path is empty. The reader reports NoFileItem, and the writer reports
  // a failed create.
  if (base.empty()) return {};
  return gmAddPathDelimiter(base) + settings.gPrefsFileName;
}

std::string ColorToHex(Color c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (uint8_t part : {c.red, c.green, c.blue}) {
    // Each channel gives two upper-case digits, high nibble first, so Color(255, 128, 0) gives
    // "FF8000".
    out.push_back(kDigits[part >> 4]);
    out.push_back(kDigits[part & 15]);
  }
  return out;
}

Color HexToColor(std::string_view text) {
  // For six-digit text this reverses ColorToHex. A missing or short part falls back as hexPart
  // describes.
  return Color(hexPart(text, 0), hexPart(text, 2), hexPart(text, 4));
}

bool isHexColorText(std::string_view text) {
  // Only the first six bytes are checked, so "FF8000zz" passes. Text shorter than six, even "",
  // also passes.
  for (char c : text.substr(0, 6))
    if (hexDigit(c) < 0) return false;
  return true;
}

// Version is written before every row. The reader therefore knows the file's version by the time
// it meets WindowPrefHeight.
std::string preferencesFileText(const Settings& settings) {
  using namespace PListAccess;
  std::string out;
  // Room for a file of typical settings, so that it is not grown step by step.
  out.reserve(16 * 1024);
  WritePListHeader(out);
  WritePListDictBegin(out);
  WritePListStringValue(out, "FileType", "PREFS");
  WritePListStringValue(out, "Generator", "KLMR");
  WritePListStringValue(out, "Version", gmGetAppVersionString());
  // Rows are written in table order, so the file's entry order follows kRows.
  for (const Row& row : kRows) writeRow(out, settings, row);
  WritePListDictEnd(out);
  WritePListFooter(out);
  return out;
}

// Builds one of three messages. One is for a file replaced by another during the save, one for a
// save that kept a copy of the old contents, and one that names the failed step.
std::string preferencesSaveFailureMessage(const std::string& path, const SaveFailure& failure) {
  // Any step other than Write or Replace reads as "created", including the Create step the writer
  // sets when the file has no name.
  const char* what = failure.step == SaveStep::Write     ? "written"
                     : failure.step == SaveStep::Replace ? "replaced"
                                                         : "created";
  // The file at the name is another's, whole; the save's own is not.
  if (failure.overtaken()) {
    return "Preferences file was replaced during the save.\n\n'" + path +
           "': another file stands at that name now. " + overtakenKeptText(failure);
  }
  // A kept copy means the replacement got only part way. The message points the user to where the
  // old contents now are.
  if (!failure.keptCopy.empty()) {
    return "Preferences file is incomplete.\n\n'" + path + "': " + failure.reason + ". Its old contents are kept in '" +
           failure.keptCopy + "'.";
  }
  std::string message = std::string("Preferences file cannot be ") + what + ".";
  // Without a path, as when no preferences folder was found, only the reason is shown.
  if (!path.empty()) {
    message += "\n\n'" + path + "'";
    if (!failure.reason.empty()) message += ": " + failure.reason;
  } else if (!failure.reason.empty()) {
    message += "\n\n" + failure.reason;
  }
  return message;
}

namespace {

// The file start-up said it would not rewrite, and why: the quit does not say
// it again.
struct NotRewritten {
  // Empty when start-up recorded nothing, which never matches a real path.
  std::string path;
  PreferencesFileRewrite rewrite = PreferencesFileRewrite::Allowed;
};
// Shared state: ReadPreferencesFileAsPList clears and fills it, and WritePreferencesFileAsPList
// only reads it. A write with no read before it finds nothing recorded and tells the user itself.
NotRewritten& toldAtStart() {
  static NotRewritten told;
  return told;
}

// Used both at start-up and at quit, so the user sees the same wording either way.
std::string notRewrittenMessage(const std::string& path, PreferencesFileRewrite rewrite) {
  return "Preferences file is not rewritten at quit.\n\n'" + path + "': " + preferencesFileRewriteText(rewrite) +
         "\n\nChanges to the settings are not kept.";
}

}  // namespace

// Writes the settings through SafeSave and returns true only when the commit succeeds. Each
// failure shows a message box. The one exception is a file that may not be rewritten and that
// start-up already reported for the same path and reason.
bool WritePreferencesFileAsPList(const Settings& settings) {
  const std::string path = gmPreferencesFileAbsolutePath(settings);
  // Shown when there is no path or file name. A failed commit replaces it with the save's own
  // failure.
  SaveFailure failure{SaveStep::Create, "no preferences file name", {}};
  bool ok = !path.empty() && !settings.gPrefsFileName.empty();
  // A read-only file, or another user's, stays as it is; start-up said so,
  // unless it became so since.
  if (const auto rewrite = ok ? preferencesFileRewrite(path) : PreferencesFileRewrite::Allowed;
      rewrite != PreferencesFileRewrite::Allowed) {
    // Told again when the path or the reason differs from what start-up recorded, for example a
    // file that became read-only while the program ran.
    if (toldAtStart().path != path || toldAtStart().rewrite != rewrite) ui().errorMsgBox(notRewrittenMessage(path, rewrite));
    return false;
  }
  if (ok) {
    // A fresh account may have no configuration folder yet.
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // Errors of both calls stay in ec and are not acted on. The save's own outcome decides the
    // result.
    if (!std::filesystem::exists(folder, ec)) std::filesystem::create_directories(folder, ec);
    // The settings name the user's files: a new file is the user's alone.
    SafeSave save(path, SyncMode::EachFile, S_IRUSR | S_IWUSR);
    // A file its owner cannot read would give every later start the
    // defaults: whatever else it kept, the owner may read and write it.
    save.addPermissions(S_IRUSR | S_IWUSR);
    save.write(preferencesFileText(settings));
    // The result is the commit's success; write gives no result of its own here.
    ok = save.commit();
    if (!ok) failure = save.failure();
  }
  // A missing name and a failed save both end here with their own messages.
  if (!ok) ui().errorMsgBox(preferencesSaveFailureMessage(path, failure));
  return ok;
}

// Applies each usable entry of text to settings and leaves the other settings as they were. Known
// keys whose value is refused are listed in rejectedKeys. Unknown keys, such as FileType and
// Generator, are passed over without note.
PreferencesReadResult readPreferencesText(Settings& settings, std::string text) {
  PreferencesReadResult result;
  // Zero bytes: nothing is parsed, and the settings stay untouched.
  if (text.empty()) {
    result.status = PreferencesReadStatus::Empty;
    return result;
  }
  PListAccess::PListReader reader(std::move(text));
  reader.ReadUntilDictBegin();
  // If no line holds "<dict>", the whole text is consumed and the reader stands at its end.
  if (reader.atEnd()) {
    result.status = PreferencesReadStatus::EmptyAfterHeader;
    return result;
  }

  const std::string ownVersion = gmGetAppVersionString();
  // A file with no Version entry counts as this version. It gets no WrongVersion status, and its
  // WindowPrefHeight is skipped.
  std::string version = ownVersion;
  // Recent entries per kind, kept in file order. The slot digits in their keys are never read, so
  // only the order of the entries in the file decides the order of each list.
  std::array<std::vector<std::string>, kRecentKindCount> recent;

  while (!reader.atEnd()) {
    const std::string& key = reader.ReadPListEntry();
    const PListAccess::PListValue& value = reader.VariantPListValue;
    // An empty key, as when the input ends before a complete entry, is passed over.
    if (!key.empty()) {
      bool handled = false;
      if (key == "Version") {
        version = valueAsText(value);
        handled = true;
      }
      // All recent-file keys begin alike; most keys are no recent file.
      const bool mayBeRecent = key.starts_with("Recent");
      for (size_t i = 0; mayBeRecent && !handled && i < kRecentPrefixes.size(); ++i) {
        if (key.starts_with(kRecentPrefixes[i].first)) {
          handled = true;
          // Only a non-empty, plausible text is kept.
          if (value.isText() && !value.text.empty() && plausibleText(value.text)) {
            recent[static_cast<size_t>(kRecentPrefixes[i].second)].push_back(value.text);
          } else if (!(value.isText() && value.text.empty())) {
            result.rejectedKeys.push_back(key);
          }
        }
      }
      if (!handled) {
        if (const Row* row = findRow(key)) {
          // The preferences window's height is taken over only from a file
          // of another version.
          const bool skip = key == "WindowPrefHeight" && version == ownVersion;
          // Only keys found in the table can be rejected. A known key with a refused value is
          // listed, and its setting keeps its old value.
          if (!skip && !applyRow(settings, *row, value)) result.rejectedKeys.push_back(key);
        }
      }
    }
    // Called after each entry, whether it was used or not.
    ui().yieldTurn();
  }

  // Oldest first, so each list comes back newest first.
  for (size_t k = 0; k < recent.size(); ++k) {
    for (auto it = recent[k].rbegin(); it != recent[k].rend(); ++it)
      settings.addToRecent(static_cast<RecentKind>(k), *it);
  }

  // The settings from a file of another version have already been applied; the status only records
  // the mismatch.
  if (version != ownVersion) {
    report(settings, "Preferences file has wrong version-ID.");
    result.status = PreferencesReadStatus::WrongVersion;
  }
  return result;
}

namespace {

// WrongVersion counts as understood because its settings were applied. Empty and EmptyAfterHeader
// do not count.
bool understood(PreferencesReadStatus status) {
  return status == PreferencesReadStatus::Read || status == PreferencesReadStatus::WrongVersion;
}

// Why text gives no settings, when the reader finds none in it.
std::string notUnderstoodReason(std::string_view text) {
  // Runs on the raw bytes before parsing, because the reader takes the text over.
  if (text.empty()) return "Empty file";
  if (text.starts_with("bplist")) return "A binary property list; only the XML form is read";
  return "No settings in XML property-list form";
}

// A file that is there but gives no settings is told by start-up whether
// debugging or not: the quit writes the file anew, so the user must learn
// before then why the defaults are in use, and where the old file went.
PreferencesReadResult& unusableFile(PreferencesReadResult& result, const std::string& path,
                                    PreferencesReadStatus status, const std::string& why) {
  // Every caller comes here with a status that means no settings were taken from the file.
  result.status = status;
  std::string& message = result.startupMessage;
  message = status == PreferencesReadStatus::CannotOpen ? "Preferences file cannot be opened."
                                                         : "Preferences file cannot be read.";
  message += "\n\n'" + path + "': " + why + "\n\nThe default settings are used.";
  // A file that may not be rewritten stays where it is, and the quit will not overwrite it. It is
  // recorded so that the quit stays silent about it.
  if (const auto rewrite = preferencesFileRewrite(path); rewrite != PreferencesFileRewrite::Allowed) {
    toldAtStart() = {path, rewrite};
    std::string reason = preferencesFileRewriteText(rewrite);
    // The reason's first letter is lowered so that it reads well inside the parentheses.
    reason.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(reason.front())));
    message += " The file is not rewritten at quit (" + reason + ").";
    return result;
  }
  // Otherwise the file is kept aside before the quit writes a new one. The message names where it
  // went, or why it could not go there.
  const PreferencesFileKept kept = keepPreferencesFileAside(path);
  message += kept.error.empty() ? " The file is kept as '" + kept.path + "'."
                                : " The file cannot be kept as '" + kept.path + "': " + kept.error + ".";
  return result;
}

}  // namespace

// Reads the preferences file at start-up into settings. Each failure gets its own status, and an
// unusable file also gets a message. A file that may not be rewritten is recorded for the quit.
PreferencesReadResult ReadPreferencesFileAsPList(Settings& settings) {
  PreferencesReadResult result;
  // Cleared first, so that a record from an earlier read cannot silence the quit's message for
  // another file.
  toldAtStart() = {};
  const std::string path = gmPreferencesFileAbsolutePath(settings);
  if (path.empty() || settings.gPrefsFileName.empty()) {
    report(settings, "No preferences file found.");
    result.status = PreferencesReadStatus::NoFileItem;
    return result;
  }
  const auto unusable = [&](PreferencesReadStatus status, const std::string& why) {
    return unusableFile(result, path, status, why);
  };
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    // Only a folder that may not be searched hides whether the file is there.
    if (ec) return unusable(PreferencesReadStatus::CannotRead, ec.message());
    report(settings, "No preferences file exists.");
    // A missing file is not unusable: start-up shows no message, and the defaults stay in force.
    result.status = PreferencesReadStatus::Missing;
    return result;
  }
  // Tested before opening, so that a refused file is reported with errno's text, such as
  // "Permission denied".
  if (::access(path.c_str(), R_OK) != 0) return unusable(PreferencesReadStatus::CannotRead, std::strerror(errno));
  // Only a regular file: opening a FIFO would wait for a writer for ever,
  // and a folder or device is no preferences file either.
  auto file = RegularFile::open(path);
  if (!file) {
    struct stat st {};
    // The reason is worked out in order: stat's own error first, then a folder, then any other
    // non-regular file, and a plain open failure last.
    const std::string why = ::stat(path.c_str(), &st) != 0 ? std::strerror(errno)
                            : S_ISDIR(st.st_mode)          ? std::strerror(EISDIR)
                            : !S_ISREG(st.st_mode)         ? "Not a regular file"
                                                           : "Cannot be opened";
    return unusable(PreferencesReadStatus::CannotOpen, why);
  }
  // Checked before reading, so that an oversized file is refused without being loaded. readAll
  // gets the same limit.
  if (file->size() > kMaxPreferencesFileSize) return unusable(PreferencesReadStatus::CannotRead, std::strerror(EFBIG));
  // Cleared so that a failed readAll that sets no errno is reported as EIO, not as a stale error.
  errno = 0;
  auto text = file->readAll(kMaxPreferencesFileSize);
  if (!text) return unusable(PreferencesReadStatus::CannotRead, std::strerror(errno != 0 ? errno : EIO));
  // Taken before the text is moved into the reader, which leaves *text unusable afterwards.
  const std::string why = notUnderstoodReason(*text);
  result = readPreferencesText(settings, std::move(*text));
  // The status from the reader, Empty or EmptyAfterHeader, is passed on, and the message uses the
  // reason found above.
  if (!understood(result.status)) return unusable(result.status, why);
  // Even a file read in full may be one the quit will not rewrite. Start-up says so now and
  // records it, so that the quit does not say it again.
  if (const auto rewrite = preferencesFileRewrite(path); rewrite != PreferencesFileRewrite::Allowed) {
    toldAtStart() = {path, rewrite};
    result.startupMessage = notRewrittenMessage(path, rewrite);
  }
  return result;
}

}  // namespace torvek
