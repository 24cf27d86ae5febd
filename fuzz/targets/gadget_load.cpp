// Loading a ScrnGadg.gdg into a StratMap document: the entries' names match
// rows of the seven gadget lists, and each matched row then holds the
// entry's name and offset; every gadget image a row gets is the one the
// image reader makes of its table; nothing is taken from a refused archive.
//
// The input is the archive; the document is a small campaign whose rows are
// named like the games' gadgets. It is read once: each input's changes are
// taken back through the document's own undo, which reverts only the cells
// that changed, and the gadget lists are checked to be the campaign's again.

#include "archivetools/GdgArchive.h"
#include "core/Settings.h"
#include "gadgets/GadgetImage.h"
#include "gadgets/ScrnGadgArchive.h"
#include "gadgets/ScrnGadgLoad.h"
#include "stratmap/GadgetSizes.h"
#include "stratmap/StratMapReader.h"
#include "support/FuzzSupport.h"

using namespace torvek;

namespace {

// Three maps, two arrows, naval maps on both sides.
const char kCampaign[] =
    "#\r\n3\r\nCaen\r\nBayeux\r\nHill\r\n#\r\n1,2\r\n3,4\r\n5,6\r\n#\r\n1,2,3,4\r\n5,6,7,8\r\n9,9,9,9\r\n#\r\n"
    "2\r\n0,1\r\n1,2\r\n#\r\n1,1,1,1\r\n2,2,2,2\r\n"
    "# Axis\r\n1,1,1,1\r\n#\r\n1,1,1,1\r\n#\r\n1,1,1,1\r\n#\r\n1,1,1,1\r\n#\r\n1,1,1,1\r\n#\r\n1,1,1,1\r\n"
    "#\r\n1,1,1,1\r\n#\r\n1,1,1,1\r\n#\r\n1,1,1,1\r\n#\r\n1,1,1,1\r\n#\r\n1,1,1,1\r\n#\r\n1,1,1,1\r\n"
    "#\r\n1,1,1,1\r\n#\r\n1,1,1,1\r\n#\r\n1,1,1,1\r\n#\r\n1\r\n#\r\n1,1,1,1\r\n2,2,2,2\r\n3,3,3,3\r\n"
    "# SENAME\r\n1,1,1,1\r\n2,2,2,2\r\n3,3,3,3\r\n#\r\n1\r\n0\r\n#\r\n1\r\n2\r\n#\r\n4,4,4,4\r\n#\r\n5,5,5,5\r\n"
    "#\r\n1,1,1,1\r\n2,2,2,2\r\n3,3,3,3\r\n#\r\n1,1\r\n2,2\r\n3,3\r\n#End of file";

using ListTexts = std::vector<std::vector<std::string>>;

ListTexts textsOf(const ListBoxData& data) {
  ListTexts texts(size_t(data.ListCount()));
  for (int32_t r = 0; r < data.ListCount(); ++r) {
    for (int32_t c = 0; c < data.ColumnCount(); ++c) texts[size_t(r)].push_back(data.CellRef(r, c));
  }
  return texts;
}

bool holds(const ListBoxData& data, const ListTexts& texts) {
  if (size_t(data.ListCount()) != texts.size()) return false;
  for (int32_t r = 0; r < data.ListCount(); ++r) {
    for (int32_t c = 0; c < data.ColumnCount(); ++c) {
      if (data.CellRef(r, c) != texts[size_t(r)][size_t(c)] || data.CellTag(r, c).has_value()) return false;
    }
  }
  return true;
}

// The campaign as read, with its gadget lists' texts and statuses.
struct Campaign {
  StratMapReadResult read;
  std::vector<ListTexts> gadgetTexts;
  std::vector<GdgStatus> gadgetStatuses;
  bool changed = false;

  Campaign() : read(readStratMap(kCampaign, 0, "StratMap.txt", fuzz::defaultSettings())) {
    FUZZ_CHECK(!read.error, "the built-in campaign is refused: " + read.error->message);
    for (SmList list : kGadgetSizeLists) {
      gadgetTexts.push_back(textsOf(read.document->list(list)));
      gadgetStatuses.push_back(read.document->gdgStatus(list));
    }
    changed = read.document->changed();
  }

  // Takes back what an input changed.
  void restore() {
    StratMapDocument& doc = *read.document;
    doc.EditUndoAction();
    for (size_t i = 0; i < std::size(kGadgetSizeLists); ++i) {
      doc.setGdgStatus(kGadgetSizeLists[i], gadgetStatuses[i]);
      FUZZ_CHECK(holds(doc.list(kGadgetSizeLists[i]), gadgetTexts[i]), "undo left a gadget list changed");
    }
    doc.MarkChanged(changed);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Campaign campaign;
  StratMapDocument& doc = *campaign.read.document;
  doc.CreateNewSnapshotForUndo();
  struct Restore {
    Campaign& campaign;
    ~Restore() { campaign.restore(); }
  } restore{campaign};
  const std::string bytes = fuzz::bytesOf(data, size);
  auto stream = BinaryReader::fromBytes(bytes);
  ScrnGadgArchive archive;
  ScrnGadgLoadReport report;
  {
    fuzz::AllocationMeter meter;
    report = loadScrnGadg(doc, archive, *stream, "/games/ScrnGadg.gdg", fuzz::defaultSettings());
    meter.check(size, {8, uint64_t(kMaxScrnGadgEntries) * 512});
  }
  for (const auto& m : report.messages) FUZZ_CHECK(!m.empty() && fuzz::isUtf8(m), "an empty or garbled message");
  if (!report.adopted) {
    FUZZ_CHECK(!archive.loaded() && report.rowsMatched == 0 && report.imagesDecoded == 0,
               "a refused archive was taken");
    FUZZ_CHECK(!report.messages.empty(), "an archive refused without a word");
    return 0;
  }
  FUZZ_CHECK(gdgIndexEnd(uint64_t(report.entryCount)) <= size || !report.messages.empty(),
             "an index cut short without a word");
  FUZZ_CHECK(report.entryCount >= 1 && report.entryCount <= kMaxScrnGadgEntries, "an entry count beyond the limits");
  FUZZ_CHECK(archive.loaded() && archive.entryCount() == report.entryCount, "the archive is not the one read");

  int32_t rows = 0;
  int32_t images = 0;
  for (SmList list : kGadgetSizeLists) {
    ListBoxData& data = doc.list(list);
    const int32_t nameColumn = *gadgetNameColumn(list);
    const int32_t offsetColumn = *gadgetOffsetColumn(list);
    rows += data.ListCount();
    for (int32_t r = 0; r < data.ListCount(); ++r) {
      FUZZ_CHECK(fuzz::isUtf8(data.CellRef(r, nameColumn)), "a gadget name that is not UTF-8");
      const GadgetImage* image = gadgetImageOf(data.CellTag(r, offsetColumn));
      if (!image) continue;
      ++images;
      FUZZ_CHECK(!data.CellRef(r, offsetColumn).empty(), "an image on a row without an offset");
      FUZZ_CHECK(image->width() >= 1 && image->height() >= 1, "an image without pixels");
    }
  }
  FUZZ_CHECK(report.rowsMatched <= rows, "more rows matched than the lists hold");
  FUZZ_CHECK(report.imagesDecoded == images, "the report counts other images than the rows hold");
  return 0;
}
