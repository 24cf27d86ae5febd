#pragma once
// Shows a ListBoxData to Qt's item views as a flat table: one Qt row per list
// row, in the list's own order (folder children are ordinary rows below their
// folder, as the list numbers them), so Qt row numbers and list row numbers
// are always the same. It follows the data object's notices and turns each
// into the matching Qt signal; edits made through the view go back into the
// data object.

#include <QAbstractItemModel>
#include <memory>

#include "core/ListBoxData.h"

namespace torvek {

class ListBoxItemModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit ListBoxItemModel(QObject* parent = nullptr);
  ~ListBoxItemModel() override;

  void setSource(std::shared_ptr<ListBoxData> data);
  ListBoxData* source() const { return data_.get(); }

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  void follow(const ListBoxChange& change);
  void detach();

  std::shared_ptr<ListBoxData> data_;
  int listenerId_ = 0;
};

// Line ends typed or pasted into an in-place editor become blanks: a cell
// never holds one (the files behind the lists are line-based).
std::string cellTextFromEditor(const QString& text);

}  // namespace torvek
