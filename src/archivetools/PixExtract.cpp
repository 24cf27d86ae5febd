// Splitting a CCImages archive into one TGA file per entry.

#include <string>
#include <utility>
#include <vector>

#include "archivetools/ArchiveIndex.h"
#include "archivetools/ArchiveIndexMessages.h"
#include "archivetools/ArchiveTools.h"
#include "archivetools/FolderListing.h"
#include "archivetools/ImageExport.h"
#include "archivetools/PixExtractionPlan.h"
#include "core/BinaryStream.h"
#include "core/Cp1252.h"
#include "core/UiSeam.h"
#include "files/SafeSave.h"
#include "files/SaveTarget.h"

namespace torvek {
namespace {

const std::string kRoutine = "CC4ImagesToTGA";

}  // namespace

// Asks for the archive, checks its index, then asks for the output folder and writes one TGA file
// per index entry in index order, all steered by the plan; problems are gathered and told in one
// message at the end.
void CC4ImagesToTGA(bool bottomUp, const std::string& kind) {
  const auto archivePath = ui().openFile({.title = "Select a CCImages." + kind + "-file for Input",
                                          .actionCaption = "Select",
                                          .prompt = "select a CCImages." + kind +
                                                    "-file to be splitted into TARGA graphics files.",
                                          .filter = "special/PIX;any file"});
  if (!archivePath) return;
  // An archive that cannot be extracted is refused before the user is asked
  // where its files should go.
  const ArchiveIndex index = readArchiveIndexFile(*archivePath, kPixMagic, kPixIndexEntrySize);
  // A false result ends the run here, before any folder is asked for or any file written.
  if (!showArchiveIndexMessages(index, {kRoutine, "empty file: ", "unexpected end of file in header.",
                                                "unexpected end of file in index"},
                                *archivePath)) {
    return;
  }
  const auto folder = ui().selectFolder({.title = "Select Folder for new Files",
                                         .actionCaption = "Select",
                                         .prompt = "select folder to store the new files.",
                                         .filter = "special/folder"});
  // A cancelled choice and an unusable folder both end the run before the plan is made.
  if (!folder || !outputFolderUsable(*folder, kRoutine)) return;
  BinaryReader& in = *index.in;
  const int32_t n = index.count;
  // plan.files and plan.index each hold one element per entry, n in all, so both are indexed by i
  // below.
  const PixExtractionPlan plan = planPixExtraction(index);

  ui().progressStart(n, "CC4/5-Images to TGA", false);
  PixelCopier copier;
  ExtractionReport report;
  // The folder is tidied once after the run, not after each of its files.
  SaveFolderScope folders;
  for (int32_t i = 0; i < n; ++i) {
    // The bar starts at entry 0 here, so it shows n - 1 at the last entry.
    ui().progressGo(i);
    const PixPlannedFile& file = plan.files[size_t(i)];
    // A damaged entry is reported but not skipped: it still gets the file the plan gives it.
    if (file.damage != PixEntryDamage::None) {
      report.addDamaged("entry " + std::to_string(i) + " (" + cp1252ToUtf8(plan.index[size_t(i)].name) + ")",
                        pixDamageText(file));
    }
    SaveTarget target = saveTargetOf(pathInFolder(*folder, file.fileName));
    std::string why;
    // The read-only check comes first and short-circuits: a file that may not be replaced is
    // counted and kept, and no export is tried.
    if (!report.keptReadOnly(target, file.fileName) &&
        !exportTgaImage(std::move(target), in, file.image, bottomUp, copier, why)) {
      report.addFailure(i, file.fileName, why);
    }
    ui().yieldTurn();
  }
  // Tidies the output folder once, after every file is written.
  folders.finish();
  ui().progressClose();
  // Nothing is shown when all went well; the message names the archive by file name, not by path.
  if (!report.empty()) ui().errorMsgBox(report.message(kRoutine, fileNameOfPath(*archivePath), n));
}

}  // namespace torvek
