#include "dialogs/WindowProgress.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <utility>

#include "platform/Controls.h"

namespace torvek {

WindowProgress::WindowProgress() : PromptWindow(330, 95) {
  setTitle("Progress");

  auto* bar = new QProgressBar(content());
  platform::nameControl(bar, QStringLiteral("ProgressBar1"));
  bar->setGeometry(10, 20, 310, 12);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);

  addStaticText("StaticTextProgress", QString(), 10, 39, 310, 16, false, 10);

  QPushButton* cancel = addPushButton("PushButtonCancel", "Cancel", 222, 67, 69, 18, 10);
  cancel->setToolTip(QStringLiteral("abort the actual progress"));
  connect(cancel, &QPushButton::clicked, this, &WindowProgress::PushButtonCancel_Action);
  // The cancel keystrokes press the window's cancel button.
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Period), QKeySequence(Qt::Key_Escape)}) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, cancel, [cancel] {
      if (cancel->isVisible()) cancel->click();
    });
  }

  addStaticText("StaticTextHint", QString(), 10, 65, 200, 16, false, 10);
}

WindowProgress& WindowProgress::instance() {
  for (platform::Window* w : openWindows()) {
    if (auto* progress = dynamic_cast<WindowProgress*>(w); progress && !progress->ownOperation_) return *progress;
  }
  auto* w = new WindowProgress();
  w->open();
  return *w;
}

WindowProgress* WindowProgress::openCancellable(const std::string& caption, platform::Window* owner,
                                                std::function<void()> cancel) {
  auto* w = new WindowProgress();
  w->ownOperation_ = true;
  w->cancel_ = std::move(cancel);
  w->open();
  // A maximum of 0: the bar shows work going on, without a share done.
  w->Init(0, caption, true);
  w->showByItself(owner);
  return w;
}

void WindowProgress::closeQuietly() {
  cancel_ = nullptr;
  closeWindow();
}

void WindowProgress::eventClose() {
  if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
}

void WindowProgress::eventOpen() {
  platform::control<QLabel>(this, "StaticTextHint")->setText(QStringLiteral("press CMD and period for cancel"));
}

bool WindowProgress::eventKeyDown(QKeyEvent* event) {
  return event->key() == Qt::Key_Escape || PromptWindow::eventKeyDown(event);
}

void WindowProgress::Init(int32_t maximum, const std::string& caption, bool cancellable) {
  auto* bar = platform::control<QProgressBar>(this, "ProgressBar1");
  bar->setMaximum(maximum);
  bar->setValue(0);
  platform::control<QLabel>(this, "StaticTextProgress")->setText(QString::fromStdString(caption));
  platform::control<QLabel>(this, "StaticTextHint")->setVisible(cancellable);
  platform::control<QPushButton>(this, "PushButtonCancel")->setVisible(cancellable);
  repaint();
}

void WindowProgress::MakeProgress(int32_t value) {
  auto* bar = platform::control<QProgressBar>(this, "ProgressBar1");
  // The caller's value goes to the bar as it is (one outside the range
  // leaves the bar where it was).
  bar->setValue(value);
  bar->repaint();
  repaint();
}

void WindowProgress::PushButtonCancel_Action() {
  // The tools' shared window: no tool can be cancelled, and pressing the
  // button leaves everything as it is.
  if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
}

namespace {

// The window, shown above the window whose command started the operation.
WindowProgress& shownProgressWindow() {
  WindowProgress& w = WindowProgress::instance();
  if (!w.isVisible()) w.stayAbove(platform::Window::frontWindow());
  w.showWindow();
  return w;
}

}  // namespace

void progressStartInWindow(int32_t maximum, const std::string& caption, bool cancellable) {
  WindowProgress& w = shownProgressWindow();
  w.Init(maximum, caption, cancellable);
}

void progressGoInWindow(int32_t value) {
  WindowProgress& w = shownProgressWindow();
  w.MakeProgress(value);
}

void progressCloseWindow() { WindowProgress::instance().closeWindow(); }

}  // namespace torvek
