/*
 * Presents a shared ListBoxData to Qt as a flat table without copying any of it: counts, text and
 * flags are read from the data object on each call, and setData writes straight back into it.
 * setSource registers a listener on the data, follow turns each notice into the matching Qt
 * signal, and detach removes that listener when the source is replaced or the model is destroyed.
 * Qt's row bookkeeping holds only if the data sends each about-to notice and its done notice as a
 * pair, so that every begin call here meets its end call.
 */
#include "platform/ListBoxItemModel.h"

#include <algorithm>

#include "core/TextLines.h"

namespace torvek {

ListBoxItemModel::ListBoxItemModel(QObject* parent) : QAbstractItemModel(parent) {}

ListBoxItemModel::~ListBoxItemModel() { detach(); }

// A listenerId_ of zero means no listener, which makes a second call, as setSource followed by the
// destructor, do nothing.
void ListBoxItemModel::detach() {
  if (data_ && listenerId_) data_->removeListener(listenerId_);
  listenerId_ = 0;
}

// The reset brackets the swap, so views drop every index into the old data. The listener captures
// this, which is why detach runs in the destructor. A null source gives an empty model.
void ListBoxItemModel::setSource(std::shared_ptr<ListBoxData> data) {
  beginResetModel();
  detach();
  data_ = std::move(data);
  if (data_) listenerId_ = data_->addListener([this](const ListBoxChange& c) { follow(c); });
  endResetModel();
}

QModelIndex ListBoxItemModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || !data_ || row < 0 || column < 0 || row >= data_->ListCount() ||
      column >= data_->ColumnCount())
    return {};
  return createIndex(row, column);
}

QModelIndex ListBoxItemModel::parent(const QModelIndex&) const { return {}; }

int ListBoxItemModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !data_ ? 0 : data_->ListCount();
}

int ListBoxItemModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !data_ ? 0 : data_->ColumnCount();
}

QVariant ListBoxItemModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !data_) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    const std::string& text = data_->CellRef(index.row(), index.column());
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }
  return {};
}

// Returns true even when the text is the same. The view is repainted by the data's own notice
// arriving through follow, not by this method.
bool ListBoxItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || !data_ || role != Qt::EditRole) return false;
  data_->setCell(index.row(), index.column(), cellTextFromEditor(value.toString()));
  return true;
}

QVariant ListBoxItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!data_ || orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  const std::string text = data_->Heading(section);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::ItemFlags ListBoxItemModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || !data_) return Qt::NoItemFlags;
  // Not selectable for Qt: the selection lives in the data object.
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
  if (data_->ColumnEditable(index.column())) f |= Qt::ItemIsEditable;
  return f;
}

// Indexes are built without range checks, so the rows named in each notice must already exist in
// the data.
void ListBoxItemModel::follow(const ListBoxChange& c) {
  using K = ListBoxChange::Kind;
  switch (c.kind) {
    case K::CellChanged:
      if (c.column >= 0 && c.column < data_->ColumnCount()) {
        const QModelIndex i = createIndex(c.row, c.column);
        emit dataChanged(i, i);
      }
      break;
    case K::RowChanged:
      emit dataChanged(createIndex(c.row, 0), createIndex(c.row, data_->ColumnCount() - 1));
      break;
    // For a change in columns 2 to 9 on a 5-column list, the signal covers columns 2 to 4.
    case K::RowsChanged: {
      // Only the columns the change names, so cells that did not change
      // (or are hidden) are not repainted.
      const int32_t first = c.column < 0 ? 0 : c.column;
      const int32_t last = c.column < 0 ? data_->ColumnCount() - 1 : std::min(c.lastColumn, data_->ColumnCount() - 1);
      if (c.count > 0 && first <= last)
        emit dataChanged(createIndex(c.row, first), createIndex(c.row + c.count - 1, last));
      break;
    }
    case K::RowsAboutToBeInserted:
      beginInsertRows({}, c.row, c.row + c.count - 1);
      break;
    case K::RowsInserted:
      endInsertRows();
      break;
    case K::RowsAboutToBeRemoved:
      beginRemoveRows({}, c.row, c.row + c.count - 1);
      break;
    case K::RowsRemoved:
      endRemoveRows();
      break;
    // A move of row 2 to row 5 is passed to Qt as gap 6, and a move to row 1 as gap 1.
    case K::RowAboutToBeMoved:
      // Qt names the gap before which the row goes, counted before the move.
      beginMoveRows({}, c.row, c.row, {}, c.destination > c.row ? c.destination + 1 : c.destination);
      break;
    case K::RowMoved:
      endMoveRows();
      break;
    case K::AboutToReset:
      beginResetModel();
      break;
    case K::Reset:
      endResetModel();
      break;
    case K::HeadingsChanged:
      emit headerDataChanged(Qt::Horizontal, 0, data_->ColumnCount() - 1);
      break;
    default:
      break;  // selection and look are the view's business
  }
}

// Converted to UTF-8 first, since the line-end replacement and the cells work on byte strings.
std::string cellTextFromEditor(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return lineEndsToBlanks(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

}  // namespace torvek
