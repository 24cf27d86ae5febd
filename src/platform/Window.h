#pragma once
// The base of every window of the program.
//
// A window is built in its constructor (controls are children of content(),
// placed in content coordinates), then opened: open() runs eventOpen() once
// and shows the window unless code made it invisible first. Windows created
// before the application's open event get their open handling right after
// that event. Closing runs the close request (which may refuse), then the
// close event, and destroys the window; a window is never reused after it
// has closed.
//
// Geometry is that of the content area: below the window's own menu bar, in
// screen coordinates, without the frame. Whenever a window is shown, a place
// too far off the screens present to grab it is fitted onto them
// (ScreenFit.h).

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Cursors.h"
#include "platform/MenuHandlers.h"

class QEventLoop;

namespace torvek {
class MenuBarModel;
}

namespace torvek::platform {

class MenuBarView;
class WindowInputGate;

// The four settings that keep a window's place and size between runs (its
// content area, as windowLeft() and the others answer them), e.g.
// {s.gBTDWindowLeft, s.gBTDWindowTop, s.gBTDWindowWidth, s.gBTDWindowHeight}.
struct GeometrySettings {
  int32_t& left;
  int32_t& top;
  int32_t& width;
  int32_t& height;
};

class Window : public QMainWindow {
  Q_OBJECT

 public:
  explicit Window(QWidget* parent = nullptr);
  ~Window() override;

  // The open windows, front (most recently activated or shown) first.
  static std::vector<Window*> openWindows();
  // Asks every open window to take the program's settings again (fonts,
  // colours, grid lines, switches) after the preferences changed them. Only
  // windows that are open are reached; none is created or shown.
  static void applySettingsToAll();
  // The front-most open window of class W, or nullptr.
  template <class W>
  static W* findOpen() {
    for (Window* w : openWindows())
      if (auto* typed = dynamic_cast<W*>(w)) return typed;
    return nullptr;
  }
  // The front-most visible window that is not a dialog (a question,
  // progress or file dialog) nor a window shown by itself: the window the
  // user works in; nullptr when none is shown.
  static Window* frontWindow();
  // The one open window of class W, created and opened when there is none.
  template <class W>
  static W& implicitInstance() {
    if (W* w = findOpen<W>()) return *w;
    auto* w = new W();
    w->open();
    return *w;
  }

  void open();
  bool isOpened() const { return opened_; }
  bool isClosed() const { return closed_; }

  QWidget* content() const { return content_; }

  std::string title() const;
  void setTitle(const std::string& utf8);

  int windowLeft() const;
  int windowTop() const;
  int windowWidth() const;
  int windowHeight() const;
  void setWindowPosition(int left, int top);
  void setWindowSize(int width, int height);
  void setWindowHeight(int height) { setWindowSize(windowWidth(), height); }
  void setWindowBounds(int left, int top, int width, int height);
  void setMinimumWindowSize(int width, int height);
  // The window's open event takes its place and size from its settings
  // (fitted onto the screens present), its close event gives them back.
  void restoreWindowGeometry(const GeometrySettings& from);
  void storeWindowGeometry(const GeometrySettings& into) const;
  // Moves the window onto the screens when too little of it shows there to
  // grab it; true when it moved.
  bool fitOntoScreens();
  // Steps the window down and to the right from its place, by kCascadeStep
  // at a time, until no window of others has its top-left corner there (or
  // the next step would leave the upper left three quarters of its screen);
  // new windows of a kind thus cascade instead of covering each other.
  static constexpr int kCascadeStep = 24;
  void cascadeAmong(const std::vector<Window*>& others);
  void setMaximumWindowSize(int width, int height);

  // Visible and in front.
  void showWindow();
  // Visible for a window the program opens by itself rather than in answer
  // to the user: it leaves the keyboard where it is (what is being typed
  // goes on into the window the user works in) and closes no open menu. It
  // belongs to owner (nullptr: none), stays above it (stayAbove) and stands
  // over its centre. It is a utility window of its owner: Qt closes open
  // menus whenever a window of another kind shows. A desktop that gives it
  // the keyboard all the same gets the keyboard given back, unless the user
  // clicked it.
  void showByItself(Window* owner);
  // Places the window with its centre on the centre of other.
  void centreOver(const Window& other);
  void hideWindow();
  // Before open: whether open shows the window. After: show or hide.
  void setVisibleState(bool visible);
  bool visibleState() const;
  // Shows the window application-modal and returns once it has closed or
  // been hidden.
  void showModal();
  // The close request, then the close event; false when refused.
  bool closeWindow();

  // The window's own menu bar (nullptr: none); by default windows show the
  // application's default bar.
  void setMenuBarModel(MenuBarModel* bar);
  MenuBarModel* menuBarModel() const { return barModel_; }
  MenuBarView* menuBarView() const { return barView_.get(); }

