#pragma once
// The base of the program's application object: its open and close events,
// its default menu bar, its menu handlers, the menu dispatch and enabling of
// all windows, and quitting.
//
// Order of events:
//   - run() delivers eventOpen() first; windows opened before it (the
//     default window) get their own open handling right after it.
//   - Quitting (the quit item, or no window of the program left visible):
//     every open window is asked whether it may close (it may refuse, which
//     cancels the quit), then every window's close event runs, then
//     eventClose(), then the event loop ends.
//
// Menu commands go to the focused text field for the standard Edit items,
// then to the front window's handlers, then to the application's. Before a
// menu opens or a shortcut fires, items with automatic enabling are enabled
// exactly when one of them has a handler, then the front window's
// eventEnableMenuItems() adjusts them.

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/MenuHandlers.h"

namespace torvek {
class MenuBarModel;
class MenuItem;
}  // namespace torvek

namespace torvek::platform {

class Window;

class Application : public QObject {
  Q_OBJECT

 public:
  Application();
  ~Application() override;

  // The registered application object, or nullptr.
  static Application* instance();

  void setDefaultMenuBar(MenuBarModel* bar);
  MenuBarModel* defaultMenuBar() const { return defaultBar_; }
  // The application answers items of every window's bar when the window
  // does not; its handlers may bind names of these bars besides the
  // default one.
  void addKnownMenuBar(MenuBarModel* bar);
  // The default bar and the known ones.
  std::vector<MenuBarModel*> menuBars() const;

  // Binding a name that none of menuBars() holds fails at once
  // (UnknownMenuItem).
  MenuHandlers& menuHandlers() { return handlers_; }
  void addMenuHandler(const std::string& name, std::function<bool()> handler);
  void addMenuArrayHandler(const std::string& name, std::function<bool(int32_t)> handler);

  // Delivers the open event, then runs the event loop until the program
  // quits. An error that left an event handler ends the loop and is thrown
  // again from here.
  int run();
  // The part of run() before the loop; for tests that drive no loop.
  void deliverOpenEvent();

  // The normal way out (see above). True when the program has quit.
  bool quit();
  bool hasQuit() const { return quit_; }

  // Runs the command of item as chosen in front (may be nullptr): the
  // focused text field's own Edit command, or else, once front's
  // readyForCommand allows it (Close asks as front closes), the handler.
  // True when one handled it (or front kept it from running).
  static bool dispatchMenuItem(Window* front, MenuItem& item);
  // The enabling pass over bar for front (may be nullptr).
  static void enableMenuItems(Window* front, MenuBarModel& bar);

 protected:
  virtual void eventOpen() {}
  virtual void eventClose() {}

 private:
  friend class Window;
  enum class OpenState { NotYet, Delivering, Done };

  bool holdsWindowOpening() const { return openState_ == OpenState::NotYet; }
  void deferWindowOpening(Window* window);
  void windowVisibilityChanged();
  void quitIfNoWindowVisible();

  void checkBinding(const std::string& name) const;

  MenuBarModel* defaultBar_ = nullptr;
  std::vector<MenuBarModel*> knownBars_;
  MenuHandlers handlers_;
  OpenState openState_ = OpenState::NotYet;
  std::vector<QPointer<Window>> deferredOpens_;
  bool running_ = false;
  bool quitting_ = false;
  bool quit_ = false;
  bool visibilityCheckQueued_ = false;
};

}  // namespace torvek::platform
