/*
 * Checks and applies one edit of a StratMap list cell. cellKind sorts each column into whole
 * number, map reference, line or free text. cellTextProblem tests a text against the file's limits
 * and that kind and returns the first problem as a message. editCell refuses a bad cell, column or
 * text before opening an undoable command. It then writes the cell and updates what depends on it:
 * the map name, a map reference's number and name, an arrow's sort key and the gadget entry name.
 */
#include "stratmap/CellEditing.h"

#include <charconv>

#include "core/Cp1252.h"
#include "core/TextLines.h"
#include "stratmap/CommentRules.h"
#include "stratmap/EditableColumns.h"
#include "stratmap/GadgetEntryNames.h"
#include "stratmap/MapNumbers.h"
#include "stratmap/MapReferences.h"
#include "stratmap/StratMapDocument.h"
#include "stratmap/StratMapReader.h"
#include "stratmap/StratMapUndo.h"

namespace torvek {
namespace {

bool between(int32_t column, int32_t first, int32_t last) { return column >= first && column <= last; }

// Optional minus, then digits, nothing else, within the 32-bit range.
bool isWholeNumber(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars fails on empty text and on values outside int32_t, and ptr == end rejects trailing
  // characters such as "12a".
  return ec == std::errc() && ptr == end && !text.empty() && text.front() != '+';
}

bool storableInFile(std::string_view text) {
  // Pure ASCII passes without converting; otherwise the text passes only if converting it to
  // Windows-1252 and back gives it unchanged.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return cp1252ToUtf8(utf8ToCp1252(text)) == text;
  return true;
}

// Characters, as the file counts them: one byte each in Windows-1252.
size_t characterCount(std::string_view utf8) {
  size_t count = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string cellName(SmList list, int32_t column) {
  // The arrow map columns get spoken names; other columns use their heading while the list has one
  // for that column.
  if (list == SmList::SA && column == ArrowCol::Start) return "start map";
  if (list == SmList::SA && column == ArrowCol::End) return "end map";
  if (column < columnCount(list)) return quoted(columnHeadings(list)[column]);
  return "this";
}

}  // namespace

CellKind cellKind(SmList list, int32_t column) {
  switch (list) {
    case SmList::SM:
      if (column == MapCol::Name) return CellKind::Line;
      return between(column, MapCol::CenterX, MapCol::Height) ? CellKind::Integer : CellKind::Text;
    case SmList::SA:
      if (column == ArrowCol::Start || column == ArrowCol::End) return CellKind::MapReference;
      return between(column, ArrowCol::X, ArrowCol::Height) ? CellKind::Integer : CellKind::Text;
    case SmList::Gadgets:
      if (column == GadgetCol::Comment) return CellKind::Line;
      return between(column, GadgetCol::X, GadgetCol::Height) ? CellKind::Integer : CellKind::Text;
    case SmList::NavalAllied:
    case SmList::NavalAxis:
      // The naval lists' number column is a map reference; their other columns fall through to the
      // rectangle rule shared with the lists below.
      if (column == RectCol::Number) return CellKind::MapReference;
      [[fallthrough]];
    case SmList::SEMAP:
    case SmList::SENAME:
    case SmList::Debrief:
      return between(column, RectCol::X, RectCol::Height) ? CellKind::Integer : CellKind::Text;
    case SmList::RedCircle:
      // The red circle list has whole-number X and Y only.
      return between(column, RectCol::X, RectCol::Y) ? CellKind::Integer : CellKind::Text;
  }
  return CellKind::Text;
}

std::optional<std::string> cellTextProblem(SmList list, int32_t row, int32_t column,
                                           std::string_view text) {
  // Checks run in this order and the first problem found is returned, so a text with both a line
  // break and a comma reports only the line break.
  if (text.find_first_of("\r\n") != std::string_view::npos) return "A cell cannot hold a line break.";
  // The reader takes a file with such a byte for binary and refuses it.
  if (const size_t at = firstNonTextByte(text); at != std::string_view::npos) {
    return "A cell cannot hold a control character (here " + hexByteForMessage(static_cast<unsigned char>(text[at])) +
           "): StratMap.txt would no longer open as a text file.";
  }
  if (!storableInFile(text))
    return quoted(text) + " holds a character that StratMap.txt cannot store (the file is written "
                          "in Windows-1252).";
  if (list == SmList::SM && column == MapCol::Name && characterCount(text) > kStratMapMaxNameBytes)
    return "A map name can have at most " + std::to_string(kStratMapMaxNameBytes) + " characters; this one has " +
           std::to_string(characterCount(text)) + ", and StratMap.txt would not open again.";
  const CellKind kind = cellKind(list, column);
  if (kind != CellKind::Line && text.find(',') != std::string_view::npos)
    return "The " + cellName(list, column) +
           " cell cannot hold a comma: StratMap.txt separates its values with commas.";
  switch (kind) {
    case CellKind::Integer:
      // An empty number cell is allowed; only a non-empty one must be a whole number.
      if (!text.empty() && !isWholeNumber(text))
        return "The " + cellName(list, column) + " cell takes a whole number such as 40 or -5; " +
               quoted(text) + " is not one.";
      break;
    case CellKind::MapReference:
      if (!text.empty() && !isWholeNumber(text))
        return "The " + cellName(list, column) + " cell takes a map number such as 5; " + quoted(text) +
               " is not one.";
      break;
    case CellKind::Line:
      if (list == SmList::SM && !text.empty() && text.front() == '#')
        return "A map name cannot begin with \"#\": StratMap.txt would read it as a comment line.";
      if (list == SmList::Gadgets && !text.empty()) {
        if (text.front() != '#') return "A gadget comment line must begin with \"#\".";
        // Only row 0 of the gadget list needs the stricter beginning.
        if (row == 0 && !beginsWithAxis(text))
          return "The first gadget's comment line must begin with \"# Axis\".";
      }
      break;
    case CellKind::Text: break;
  }
  return std::nullopt;
}

void resolveMapReference(StratMapDocument& doc, SmList list, int32_t row, int32_t numberColumn,
                         int32_t nameColumn) {
  ListBoxData& data = doc.list(list);
  const std::optional<int32_t> map = mapReference(data.CellRef(row, numberColumn));
  // An empty or unreadable number clears both the number and its name.
  if (data.CellRef(row, numberColumn).empty() || !map) {
    data.setCell(row, numberColumn, "");
    data.setCell(row, nameColumn, "");
    return;
  }
  const std::string number = GetMapNumber(doc, *map);
  data.setCell(row, numberColumn, number);
  // An empty number from GetMapNumber also leaves the name empty.
  data.setCell(row, nameColumn, number.empty() ? std::string() : GetMapName(doc, *map));
}

bool isWidthHeightColumn(SmList list, int32_t column) {
  switch (list) {
    case SmList::SM: return column == MapCol::Width || column == MapCol::Height;
    case SmList::SA: return column == ArrowCol::Width || column == ArrowCol::Height;
    case SmList::Gadgets:
    case SmList::RedCircle: return false;
    default: return column == RectCol::Width || column == RectCol::Height;
  }
}

void widthHeightEdited(StratMapDocument& doc, SmList list, int32_t row, int32_t column) {
  if (!isWidthHeightColumn(list, column)) return;
  doc.list(list).setCellTag(row, column, false);
  const GdgStatus status = doc.gdgStatus(list);
  // Only these two statuses turn into Differences; any other status is kept.
  if (status == GdgStatus::NoDifferences || status == GdgStatus::Corrected)
    doc.setGdgStatus(list, GdgStatus::Differences);
}

CellEditResult editCell(StratMapDocument& doc, SmList list, int32_t row, int32_t column,
                        const std::string& text, const Settings& s) {
  ListBoxData& data = doc.list(list);
  // Every check runs before the undoable command opens, so a refused edit changes nothing and
  // records nothing.
  if (row < 0 || row >= data.ListCount() || column < 0 || column >= data.ColumnCount())
    return {false, "There is no such cell."};
  if (!isEditableColumn(doc, list, column)) return {false, "This column cannot be edited."};
  if (std::optional<std::string> problem = cellTextProblem(list, row, column, text))
    return {false, std::move(*problem)};

  UndoableCommand command(doc);
  data.setCell(row, column, text);
  if (list == SmList::SM) {
    if (column == MapCol::Name) ActualizeMapName(doc, row);
  } else {
    if (cellKind(list, column) == CellKind::MapReference)
      resolveMapReference(doc, list, row, column, column + 1);
    if (list == SmList::SA && (column == ArrowCol::Start || column == ArrowCol::End))
      refreshArrowSortKey(data, row);
    // For lists with a gadget name column, the name is rebuilt after any accepted edit, whatever
    // column changed.
    if (const std::optional<int32_t> nameColumn = gadgetNameColumn(list))
      data.setCell(row, *nameColumn, gadgetEntryName(list, row, s));
  }
  // Bold and the width/height follow-up happen only when finish returns true; the edit reports
  // success either way.
  if (command.finish()) {
    data.setCellBold(row, column, true);
    widthHeightEdited(doc, list, row, column);
  }
  return {true, {}};
}

}  // namespace torvek
