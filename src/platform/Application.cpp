/*
 * Keeps the one registered application object and drives the program's life. run() posts the open
 * event to the loop's first turn and then runs Qt's loop. quit() asks each open window to close
 * before closing them and ending the loop. Each change of window visibility queues a check that
 * quits once no window is visible. Menu items are dispatched and enabled through the focused text
 * field, then the front window's handlers, then the application's.
 */
#include "platform/Application.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>

#include "menus/MenuModel.h"
#include "platform/EventLoop.h"
#include "platform/GuiApplication.h"
#include "platform/TextEditCommands.h"
#include "platform/Window.h"

namespace torvek::platform {
namespace {

// The destructor clears this only while it still points at the object being destroyed, so a newer
// application keeps its registration.
Application* registered = nullptr;

QWidget* focusOf(Window* window) { return window ? window->focusWidget() : nullptr; }

// Visits every item that can carry a command, descending into submenus; separators and the submenu
// items themselves are never passed to f.
template <class F>
void forEachCommandItem(MenuItem& parent, F&& f) {
  for (auto& child : parent.children()) {
    if (child->kind() == MenuItemKind::Submenu) {
      forEachCommandItem(*child, f);
    } else if (child->kind() != MenuItemKind::Separator) {
      f(*child);
    }
  }
}

}  // namespace

Application::Application() { registered = this; }

Application::~Application() {
  if (registered == this) registered = nullptr;
}

Application* Application::instance() { return registered; }

void Application::setDefaultMenuBar(MenuBarModel* bar) { defaultBar_ = bar; }

void Application::addKnownMenuBar(MenuBarModel* bar) {
  if (bar && std::find(knownBars_.begin(), knownBars_.end(), bar) == knownBars_.end()) knownBars_.push_back(bar);
}

std::vector<MenuBarModel*> Application::menuBars() const {
  // The default bar comes first and may be nullptr; addKnownMenuBar adds each known bar only once.
  std::vector<MenuBarModel*> bars{defaultBar_};
  bars.insert(bars.end(), knownBars_.begin(), knownBars_.end());
  return bars;
}

void Application::checkBinding(const std::string& name) const {
  if (!menuBarsHold(menuBars(), name))
    throw UnknownMenuItem("Menu handler \"" + name + "\" of the application: no item of that name in its menu bars");
}

void Application::addMenuHandler(const std::string& name, std::function<bool()> handler) {
  checkBinding(name);
  handlers_.add(name, std::move(handler));
}

void Application::addMenuArrayHandler(const std::string& name, std::function<bool(int32_t)> handler) {
  checkBinding(name);
  handlers_.addArray(name, std::move(handler));
}

int Application::run() {
  running_ = true;
  // Queued for the first turn of the loop, so eventOpen runs with the loop going and the first
  // visibility check follows it.
  QTimer::singleShot(0, this, [this] {
    deliverOpenEvent();
    windowVisibilityChanged();
  });
  const int code = QCoreApplication::exec();
  running_ = false;
  // Windows closed in the last turns are still waiting to be deleted.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  if (std::exception_ptr error = GuiApplication::takeError()) std::rethrow_exception(error);
  return code;
}

void Application::deliverOpenEvent() {
  // Runs once. While it runs, holdsWindowOpening is already false, so windows opened by eventOpen
  // open at once.
  if (openState_ != OpenState::NotYet) return;
  openState_ = OpenState::Delivering;
  eventOpen();
  openState_ = OpenState::Done;
  auto windows = std::move(deferredOpens_);
  deferredOpens_.clear();
  for (auto& w : windows)
    if (w) w->open();
}

void Application::deferWindowOpening(Window* window) { deferredOpens_.emplace_back(window); }

bool Application::quit() {
  // A call made while a quit is under way returns false; one made after the program has quit
  // returns true.
  if (quit_ || quitting_) return quit_;
  if (commandRunning()) {
    // Never in the middle of a command: once it has ended.
    QPointer<Application> self(this);
    runWhenIdle([self] {
      if (self) self->quit();
    });
    return false;
  }
  quitting_ = true;
  // QPointer lets both loops skip windows deleted while others are asked or closed.
  std::vector<QPointer<Window>> windows;
  for (Window* w : Window::openWindows()) windows.emplace_back(w);
  {
    CommandScope command;
    for (auto& w : windows) {
      if (w && !w->requestClose(true, true)) {
        // The first refusal cancels the quit, and clearing quitting_ lets a later quit try again.
        quitting_ = false;
        return false;
      }
    }
    for (auto& w : windows)
      if (w && !w->isClosed()) w->closeForQuit();
    eventClose();
  }
  quit_ = true;
  quitting_ = false;
  // Without a running loop, as in tests that only call deliverOpenEvent, quit just marks the
  // program as quit.
  if (running_) QCoreApplication::exit(0);
  return true;
}

void Application::windowVisibilityChanged() {
  // At most one check is queued at a time, so several changes within one turn share it.
  if (!running_ || quitting_ || quit_ || visibilityCheckQueued_) return;
  visibilityCheckQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    visibilityCheckQueued_ = false;
    quitIfNoWindowVisible();
  });
}

void Application::quitIfNoWindowVisible() {
  if (openState_ != OpenState::Done || quitting_ || quit_) return;
  for (Window* w : Window::openWindows())
    if (w->isVisible() || (!w->isOpened() && w->visibleState())) return;
  quit();
}

bool Application::dispatchMenuItem(Window* front, MenuItem& item) {
  // Quit bypasses the running-command check below; quit() itself waits until the command ends.
  if (item.kind() == MenuItemKind::Quit) {
    if (Application* app = instance()) {
      app->quit();
    } else {
      QCoreApplication::exit(0);
    }
    return true;
  }
  if (commandRunning()) {
    // A command chosen while another is running is refused with a beep.
    beep();
    return false;
  }
  CommandScope command;
  QPointer<Window> window(front);
  if (window && textEditRun(focusOf(window), item.name())) return true;
  // Every other command, the application's too, runs only once the window
  // has taken what is being typed in it. Close only closes the window,
  // which asks (eventBeforeClose) as it closes.
  if (window && !window->isClosed() && item.name() != "FileClose" && !window->readyForCommand()) return true;
  if (window && !window->isClosed()) {
    // Only a handler that returns true ends the search; otherwise the application's handlers are
    // tried.
    if (auto handled = window->menuHandlers().run(item); handled && *handled) return true;
  }
  if (Application* app = instance()) {
    if (auto handled = app->handlers_.run(item); handled && *handled) return true;
  }
  return false;
}

void Application::enableMenuItems(Window* front, MenuBarModel& bar) {
  Application* app = instance();
  QWidget* focus = focusOf(front);
  forEachCommandItem(bar.root(), [&](MenuItem& item) {
    if (item.kind() == MenuItemKind::Quit) {
      item.setEnabled(true);
      return;
    }
    if (!item.autoEnable()) return;
    bool textEnabled = false;
    if (textEditHandles(focus, item.name(), &textEnabled)) {
      item.setEnabled(textEnabled);
      return;
    }
    // An item nothing answers stays disabled rather than doing nothing.
    const bool handled = (front && front->menuHandlers().has(item.name())) ||
                         (app && app->handlers_.has(item.name()));
    item.setEnabled(handled);
  });
  if (front) front->eventEnableMenuItems();
}

}  // namespace torvek::platform
