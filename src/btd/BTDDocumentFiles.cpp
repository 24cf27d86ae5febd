#include "btd/BTDDocumentFiles.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "btd/BTDBinaryForm.h"
#include "btd/BTDCutShort.h"
#include "btd/BTDTextForm.h"
#include "btd/BTDTextReadForEditing.h"
#include "btd/VictoryLocationClass.h"
#include "core/BinaryStream.h"
#include "core/Cp1252.h"
#include "core/TextLines.h"
#include "core/TextNumbers.h"
#include "files/FileProblem.h"
#include "files/RegularFile.h"

namespace torvek {
namespace {

namespace fs = std::filesystem;

std::string fromFile(const std::string& bytes) { return cp1252ToUtf8(bytes); }

BTDDocumentContents contentsOfText(const BTDTextImage& image, bool dropEmptyEntries) {
  BTDDocumentContents out;
  out.form = kBTDTypeText;
  out.fields = {fromFile(image.version), fromFile(image.indexText), fromFile(image.mapName),
                fromFile(image.briefingAllied), fromFile(image.briefingAxis)};
  for (const auto& fields : image.vls) {
    if (fields.empty() && dropEmptyEntries) continue;
    VLRow row;
    for (size_t c = 0; c < fields.size() && c < row.size(); ++c) row[c] = fromFile(fields[c]);
    out.vls.push_back(std::move(row));
  }
  return out;
}

BTDDocumentContents contentsOfBinary(const BTDBinaryImage& image, int32_t form, bool dropEmptyEntries) {
  BTDDocumentContents out;
  out.form = form;
  // A binary BTD carries no version text into the window.
  out.fields = {"", image.hasIndex ? std::to_string(image.mapIndex) : std::string(), fromFile(image.mapName),
                fromFile(image.briefingAllied), fromFile(image.briefingAxis)};
  for (const BTDBinaryRecord& r : image.records) {
    const bool empty = r.name.empty() && r.xDeploy == 0 && r.yDeploy == 0 && r.value == 0 && r.exitToMap == 0;
    if (empty && dropEmptyEntries) continue;
    out.vls.push_back(VLRow{fromFile(r.name), std::to_string(r.value), std::to_string(r.xDeploy),
                            std::to_string(r.yDeploy), std::to_string(r.exitToMap)});
  }
  return out;
}

std::string fileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

// --- Saving --------------------------------------------------------------------

bool encodable(const std::string& utf8) { return cp1252CanHold(utf8); }

std::string vlLabel(size_t row, const std::string& name) {
  std::string label = "the VL ";
  if (!name.empty()) {
    label += '\'';
    label += name;
    label += "' ";
  }
  label += "in row ";
  label += std::to_string(row + 1);
  return label;
}

// What a problem is about: a text, or a routine that makes it, so that the
// names of a list's rows are only made for the rows that have a problem.
template <typename What>
std::string whatText(const What& what) {
  if constexpr (std::is_invocable_v<const What&>) {
    return what();
  } else {
    return std::string(what);
  }
}

// Collects the refusals of one save.
class Problems {
 public:
  void add(std::string text) { list_.push_back(std::move(text)); }
  template <typename What>
  void textMustEncode(const std::string& text, const What& what) {
    if (!encodable(text)) {
      add(whatText(what) + " holds characters that the game's character set (Windows-1252) cannot hold");
    }
  }
  // text as the document holds it, encoded as the field would take it.
  template <typename What>
  void fieldMustFit(const std::string& text, const std::string& encoded, size_t size, const What& what,
                    const std::string& formName) {
    const size_t bytes = encoded.size();
    if (bytes >= size) {
      add(whatText(what) + " is " + std::to_string(bytes) + " characters long; the " + formName + " form holds " +
          std::to_string(size - 1));
    }
    // A binary field ends at its first zero byte: the rest would be lost.
    if (text.find('\0') != std::string::npos) {
      add(whatText(what) + " holds a zero byte, at which the " + formName + " form would cut it off");
    }
  }
  // text holds a whole number (wholeNumberValue); it is told as it stands,
  // since a number beyond any integer has no other true form here.
  template <typename What>
  void numberMustFit(std::string_view text, int64_t low, int64_t high, const What& what,
                     const std::string& formName) {
    const std::optional<double> value = wholeNumberValue(text);
    if (!value || (*value >= static_cast<double>(low) && *value <= static_cast<double>(high))) return;
    add(whatText(what) + " (" + std::string(withoutBlanksAround(text)) + ") does not fit the " + formName + " form (" +
        std::to_string(low) + " to " + std::to_string(high) + ")");
  }
  // A value the reader would refuse as too long to edit: written is the
  // value as the file holds it, which is what its reader measures.
  template <typename What>
  void valueMustBeEditable(const std::string& written, const What& what) {
    if (written.size() > static_cast<size_t>(kMaxBTDFieldCharacters))
      add(btdValueTooLongReason(whatText(what), written.size(), kMaxBTDFieldCharacters));
  }
  std::vector<std::string> take() { return std::move(list_); }

