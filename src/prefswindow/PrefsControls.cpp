/*
 * Builds the controls of the preferences window. Each add function creates a widget on a page,
 * then place names it, moves it from content into page coordinates, and sets its System font and
 * tooltip. ColorSwatchControl paints its fill inside a black frame and reports left presses.
 * LazyRowsComboBox runs its row-filling function at most once, on first focus or popup.
 */
#include "prefswindow/PrefsControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "platform/Controls.h"
#include "platform/Fonts.h"

namespace torvek {

ColorSwatchControl::ColorSwatchControl(QWidget* parent) : QWidget(parent) {}

void ColorSwatchControl::setFill(Color c) {
  // An equal colour skips the repaint.
  if (c == fill_) return;
  fill_ = c;
  update();
}

void ColorSwatchControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(fill_.red, fill_.green, fill_.blue));
  painter.setPen(Qt::black);
  // The rectangle is shrunk by one pixel so the frame's right and bottom edges fall inside the
  // widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorSwatchControl::mousePressEvent(QMouseEvent* event) {
  // The press is accepted for any button so it goes no further to the parent, but only the left
  // button emits pressed.
  event->accept();
  if (event->button() == Qt::LeftButton) emit pressed();
}

LazyRowsComboBox::LazyRowsComboBox(QWidget* parent, std::function<void(QComboBox*)> listRows)
    : platform::PopupMenuControl(parent), listRows_(std::move(listRows)) {}

void LazyRowsComboBox::listRowsNow() {
  if (!listRows_) return;
  // The member is cleared before listing, so a focus or popup event raised while the rows fill
  // finds nothing to do.
  const std::function<void(QComboBox*)> listRows = std::move(listRows_);
  listRows_ = nullptr;
  QLineEdit* edit = lineEdit();
  const QString text = currentText();
  const bool typed = edit && edit->isModified();
  const int cursor = edit ? edit->cursorPosition() : 0;
  listRows(this);
  // Filling may change the text. setEditText resets the modified flag and the cursor, so both are
  // restored afterwards.
  if (currentText() != text) setEditText(text);
  if (edit) {
    edit->setModified(typed);
    edit->setCursorPosition(cursor);
  }
}

void LazyRowsComboBox::focusInEvent(QFocusEvent* event) {
  // Before the field takes the focus (and selects its text on a Tab).
  listRowsNow();
  platform::PopupMenuControl::focusInEvent(event);
}

void LazyRowsComboBox::showPopup() {
  listRowsNow();
  platform::PopupMenuControl::showPopup();
}

namespace prefs {
namespace {

constexpr int kSmallestFittedSize = 9;

// Names w, places it on its page and gives it its font and help tag.
template <class W>
W* place(W* w, QWidget* page, const Place& p) {
  platform::nameControl(w, QString::fromUtf8(p.name), p.index);
  // Example: for a page at (0, 30), a control placed at (28, 115) lands at (28, 85) on the page.
  w->setGeometry(p.rect.translated(-page->pos()));
  if (p.textSize > 0) platform::setControlFont(w, "System", p.textSize);
  if (p.helpTag) w->setToolTip(QString::fromUtf8(p.helpTag));
  return w;
}

}  // namespace

QLabel* addLabel(QWidget* page, const Place& p, const QString& text, bool multiLine, Qt::Alignment align) {
  auto* label = place(new QLabel(text, page), page, p);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(multiLine);
  label->setAlignment(align | (multiLine ? Qt::AlignTop : Qt::AlignVCenter));
  // The desktop's font may run wider than the one the layout was made for:
  // a caption that would be cut off is set a little smaller instead.
  if (!multiLine && p.textSize > 0) {
    // Shrinks one point at a time while the text is wider than its place, never below 9 points. A
    // caption set at 9 or below is never shrunk.
    for (int size = p.textSize; size > kSmallestFittedSize; --size) {
      if (QFontMetrics(label->font()).horizontalAdvance(text) <= p.rect.width()) break;
      platform::setControlFont(label, "System", size - 1);
    }
  }
  return label;
}

QCheckBox* addCheckBox(QWidget* page, const Place& p, const QString& caption) {
  return place(new QCheckBox(caption, page), page, p);
}

QRadioButton* addRadioButton(QWidget* page, const Place& p, const QString& caption) {
  return place(new QRadioButton(caption, page), page, p);
}

QGroupBox* addGroupBox(QWidget* page, const Place& p, const QString& caption) {
  return place(new QGroupBox(caption, page), page, p);
}

QPushButton* addPushButton(QWidget* page, const Place& p, const QString& caption) {
  return place(new QPushButton(caption, page), page, p);
}

QLineEdit* addEditField(QWidget* page, const Place& p) {
  auto* field = place(new QLineEdit(page), page, p);
  QPalette palette = field->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  field->setPalette(palette);
  return field;
}

QComboBox* addPopupMenu(QWidget* page, const Place& p, std::span<const char* const> rows, int layoutRow) {
  auto* popup = place(new platform::PopupMenuControl(page), page, p);
  for (const char* row : rows) popup->addItem(QString::fromUtf8(row));
  popup->setCurrentIndex(layoutRow);
  return popup;
}

QComboBox* addComboBox(QWidget* page, const Place& p, std::function<void(QComboBox*)> listRows) {
  auto* combo = place(new LazyRowsComboBox(page, std::move(listRows)), page, p);
  // With NoInsert and no completer, typed text is never added as a row or completed.
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  return combo;
}

ColorSwatchControl* addColorSwatch(QWidget* page, const Place& p) {
  return place(new ColorSwatchControl(page), page, p);
}

}  // namespace prefs
}  // namespace torvek
