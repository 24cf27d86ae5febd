/*
 * Tells a BTD file's form from its first four bytes and its length; DetermineBTDType reads those
 * and hands them to btdTypeOfStart.
 */
#include "btd/BTDFormat.h"

#include "core/BinaryStream.h"
#include "files/RegularFile.h"

namespace torvek {

int32_t btdTypeOfStart(std::string_view firstBytes, uint64_t length) {
  const std::string_view head = firstBytes.substr(0, 4);
  // The stamp is the same for both binary forms, so length decides: 8718 bytes or more is CC5,
  // anything shorter CC4.
  if (head == std::string_view(kBTDStamp, 4)) return length >= kBTDSizeCC5 ? kBTDTypeCC5 : kBTDTypeCC4;
  if (head == "1999") return kBTDTypeText;
  if (head.substr(0, 2) == "\r\n") return kBTDTypeText;
  if (head == "\t\t\t\t") return kBTDTypeText;
  return kBTDTypeUnknown;
}

int32_t DetermineBTDType(const std::string& path) {
  auto in = BinaryReader::openFile(path);
  if (!in) return kBTDTypeUnknown;
  const std::string head = in->readBytes(4);
  return btdTypeOfStart(head, in->length());
}

}  // namespace torvek