 private:
  std::vector<std::string> list_;
};

bool isWhole(std::string_view text) { return wholeNumberValue(text).has_value(); }

// The ranges of a VL's numbers in a form.
struct VLNumberRanges {
  int64_t pointsLow, pointsHigh;
  int64_t positionLow, positionHigh;
  int64_t exitLow, exitHigh;
};
// The text form writes the numbers as they stand, for readers that hold them
// in Int32; each binary one has a byte for them.
constexpr int64_t kInt32Low = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32High = std::numeric_limits<int32_t>::max();
constexpr VLNumberRanges kTextRanges{kInt32Low, kInt32High, kInt32Low, kInt32High, kInt32Low, kInt32High};
constexpr VLNumberRanges kBinaryRanges{0, 255, 0, 255, -128, 127};

template <typename Label>
void vlNumbersMustFit(const VLRow& row, const Label& label, const VLNumberRanges& r, const std::string& formName,
                      Problems& problems) {
  problems.numberMustFit(row[kVLColPoints], r.pointsLow, r.pointsHigh, [&] { return "the points of " + label(); },
                         formName);
  problems.numberMustFit(row[kVLColMegaX], r.positionLow, r.positionHigh, [&] { return "Mega-X of " + label(); },
                         formName);
  problems.numberMustFit(row[kVLColMegaY], r.positionLow, r.positionHigh, [&] { return "Mega-Y of " + label(); },
                         formName);
  problems.numberMustFit(row[kVLColExit], r.exitLow, r.exitHigh, [&] { return "the exit of " + label(); },
                         formName);
}

void checkCommonRules(const BTDDocumentContents& contents, Problems& problems) {
  const BTDFieldTexts& f = contents.fields;
  problems.textMustEncode(f.mapIndex, "the map index number");
  problems.textMustEncode(f.mapName, "the map name");
  problems.textMustEncode(f.briefingAllied, "the Allied briefing");
  problems.textMustEncode(f.briefingAxis, "the Axis briefing");
  for (size_t r = 0; r < contents.vls.size(); ++r) {
    const VLRow& row = contents.vls[r];
    const auto label = [&] { return vlLabel(r, row[kVLColName]); };
    // A whole number beyond what the form holds is told by each form with
    // its range (vlNumbersMustFit).
    if (!isWhole(row[kVLColMegaX]) || !isWhole(row[kVLColMegaY])) {
      problems.add(label() + " has no valid position (Mega-X and Mega-Y must be whole numbers)");
    }
    if (!row[kVLColExit].empty() && !isWhole(row[kVLColExit])) {
      problems.add(label() + " has the exit '" + row[kVLColExit] +
                   "', which is no whole number (an empty exit means no exit)");
    }
    for (const std::string& cell : row) problems.textMustEncode(cell, label);
  }
}

BTDSavePlan planText(const BTDDocumentContents& contents, bool quoteBriefings, Problems& problems) {
  // Only the text form carries the version.
  problems.textMustEncode(contents.fields.version, "the version number");
  // More VL lines than the reader takes would make the whole file unreadable.
  if (contents.vls.size() > static_cast<size_t>(kMaxEditableVLs)) {
    problems.add("the list holds " + std::to_string(contents.vls.size()) + " VLs; a file of the " +
                 btdFormName(kBTDTypeText) + " form is read with at most " + std::to_string(kMaxEditableVLs));
  }
  const std::string formName = btdFormName(kBTDTypeText);
  problems.numberMustFit(contents.fields.mapIndex, kInt32Low, kInt32High, "the map index number", formName);
  for (size_t r = 0; r < contents.vls.size(); ++r) {
    const VLRow& row = contents.vls[r];
    // An empty field is skipped when the line is read back, which would move
    // every later value of the line into the wrong column.
    if (row[kVLColName].empty()) problems.add(vlLabel(r, "") + " has no name, which the text form cannot hold");
    if (row[kVLColPoints].empty()) {
      problems.add(vlLabel(r, row[kVLColName]) + " has no points, which the text form cannot hold");
    }
    vlNumbersMustFit(row, [&] { return vlLabel(r, row[kVLColName]); }, kTextRanges, formName, problems);
  }
  // The text writer turns TABs and line ends inside values into blanks.
  auto toFile = [](const std::string& text) { return utf8ToCp1252(text); };
  const BTDFieldTexts& f = contents.fields;
  BTDTextImage image;
  image.version = toFile(f.version);
  image.indexText = toFile(f.mapIndex);
  for (const VLRow& row : contents.vls) {
    std::vector<std::string> fields;
    for (int32_t c = 0; c < kVLColumns; ++c) fields.push_back(toFile(row[c]));
    if (fields[kVLColExit].empty()) fields[kVLColExit] = "-1";
    image.vls.push_back(std::move(fields));
  }
  image.mapName = toFile(f.mapName);
  const std::string allied = toFile(f.briefingAllied);
  const std::string axis = toFile(f.briefingAxis);
  image.briefingAllied = briefingForTextForm(allied, quoteBriefings);
  image.briefingAxis = briefingForTextForm(axis, quoteBriefings);
  // What the file holds is what its reader measures. It keeps a briefing's
  // quotation marks as part of the briefing, so the marks added here count,
  // and the words say so: the briefing as typed fits its field.
  const auto marksAdded = [&](std::string BTDTextImage::*value) {
    return (value == &BTDTextImage::briefingAllied && image.briefingAllied.size() > allied.size()) ||
           (value == &BTDTextImage::briefingAxis && image.briefingAxis.size() > axis.size());
  };
  for (const auto& [value, name] : kBTDTextValues) {
    const char* marks = marksAdded(value) ? " (with the quotation marks added on saving)" : "";
    problems.valueMustBeEditable(image.*value, std::string("the ") + name + marks);
  }
  for (size_t r = 0; r < image.vls.size(); ++r)
    for (const std::string& value : image.vls[r])
      problems.valueMustBeEditable(value, [&] { return "a value of " + vlLabel(r, ""); });
  BTDSavePlan plan;
  plan.bytes = encodeBTDText(image);
  // The file is known as a text BTD by its first line alone: another version
  // would have it read as a binary one, which it is not.
  if (btdTypeOfStart(std::string_view(plan.bytes).substr(0, 4), plan.bytes.size()) != kBTDTypeText) {
    problems.add("the BTD has no valid version number (it must be empty or begin with 1999, by which a file of the " +
                 btdFormName(kBTDTypeText) + " form is known)");
  }
  if (plan.bytes.size() > kMaxBTDFileBytes) {
    problems.add("the file would be " + std::to_string(plan.bytes.size()) + " bytes long; a BTD file is read up to " +
                 std::to_string(kMaxBTDFileBytes) + " bytes");
  }
  plan.problems = problems.take();
  if (!plan.problems.empty()) plan.bytes.clear();
  return plan;
}

BTDSavePlan planBinary(const BTDDocumentContents& contents, int32_t form, Problems& problems) {
  const std::string formName = btdFormName(form);
  const int32_t slots = btdSlotsOfType(form);
  const BTDFieldTexts& f = contents.fields;
  if (contents.vls.size() > static_cast<size_t>(slots)) {
    problems.add("the list holds " + std::to_string(contents.vls.size()) + " VLs; the " + formName +
                 " form holds at most " + std::to_string(slots));
  }
  BTDBinaryImage image;
  // A number's byte holds no text: one whose value is not whole would be
  // written as 0 (or its leading digits), moving the map or losing the VL,
  // whose record a reader drops at 0 points. A whole one is written however
  // it is written ("50.0" as 50), as the checks read it.
  if (isWhole(f.mapIndex)) {
    image.mapIndex = wholeInt32(f.mapIndex).value_or(0);
    problems.numberMustFit(f.mapIndex, 0, 255, "the map index number", formName);
  } else {
    problems.add("the map has no valid index number (it must be a whole number)");
  }
  for (size_t r = 0; r < contents.vls.size() && r < static_cast<size_t>(slots); ++r) {
    const VLRow& row = contents.vls[r];
    const auto label = [&] { return vlLabel(r, row[kVLColName]); };
    BTDBinaryRecord record;
    record.name = utf8ToCp1252(row[kVLColName]);
    if (!isWhole(row[kVLColPoints])) problems.add(label() + " has no valid points (Points must be a whole number)");
    record.value = wholeInt32(row[kVLColPoints]).value_or(0);
    record.xDeploy = vlCoordinateOfCell(row[kVLColMegaX]).value_or(0);
    record.yDeploy = vlCoordinateOfCell(row[kVLColMegaY]).value_or(0);
    record.exitToMap = vlExitOfCell(row[kVLColExit]).value_or(kExitNone);
    problems.fieldMustFit(row[kVLColName], record.name, kBTDNameSize, [&] { return "the name of " + label(); },
                          formName);
    vlNumbersMustFit(row, label, kBinaryRanges, formName, problems);
    image.records.push_back(std::move(record));
  }
  image.mapName = utf8ToCp1252(f.mapName);
  image.briefingAllied = utf8ToCp1252(f.briefingAllied);
  image.briefingAxis = utf8ToCp1252(f.briefingAxis);
  problems.fieldMustFit(f.mapName, image.mapName, kBTDMapNameSize, "the map name", formName);
  problems.fieldMustFit(f.briefingAllied, image.briefingAllied, kBTDBriefingSize, "the Allied briefing", formName);
  problems.fieldMustFit(f.briefingAxis, image.briefingAxis, kBTDBriefingSize, "the Axis briefing", formName);

  BTDSavePlan plan;
  plan.problems = problems.take();
  if (!plan.problems.empty()) return plan;
  plan.bytes = encodeBTDBinary(image, form);
  return plan;
}

}  // namespace

std::optional<BTDDocumentContents> readBTDForEditing(BinaryReader& in, bool dropEmptyEntries, std::string* why) {
  auto fail = [why](const std::string& reason) -> std::optional<BTDDocumentContents> {
    if (why) *why = reason;
    return std::nullopt;
  };
  in.seek(0);
  if (in.eof()) return fail(fileProblemText(FileProblem::Empty));
  const int32_t form = btdTypeOfStart(in.readBytes(std::min<uint64_t>(4, in.length())), in.length());
  if (form == kBTDTypeText) {
    const auto image = readBTDTextForEditing(in, kMaxEditableVLs, kMaxBTDFieldCharacters, why);
    if (!image) return std::nullopt;
    return contentsOfText(*image, dropEmptyEntries);
  }
  if (std::string reason = btdBinaryCutShortReason(form, in.length()); !reason.empty()) return fail(reason);
  // A binary form is a few kilobytes, held whole; its records are read from
  // memory, where a form longer than the file (an unknown one read as CC5)
  // reads zeros past the end, and `in` fails only when its file does.
  in.seek(0);
  const auto held = BinaryReader::fromBytes(in.readBytes(in.length()));
  return contentsOfBinary(readBTDBinary(*held, form), form, dropEmptyEntries);
}

std::optional<BTDDocumentContents> readBTDForEditing(std::string bytes, bool dropEmptyEntries, std::string* why) {
  auto in = BinaryReader::fromBytes(std::move(bytes));
  return readBTDForEditing(*in, dropEmptyEntries, why);
}

std::string btdFileTooLargeReason() {
  return fileProblemText(FileProblem::TooLarge) + " (the editor reads a BTD file of up to " +
         std::to_string(kMaxBTDFileBytes) + " bytes)";
}

BTDFileRead readBTDFileForEditing(const std::string& path, bool dropEmptyEntries) {
  BTDFileRead result;
  result.path = path;
  auto fail = [&result](const std::string& reason) {
    result.status = BTDFileRead::Status::Failed;
    result.message = "The BTD file '" + fileNameOf(result.path) + "' was not loaded: " + reason + ".";
    return result;
  };
  const auto problemText = [](FileProblem problem) {
    return problem == FileProblem::TooLarge ? btdFileTooLargeReason() : fileProblemText(problem);
  };
  if (const FileProblem problem = fileProblem(path, kMaxBTDFileBytes); problem != FileProblem::None) {
    fail(problemText(problem));
    // Only a name with nothing behind it is missing: a link that leads
    // nowhere or back to itself is a file that cannot be read.
    if (problem == FileProblem::Missing) result.status = BTDFileRead::Status::Missing;
    return result;
  }
  // Judged as opened: the file may have gone or grown since the check.
  FileProblem problem = FileProblem::None;
  std::optional<RegularFile> file = RegularFile::open(path, &problem);
  if (file) problem = file->sizeProblem(kMaxBTDFileBytes);
  if (problem == FileProblem::Missing) problem = FileProblem::Unreadable;  // there a moment ago
  if (problem != FileProblem::None) return fail(problemText(problem));
  // Read as it goes, so that a text BTD refused for a long value is not
  // read to its end first.
  const auto in = BinaryReader::fromFile(std::move(*file));
  std::string why;
  auto contents = readBTDForEditing(*in, dropEmptyEntries, &why);
  // The file shrank while it was read, or a read failed.
  if (in->failed()) return fail(fileProblemText(FileProblem::Unreadable));
  if (!contents) return fail(why);
  result.status = BTDFileRead::Status::Read;
  result.contents = std::move(*contents);
  return result;
}

std::string btdFormName(int32_t form) {
  if (form == kBTDTypeText) return "ASCII (WaR/TLD/LSA)";
  if (form == kBTDTypeCC4) return "CC4-binary";
  return "CC5-binary";
}

std::string briefingForTextForm(const std::string& text, bool quote) {
  if (!quote) return text;
  // A lone double quote would open a quotation that never ends.
  if (text.empty() || text == "\"") return "\"\"";
  return AddQuotationMarksToBriefing(text);
}

BTDSavePlan planBTDSave(const BTDDocumentContents& contents, int32_t form, bool quoteBriefings) {
  Problems problems;
  checkCommonRules(contents, problems);
  if (form == kBTDTypeText) return planText(contents, quoteBriefings, problems);
  return planBinary(contents, form, problems);
}

}  // namespace torvek
