/*
 * Works out, from the document alone, the marks and styles the StratMap lists paint, then applies
 * them to a cell surface. cellBackgroundMarks and markedCellTextStyle make the decisions;
 * paintCellBackground and paintCellText only hand them to the shared striped-row painter or draw
 * the text. rowShowsMarkedMap ties both to the document's highlighted map. selectionJumpPoint
 * reads the current row's coordinates for the preview, and a row outside the list yields neither
 * marks nor a point.
 */
#include "stratmap/ListPainting.h"

#include "core/TextNumbers.h"
#include "stratmap/CellEditing.h"
#include "stratmap/MapNumbers.h"
#include "stratmap/MapReferences.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {
namespace {

bool validRow(const ListBoxData& data, int32_t row) { return row >= 0 && row < data.ListCount(); }

// A cell whose text is no map reference counts as no match, so an empty cell never marks its row.
bool refersToMap(const ListBoxData& data, int32_t row, int32_t column, int32_t map) {
  const std::optional<int32_t> ref = mapReference(data.CellRef(row, column));
  return ref && *ref == map;
}

}  // namespace

CellMarks cellBackgroundMarks(const StratMapDocument& doc, SmList list, int32_t row, int32_t column) {
  const ListBoxData& data = doc.list(list);
  CellMarks marks;
  if (!validRow(data, row)) return marks;
  // Only width and height cells can carry the difference mark, and it is read from the cell's tag.
  marks.difference = isWidthHeightColumn(list, column) && tagBool(data.CellTag(row, column));
  // The anchor mark tests the number column that belongs to the name cell: the map list's name
  // against its own map number, and the arrow's start and end names against the start and end
  // maps.
  if (list == SmList::SM && column == MapCol::Name)
    marks.anchor = IsNavalMap(doc, list, row, MapCol::Number);
  else if (list == SmList::SA && column == ArrowCol::StartName)
    marks.anchor = IsNavalMap(doc, list, row, ArrowCol::Start);
  else if (list == SmList::SA && column == ArrowCol::EndName)
    marks.anchor = IsNavalMap(doc, list, row, ArrowCol::End);
  return marks;
}

bool rowShowsMarkedMap(const StratMapDocument& doc, SmList list, int32_t row) {
  const int32_t map = doc.highlightMap();
  const ListBoxData& data = doc.list(list);
  // Nothing is marked when there is no highlighted map (negative), for the gadget list, or for a
  // row outside the list. Otherwise one map-number column of the row referring to the highlighted
  // map is enough.
  if (map < 0 || list == SmList::Gadgets || !validRow(data, row)) return false;
  for (int32_t column : mapNumberColumns(list))
    if (refersToMap(data, row, column, map)) return true;
  return false;
}

std::optional<MarkedTextStyle> markedCellTextStyle(const StratMapDocument& doc, SmList list,
                                                   int32_t row, int32_t column, uint32_t highlightColor) {
  if (!rowShowsMarkedMap(doc, list, row)) return std::nullopt;
  const ListBoxData& data = doc.list(list);
  // The map list keeps each cell's own bold and italic. Other lists drop italic and make the
  // current row bold as well.
  if (list == SmList::SM)
    return MarkedTextStyle{highlightColor, data.CellBold(row, column), data.CellItalic(row, column)};
  return MarkedTextStyle{highlightColor, data.CellBold(row, column) || data.ListIndex() == row, false};
}

StripedRowColors stripedRowColors(const Settings& s) {
  return StripedRowColors{s.gListSepColor1.rgb(), s.gSMListDiffColor.rgb()};
}

bool paintCellBackground(const StratMapDocument& doc, SmList list, CellSurface* g, int32_t row,
                         int32_t column, const StripedRowColors& colors) {
  const CellMarks marks = cellBackgroundMarks(doc, list, row, column);
  // The shared painter's return value tells the list whether it still needs to paint a background
  // of its own.
  return gmPaintStripedRowBackground(&doc.list(list), g, row, marks.difference, marks.anchor, colors);
}

bool paintCellText(const StratMapDocument& doc, SmList list, CellSurface* g, int32_t row, int32_t column,
                   uint32_t highlightColor) {
  // False lets the list draw the text itself, which also happens when no surface is given.
  if (!g) return false;
  const std::optional<MarkedTextStyle> style = markedCellTextStyle(doc, list, row, column, highlightColor);
  if (!style) return false;
  g->setForeColor(style->color);
  g->setBold(style->bold);
  g->setItalic(style->italic);
  // The baseline sits two pixels above the text height: a height of 14 for "Mg" draws the text at
  // y 12.
  const int32_t h = g->textHeight("Mg", g->width());
  g->drawString(doc.list(list).Cell(row, column), 0, h - 2);
  return true;
}

// Every list not named here uses the rectangle layout's X and Y columns.
std::pair<int32_t, int32_t> xyColumns(SmList list, bool mapCentres) {
  switch (list) {
    case SmList::SM:
      return mapCentres ? std::pair{MapCol::CenterX, MapCol::CenterY} : std::pair{MapCol::X, MapCol::Y};
    case SmList::SA: return {ArrowCol::X, ArrowCol::Y};
    case SmList::Gadgets: return {GadgetCol::X, GadgetCol::Y};
    default: return {RectCol::X, RectCol::Y};
  }
}

std::optional<std::pair<int32_t, int32_t>> selectionJumpPoint(const StratMapDocument& doc, SmList list,
                                                              bool mapCentres) {
  const ListBoxData& data = doc.list(list);
  const int32_t row = data.ListIndex();
  if (!validRow(data, row)) return std::nullopt;
  const auto [xColumn, yColumn] = xyColumns(list, mapCentres);
  // Both cells must hold numbers; each value is turned into an int32 before it is returned.
  const std::optional<double> x = numberValue(data.CellRef(row, xColumn));
  const std::optional<double> y = numberValue(data.CellRef(row, yColumn));
  if (!x || !y) return std::nullopt;
  return std::pair{numberToInt32(*x), numberToInt32(*y)};
}

}  // namespace torvek
