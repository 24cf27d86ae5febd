// The archive benchmark's measured side: one run of one of our tools in a
// process of its own, as the benchmark runs its C baseline, so that both
// pay alike for starting, for fresh memory and for ending. The tool's
// dialogs are answered from the command line; any message is a failure.
//
//   ArchiveBenchTool gdg-extract ARCHIVE FOLDER
//   ArchiveBenchTool gdg-rebuild FOLDER OUTPUT
//   ArchiveBenchTool pix-extract ARCHIVE FOLDER
//   ArchiveBenchTool pix-rebuild FOLDER OUTPUT
//   ArchiveBenchTool btd-convert FOLDER OUTFOLDER REPLACE   (REPLACE: 1 answers Yes)

#include <cstdio>
#include <cstring>
#include <string>

#include "AnsweringUi.h"
#include "archivetools/ArchiveTools.h"
#include "btd/BTDFolderConversion.h"
#include "core/UiSeam.h"

using namespace torvek;

namespace {

int usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s gdg-extract|pix-extract ARCHIVE FOLDER | gdg-rebuild|pix-rebuild FOLDER OUTPUT |"
               " btd-convert FOLDER OUTFOLDER REPLACE\n",
               self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return usage(argv[0]);
  const std::string tool = argv[1], first = argv[2], second = argv[3];
  bench::AnsweringUi ui;
  ui.answers = {first, second};
  setUi(&ui);
  if (tool == "gdg-extract" && argc == 4) {
    GDGExtract("GDG", true);
  } else if (tool == "gdg-rebuild" && argc == 4) {
    GDGRebuild("GDG", true);
  } else if (tool == "pix-extract" && argc == 4) {
    CC4ImagesToTGA(false, "pix");
  } else if (tool == "pix-rebuild" && argc == 4) {
    std::string lastFolder;
    TGAtoCCImagesOrTex("CCImages.pix", lastFolder);
  } else if (tool == "btd-convert" && argc == 5) {
    ui.yes = std::strcmp(argv[4], "1") == 0;
    ConvertBTDFolder(first, second, 6);
  } else {
    setUi(nullptr);
    return usage(argv[0]);
  }
  setUi(nullptr);
  for (const auto& m : ui.messages) std::fprintf(stderr, "message: %s\n", m.c_str());
  return ui.messages.empty() ? 0 : 1;
}
