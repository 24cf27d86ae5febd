#pragma once
// The kinds of control the preferences window lays out, each built under its
// control name (and index, for an element of an array), at its place given
// in the window's content coordinates, in the program's "System" font.
//
// The window's tabs are pages laid over the tab panel's body; a page starts
// below the tab bar, so each builder moves the control by its page's offset
// and the layout keeps the window's own coordinates.

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <span>

#include "core/Color.h"
#include "platform/PopupMenuControl.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace torvek {

// A filled rectangle with a 1-pixel black border: a colour swatch. A press
// on it is reported by pressed(); the press is not followed by drags.
class ColorSwatchControl : public QWidget {
  Q_OBJECT

 public:
  explicit ColorSwatchControl(QWidget* parent = nullptr);

  Color fill() const { return fill_; }
  void setFill(Color c);

 signals:
  void pressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  Color fill_{255, 255, 255};  // white, as laid out
};

// An editable combo box whose rows are listed only when they are first
// needed: when it takes the keyboard (its keys and the wheel step through
// the rows) or opens its list. Until then it holds its text alone. Listing
// keeps the text shown, and whether the user typed it.
class LazyRowsComboBox : public platform::PopupMenuControl {
 public:
  // listRows fills the rows; the text it leaves is replaced by the one shown
  // before.
  LazyRowsComboBox(QWidget* parent, std::function<void(QComboBox*)> listRows);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void showPopup() override;

 private:
  void listRowsNow();

  std::function<void(QComboBox*)> listRows_;
};

namespace prefs {

// What every control has: its name (and array index, -1 for none), its
// place in content coordinates, its text size (0: the desktop's) and its
// help tag.
struct Place {
  const char* name;
  int index;
  QRect rect;
  int textSize = 12;
  const char* helpTag = nullptr;
};

QLabel* addLabel(QWidget* page, const Place& p, const QString& text, bool multiLine = false,
                 Qt::Alignment align = Qt::AlignLeft);
QCheckBox* addCheckBox(QWidget* page, const Place& p, const QString& caption);
QRadioButton* addRadioButton(QWidget* page, const Place& p, const QString& caption);
QGroupBox* addGroupBox(QWidget* page, const Place& p, const QString& caption);
QPushButton* addPushButton(QWidget* page, const Place& p, const QString& caption);
// A single-line field with a border, black text on white.
QLineEdit* addEditField(QWidget* page, const Place& p);
// A popup menu holding rows, layoutRow selected.
QComboBox* addPopupMenu(QWidget* page, const Place& p, std::span<const char* const> rows, int layoutRow);
// An editable combo box that completes nothing and never adds what is typed
// to its rows; listRows fills them when they are first needed
// (LazyRowsComboBox).
QComboBox* addComboBox(QWidget* page, const Place& p, std::function<void(QComboBox*)> listRows);
ColorSwatchControl* addColorSwatch(QWidget* page, const Place& p);

// The top of font row r of "General" (caption, size popup, name combo box).
constexpr int fontRowTop(int r) { return 115 + 25 * r; }

}  // namespace prefs
}  // namespace torvek
