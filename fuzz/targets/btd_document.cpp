// The BTD editing window's reader and writers, and the map index the map
// browser shows: the document holds UTF-8 within its limits; a form the
// writers accept writes a file that is detected as that form and reads back
// to what was written (a text BTD read and saved as text: to the very
// document; a binary one: to the map index and points the document holds,
// whole numbers); the one pass in which a text BTD is read comes to what
// its lines give; and the browser's index is the one the editor loads.
//
// The input's first byte chooses whether empty entries are dropped; the rest
// is the file.

#include "btd/BTDCutShort.h"
#include "btd/BTDDocumentFiles.h"
#include "btd/BTDFieldRules.h"
#include "btd/BTDFormat.h"
#include "btd/BTDLines.h"
#include "btd/BTDTextForm.h"
#include "btd/MapIndexReader.h"
#include "core/Cp1252.h"
#include "core/TextLines.h"
#include "core/TextNumbers.h"
#include "support/FuzzSupport.h"

using namespace torvek;

namespace {

void checkTexts(const BTDDocumentContents& c) {
  const BTDFieldTexts& f = c.fields;
  for (const std::string* text : {&f.version, &f.mapIndex, &f.mapName, &f.briefingAllied, &f.briefingAxis}) {
    FUZZ_CHECK(fuzz::isUtf8(*text), "a field that is not UTF-8: " + fuzz::shown(*text));
    FUZZ_CHECK(textLengthInCharacters(*text) <= kMaxBTDFieldCharacters, "a field longer than a value may be");
  }
  for (const VLRow& row : c.vls) {
    for (const std::string& cell : row) {
      FUZZ_CHECK(fuzz::isUtf8(cell), "a VL cell that is not UTF-8");
      FUZZ_CHECK(textLengthInCharacters(cell) <= kMaxBTDFieldCharacters, "a VL cell longer than a value may be");
    }
  }
}

// The editor reads a text BTD in one pass that stops at a value over the
// limit; it must come to what reading its lines whole gives: the same
// verdict (the count line's number is held to the limit of a value too)
// and the same values.
void checkOnePassTextReading(const std::string& bytes, bool dropEmpty,
                             const std::optional<BTDDocumentContents>& contents) {
  const int32_t mode = determineEolMode(bytes);
  const BTDTextImage image = readBTDText(bytes, mode, kMaxEditableVLs + 1);
  const auto fits = [](const std::string& value) { return value.size() <= size_t(kMaxBTDFieldCharacters); };
  bool editable = btdCutShortReason(bytes).empty() && image.vls.size() <= size_t(kMaxEditableVLs);
  for (const std::string* value :
       {&image.version, &image.indexText, &image.mapName, &image.briefingAllied, &image.briefingAxis})
    editable = editable && fits(*value);
  for (const auto& fields : image.vls)
    for (const std::string& value : fields) editable = editable && fits(value);
  LineSplitter lines(bytes, mode);
  for (int line = 1; line <= 3 && !lines.atEnd(); ++line) {
    const std::string_view text = lines.next();
    if (line == 3) editable = editable && fits(btdFirstValueOfLine(text));
  }
  FUZZ_CHECK(contents.has_value() == editable,
             contents ? "a text BTD read that its lines refuse" : "a text BTD refused that its lines give");
  if (!contents) return;
  const BTDFieldTexts& f = contents->fields;
  FUZZ_CHECK(f == (BTDFieldTexts{cp1252ToUtf8(image.version), cp1252ToUtf8(image.indexText),
                                 cp1252ToUtf8(image.mapName), cp1252ToUtf8(image.briefingAllied),
                                 cp1252ToUtf8(image.briefingAxis)}),
             "a text BTD's single values differ from its lines'");
  size_t row = 0;
  for (const auto& fields : image.vls) {
    if (fields.empty() && dropEmpty) continue;
    FUZZ_CHECK(row < contents->vls.size(), "fewer VLs than the text BTD's lines give");
    for (size_t c = 0; c < size_t(kVLColumns); ++c) {
      FUZZ_CHECK(contents->vls[row][c] == (c < fields.size() ? cp1252ToUtf8(fields[c]) : std::string()),
                 "VL " + std::to_string(row) + " differs from its line");
    }
    ++row;
  }
  FUZZ_CHECK(row == contents->vls.size(), "more VLs than the text BTD's lines give");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::InputTaker take(data, size);
  const bool dropEmpty = take.flag();
  const std::string bytes = take.rest();
  std::optional<BTDDocumentContents> contents;
  {
    fuzz::AllocationMeter meter;
    contents = readBTDForEditing(bytes, dropEmpty);
    // A text BTD can give a VL row of five texts (some 450 bytes with the
    // vectors' spare room) for every line-end byte, up to the VLs the
    // window edits.
    meter.check(size, {16, uint64_t(kMaxEditableVLs) * 512 + 256 * 1024});
  }
  const int32_t detected = btdTypeOfStart(bytes, bytes.size());
  if (detected == kBTDTypeText) checkOnePassTextReading(bytes, dropEmpty, contents);

  // The map browser's index against the editor's.
  const MapIndexRead index = mapIndexOfBTDHead(std::string_view(bytes).substr(0, kMapIndexHeadLimit), bytes.size());
  if (detected == kBTDTypeUnknown) {
    FUZZ_CHECK(index.state == MapIndexState::UnknownForm, "an unknown form gives an index");
  } else if (index.state == MapIndexState::Index && contents && bytes.size() <= kMapIndexHeadLimit) {
    FUZZ_CHECK(index.index == textToInt32(contents->fields.mapIndex),
               "the browser shows index " + std::to_string(index.index) + ", the editor loads " +
                   fuzz::shown(contents->fields.mapIndex));
  }

  if (!contents) {
    // Only a text BTD can be refused for its lines; a binary one only when it
    // is shorter than its form.
    FUZZ_CHECK(bytes.empty() || detected == kBTDTypeText || bytes.size() < kBTDSizeCC4,
               "a binary file as long as its form refused");
    return 0;
  }
  FUZZ_CHECK(contents->form == detected || (detected == kBTDTypeUnknown && contents->form == kBTDTypeUnknown),
             "the document's form is not the detected one");
  FUZZ_CHECK(contents->vls.size() <= size_t(kMaxEditableVLs), "more VLs than can be edited");
  if (detected != kBTDTypeText) {
    FUZZ_CHECK(contents->vls.size() <= size_t(btdSlotsOfType(detected)), "more binary VLs than slots");
  }
  checkTexts(*contents);

  for (const int32_t form : {kBTDTypeCC4, kBTDTypeCC5, kBTDTypeText}) {
    const BTDSavePlan plan = planBTDSave(*contents, form, false);
    if (!plan.problems.empty()) {
      FUZZ_CHECK(plan.bytes.empty(), "a refused save still has bytes");
      continue;
    }
    FUZZ_CHECK(btdTypeOfStart(plan.bytes, plan.bytes.size()) == form, "the written file is detected as another form");
    const auto back = readBTDForEditing(plan.bytes, false);
    FUZZ_CHECK(back.has_value(), "the written file cannot be read");
    FUZZ_CHECK(back->form == form, "the written file reads as another form");
    const BTDSavePlan again = planBTDSave(*back, form, false);
    FUZZ_CHECK(again.problems.empty(), "what was written and read back cannot be saved: " + again.problems.front());
    FUZZ_CHECK(again.bytes == plan.bytes, "saved again, the " + btdFormName(form) + " file differs");
    if (form != kBTDTypeText) {
      const auto sameNumber = [](const std::string& saved, const std::string& read) {
        const std::optional<int32_t> value = wholeInt32(saved);
        return value && *value == textToInt32(read);
      };
      FUZZ_CHECK(sameNumber(contents->fields.mapIndex, back->fields.mapIndex),
                 "the map index " + fuzz::shown(contents->fields.mapIndex) + " reads back as " +
                     fuzz::shown(back->fields.mapIndex));
      for (size_t r = 0; r < contents->vls.size(); ++r) {
        FUZZ_CHECK(sameNumber(contents->vls[r][kVLColPoints], back->vls[r][kVLColPoints]),
                   "the points " + fuzz::shown(contents->vls[r][kVLColPoints]) + " read back as " +
                       fuzz::shown(back->vls[r][kVLColPoints]));
      }
    }
    if (form == kBTDTypeText && contents->form == kBTDTypeText) {
      BTDDocumentContents expected = *contents;
      for (VLRow& row : expected.vls) {
        if (row[kVLColExit].empty()) row[kVLColExit] = "-1";  // an empty exit is written as no exit
      }
      FUZZ_CHECK(*back == expected, "a text BTD saved as text reads back otherwise");
    }
  }
  return 0;
}
