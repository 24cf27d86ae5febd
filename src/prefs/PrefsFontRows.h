#pragma once
// The seven font rows of the preferences window's "General" tab: for one text
// area of one kind of window, a caption, a font-size popup and a font-name
// combo box, and the two settings they show.

#include <array>
#include <cstdint>
#include <string>

#include "core/Settings.h"

namespace torvek {

struct FontRow {
  const char* caption;
  const char* captionControl;  // the label's control name
  const char* sizePopup;       // the font-size popup's control name
  const char* nameCombo;       // the font-name combo box's control name
  int32_t Settings::* size;
  std::string Settings::* name;
  int layoutRow;  // the size row shown while the stored size is 0 or below
  // The window of this row changes its own fonts, and the row follows it
  // whenever it does (the BTD editing and briefing text windows).
  bool followsWindow;
};

inline constexpr int kFontRowCount = 7;
// Top to bottom as they stand on the tab.
const std::array<FontRow, kFontRowCount>& fontRows();

// The rows by their text area.
enum FontRowIndex {
  kFontRowHelp = 0,
  kFontRowStratMap,
  kFontRowPreview,
  kFontRowTextEditor,
  kFontRowBTDLeft,
  kFontRowBTDRight,
  kFontRowBTDVL,
};

}  // namespace torvek
