#include "btd/MapIndexReader.h"

#include <algorithm>

#include "btd/BTDFormat.h"
#include "btd/BTDLines.h"
#include "core/BinaryStream.h"
#include "core/TextLines.h"
#include "core/TextNumbers.h"
#include "files/RegularFile.h"

namespace torvek {

namespace {

constexpr uint64_t kIndexOffset = 4;

MapIndexRead indexOfTextForm(std::string_view head) {
  const int32_t mode = determineEolMode(head);
  auto in = BinaryReader::fromBytes(std::string(head));
  std::string line2;
  if (!in->eof()) gmReadLine(*in, mode);
  if (!in->eof()) line2 = gmReadLine(*in, mode);
  // No line 2, or no number on it, reads as 0, as the file is read on load.
  return {MapIndexState::Index, textToInt32(btdFirstValueOfLine(line2))};
}

}  // namespace

MapIndexRead mapIndexOfBTDHead(std::string_view head, uint64_t fileLength) {
  switch (btdTypeOfStart(head, fileLength)) {
    case kBTDTypeCC4:
    case kBTDTypeCC5:
      // The stamp alone is no BTD: there is no index byte to read.
      if (fileLength <= kIndexOffset || head.size() <= kIndexOffset) return {MapIndexState::Unusable, 0};
      return {MapIndexState::Index, static_cast<unsigned char>(head[kIndexOffset])};
    case kBTDTypeText:
      return indexOfTextForm(head);
    default:
      return {MapIndexState::UnknownForm, 0};
  }
}

MapIndexRead readMapIndex(const std::string& path) {
  // Whatever keeps the file from being read counts as its absence; only a
  // failure to open that is no fault of the item itself is told apart.
  FileProblem why = FileProblem::None;
  auto in = BinaryReader::openFile(path, &why);
  if (!in) return {why == FileProblem::Unreadable ? MapIndexState::CannotOpen : MapIndexState::Missing, 0};
  const std::string head = in->readBytes(std::min(in->length(), kMapIndexHeadLimit));
  return mapIndexOfBTDHead(head, in->length());
}

}  // namespace torvek
