// The ScrnGadg.gdg commands of a StratMap window's gadget side.

#include <any>
#include <new>
#include <stdexcept>

#include "core/RoutineMessage.h"
#include "core/UiSeam.h"
#include "gadgets/ArchiveLoadHeader.h"
#include "gadgets/ScrnGadgLoad.h"
#include "gadgets/ui/GadgetPictures.h"
#include "gadgets/ui/StratMapGadgets.h"
#include "gadgets/ui/StratMapGadgetsCommand.h"
#include "pictures/ui/WaitCursor.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {

// The dialog opens before any Command exists, so the side is marked busy only once a path was
// chosen; a cancelled dialog changes nothing.
void StratMapGadgets::ActionImportScrnGadg() {
  if (refuseWhileBusy()) return;
  if (const auto path = askForArchiveFile(appSettings().gSyntaxFileNameScrnGadg, "special/GDG;any file")) LoadScrnGadg(*path);
}

// Both the import command and the black-like-white reload come through here; the Command keeps the
// side busy through the load and its message boxes.
void StratMapGadgets::LoadScrnGadg(const std::string& path) {
  if (refuseWhileBusy()) return;
  Command command(*this);
  loadScrnGadgNow(path, command);
}

// An empty path does nothing, and an archive that cannot be opened shows only the reason
// openArchiveForLoad gives.
void StratMapGadgets::loadScrnGadgNow(const std::string& path, Command& command) {
  if (path.empty()) return;
  std::string why;
  std::unique_ptr<BinaryReader> stream = openArchiveForLoad(path, kScrnGadgLead, why);
  if (!stream) {
    command.show({why});
    return;
  }
  ScrnGadgLoadReport report;
  {
    WaitCursor wait;
    // Nothing here throws by design; should the platform still fail (no
    // memory, the file system), the load ends where it was and says how.
    try {
      // Any exception that gets out of loadScrnGadg becomes one more message in the report, so the
      // messages gathered before it are still shown below.
      report = loadScrnGadg(doc_, *scrnGadg_, *stream, path);
    } catch (const std::out_of_range&) {
      report.messages.push_back(routineError("LoadScrnGadg", "Out of Bounds."));
    } catch (const std::bad_any_cast&) {
      report.messages.push_back(routineError("LoadScrnGadg", "Type Mismatch."));
    } catch (const std::bad_alloc&) {
      report.messages.push_back(routineError("LoadScrnGadg", "Out of Memory."));
    } catch (const std::exception& e) {
      report.messages.push_back(routineError("LoadScrnGadg", e.what()));
    }
  }
  // The archive is closed before any message box opens, so it is not held open while a box waits.
  stream.reset();
  // If the window went while a box was open, nothing of the gadget side is touched; only a load
  // the report marks as adopted goes into the recent list and repaints.
  if (!command.show(report.messages) || !report.adopted) return;
  appSettings().AddToRecentScrnGadg(path);
  call(hooks_.recentScrnGadgChanged);
  repaintPreview();
}

// The rule is stored first, and then the loaded archive is read again from its own path so that
// its pictures follow the rule; with nothing loaded only the setting changes.
void StratMapGadgets::SetScrnGadgPreviewBlackLikeWhite(bool on) {
  scrnGadg_->setBlackLikeWhite(on);
  if (!scrnGadg_->loaded()) return;
  LoadScrnGadg(scrnGadg_->path());
}

// Lists without an offset column and rows outside the list give an empty result; only a
// PictureGadgetImage yields a picture, and a short pixel read adds the surface message.
StratMapGadgets::GadgetPicture StratMapGadgets::gadgetImage(SmList list, int32_t row) {
  const std::optional<int32_t> column = gadgetOffsetColumn(list);
  ListBoxData& data = doc_.list(list);
  if (!column || row < 0 || row >= data.ListCount()) return {};
  GadgetImageError readNow = GadgetImageError::None;
  const GadgetImagePtr image = scrnGadg_->rowImage(data, row, *column, &readNow);
  GadgetPicture out;
  if (const auto* picture = dynamic_cast<const PictureGadgetImage*>(image.get())) out.picture = picture->picture();
  if (readNow == GadgetImageError::TooFewPixels)
    out.message = rgbSurfaceMessage(SurfaceResult::TooFewData, scrnGadg_->whiteRule());
  return out;
}

}  // namespace torvek
