#pragma once
// The program's global settings and program-wide state. One Settings object
// lives for the whole run (appSettings()); the application object exposes it
// to the windows, and plain code such as the archive tools reaches it through
// appSettings() directly. Member names keep their g prefix so that every
// window, tool and the preferences file refer to a setting by one name.
//
// InitProperties() gives every setting its default; the preferences file
// (PreferencesFile.h) then overrides what it stores. The three smaller
// Init... routines are also the restore-defaults operations of the
// preferences window (colours) and of the StratMap window (column widths).

#include <cstdint>
#include <map>
#include <string>

#include "core/Color.h"
#include "core/CursorKind.h"
#include "core/RecentFiles.h"

namespace torvek {

// Vertical grid-line styles of the list boxes.
enum GridLinesVertical : int32_t {
  kGridLinesNone = 1,
  kGridLinesThinDotted = 2,
  kGridLinesThinSolid = 3,
  kGridLinesThickSolid = 4,
  kGridLinesDoubleThinSolid = 5,
};

class Settings {
 public:
  // Every setting starts zero/False/empty like a freshly created application
  // object; InitProperties() then gives the defaults.
  Settings() = default;

  // Every setting and every piece of state alike.
  friend bool operator==(const Settings&, const Settings&) = default;

  // Every global gets its default, except the two start-up flags (set only by
  // the application's open event).
  void InitProperties();
  // The eight colours of the BTD window and of all lists.
  void InitColorPropertiesBTD();
  // The nine colours of the StratMap lists and the preview screen.
  void InitColorPropertiesSM();
  // The nine column-width texts of the StratMap lists.
  void InitColumnWidthPropertiesSM();

  // Recent-file lists: each puts path at the front of its list (RecentFiles.h).
  // None of them rebuilds a menu; the caller rebuilds the menus it owns.
  void AddToRecentInstallation(const std::string& path);
  void AddToRecentStratmap(const std::string& path);
  void AddToRecentCCImages(const std::string& path);
  void AddToRecentScrnGadg(const std::string& path);
  void AddToRecentTargas(const std::string& path);
  void AddToRecentPicture(const std::string& path);
  void addToRecent(RecentKind kind, const std::string& path);
  // Empties one list and sets its count to 0 (the "clear this menu" commands).
  void clearRecent(RecentKind kind);
  RecentList& recentList(RecentKind kind);
  const RecentList& recentList(RecentKind kind) const;
  int32_t& recentCount(RecentKind kind);
  int32_t recentCount(RecentKind kind) const;
  int32_t& recentMenuItemsCount(RecentKind kind);

  // --- Start-up and run state ---
  bool gWeAreOpeningApplication = false;
  bool gWeAreAwaitingFirstResizeEventBTD = false;
  bool gMainStartWithStratMap = false;
  int32_t gStratMapWindowCount = 0;
  bool gWindowHelpIsVisible = false;
  bool gDebugging = false;

  // --- Prompt answers and tool state ---
  bool gYesNo = false;
  int32_t gAskForMapType = 0;
  std::string gLastLoadedFileName;
  std::string gLastLoadedAbsolutePath;
  std::string gLastFolderSelectedTEX;  // folder path; empty for none
  // Where the file and folder dialogs were last answered, per kind of
  // dialog and overall (DialogFolders.h); kept for the run only.
  std::map<std::string, std::string> gLastFolderSelectedByKind;
  std::string gLastFolderSelectedAny;
  std::string gFullPathToFile;

  // --- Rendering, names and cursors ---
  int32_t gInternalColorDepth = 0;
  bool gUseOldRenderer = false;
  std::string gAppName;
  std::string gPrefsFileName;
  CursorKind gStandardCursor = CursorKind::Standard;
  CursorKind gWatchCursor = CursorKind::Standard;
  CursorKind gSplitterEastWestCursor = CursorKind::Standard;

  // --- BTD editing window ---
  int32_t gBTDWindowTop = 0;
  int32_t gBTDWindowLeft = 0;
  int32_t gBTDWindowHeight = 0;
  int32_t gBTDWindowWidth = 0;
  int32_t gBTDWindowFontSizeLeft = 0;
  std::string gBTDWindowFontNameLeft;
  int32_t gBTDWindowFontSizeRight = 0;
  std::string gBTDWindowFontNameRight;
  int32_t gBTDWindowVLFontSize = 0;
  std::string gBTDWindowVLFontName;
  std::string gBTDWindowVLColumnWidths;
  int32_t gBTDWindowVLGridLinesVertical = 0;
  int32_t gBTDWindowListWidthLeft = 0;
  int32_t gBTDWindowListWidthRight = 0;
  bool gBTDListBoxVLEnableDragReorder = false;

  // --- BTD checks and map values ---
  bool gBTDCheckExitBorder = false;
  bool gBTDCheckValuePoints = false;
  bool gBTDCheckQuotationMarks = false;
  bool gBTDCheckBriefingLength = false;
  int32_t gBTDCheckBriefingStringLimit = 0;
  bool gBTDCheckNotImportEmptyLines = false;
  int32_t gBTDWindowMapValue050 = 0;
  int32_t gBTDWindowMapValue100 = 0;
  int32_t gBTDWindowMapValue200 = 0;

