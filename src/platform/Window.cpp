#include "platform/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "menus/MenuModel.h"
#include "platform/Application.h"
#include "platform/EventLoop.h"
#include "platform/ListBox.h"
#include "platform/MenuBarView.h"
#include "platform/ScreenFit.h"
#include "platform/WindowInputGate.h"
#include "platform/WindowMenuBar.h"
#include "platform/WindowModifiedMark.h"

namespace torvek::platform {
namespace {

// Every live window, front first.
std::vector<Window*>& registry() {
  static std::vector<Window*> windows;
  return windows;
}

// Shift, Control, Alt, the locks and the like, pressed alone: part of what
// is being typed.
bool modifierKey(int key) {
  return (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_Super_L || key == Qt::Key_Super_R ||
         key == Qt::Key_AltGr;
}

}  // namespace

Window::Window(QWidget* parent) : QMainWindow(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("content"));
  setCentralWidget(content_);
  inputGate_ = new WindowInputGate(*this);
  registry().push_back(this);
  if (Application* app = Application::instance(); app && app->defaultMenuBar())
    setMenuBarModel(app->defaultMenuBar());
}

Window::~Window() {
  // The view listens to a bar that outlives this window; stop first.
  barView_.reset();
  auto& all = registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  if (modalLoop_) modalLoop_->quit();
}

void Window::applySettingsToAll() {
  for (Window* w : openWindows())
    if (!w->isClosed()) w->applySettings();
}

std::vector<Window*> Window::openWindows() {
  std::vector<Window*> out;
  for (Window* w : registry())
    if (!w->closed_) out.push_back(w);
  return out;
}

Window* Window::frontWindow() {
  for (Window* w : openWindows())
    if (w->isVisible() && w->windowType() != Qt::Dialog && w->windowType() != Qt::Tool) return w;
  return nullptr;
}

void Window::setMaximizable(bool on) {
  maximizable_ = on;
  Qt::WindowFlags flags = windowFlags();
  // Without CustomizeWindowHint Qt shows the desktop's standard buttons.
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
           Qt::WindowMinimizeButtonHint;
  flags.setFlag(Qt::WindowMaximizeButtonHint, on);
  setWindowFlags(flags);
}

void Window::stayAbove(Window* owner) {
  if (owner == this || parentWidget() == owner) return;
  // A top-level window with a parent is the desktop's transient window of
  // it: kept above it and placed over it.
  setParent(owner, windowFlags());
}

void Window::open() {
  if (opened_ || closed_) return;
  if (Application* app = Application::instance(); app && app->holdsWindowOpening()) {
    app->deferWindowOpening(this);
    return;
  }
  opened_ = true;
  eventOpen();
  if (!closed_ && visibleAtOpen_) showWindow();
}

std::string Window::title() const { return windowTitle().toStdString(); }

void Window::setTitle(const std::string& utf8) { setWindowTitle(QString::fromStdString(utf8)); }

int Window::menuBarHeight() const {
  QWidget* bar = menuWidget();
  if (!bar || bar->isHidden()) return 0;
  const int h = bar->heightForWidth(QMainWindow::width());
  return h > 0 ? h : bar->sizeHint().height();
}

int Window::windowLeft() const { return geometry().x(); }
int Window::windowTop() const { return geometry().y() + menuBarHeight(); }
int Window::windowWidth() const { return QMainWindow::width(); }
int Window::windowHeight() const { return QMainWindow::height() - menuBarHeight(); }

void Window::setWindowPosition(int left, int top) {
  setWindowBounds(left, top, windowWidth(), windowHeight());
}

void Window::setWindowSize(int width, int height) {
  resize(width, height + menuBarHeight());
}

void Window::setWindowBounds(int left, int top, int width, int height) {
  const int bar = menuBarHeight();
  setGeometry(left, top - bar, width, height + bar);
}

void Window::restoreWindowGeometry(const GeometrySettings& from) {
  setWindowBounds(from.left, from.top, from.width, from.height);
  fitOntoScreens();
}

void Window::storeWindowGeometry(const GeometrySettings& into) const {
  into.left = windowLeft();
  into.top = windowTop();
  into.width = windowWidth();
  into.height = windowHeight();
}

bool Window::fitOntoScreens() {
  // The window with its menu bar; the content area lies below the bar.
  const int bar = menuBarHeight();
  const QRect frame(windowLeft(), windowTop() - bar, windowWidth(), windowHeight() + bar);
  const QRect fitted = platform::fitOntoScreens(frame, screenAreas());
  if (fitted == frame) return false;
  setWindowBounds(fitted.left(), fitted.top() + bar, fitted.width(), fitted.height() - bar);
  return true;
}

void Window::cascadeAmong(const std::vector<Window*>& others) {
  auto taken = [&](const QPoint& corner) {
    return std::any_of(others.begin(), others.end(), [&](Window* w) {
      return w && w != this && !w->isClosed() && QPoint(w->windowLeft(), w->windowTop()) == corner;
    });
  };
  const int bar = menuBarHeight();
  const QSize size(windowWidth(), windowHeight() + bar);
  const QPoint start(windowLeft(), windowTop());
  // The screen the window is on; without one it cascades without bound.
  const std::vector<QRect> screens = screenAreas();
  const auto screen = std::find_if(screens.begin(), screens.end(),
                                   [&](const QRect& s) { return s.contains(QPoint(start.x(), start.y() - bar)); });
  QPoint corner = start;
  for (int step = 1; taken(corner); ++step) {
    const QPoint next = start + QPoint(step * kCascadeStep, step * kCascadeStep);
    if (screen != screens.end()) {
      // Within the upper left of the screen, and never so far that it can
      // no longer be grabbed.
      const QRect frame(QPoint(next.x(), next.y() - bar), size);
      const QRect upperLeft(screen->topLeft(), screen->size() * 3 / 4);
      if (!upperLeft.contains(frame.topLeft()) || !visibleEnoughToGrab(frame, {*screen})) break;
    }
    corner = next;
  }
  if (corner != start) setWindowPosition(corner.x(), corner.y());
}

void Window::setMinimumWindowSize(int width, int height) {
  setMinimumSize(width, height + menuBarHeight());
}

void Window::setMaximumWindowSize(int width, int height) {
  setMaximumSize(width, height + menuBarHeight());
}

void Window::bringToFront() {
  auto& all = registry();
  auto it = std::find(all.begin(), all.end(), this);
  if (it != all.end()) std::rotate(all.begin(), it, it + 1);
}

void Window::showWindow() {
  if (closed_) return;
  if (!opened_) {
    visibleAtOpen_ = true;
    return;
  }
  setAttribute(Qt::WA_ShowWithoutActivating, false);
  show();
  // The offscreen platform (tests, grabs) has no stacking and says so.
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
  activateWindow();
  bringToFront();
}

void Window::showByItself(Window* owner) {
  if (closed_ || isVisible()) return;
  if (!opened_) {
    // Opened here and shown below, never by open().
    visibleAtOpen_ = false;
    open();
    if (!opened_ || closed_) return;
  }
  // The kind first: changing it moves the window.
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
  if (owner) {
    stayAbove(owner);
    centreOver(*owner);
  }
  setAttribute(Qt::WA_ShowWithoutActivating);
  const QPointer<QWindow> keyboard = QGuiApplication::focusWindow();
  inputGate_->windowShown();
  show();
  // Some desktops (the offscreen platform among them) activate every window
  // shown. Only the first change of the keyboard's window is looked at: one
  // the user makes later stands.
  auto watch = std::make_shared<QMetaObject::Connection>();
  *watch = connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this, keyboard, watch](QWindow* now) {
    disconnect(*watch);
    if (now != windowHandle() || !keyboard) return;
    // After the click that may have come with the activation.
    QTimer::singleShot(0, this, [this, keyboard] {
      if (keyboard && !inputGate_->clickedSinceShown() && QGuiApplication::focusWindow() == windowHandle())
        keyboard->requestActivate();
    });
  });
}

