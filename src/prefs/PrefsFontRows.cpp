/*
 * Builds the table of font rows once, on first call, in the order the rows stand on the General
 * tab, so entry r is the row that FontRowIndex r names. Each entry names the row's three controls
 * and points at the size and name settings they show.
 */
#include "prefs/PrefsFontRows.h"

namespace torvek {

const std::array<FontRow, kFontRowCount>& fontRows() {
  using S = Settings;
  // The last two fields of each entry: the first three rows lay out at size row 0 ("8pt"), the
  // editing-window rows at row 4 ("12pt") and the VL list at row 2 ("10pt"); only the last four
  // rows follow their windows.
  static const std::array<FontRow, kFontRowCount> rows{{
      {"Font size/name within window \"Help\":", "StaticTextHelpTextFontSize", "PopupMenuHelpTextFontSize",
       "ComboHelpTextFontName", &S::gHelpWindowFontSize, &S::gHelpWindowFontName, 0, false},
      {"Font size/name lists within window \"StratMap\":", "StaticTextSMTextFontSize", "PopupMenuSMTextFontSize",
       "ComboSMTextFontName", &S::gSMWindowFontSize, &S::gSMWindowFontName, 0, false},
      {"Font size/name within window \"Preview\":", "StaticTextPreviewTextFontSize", "PopupMenuPreviewTextFontSize",
       "ComboPreviewTextFontName", &S::gPreviewWindowFontSize, &S::gPreviewWindowFontName, 0, false},
      {"Font size/name within window \"Edit text\":", "StaticTextTxtEdTextFontSize", "PopupMenuTxtEdTextFontSize",
       "ComboTxtEdTextFontName", &S::gTxtEdWindowFontSize, &S::gTxtEdWindowFontName, 4, true},
      {"Font size/name left list of window \"BTD edit\":", "StaticTextBTDLeftTextFontSize",
       "PopupMenuBTDLeftTextFontSize", "ComboBTDLeftFontName", &S::gBTDWindowFontSizeLeft,
       &S::gBTDWindowFontNameLeft, 4, true},
      {"Font size/name right area of window \"BTD edit\":", "StaticTextBTDRightTextFontSize",
       "PopupMenuBTDRightTextFontSize", "ComboBTDRightFontName", &S::gBTDWindowFontSizeRight,
       &S::gBTDWindowFontNameRight, 4, true},
      {"Font size/name VL list in window \"BTD edit\":", "StaticTextBTDVLTextFontSize", "PopupMenuBTDVLTextFontSize",
       "ComboBTDVLFontName", &S::gBTDWindowVLFontSize, &S::gBTDWindowVLFontName, 2, true},
  }};
  return rows;
}

}  // namespace torvek
