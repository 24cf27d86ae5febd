/*
 * Reads and writes the binary BTD layout as a fixed run of fields: a four-byte stamp, a one-byte
 * map index, btdSlotsOfType(gameType) records, then the map name and two briefing fields.
 * readBTDBinary stops at whichever field the data ends in and records how far it got through
 * hasData, hasIndex, the record count and empty trailing strings. encodeBTDBinary writes every
 * field at its full size from BTDFormat.h, in the same order the reader takes them.
 */
#include "btd/BTDBinaryForm.h"

#include "btd/BTDFiles.h"
#include "btd/BTDFormat.h"
#include "files/RegularFile.h"

namespace torvek {
namespace {

// The text of a field: its bytes up to the first NUL.
std::string textOfField(BinaryReader& in, uint64_t size) {
  // The whole field is consumed even when its text ends early, so the reader stays aligned on the
  // next field.
  std::string bytes = in.readBytes(size);
  const size_t nul = bytes.find('\0');
  // A field with no NUL is taken whole as the text.
  if (nul != std::string::npos) bytes.resize(nul);
  return bytes;
}

// text cut to size - 1 bytes and padded with NULs to size.
void appendField(std::string& out, const std::string& text, size_t size) {
  // At most size - 1 bytes are kept, so at least one NUL follows: with size 8, a 10-byte name
  // writes 7 bytes and 1 NUL, a 3-byte name 3 bytes and 5 NULs.
  const size_t n = text.size() < size - 1 ? text.size() : size - 1;
  out.append(text, 0, n);
  out.append(size - n, '\0');
}

// Only the low eight bits survive: 300 becomes 44, and -1 becomes 0xFF.
char lowByte(int32_t v) { return static_cast<char>(static_cast<uint32_t>(v) & 0xFFu); }

}  // namespace

BTDBinaryImage readBTDBinary(BinaryReader& in, int32_t gameType) {
  BTDBinaryImage image;
  in.setByteOrder(ByteOrder::LittleEndian);
  // Empty input returns the default image, with hasData still false.
  if (in.eof()) return image;
  image.hasData = true;
  // The stamp bytes are skipped without being compared.
  in.readBytes(4);
  if (!in.eof()) {
    image.hasIndex = true;
    image.mapIndex = in.readU8();
  }
  const int slots = btdSlotsOfType(gameType);
  // The end of the data stops the loop, so a short file yields fewer records than slots.
  for (int i = 0; i < slots && !in.eof(); ++i) {
    BTDBinaryRecord r;
    r.xDeploy = in.readU8();
    r.yDeploy = in.readU8();
    in.readBytes(2);
    r.value = in.readU8();
    in.readBytes(3);
    r.name = textOfField(in, kBTDNameSize);
    // The exit code is the one signed byte of the record.
    r.exitToMap = in.readI8();
    in.readBytes(2);
    image.records.push_back(std::move(r));
  }
  // Each trailing field is read only while data remains; otherwise its string stays empty.
  if (!in.eof()) image.mapName = textOfField(in, kBTDMapNameSize);
  if (!in.eof()) image.briefingAllied = textOfField(in, kBTDBriefingSize);
  if (!in.eof()) image.briefingAxis = textOfField(in, kBTDBriefingSize);
  return image;
}

std::optional<BTDBinaryImage> readBTDBinaryFile(const std::string& path, int32_t gameType) {
  auto in = BinaryReader::openFile(path);
  if (!in) return std::nullopt;
  return readBTDBinary(*in, gameType);
}

std::string encodeBTDBinary(const BTDBinaryImage& image, int32_t gameType) {
  const size_t slots = static_cast<size_t>(btdSlotsOfType(gameType));
  std::string out;
  out.reserve(5 + kBTDRecordSize * slots + kBTDMapNameSize + 2 * kBTDBriefingSize);
  out.append(kBTDStamp, 4);
  out += lowByte(image.mapIndex);
  for (size_t i = 0; i < slots; ++i) {
    // Slots past the given records are written as whole zero records, keeping the file at its full
    // size.
    if (i >= image.records.size()) {
      out.append(kBTDRecordSize, '\0');
      continue;
    }
    const BTDBinaryRecord& r = image.records[i];
    out += lowByte(r.xDeploy);
    out += lowByte(r.yDeploy);
    out.append(2, '\0');
    out += lowByte(r.value);
    out.append(3, '\0');
    appendField(out, r.name, kBTDNameSize);
    out += lowByte(r.exitToMap);
    out.append(2, '\0');
  }
  appendField(out, image.mapName, kBTDMapNameSize);
  // A briefing field of NULs alone would read back as no briefing at all.
  appendField(out, image.briefingAllied.empty() ? std::string("   ") : image.briefingAllied, kBTDBriefingSize);
  appendField(out, image.briefingAxis.empty() ? std::string("   ") : image.briefingAxis, kBTDBriefingSize);
  return out;
}

bool writeBTDBinaryFile(const std::string& path, const BTDBinaryImage& image, int32_t gameType,
                        std::string* error) {
  return btdWriteFile(path, encodeBTDBinary(image, gameType), error);
}

}  // namespace torvek
