#pragma once
// Which column of the focused list holds what the gadget preview draws,
// hit-tests and moves: the answers of the StratMap window's column lookups
// (GetColNrX and the rest), so the preview, the lists' change handler and
// the backdrop fitting never know the nine list layouts themselves.
//
// The map list has two modes, chosen with the window's "Preview
// Gadget-Rects" and "Preview Center-X/Y" radio buttons: its rows are drawn
// as their gadget rectangles, or as points at the map's centre (width and
// height stay the rectangle's).

#include <cstdint>
#include <optional>
#include <string>

#include "core/Settings.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class ListBoxData;
class StratMapDocument;

// How the preview draws a list's rows.
enum class XYListStyle : int32_t {
  NoList = -1,
  Rectangles = 0,  // X, Y, W and H cells
  Points = 1,      // X and Y cells, marked with a box of fixed size
};

// Zero-based columns; -1 where the list has no such column.
struct ColumnLookup {
  int32_t x = -1, y = -1, w = -1, h = -1;
  int32_t gdgX = -1, gdgY = -1;  // where the gadget image is drawn: the rectangle's corner
  int32_t gdgName = -1, gdgOffset = -1;
  int32_t index = -1, name = -1;        // the label's number and name
  int32_t endIndex = -1, endName = -1;  // an arrow's end map
  XYListStyle style = XYListStyle::NoList;

  friend bool operator==(const ColumnLookup&, const ColumnLookup&) = default;
};

// The lookups for the focused list (nullopt: no list has the focus, every
// answer -1). gadgetRects is the map list's mode: True while "Preview
// Gadget-Rects" is selected.
ColumnLookup columnLookup(std::optional<SmList> focus, bool gadgetRects);

// The largest X + W (Y + H) over the list's rows, read through the focused
// list's columns; X (Y) alone where the list has no width (height); 0 for an
// empty list or one without such columns. Empty or wordy cells count as 0.
int32_t GetMaximumWidth(const ListBoxData& list, const ColumnLookup& columns);
int32_t GetMaximumHeight(const ListBoxData& list, const ColumnLookup& columns);

// The preview's backdrop area when the focus moves to a list: it grows to
// the rows' extent where they reach beyond it; outside the map and arrow
// lists, and while no backdrop picture is set, an area above 800 x 600 goes
// back to 800 (600), or to the rows' extent where that is larger.
struct BackdropArea {
  int32_t width = 800;
  int32_t height = 600;
  friend bool operator==(const BackdropArea&, const BackdropArea&) = default;
};
inline constexpr BackdropArea kDefaultBackdropArea{800, 600};
inline constexpr BackdropArea kEnlargedBackdropArea{1708, 1129};
BackdropArea fittedBackdropArea(BackdropArea current, SmList list, int32_t maxWidth, int32_t maxHeight,
                                bool hasBackdropPicture);

// The GDG name and offset columns of a gadget list; nullopt for the
// start-screen gadget and red-circle lists, which have none.
struct GdgColumnPair {
  int32_t name = -1, offset = -1;
};
std::optional<GdgColumnPair> gdgColumns(SmList list);

// The column-width text `current` of a gadget list with its GDG name and
// offset columns hidden (0), or shown at the pixel widths that `stored` (the
// list's column-width setting) gives them; where the setting gives them none
// (0, "*" or nothing, as a window that closed with them hidden may have
// left), at 100 and 80 pixels. The other columns keep their widths. nullopt
// for the two lists without GDG columns.
std::optional<std::string> gadgetColumnWidths(SmList list, bool show, const std::string& current,
                                              const std::string& stored);
// ActionShowGDGNamesAndOffsets: gives the seven gadget lists these widths,
// each from its own column-width setting.
void ActionShowGDGNamesAndOffsets(StratMapDocument& doc, bool show, const Settings& s = appSettings());
// The column-width text a closing window stores for a list: its current
// widths, but while the GDG columns are hidden their entries stay as stored,
// so hiding them never loses the widths they come back with.
std::string columnWidthsToStore(SmList list, bool gdgShown, const std::string& current, const std::string& stored);

}  // namespace torvek
