#pragma once
// Where the list editing meets the gadget archive: fitting the width and
// height cells of a gadget list to the images of a loaded ScrnGadg.gdg, and
// checking them against those images. The gadget code supplies the service
// that knows the loaded archive (StratMapDocument::setGadgetSizes); until
// then NoGadgetFile answers each request with a message that no archive is
// loaded, and changes nothing.
//
// Callers take the undo snapshot and finish the command (UndoableCommand,
// StratMapUndo.h): one snapshot covers a fit of one list or of all seven.
// Callers also refuse the two lists without gadget columns (the start-screen
// gadget and red-circle lists) before they get here.

#include <string>

#include "stratmap/EditEffects.h"
#include "stratmap/StratMapLists.h"

namespace torvek {

class StratMapDocument;

class GadgetSizeService {
 public:
  virtual ~GadgetSizeService() = default;

  // Whether a ScrnGadg.gdg is loaded, so there is anything to compare with.
  virtual bool gadgetFileLoaded() const = 0;
  // Writes each image's width and height into the row's cells where they
  // differ, only in the selected rows when onlySelected; sets the list's
  // status. Effects: what the window must show (a message when nothing could
  // be compared).
  virtual EditEffects fitWidthHeight(StratMapDocument& doc, SmList list, bool onlySelected) = 0;
  // Compares the cells with the images; with mark, tags each compared width
  // and height cell as differing or agreeing. Sets the list's status.
  virtual EditEffects checkWidthHeight(StratMapDocument& doc, SmList list, bool mark) = 0;
  // The same for the seven gadget lists one after the other (the Edit
  // menu's "Adjust all" and "Check all" commands). By default each list's
  // effects in turn; a service may say once what each list would say alike.
  virtual EditEffects fitAllWidthHeight(StratMapDocument& doc);
  virtual EditEffects checkAllWidthHeight(StratMapDocument& doc);
};

// The seven lists with gadget columns, in the order the commands for all of
// them take them.
inline constexpr SmList kGadgetSizeLists[] = {SmList::SM,          SmList::SA,        SmList::SEMAP,
                                              SmList::SENAME,      SmList::NavalAllied, SmList::NavalAxis,
                                              SmList::Debrief};

// The service of a document without a loaded ScrnGadg.gdg.
class NoGadgetFile : public GadgetSizeService {
 public:
  bool gadgetFileLoaded() const override { return false; }
  EditEffects fitWidthHeight(StratMapDocument& doc, SmList list, bool onlySelected) override;
  EditEffects checkWidthHeight(StratMapDocument& doc, SmList list, bool mark) override;
};

// The message of a fit or check without a loaded ScrnGadg.gdg.
extern const char* const kNoGadgetFileMessage;

}  // namespace torvek
