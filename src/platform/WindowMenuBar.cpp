#include "platform/WindowMenuBar.h"

#include <QActionEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <functional>

#include "platform/ListBox.h"
#include "platform/Window.h"

namespace torvek::platform {
namespace {

using torvek::ListBox;

// A list's in-place editor, which closes when it loses the focus.
bool isCellEditor(const QWidget* w) {
  const QWidget* viewport = w ? w->parentWidget() : nullptr;
  const auto* list = qobject_cast<const ListBox*>(viewport ? viewport->parentWidget() : nullptr);
  return list && list->isEditing() && list->indexWidget(list->currentIndex()) == w;
}

bool isAltKey(const QKeyEvent* key) { return key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta; }

// Hands the Escape of the bar's menus to the bar.
class MenuKeys : public QObject {
 public:
  MenuKeys(QObject* parent, std::function<bool(QWidget*)> escape) : QObject(parent), escape_(std::move(escape)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
           watched->isWidgetType() && escape_(static_cast<QWidget*>(watched));
  }

 private:
  std::function<bool(QWidget*)> escape_;
};

}  // namespace

WindowMenuBar::WindowMenuBar(Window& window)
    : QMenuBar(&window),
      window_(window),
      menuKeys_(new MenuKeys(this, [this](QWidget* menu) { return menuEscape(menu); })) {}

bool WindowMenuBar::mayTakeKeyboard() { return !isCellEditor(window_.focusWidget()) || window_.readyForCommand(); }

bool WindowMenuBar::event(QEvent* event) {
  // The only shortcuts of the bar are its titles' Alt+letter.
  if (event->type() == QEvent::Shortcut && !mayTakeKeyboard()) return true;
  return QMenuBar::event(event);
}

bool WindowMenuBar::eventFilter(QObject* watched, QEvent* event) {
  if (asking_) return false;
  if (!style()->styleHint(QStyle::SH_MenuBar_AltKeyNavigation, nullptr, this))
    return QMenuBar::eventFilter(watched, event);
  // The same steps as QMenuBar's own: Alt pressed by itself, then anything
  // but its release ends it.
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      if (!altAlone_ && isVisible()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        altAlone_ = isAltKey(key) && (key->modifiers() & ~(Qt::AltModifier | Qt::MetaModifier)) == 0;
      }
      break;
    case QEvent::KeyRelease:
      if (altAlone_ && isAltKey(static_cast<QKeyEvent*>(event)) && !hasFocus()) {
        altAlone_ = false;
        // The focus that an editor closing moves is none of the user's:
        // QMenuBar does not hear of it and still follows the Alt.
        asking_ = true;
        const bool may = mayTakeKeyboard();
        asking_ = false;
        if (!may) {
          // QMenuBar forgets the Alt on any of these, as on a click.
          QEvent forget(QEvent::ActivationChange);
          return QMenuBar::eventFilter(watched, &forget);
        }
      }
      altAlone_ = false;
      break;
    case QEvent::KeyPress:
      // The press of Alt itself follows its ShortcutOverride.
      if (!isAltKey(static_cast<QKeyEvent*>(event))) altAlone_ = false;
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::ActivationChange:
    case QEvent::Shortcut:
      altAlone_ = false;
      break;
    default:
      break;
  }
  return QMenuBar::eventFilter(watched, event);
}

void WindowMenuBar::actionEvent(QActionEvent* event) {
  if (event->type() == QEvent::ActionAdded)
    if (QMenu* menu = event->action()->menu()) menu->installEventFilter(menuKeys_);
  QMenuBar::actionEvent(event);
}

bool WindowMenuBar::menuEscape(QWidget* menu) {
  if (!isCellEditor(window_.focusWidget())) return false;
  // Closed first: no message shows over an open menu.
  menu->hide();
  window_.readyForCommand();
  return true;
}

}  // namespace torvek::platform
