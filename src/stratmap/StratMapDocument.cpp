/*
 * Builds a document's nine lists with their headings and the labelled gadget rows, and wires each
 * list's row moves to undo and the change mark. Setters go through update or notify, so document
 * listeners hear only of values that actually changed. adopt moves a loaded document's rows and
 * state in with a single Replaced notice. commentBlock and setGdgStatus guard their slot and list
 * ranges.
 */
#include "stratmap/StratMapDocument.h"

#include "stratmap/GadgetSizes.h"
#include "stratmap/StratMapUndo.h"

namespace torvek {
namespace {

// A named empty string, so that commentBlock can return a reference even for a slot it does not
// store.
const std::string kNoBlock;

}  // namespace

// The delegated constructor runs first, so the defaults are written into lists and slots that
// already exist. The CommentBlock notices this raises reach no document listener, since none can
// be added yet.
StratMapDocument::StratMapDocument(int32_t version) : StratMapDocument(version, WithoutDefaults{}) {
  DefaultComments(*this);
  DefaultGDGEntriesTLD(*this);
}

// autoSort starts on only for version 0. The NoGadgetFile service means gadgetSizes() always has
// an object to return.
StratMapDocument::StratMapDocument(int32_t version, WithoutDefaults)
    : version_(version), autoSort_(version == 0), gadgetSizes_(std::make_shared<NoGadgetFile>()) {
  for (SmList which : kAllSmLists) {
    auto data = std::make_shared<ListBoxData>(columnCount(which));
    const std::vector<std::string>& headings = columnHeadings(which);
    // The last first: the list's headings then grow to their number at once.
    for (size_t c = headings.size(); c-- > 0;) data->setHeading(static_cast<int32_t>(c), headings[c]);
    data->setHasHeading(true);
    lists_[smIndex(which)] = std::move(data);
  }
  ListBoxData& gadgets = list(SmList::Gadgets);
  // The rows are added before the listeners below are attached.
  for (const GadgetDefaults& g : gadgetDefaults()) gadgets.AddRow(g.label);
  // Added last, so that the gadget rows are made without calling it.
  for (const std::shared_ptr<ListBoxData>& data : lists_) {
    // A row dragged to another place in the list box is an edit of its own,
    // outside any command: it gets its undo snapshot before the move.
    data->addListener([this](const ListBoxChange& change) {
      // The snapshot is taken before the row leaves its place, so undo restores the order from
      // before the drag.
      if (change.kind == ListBoxChange::Kind::RowAboutToBeMoved) CreateNewSnapshotForUndo();
      if (change.kind == ListBoxChange::Kind::RowMoved) MarkChanged(true);
    });
  }
}

const std::string& StratMapDocument::commentBlock(int32_t slot) const {
  if (slot < 0 || slot >= kCommentSlotCount) return kNoBlock;
  return comments_[slot];
}

void StratMapDocument::setCommentBlock(int32_t slot, std::string block) {
  // Storing an equal block is skipped, so no CommentBlock notice is raised for it.
  if (slot < 0 || slot >= kCommentSlotCount || comments_[slot] == block) return;
  comments_[slot] = std::move(block);
  notify(StratMapDocumentChange::Kind::CommentBlock, slot);
}

void StratMapDocument::SetStratmapVersion(int32_t version) {
  // This runs even when the version is unchanged. SetStratmapVersion(0) on a version-0 document
  // with autoSort off turns autoSort back on, without marking the document changed.
  setAutoSort(version == 0);
  if (version == version_) return;
  version_ = version;
  notify(StratMapDocumentChange::Kind::Version);
  MarkChanged(true);
}

template <class T>
void StratMapDocument::update(T& member, T value, StratMapDocumentChange::Kind kind) {
  // An equal value is neither assigned nor announced.
  if (member == value) return;
  member = std::move(value);
  notify(kind);
}

void StratMapDocument::setAutoSort(bool on) { update(autoSort_, on, StratMapDocumentChange::Kind::AutoSort); }

void StratMapDocument::setScenarioEditorSide(int32_t side) {
  update(scenarioEditorSide_, side, StratMapDocumentChange::Kind::ScenarioEditorSide);
}

void StratMapDocument::setPath(std::string path) {
  update(path_, std::move(path), StratMapDocumentChange::Kind::Path);
}

void StratMapDocument::MarkChanged(bool changed) {
  update(changed_, changed, StratMapDocumentChange::Kind::ChangedMark);
}

void StratMapDocument::adopt(StratMapDocument& loaded) {
  // Adopting itself returns at once, with nothing changed.
  if (&loaded == this) return;
  for (SmList which : kAllSmLists) list(which).takeRowsFrom(loaded.list(which));
  // The fields are assigned directly rather than through update, so listeners get the one Replaced
  // notice instead of one per field. changed_ is cleared without a ChangedMark notice. The
  // highlight map and the undo snapshot are not touched.
  comments_ = loaded.comments_;
  version_ = loaded.version_;
  autoSort_ = loaded.autoSort_;
  scenarioEditorSide_ = loaded.scenarioEditorSide_;
  path_ = loaded.path_;
  fileCounts_ = loaded.fileCounts_;
  changed_ = false;
  notify(StratMapDocumentChange::Kind::Replaced);
  // The new rows hold no gadget images yet.
  for (SmList which : kAllSmLists) setGdgStatus(which, GdgStatus::NoFile);
}

void StratMapDocument::setHighlightMap(int32_t map) {
  update(highlightMap_, map, StratMapDocumentChange::Kind::HighlightMap);
}

void StratMapDocument::setGdgStatus(SmList list, GdgStatus status) {
  // These two lists stay at their zero-initialised value, NoFile.
  if (list == SmList::Gadgets || list == SmList::RedCircle) return;
  GdgStatus& held = gdgStatus_[smIndex(list)];
  if (held == status) return;
  held = status;
  notify(StratMapDocumentChange::Kind::GdgStatus, smIndex(list));
}

void StratMapDocument::setGadgetSizes(std::shared_ptr<GadgetSizeService> service) {
  // A null service is replaced, so the held pointer is never null.
  gadgetSizes_ = service ? std::move(service) : std::make_shared<NoGadgetFile>();
}

int StratMapDocument::addListener(Listener listener) { return listeners_.add(std::move(listener)); }

void StratMapDocument::removeListener(int id) { listeners_.remove(id); }

void StratMapDocument::notify(StratMapDocumentChange::Kind kind, int32_t slot) {
  listeners_.notify(StratMapDocumentChange{kind, slot});
}

}  // namespace torvek