  // --- StratMap windows ---
  int32_t gSMWindowTop = 0;
  int32_t gSMWindowLeft = 0;
  int32_t gSMWindowHeight = 0;
  int32_t gSMWindowWidth = 0;
  int32_t gSMWindowFontSize = 0;
  std::string gSMWindowFontName;
  bool gSMCombineFontResizing = false;
  bool gSMListBoxSMEnableDragReorder = false;
  int32_t gSMListBoxSMEnableMultiSelection = 0;  // 0 one row, 1 several rows
  bool gSMShowGDGNames = false;
  bool gSMClearGDGOffsetsWhenRenumbering = false;
  bool gSMViewJumpToRect = false;
  int32_t gSMVersion = 0;  // 0 WaR / TLD, 1 LSA

  // --- StratMap lists' column widths and grid lines ---
  // "40,*,..." widths in pixels, "*" shares the rest; empty keeps the list's own.
  std::string gSMListBoxSMColumnWidths;
  std::string gSMListBoxSAColumnWidths;
  std::string gSMListBoxGadgetsStartScreenColumnWidths;
  std::string gSMListBoxSEMAPColumnWidths;
  std::string gSMListBoxSENAMEColumnWidths;
  std::string gSMListBoxNavalAlliedColumnWidths;
  std::string gSMListBoxNavalAxisColumnWidths;
  std::string gSMListBoxDebriefColumnWidths;
  std::string gSMListBoxRedCircleColumnWidths;
  int32_t gSMListBoxSMGridLinesVertical = 0;

  // --- Gadget preview screen ---
  int32_t gPreviewWindowTop = 0;
  int32_t gPreviewWindowLeft = 0;
  int32_t gPreviewWindowHeight = 0;
  int32_t gPreviewWindowWidth = 0;
  int32_t gPreviewWindowFontSize = 0;
  std::string gPreviewWindowFontName;
  int32_t gSMCoordWidth = 0;
  int32_t gSMCoordHeight = 0;
  bool gSMCoordNumbering = false;
  bool gSMShowScrnGadgOnPreviewScreen = false;
  bool gSMShowScrnRectOnPreviewScreen = false;
  bool gSMShowScrnMapNamesOnPreviewScreen = false;
  bool gSMShowGDGBlackLikeWhite = false;

  // --- Help, preferences and briefing-text editor windows ---
  int32_t gHelpWindowTop = 0;
  int32_t gHelpWindowLeft = 0;
  int32_t gHelpWindowHeight = 0;
  int32_t gHelpWindowWidth = 0;
  int32_t gHelpWindowFontSize = 0;
  std::string gHelpWindowFontName;
  int32_t gPrefWindowTop = 0;
  int32_t gPrefWindowLeft = 0;
  int32_t gPrefWindowHeight = 0;
  int32_t gPrefWindowWidth = 0;
  int32_t gPrefWindowFontSize = 0;  // kept in the file, applied by no window
  std::string gPrefWindowFontName;  // likewise
  int32_t gTxtEdWindowTop = 0;
  int32_t gTxtEdWindowLeft = 0;
  int32_t gTxtEdWindowHeight = 0;
  int32_t gTxtEdWindowWidth = 0;
  int32_t gTxtEdWindowFontSize = 0;
  std::string gTxtEdWindowFontName;

  // --- Colours of the BTD window and of all lists ---
  Color gGridColor;
  Color gGridCursorColor;
  Color gGridVLColorNormal;
  Color gGridVLColorOutside;
  Color gGridVLColorMapExit;
  Color gGridVLColorEntryExitWaR;
  Color gGridVLColorEntryExitCC4;
  Color gListSepColor1;

  // --- Colours of the StratMap lists and the preview screen ---
  Color gSMListHigh1Color;
  Color gSMListDiffColor;
  Color gSMViewRectColor;
  Color gSMViewHigh1Color;
  Color gSMViewHigh2Color;
  Color gSMViewHigh3Color;
  Color gSMViewHigh4Color;
  Color gSMViewTextInactiveColor;
  Color gSMViewTextActiveColor;

  // --- Recent-file lists: list, entry count, submenu item count ---
  RecentList gRecentInstallations;
  int32_t gRecentOpenedCount = 0;
  int32_t gRecentOpenedMenuItemsCount = 0;
  RecentList gRecentStratmaps;
  int32_t gRecentStratmapCount = 0;
  int32_t gRecentStratmapMenuItemsCount = 0;
  RecentList gRecentCCImages;
  int32_t gRecentCCImagesCount = 0;
  int32_t gRecentCCImagesMenuItemsCount = 0;
  RecentList gRecentScrnGadg;
  int32_t gRecentScrnGadgCount = 0;
  int32_t gRecentScrnGadgMenuItemsCount = 0;
  RecentList gRecentTargas;
  int32_t gRecentTargaCount = 0;
  int32_t gRecentTargaMenuItemsCount = 0;
  RecentList gRecentPictures;
  int32_t gRecentPictureCount = 0;
  int32_t gRecentPictureMenuItemsCount = 0;

  // --- File-name and gadget-name words ---
  std::string gSyntaxFileNameStratMap;
  std::string gSyntaxFileNameScrnGadg;
  std::string gSyntaxFileNameCCImages;
  std::string gSyntaxGDGStraFormat;
  std::string gSyntaxGDGStraMap;
  std::string gSyntaxGDGStraArrow;
  std::string gSyntaxGDGSEMAP;
  std::string gSyntaxGDGSENAME;
  std::string gSyntaxGDGSESHIP;
  std::string gSyntaxGDGDebrStra;
};

// The one Settings object of the run, holding the defaults from its first use.
Settings& appSettings();

}  // namespace torvek
