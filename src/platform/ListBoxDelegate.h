#pragma once
// Paints a list box's cells through its callbacks and opens the in-place
// editor. The painting itself lives in ListBox::paintCell; this class is the
// bridge Qt's item view calls.

#include <QStyledItemDelegate>

namespace torvek {

class ListBox;

class ListBoxDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit ListBoxDelegate(ListBox* owner);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* editor, QEvent* event) override;

 signals:
  // An edit was written into the cell.
  void cellCommitted(int row, int column);

 private:
  ListBox* owner_;
};

}  // namespace torvek
