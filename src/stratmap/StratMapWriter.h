#pragma once
// Writing StratMap.txt: the comment block of each section, then its lines,
// every line ended by CR LF; the SENAME block and section only in version 0.
// Counts come from the lists' row counts; arrow ends and naval maps are
// written as plain numbers ("07" gives 7); every other field is the cell's
// text, Windows-1252 encoded.
//
// The writer never writes a file that its own reader would read differently.
// It refuses, with a message naming the list and row, a cell that would
// split or end its line (a comma in a joined field, a line break), a control
// character the reader would take for binary content, a data
// line that would read as a comment (a leading "#"), a map reference with no
// number, a character Windows-1252 cannot hold, a gadget list of other than
// 15 rows, a gadget comment line that is not one, per-map lists shorter than
// the map list or out of map order, and comment blocks that break the
// version or gadget rules. Where the built-in texts make it safe it fills in
// instead: an empty gadget comment line gets the default line, and an empty
// block that the reader needs (before the gadgets; before the SENAME rows in
// version 0) gets the default block. In version 1 a line marking the missing
// SENAME section goes before the naval block when that block does not start
// with one. Nor does it write what the reader refuses: a list of more rows
// than kStratMapMaxRows, a map name longer than kStratMapMaxNameBytes, a
// file larger than kStratMapMaxFileBytes (StratMapReader.h).

#include <optional>
#include <string>

#include "stratmap/StratMapDocument.h"

namespace torvek {

struct StratMapEncoding {
  std::string bytes;  // the file, when error is empty
  std::optional<StratMapError> error;
};

// The file's bytes for the document as it stands; the document is not
// changed (a save first brings the lists into file order: prepareForSave).
StratMapEncoding encodeStratMap(const StratMapDocument& doc);

}  // namespace torvek
