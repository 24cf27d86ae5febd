/*
 * Puts every setting back to its default and routes the six recently-used lists to their storage.
 * InitProperties resets everything, calling the colour and column-width routines for their groups;
 * the recent-list routines pick a kind's list and count and hand both to addToRecentList or
 * emptyRecentList, which keep the lists' invariants. appSettings builds the single Settings object
 * on first use and hands the same one to every caller.
 */
#include "core/Settings.h"

namespace torvek {

// Each call overwrites every setting named here, whatever was loaded before, so it belongs before
// the preferences are read, never after.
void Settings::InitProperties() {
  gStandardCursor = CursorKind::Standard;
  gWatchCursor = CursorKind::Wait;
  gSplitterEastWestCursor = CursorKind::SplitterEastWest;

  gDebugging = false;
  gYesNo = false;
  gLastLoadedFileName.clear();
  gLastLoadedAbsolutePath.clear();
  gLastFolderSelectedTEX.clear();
  gLastFolderSelectedByKind.clear();
  gLastFolderSelectedAny.clear();
  gFullPathToFile.clear();

  gAskForMapType = -1;

  // The recent counts start at 0 because the loop at the end empties every list, and a count must
  // be 0 exactly when its list is empty.
  gRecentOpenedCount = 0;
  gRecentOpenedMenuItemsCount = 1;
  gStratMapWindowCount = 0;
  gRecentStratmapCount = 0;
  gRecentStratmapMenuItemsCount = 1;
  gMainStartWithStratMap = false;
  gRecentCCImagesCount = 0;
  gRecentCCImagesMenuItemsCount = 1;
  gRecentScrnGadgCount = 0;
  gRecentScrnGadgMenuItemsCount = 1;
  gRecentTargaCount = 0;
  gRecentTargaMenuItemsCount = 1;
  gRecentPictureCount = 0;
  gRecentPictureMenuItemsCount = 1;

  gInternalColorDepth = 32;
  gUseOldRenderer = true;

  // The colours and, further down, the column widths are set by routines of their own, which reset
  // only their group; here they are reset along with everything else.
  InitColorPropertiesBTD();
  InitColorPropertiesSM();

  gBTDCheckExitBorder = true;
  gBTDCheckValuePoints = true;
  gBTDCheckQuotationMarks = false;
  gBTDCheckBriefingLength = true;
  gBTDCheckBriefingStringLimit = 4096;
  gBTDCheckNotImportEmptyLines = true;
  gBTDListBoxVLEnableDragReorder = false;

  gBTDWindowTop = 50;
  gBTDWindowLeft = 50;
  gBTDWindowHeight = 420;
  gBTDWindowWidth = 640;
  gBTDWindowVLFontSize = 10;
  gBTDWindowVLFontName = "System";
  gBTDWindowVLColumnWidths = "110,60,60,60,80";
  gBTDWindowVLGridLinesVertical = kGridLinesThinDotted;
  gBTDWindowFontSizeLeft = 12;
  gBTDWindowFontNameLeft = "System";
  gBTDWindowFontSizeRight = 12;
  gBTDWindowFontNameRight = "System";
  gBTDWindowListWidthLeft = 180;
  gBTDWindowListWidthRight = 185;
  gBTDWindowMapValue050 = 1;
  gBTDWindowMapValue100 = 2;
  gBTDWindowMapValue200 = 3;

  gSMWindowTop = 80;
  gSMWindowLeft = 80;
  gSMWindowHeight = 480;
  gSMWindowWidth = 800;
  gSMWindowFontSize = 12;
  gSMWindowFontName = "System";
  gSMCombineFontResizing = true;
  gSMCoordWidth = 12;
  gSMCoordHeight = 12;
  gSMCoordNumbering = false;
  gSMShowGDGNames = false;
  gSMShowScrnGadgOnPreviewScreen = false;
  gSMShowScrnRectOnPreviewScreen = true;
  gSMShowScrnMapNamesOnPreviewScreen = true;
  gSMShowGDGBlackLikeWhite = false;
  gSMListBoxSMEnableDragReorder = false;
  gSMListBoxSMEnableMultiSelection = 0;
  gSMListBoxSMGridLinesVertical = kGridLinesNone;

  // Called between the list settings and the view settings; it sets only column widths, so its
  // place among the other assignments does not change any value.
  InitColumnWidthPropertiesSM();

  gSMViewJumpToRect = true;
  gSMClearGDGOffsetsWhenRenumbering = true;
  gSMVersion = 0;

  gPreviewWindowTop = 50;
  gPreviewWindowLeft = 50;
  gPreviewWindowHeight = 650;
  gPreviewWindowWidth = 816;
  gPreviewWindowFontSize = 11;
  gPreviewWindowFontName = "System";
  gHelpWindowTop = 200;
  gHelpWindowLeft = 250;
  gHelpWindowHeight = 415;
  // The pages' texts are placed for a wide window: narrower, they run past
  // their places or shrink to nothing, so the window opens as wide as it goes.
  gHelpWindowWidth = 800;
  gHelpWindowFontSize = 11;
  gHelpWindowFontName = "System";
  gWindowHelpIsVisible = false;
  gPrefWindowTop = 50;
  gPrefWindowLeft = 50;
  gPrefWindowHeight = 375;
  gPrefWindowWidth = 500;
  gPrefWindowFontSize = 12;
  gPrefWindowFontName = "System";
  gTxtEdWindowTop = 140;
  gTxtEdWindowLeft = 140;
  gTxtEdWindowHeight = 300;
  gTxtEdWindowWidth = 500;
  gTxtEdWindowFontSize = 12;
  gTxtEdWindowFontName = "System";

  gSyntaxFileNameStratMap = "StratMap.txt";
  gSyntaxFileNameScrnGadg = "ScrnGadg.gdg";
  gSyntaxFileNameCCImages = "CCImages.pix";
  gSyntaxGDGStraFormat = "00";
  gSyntaxGDGStraMap = "STRAMAPAREA";
  gSyntaxGDGStraArrow = "STRAARROW";
  gSyntaxGDGSEMAP = "SEMAP";
  gSyntaxGDGSENAME = "SENAME";
  gSyntaxGDGSESHIP = "SESHIP";
  gSyntaxGDGDebrStra = "DESTRATMAP";

  gAppName = "TORVEK 2009";
  gPrefsFileName = "KLMR.plist";

  // Empties all six lists slot by slot; together with the zero counts above, every list starts
  // packed and empty.
  for (int i = 0; i < kRecentSlots; ++i) {
    gRecentInstallations[i].clear();
    gRecentStratmaps[i].clear();
    gRecentCCImages[i].clear();
    gRecentScrnGadg[i].clear();
    gRecentTargas[i].clear();
    gRecentPictures[i].clear();
  }
}

// Sets only the grid and list colours of the BTD window, leaving every other setting as it is.
void Settings::InitColorPropertiesBTD() {
  gGridColor = Color::fromRgb(0x000000);
  gGridCursorColor = Color::fromRgb(0x0A32FF);
  gGridVLColorNormal = Color::fromRgb(0x0014F0);
  gGridVLColorOutside = Color::fromRgb(0xFF0101);
  // Copied after the reset above, so a restore gives the default, not the
  // user's old normal colour.
  gGridVLColorMapExit = gGridVLColorNormal;
  gGridVLColorEntryExitWaR = Color::fromRgb(0xB307A8);
  gGridVLColorEntryExitCC4 = Color::fromRgb(0xED4306);
  gListSepColor1 = Color::fromRgb(0xECF3FE);
}

// Sets only the StratMap window's colours, leaving every other setting as it is.
void Settings::InitColorPropertiesSM() {
  gSMListHigh1Color = Color::fromRgb(0xE4020E);
  gSMListDiffColor = Color::fromRgb(0xE4020E);
  gSMViewRectColor = Color::fromRgb(0xFF0A0A);
  gSMViewHigh1Color = Color::fromRgb(0xC80A14);
  gSMViewHigh2Color = Color::fromRgb(0xFFFF02);
  gSMViewHigh3Color = Color::fromRgb(0xC8C802);
  gSMViewHigh4Color = Color::fromRgb(0x000000);
  gSMViewTextInactiveColor = Color::fromRgb(0xFF0A0A);
  gSMViewTextActiveColor = Color::fromRgb(0xFF8214);
}

// Sets only the StratMap lists' column-width texts; the gadgets list gets an empty text rather
// than a list of widths.
void Settings::InitColumnWidthPropertiesSM() {
  gSMListBoxSMColumnWidths = "50,*,*,*,*,*,*,*,0,100,80";
  gSMListBoxSAColumnWidths = "50,*,50,*,*,*,*,*,0,100,80";
  gSMListBoxGadgetsStartScreenColumnWidths.clear();
  gSMListBoxSEMAPColumnWidths = "50,*,*,*,*,*,100,80";
  gSMListBoxSENAMEColumnWidths = "50,*,*,*,*,*,100,80";
  gSMListBoxNavalAlliedColumnWidths = "50,*,*,*,*,*,100,80";
  gSMListBoxNavalAxisColumnWidths = "50,*,*,*,*,*,100,80";
  gSMListBoxDebriefColumnWidths = "50,*,*,*,*,*,100,80";
  gSMListBoxRedCircleColumnWidths = "50,*";
}

// Each of these wrappers pairs one list with its own count; the installations list counts in
// gRecentOpenedCount. The path is passed on as a copy, so a path taken from one of the list's own
// slots survives the shift.
void Settings::AddToRecentInstallation(const std::string& path) {
  addToRecentList(gRecentInstallations, gRecentOpenedCount, path);
}
void Settings::AddToRecentStratmap(const std::string& path) {
  addToRecentList(gRecentStratmaps, gRecentStratmapCount, path);
}
void Settings::AddToRecentCCImages(const std::string& path) {
  addToRecentList(gRecentCCImages, gRecentCCImagesCount, path);
}
void Settings::AddToRecentScrnGadg(const std::string& path) {
  addToRecentList(gRecentScrnGadg, gRecentScrnGadgCount, path);
}
void Settings::AddToRecentTargas(const std::string& path) {
  addToRecentList(gRecentTargas, gRecentTargaCount, path);
}
void Settings::AddToRecentPicture(const std::string& path) {
  addToRecentList(gRecentPictures, gRecentPictureCount, path);
}

// Does the same as the wrappers for a kind chosen at run time; recentList and recentCount must map
// each kind to matching members, or a list would raise another list's count.
void Settings::addToRecent(RecentKind kind, const std::string& path) {
  addToRecentList(recentList(kind), recentCount(kind), path);
}

// Empties every slot of that kind's list and sets its count to 0, keeping the invariant that an
// empty list has a count of 0.
void Settings::clearRecent(RecentKind kind) { emptyRecentList(recentList(kind), recentCount(kind)); }

// Pictures breaks out of the switch into the final return, so every path ends in a return, and a
// value outside the six kinds also yields the pictures list.
RecentList& Settings::recentList(RecentKind kind) {
  switch (kind) {
    case RecentKind::Installations: return gRecentInstallations;
    case RecentKind::Stratmaps: return gRecentStratmaps;
    case RecentKind::CCImages: return gRecentCCImages;
    case RecentKind::ScrnGadg: return gRecentScrnGadg;
    case RecentKind::Targas: return gRecentTargas;
    case RecentKind::Pictures: break;
  }
  return gRecentPictures;
}

// Reuses the non-const mapping so the two cannot disagree; nothing is written through the cast,
// the result is only bound to a const reference.
const RecentList& Settings::recentList(RecentKind kind) const {
  return const_cast<Settings*>(this)->recentList(kind);
}

// Maps kinds exactly as recentList does, with the same fall-through to the pictures count.
int32_t& Settings::recentCount(RecentKind kind) {
  switch (kind) {
    case RecentKind::Installations: return gRecentOpenedCount;
    case RecentKind::Stratmaps: return gRecentStratmapCount;
    case RecentKind::CCImages: return gRecentCCImagesCount;
    case RecentKind::ScrnGadg: return gRecentScrnGadgCount;
    case RecentKind::Targas: return gRecentTargaCount;
    case RecentKind::Pictures: break;
  }
  return gRecentPictureCount;
}

// Returns a copy of the count, so a caller holding a const Settings cannot change it.
int32_t Settings::recentCount(RecentKind kind) const {
  return const_cast<Settings*>(this)->recentCount(kind);
}

// Maps kinds to the menu item counts in the same order; InitProperties starts each of these at 1,
// not 0.
int32_t& Settings::recentMenuItemsCount(RecentKind kind) {
  switch (kind) {
    case RecentKind::Installations: return gRecentOpenedMenuItemsCount;
    case RecentKind::Stratmaps: return gRecentStratmapMenuItemsCount;
    case RecentKind::CCImages: return gRecentCCImagesMenuItemsCount;
    case RecentKind::ScrnGadg: return gRecentScrnGadgMenuItemsCount;
    case RecentKind::Targas: return gRecentTargaMenuItemsCount;
    case RecentKind::Pictures: break;
  }
  return gRecentPictureMenuItemsCount;
}

// The static is initialised on the first call only, and the language makes that initialisation
// happen once even when several threads call at the same time; every later call returns the same
// object.
Settings& appSettings() {
  // Defaults from the first use, so plain code and tests that run without the
  // application object still see sensible values; the application's open
  // event sets them again before reading the preferences file.
  static Settings settings = [] {
    Settings s;
    // The defaults are set on a local object that then becomes the static, so no caller ever sees
    // the settings before InitProperties has run.
    s.InitProperties();
    return s;
  }();
  return settings;
}

}  // namespace torvek
