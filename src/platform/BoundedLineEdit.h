#pragma once
// A one-line text field that holds at most a given number of characters,
// as BoundedPlainTextEdit does for several lines: a key, an input method's
// text, a paste (by key, by a menu or by the middle button) or a drop that
// would make its text longer is refused whole and told (onRefused), never
// cut short. Qt's own maximum length, which cuts a paste to fit without a
// word, is out of reach. Text set by code is the code's to keep within the
// bound: it is taken as it is, never refused nor cut.

#include <QLineEdit>
#include <functional>

namespace torvek::platform {

class BoundedLineEdit : public QLineEdit {
 public:
  explicit BoundedLineEdit(int maximumLength, QWidget* parent = nullptr);

  // Runs when the bound refused an insertion: typed for a key or an input
  // method's text, false for a paste or a drop.
  std::function<void(bool typed)> onRefused;

 protected:
  bool event(QEvent* event) override;

 private:
  class Bound;

  // The bound refused the change under way: told once the event that made
  // it is done, or from the event loop for a change made outside one (a
  // paste chosen from a menu).
  void refused();
  void tellRefusal();

  int maximum_;
  // The text's length before the change under way: a change that does not
  // lengthen the text passes, so a longer text set by code can be shortened.
  int lengthBefore_ = 0;
  int eventDepth_ = 0;
  bool typing_ = false;
  bool refusalPending_ = false;
  bool refusalTyped_ = false;
};

}  // namespace torvek::platform
