#pragma once
// A text field of several lines that holds at most a given number of
// characters: a key, an input method's text, a paste or a drop that would
// make its text longer is refused whole and told (onRefused), never cut
// short. Qt lays a long line out slowly (a line without a blank costs time
// that grows with the square of its length), so the bound keeps whatever
// the user puts in quick to show. Text set by code is the code's to keep
// within the bound.

#include <QPlainTextEdit>
#include <functional>

namespace torvek::platform {

class BoundedPlainTextEdit : public QPlainTextEdit {
 public:
  explicit BoundedPlainTextEdit(int maximumLength, QWidget* parent = nullptr);

  // Runs when the bound refused an insertion: typed for a key or an input
  // method's text, false for a paste or a drop.
  std::function<void(bool typed)> onRefused;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // Whether inserting that many characters over the selection keeps the
  // text within the bound.
  bool fits(qsizetype inserted) const;
  void refuse(bool typed);

  int maximum_;
};

}  // namespace torvek::platform
