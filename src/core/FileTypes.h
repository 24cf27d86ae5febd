#pragma once
// The program's file-type set: 27 named types, each with its file-name
// extensions and (inert on Linux) Mac type and creator codes. Dialog filters,
// lists of accepted drops and the type of a created file are texts of type
// names joined by ";" ("special/BTD;any file"); the functions at the end turn
// such a text into the name filters of a file dialog and match file names
// against it.

#include <string>
#include <string_view>
#include <vector>

namespace torvek {

struct FileType {
  std::string Name;        // the key used in filters, e.g. "special/BTD"
  std::string Extensions;  // ".tga;.targa", or patterns such as "BGMap*.*"; empty for "any file"
  std::string MacType;     // four characters
  std::string MacCreator;  // four characters
  std::string DisplayName;  // what dialogs show the user: "CCImages archive"
  bool registered = false;
};

class FileTypes {
 public:
  // Creates all 27 entries in their fixed order; called once at start-up,
  // before the application object. Calling it again replaces the entries.
  static void _Initialize();
  // Releases every entry (program end); the getters then return nullptr.
  static void _Release();

  // The shared descriptors; nullptr before _Initialize and after _Release.
  static const FileType* Text();
  static const FileType* AnyFile();
  static const FileType* SpecialTXT();
  static const FileType* TARGAGraphicsFile();
  static const FileType* PICTGraphicsFile();
  static const FileType* BMPGraphicsFile();
  static const FileType* JPEGGraphicsFile();
  static const FileType* SpecialKLMRPreferencesFile();
  static const FileType* SpecialBTD();
  static const FileType* SpecialGDG();
  static const FileType* SpecialPIX();
  static const FileType* PNGGraphicsFile();

  // Any entry by its exact name, getter or not; nullptr when none.
  static const FileType* byName(std::string_view name);
  // Every entry in creation order (empty before _Initialize).
  static std::vector<const FileType*> all();
};

// A's name ";" B's name: the filter of an open dialog (specific type first,
// "any file" second).
std::string joinFileTypes(const FileType& a, const FileType& b);
// text ";" C's name: how the preview screen builds its accepted drop types.
std::string joinFileTypes(std::string_view text, const FileType& c);

// The name filters of a file dialog for a ";"-joined text of type names, one
// per known name, in order, each the type's display name with its patterns:
// "special/BTD;any file" gives {"BTD battle data (*.BTD *.btd)",
// "Any file (*)"}. Each extension is offered as written and in lower and
// upper case, since Linux file names keep their case ("hill.btd"). Names
// that name no entry ("special/TEX", "special/FX", "special/CC3 NNT Tanks",
// "special/folder", "TEXT") admit no file and are left out; if nothing is
// left, the result is {"Any file (*)"} so a dialog always lists something.
std::vector<std::string> fileDialogNameFilters(std::string_view typeNames);
// The same joined by ";;", the form Qt's file dialogs take.
std::string fileDialogNameFilterString(std::string_view typeNames);
// For each of those filters, the extension a save dialog adds to a name
// typed without one, as the type writes it and without its dot ("BTD"); ""
// where the type has no one extension: several (text: .asc, .txt ...), name
// patterns ("BGMap*.*") or any file.
std::vector<std::string> fileDialogSaveSuffixes(std::string_view typeNames);

// True when fileName (a name, not a path) belongs to one of the types named
// in typeNames; case is ignored. "any file" admits every name.
bool fileNameMatchesTypes(std::string_view fileName, std::string_view typeNames);

}  // namespace torvek
