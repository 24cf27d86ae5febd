#pragma once
// Reading a ScrnGadg.gdg into a StratMap document: the entries' names and
// table offsets into the GDG-name and GDG-offset cells of the seven gadget
// lists, each row's first gadget image into the tag of its GDG-offset cell,
// and the check of every list's widths and heights against the new images,
// which sets each list's status (Differences, NoDifferences, or NotCompared
// where no row got an image). The check marks no cell.
//
// Nothing is shown here: the messages come back in the order the user is to
// see them, and the command routine (gadgets/ui/StratMapGadgetsScrnGadg.cpp) shows
// them. Nothing of the archive is taken before its header and index are
// found sound: a refused file leaves the document and the window's archive
// as they were.

#include <cstdint>
#include <string>
#include <vector>

#include "core/BinaryStream.h"
#include "core/Settings.h"
#include "gadgets/GadgetSizeCheck.h"

namespace torvek {

class ScrnGadgArchive;
class StratMapDocument;

// Most entries a ScrnGadg.gdg may have here.
inline constexpr int32_t kMaxScrnGadgEntries = 5000;

struct ScrnGadgLoadReport {
  // The archive was taken: path and count, cells, images, statuses.
  bool adopted = false;
  std::vector<std::string> messages;
  int32_t entryCount = 0;     // as read from the header (also a refused one)
  int32_t rowsMatched = 0;    // rows of the seven lists that got an entry
  int32_t imagesDecoded = 0;  // rows that hold a gadget image afterwards
  // How the check after the load left each of the seven lists.
  std::vector<std::pair<SmList, GdgCheckOutcome>> checks;
};

// LoadScrnGadg on a stream already open on the archive at path.
ScrnGadgLoadReport loadScrnGadg(StratMapDocument& doc, ScrnGadgArchive& archive, BinaryReader& stream,
                                const std::string& path, const Settings& s = appSettings());

// Decodes the gadget image of every row of one list whose GDG-offset cell
// holds an offset text (ReLoadScrnGadgPicts); a row whose image cannot be
// made is left without one. The decoder's message for short pixel data is
// added to messages once. Returns the rows that hold an image.
int32_t ReLoadScrnGadgPicts(StratMapDocument& doc, ScrnGadgArchive& archive, BinaryReader& stream, SmList list,
                            std::vector<std::string>& messages);

}  // namespace torvek