void Window::centreOver(const Window& other) {
  const QRect over = other.geometry();
  const QSize size = geometry().size();
  setGeometry(QRect(over.topLeft() + QPoint((over.width() - size.width()) / 2, (over.height() - size.height()) / 2),
                    size));
}

void Window::hideWindow() { setVisibleState(false); }

void Window::setVisibleState(bool visible) {
  if (!opened_) {
    visibleAtOpen_ = visible;
    return;
  }
  if (visible) {
    show();
  } else {
    hide();
  }
}

bool Window::visibleState() const { return opened_ ? isVisible() : visibleAtOpen_; }

void Window::showModal() {
  if (closed_) return;
  if (!opened_) open();
  if (closed_) return;
  QPointer<Window> self(this);
  QEventLoop loop;
  modalLoop_ = &loop;
  const bool wasVisible = isVisible();
  if (wasVisible) hide();  // modality changes only take effect on show
  setWindowModality(Qt::ApplicationModal);
  showWindow();
  if (self && !closed_ && isVisible()) loop.exec(QEventLoop::DialogExec);
  if (self) {
    modalLoop_ = nullptr;
    if (!closed_) setWindowModality(Qt::NonModal);
  }
}

bool Window::closeWindow() { return close(); }

void Window::setMenuBarModel(MenuBarModel* bar) {
  if (bar == barModel_ && (bar == nullptr || barView_)) return;
  barView_.reset();
  barModel_ = bar;
  if (QWidget* old = menuWidget()) {
    setMenuWidget(nullptr);
    old->deleteLater();
  }
  if (!bar) return;
  auto* qbar = new WindowMenuBar(*this);
  // Every window shows its own bar, also where a desktop offers a global one.
  qbar->setNativeMenuBar(false);
  setMenuBar(qbar);
  barView_ = std::make_unique<MenuBarView>(qbar, *bar, this);
}

