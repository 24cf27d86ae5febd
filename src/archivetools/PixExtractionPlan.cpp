#include "archivetools/PixExtractionPlan.h"

#include "archivetools/ArchiveNames.h"

namespace torvek {
namespace {

// The file base names of the entries. The builder sorts its files by name,
// so the plain names restore the archive only when they are already in that
// order, all different and none empty; otherwise every file gets the order
// prefix, which keeps the archive's order, repeated and empty names.
std::vector<std::string> fileBases(const std::vector<PixIndexEntry>& entries) {
  std::vector<std::string> bases;
  bases.reserve(entries.size());
  bool plainWillDo = true;
  for (const auto& e : entries) {
    bases.push_back(pixFileBase(e.name));
    if (e.name.empty() || (bases.size() > 1 && !nameLess(bases[bases.size() - 2], bases.back()))) {
      plainWillDo = false;
    }
  }
  if (!plainWillDo) {
    for (size_t i = 0; i < entries.size(); ++i) bases[i].insert(0, pixOrderPrefix(uint32_t(i)));
  }
  return bases;
}

}  // namespace

PixExtractionPlan planPixExtraction(const ArchiveIndex& index) {
  const uint64_t length = index.in ? index.in->length() : 0;
  PixExtractionPlan plan;
  plan.index.resize(static_cast<size_t>(index.count));
  for (int32_t i = 0; i < index.count; ++i) {
    plan.index[size_t(i)] = decodePixIndexEntry(reinterpret_cast<const unsigned char*>(index.bytes.data()) +
                                                kPixIndexEntrySize * uint64_t(i));
  }
  std::vector<std::string> bases = fileBases(plan.index);

  // Made in place and all at once: moving a planned file would copy its
  // short name byte by byte.
  plan.files.resize(plan.index.size());
  for (int32_t i = 0; i < index.count; ++i) {
    const PixIndexEntry& e = plan.index[size_t(i)];
    PixPlannedFile& file = plan.files[size_t(i)];
    file.fileName = std::move(bases[size_t(i)]);
    file.fileName += ".tga";
    // A damaged entry still gets its file, as far as the archive holds it.
    file.image = locateArchiveImage(e.width, e.height, e.dataOffset, length);
    if (!file.image.intact) file.damage = PixEntryDamage::PixelsOutside;
  }
  return plan;
}

std::string pixDamageText(const PixPlannedFile& file) {
  switch (file.damage) {
    case PixEntryDamage::None:
      return "";
    case PixEntryDamage::PixelsOutside:
      return imagePlaceText(file.image) + " do not fit in the file";
  }
  return "";
}

}  // namespace torvek