  // Binding a name that the window's menu bar does not hold (or binding
  // anything in a window without a bar) fails at once (UnknownMenuItem).
  MenuHandlers& menuHandlers() { return handlers_; }
  void addMenuHandler(const std::string& name, std::function<bool()> handler);
  void addMenuArrayHandler(const std::string& name, std::function<bool(int32_t)> handler);

  // Without a maximise button, and never maximised by the desktop either
  // (small fixed layouts: prompts, progress, About). Set while building the
  // window.
  void setMaximizable(bool on);
  // Keeps this (hidden) window above owner and over it on the desktop, as
  // the desktop keeps a dialog above its window; nullptr or this: no owner.
  void stayAbove(Window* owner);

  // Dialogs and the progress window may close while a command runs.
  void setClosableWhileBusy(bool on) { closableWhileBusy_ = on; }

  // True when a command may run in the window now: an open cell edit has
  // ended (endCellEdit), and eventBeforeCommand allows it. The platform asks
  // it before every command of the window's menus and shortcuts, before the
  // user's click or wheel reaches one of its controls (WindowInputGate.h),
  // before the keyboard leaves a list's cell editor for the menu bar
  // (WindowMenuBar.h) or the next cell, before a key that no control took
  // goes to eventKeyDown (unless a text field passed it on); code that hands
  // the window's commands on from elsewhere asks it too. Closing the window
  // (its close box, File > Close, Quit) ends the edit alike, then asks
  // eventBeforeClose.
  bool readyForCommand() { return endCellEdit() && eventBeforeCommand(); }

  // Ends the in-place edit open in one of the window's lists as leaving the
  // cell ends it (ListBox::endEdit): what was typed goes into the cell, or
  // into the document of a window that checks it, before anything else
  // happens. True when no edit is open any more; False when the window
  // refused the text: the user was told why, the editor is open again with
  // what was typed, and the command must not run.
  bool endCellEdit();
  // An open in-place editor of one of the window's lists holds a text other
  // than its cell's: a change still to be taken, for Save and the title's
  // mark.
  bool cellEditChanged() const;
  // The title's mark of unsaved changes, by the one rule of every window
  // with a document: its document has changes (documentChanged), or a cell
  // edit holds a text not yet its cell's (cellEditChanged). A window calls
  // it when either changes (a list's EditTextChange among them).
  void showModifiedMark(bool documentChanged);

  void setMouseCursor(CursorKind kind);

 protected:
  // Runs once, before the window is first shown.
  virtual void eventOpen() {}
  // True refuses the close; appQuitting when the program quits.
  virtual bool eventCancelClose(bool appQuitting);
  virtual void eventClose() {}
  // After every change of the content size, also one made by code (a
  // hidden window gets it when it is shown).
  virtual void eventResized() {}
  virtual void eventMoved() {}
  virtual void eventActivate() {}
  virtual void eventDeactivate() {}
  // True when the key was consumed.
  virtual bool eventKeyDown(QKeyEvent* event);
  // Runs before a menu of this window opens and before its shortcuts fire,
  // after automatic enabling.
  virtual void eventEnableMenuItems() {}
  // Runs before anything the user does in the window other than typing
  // into the focused control (see readyForCommand), once the focused text
  // field has answered the Edit commands it takes itself and an open cell
  // edit has ended: False keeps the command, click, key or close from going
  // on (the window has told the user why), as when what is being typed
  // elsewhere cannot be taken.
  virtual bool eventBeforeCommand() { return true; }
  // Asked in its place when the window is to close. A window whose closing
  // leaves what is being typed elsewhere alone (one that shows another
  // window's document) answers True.
  virtual bool eventBeforeClose() { return eventBeforeCommand(); }

 public:
  // Takes the current settings again; windows that show settings override
  // it. Called by applySettingsToAll().
  virtual void applySettings() {}

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  friend class Application;

  void checkBinding(const std::string& name) const;
  bool requestClose(bool appQuitting, bool ignoreBusy);
  void finishClose();
  void closeForQuit();
  void bringToFront();
  int menuBarHeight() const;

  QWidget* content_ = nullptr;
  MenuBarModel* barModel_ = nullptr;
  std::unique_ptr<MenuBarView> barView_;
  MenuHandlers handlers_;
  QEventLoop* modalLoop_ = nullptr;
  bool opened_ = false;
  bool closed_ = false;
  bool visibleAtOpen_ = true;
  bool closableWhileBusy_ = false;
  bool closingForQuit_ = false;
  bool maximizable_ = true;
  WindowInputGate* inputGate_ = nullptr;
};

}  // namespace torvek::platform
