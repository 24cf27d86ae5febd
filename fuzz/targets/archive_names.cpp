// The names of the archive tools, both ways: any entry name an archive can
// hold becomes file and folder names inside the output folder that the
// builders read back as that entry name; any name a user gives a file or
// folder becomes an entry name that makes the same round trip; type codes
// survive the file names that carry them; game text survives its UTF-8 form.

#include <algorithm>

#include "archivetools/ArchiveNames.h"
#include "core/Cp1252.h"
#include "support/ArchiveChecks.h"
#include "support/FuzzSupport.h"

using namespace torvek;

namespace {

// An entry name as a 32-byte field gives it.
std::string fieldName(std::string_view bytes) { return nameFromField(nameField32(nameFromField(bytes))); }

void checkPixName(const std::string& name, uint32_t index) {
  if (!name.empty()) {
    const std::string file = pixFileBase(name) + ".tga";
    fuzz::checkNameInFolder(file);
    FUZZ_CHECK(isTgaFileName(file), "the builder would not take " + fuzz::shown(file));
    const std::string back = pixEntryFromFileName(file).entryName;
    FUZZ_CHECK(back == name, "CCImages name " + fuzz::shown(name) + " comes back as " + fuzz::shown(back));
  }
  const std::string ordered = pixFileBaseWithOrder(name, index) + ".tga";
  fuzz::checkNameInFolder(ordered);
  const PixFileEntry back = pixEntryFromFileName(ordered);
  FUZZ_CHECK(back.entryName == name,
             "CCImages name " + fuzz::shown(name) + " with its order comes back as " + fuzz::shown(back.entryName));
  FUZZ_CHECK(back.sortKey.compare(0, 6, "#" + zeroPadded(index, 4) + " ") == 0, "the order prefix is lost");
}

void checkGdgName(const std::string& name, uint32_t index, int repeat) {
  for (const bool withIndex : {false, true}) {
    if (name.empty() && !withIndex) continue;
    const std::string folder = gdgEntryFolderName(name, index, repeat, withIndex);
    fuzz::checkNameInFolder(folder);
    const std::string back = gdgEntryNameFromFolderName(folder, withIndex);
    FUZZ_CHECK(back == name, "ScrnGadg name " + fuzz::shown(name) + " comes back from folder " + fuzz::shown(folder) +
                                 " as " + fuzz::shown(back));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InputTaker take(data, size);
  const uint32_t index = take.u16() % 10000;
  const int repeat = take.byte();
  const int32_t code = static_cast<int32_t>(take.u32());
  // No file system takes a name of more than 255 bytes.
  const std::string raw = take.rest().substr(0, 300);

  // Game text and its UTF-8 form.
  const std::string utf8 = cp1252ToUtf8(raw);
  FUZZ_CHECK(utf8ToCp1252(utf8) == raw, "game text does not survive its UTF-8 form: " + fuzz::shown(raw));

  // Entry names from an archive.
  const std::string name = fieldName(raw);
  checkPixName(name, index);
  checkGdgName(name, index, repeat);

  // Names a user gave files and folders: after one round through an
  // archive they stay as they are.
  std::string given = raw;
  given.erase(std::remove_if(given.begin(), given.end(), [](char c) { return c == '/' || c == '\0'; }), given.end());
  const std::string pixEntry = fieldName(pixEntryFromFileName(given + ".tga").entryName);
  checkPixName(pixEntry, index);
  for (const bool withIndex : {false, true}) {
    const std::string gdgEntry = fieldName(gdgEntryNameFromFolderName(given, withIndex));
    checkGdgName(gdgEntry, index, repeat);
  }

  // Type codes in hexadecimal.
  FUZZ_CHECK(hexPrefixValue(hexText(code)) == code, "hex text loses " + std::to_string(code));
  FUZZ_CHECK(gdgTypeCodeFromMarkerName(gdgTypeCodeMarkerName(code)) == code, "the marker loses the type code");
  const std::string imageFile = gdgImageFileName(index, code);
  fuzz::checkNameInFolder(imageFile);
  FUZZ_CHECK(gdgTypeCodeFromFileName(imageFile) == code, "the image file name loses the type code");
  return 0;
}