void Window::checkBinding(const std::string& name) const {
  if (menuBarsHold({barModel_}, name)) return;
  throw UnknownMenuItem("Menu handler \"" + name + "\" of " + metaObject()->className() + " \"" + title() +
                        "\": " + (barModel_ ? "no item of that name in its menu bar" : "the window has no menu bar"));
}

void Window::addMenuHandler(const std::string& name, std::function<bool()> handler) {
  checkBinding(name);
  handlers_.add(name, std::move(handler));
}

void Window::addMenuArrayHandler(const std::string& name, std::function<bool(int32_t)> handler) {
  checkBinding(name);
  handlers_.addArray(name, std::move(handler));
}

void Window::setMouseCursor(CursorKind kind) {
  if (kind == CursorKind::Standard) {
    unsetCursor();
  } else {
    setCursor(cursorFor(kind));
  }
}

bool Window::eventCancelClose(bool) { return false; }

bool Window::eventKeyDown(QKeyEvent*) { return false; }

bool Window::requestClose(bool appQuitting, bool ignoreBusy) {
  if (closed_) return true;
  // A command that is still running may use this window.
  if (!ignoreBusy && commandRunning() && !closableWhileBusy_ && !modalLoop_) {
    beep();
    return false;
  }
  return endCellEdit() && eventBeforeClose() && !eventCancelClose(appQuitting);
}

// Lists of another window that lies inside this one (a dialog made with this
// window as its parent) are that window's.
bool Window::endCellEdit() {
  // Ending an edit may tell something, and what runs while the message is
  // open may delete a list: each is held so that one gone is skipped.
  std::vector<QPointer<ListBox>> lists;
  for (ListBox* list : findChildren<ListBox*>()) lists.emplace_back(list);
  for (const QPointer<ListBox>& list : lists)
    if (list && list->window() == this && !list->endEdit()) return false;
  return true;
}

bool Window::cellEditChanged() const {
  for (const ListBox* list : findChildren<ListBox*>())
    if (list->window() == this)
      if (const std::optional<ListBox::OpenEdit> open = list->openEdit(); open && open->changed) return true;
  return false;
}

void Window::showModifiedMark(bool documentChanged) {
  setWindowModifiedMark(this, documentChanged || cellEditChanged());
}

void Window::finishClose() {
  closed_ = true;
  eventClose();
  if (modalLoop_) modalLoop_->quit();
  if (Application* app = Application::instance()) app->windowVisibilityChanged();
}

void Window::closeForQuit() {
  closingForQuit_ = true;
  close();
}

void Window::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  // Only the user's close (the close box) waits for a running command; code
  // that closes a window knows what it does.
  if (!closingForQuit_ && !requestClose(false, !event->spontaneous())) {
    event->ignore();
    return;
  }
  finishClose();
  event->accept();
}

void Window::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  eventResized();
}

void Window::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  eventMoved();
}

void Window::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Some desktops maximise by key or double click whatever the buttons say.
  if (event->type() == QEvent::WindowStateChange && !maximizable_ && (windowState() & Qt::WindowMaximized)) {
    setWindowState(windowState() & ~Qt::WindowMaximized);
    return;
  }
  if (event->type() != QEvent::ActivationChange || closed_) return;
  if (isActiveWindow()) {
    bringToFront();
    eventActivate();
  } else {
    eventDeactivate();
  }
}

void Window::keyPressEvent(QKeyEvent* event) {
  // A key no control took acts on the window, unless a text field passed it
  // on: its keys (Return among them) belong to what is being typed.
  const QWidget* focus = QApplication::focusWidget();
  const bool typing = focus && focus->testAttribute(Qt::WA_InputMethodEnabled);
  if ((!typing && !modifierKey(event->key()) && !readyForCommand()) || eventKeyDown(event)) {
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void Window::showEvent(QShowEvent* event) {
  // Before it appears: the screens may have changed since its place was set.
  if (!event->spontaneous()) fitOntoScreens();
  // Its desktop window exists once it shows (and anew after a change of
  // owner).
  if (QWindow* handle = windowHandle()) handle->installEventFilter(inputGate_);
  QMainWindow::showEvent(event);
  bringToFront();
}

void Window::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  if (modalLoop_) modalLoop_->quit();
  if (!event->spontaneous())
    if (Application* app = Application::instance()) app->windowVisibilityChanged();
}

}  // namespace torvek::platform
