#pragma once
// The ScrnGadg.gdg a StratMap window has loaded, and the gadget images
// decoded from it.
//
// The images are kept by table offset: rows that share a gadget (every SEMAP
// row, every naval row, entries that point at one table) share one decoded
// image, and a row whose image went with an undo is given it back without
// reading the file again. The cache belongs to the archive: loading another
// one (or the same one again, say with the other transparency rule) empties
// it first.
//
// It is also the document's gadget-size service: the list editing's fit and
// check commands reach the loaded archive's images through it
// (StratMapDocument::setGadgetSizes).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/BinaryStream.h"
#include "gadgets/GadgetImage.h"
#include "stratmap/GadgetSizes.h"

namespace torvek {

class ListBoxData;

class ScrnGadgArchive : public GadgetSizeService {
 public:
  explicit ScrnGadgArchive(GadgetImageDecoder decoder = pixelGadgetImageDecoder());

  // thisWindowScrnGadgFileName: the archive's absolute path, "" before any.
  const std::string& path() const { return path_; }
  // thisWindowScrnGadgNumberOfEntries: its entry count, 0 before any.
  int32_t entryCount() const { return entryCount_; }
  // An archive with at least one entry is loaded.
  bool loaded() const { return !path_.empty() && entryCount_ >= 1; }

  // thisWindowScrnGadgBlackLikeWhite: black as a second transparent colour.
  bool blackLikeWhite() const { return blackLikeWhite_; }
  void setBlackLikeWhite(bool on) { blackLikeWhite_ = on; }
  WhiteRule whiteRule() const { return blackLikeWhite_ ? WhiteRule::BlackLikeWhite : WhiteRule::WhiteRespecting; }


  // Takes a new archive whose header and index were read: its path and
  // count, an empty image cache sized for its entries.
  void adopt(std::string path, int32_t entryCount);

  // The image of the gadget table at offset, decoded from stream (the
  // loaded archive) on first use and kept, a failure too, so a damaged table
  // is read once.
  GadgetImageRead imageAt(BinaryReader& stream, uint32_t tableOffset);
  // The image kept for offset, if that offset was read.
  std::optional<GadgetImageRead> cachedImage(uint32_t tableOffset) const;

  // The gadget image of a row, for drawing: the tag of its GDG-offset cell;
  // when that is empty and the cell holds an offset text, the image at that
  // offset of the loaded archive, which then becomes the tag (from the cache,
  // or read from the file at path()). nullptr when there is none.
  // readNow, when given, tells why the file, read by this very call, gave
  // no image (None otherwise): a failure is told once, then it is cached.
  GadgetImagePtr rowImage(ListBoxData& list, int32_t row, int32_t offsetColumn,
                          GadgetImageError* readNow = nullptr);

  // --- Fitting and checking (GadgetSizeCommands.cpp) -----------------------
  // Each sets the list's status: Differences or NoDifferences after a check,
  // Corrected after a fit of all rows, the check's after a fit of the
  // selected rows. A list without any row that has a gadget image has
  // nothing to compare: NotCompared, and a message that says so. Without a
  // loaded archive only the message that none is loaded.
  bool gadgetFileLoaded() const override { return loaded(); }
  EditEffects fitWidthHeight(StratMapDocument& doc, SmList list, bool onlySelected) override;
  EditEffects checkWidthHeight(StratMapDocument& doc, SmList list, bool mark) override;
  // For all seven lists, one message when none of them had anything to
  // compare, none when some had.
  EditEffects fitAllWidthHeight(StratMapDocument& doc) override;
  EditEffects checkAllWidthHeight(StratMapDocument& doc) override;

 private:
  // Runs command on each of the seven lists; one message when none of them
  // had anything to compare.
  EditEffects forEveryList(StratMapDocument& doc, const std::function<void(SmList)>& command);

  GadgetImageDecoder decoder_;
  std::string path_;
  int32_t entryCount_ = 0;
  bool blackLikeWhite_ = false;
  std::unordered_map<uint32_t, GadgetImageRead> images_;
};

}  // namespace torvek
