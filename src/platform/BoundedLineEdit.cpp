#include "platform/BoundedLineEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QValidator>
#include <limits>

namespace torvek::platform {

// Qt asks a line edit's validator about every change of its text, whatever
// made it (key, input method, paste by key, menu or middle button, drop),
// and puts the text back as it was when the validator calls a change of the
// user's invalid; a text set by code it keeps whatever the answer. So the
// one question here holds the bound on every way in.
class BoundedLineEdit::Bound : public QValidator {
 public:
  explicit Bound(BoundedLineEdit* edit) : QValidator(edit), edit_(edit) {}

  State validate(QString& input, int&) const override {
    // Code's text (setText) leaves the field unmodified: it is taken.
    if (input.size() <= edit_->maximum_ || input.size() <= edit_->lengthBefore_ || !edit_->isModified())
      return Acceptable;
    edit_->refused();
    return Invalid;
  }

 private:
  BoundedLineEdit* edit_;
};

BoundedLineEdit::BoundedLineEdit(int maximumLength, QWidget* parent)
    : QLineEdit(parent), maximum_(maximumLength) {
  setMaxLength(std::numeric_limits<int>::max());
  setValidator(new Bound(this));
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { lengthBefore_ = int(text.size()); });
}

bool BoundedLineEdit::event(QEvent* event) {
  const bool outermost = eventDepth_ == 0;
  if (outermost) {
    // A key that writes a character, and an input method's text, are typed;
    // a paste key, a drop or a click that pastes is not.
    typing_ = event->type() == QEvent::InputMethod;
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<const QKeyEvent*>(event);
      const QString text = key->text();
      typing_ = !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && !text.isEmpty() &&
                text.at(0).isPrint();
    }
  }
  // The event may end the field (a deferred delete, a closing editor).
  const QPointer<BoundedLineEdit> self(this);
  ++eventDepth_;
  const bool handled = QLineEdit::event(event);
  if (!self) return handled;
  --eventDepth_;
  if (outermost) {
    typing_ = false;
    if (refusalPending_) tellRefusal();
  }
  return handled;
}

void BoundedLineEdit::refused() {
  if (refusalPending_) return;
  refusalPending_ = true;
  refusalTyped_ = typing_;
  if (eventDepth_ == 0) QTimer::singleShot(0, this, [this] { tellRefusal(); });
}

void BoundedLineEdit::tellRefusal() {
  if (!refusalPending_) return;
  refusalPending_ = false;
  if (onRefused) onRefused(refusalTyped_);
}

}  // namespace torvek::platform
