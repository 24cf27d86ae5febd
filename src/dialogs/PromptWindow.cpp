/*
 * Builds the frame and the controls that the question windows share. The constructor sets up a
 * hidden dialog window of the requested size. Each add helper creates a control as a child of the
 * window's content, names it and places it at fixed pixel coordinates, so that code elsewhere can
 * find the control again by that name. Two small helpers serve the question texts: the title taken
 * from the settings, and a character count of UTF-8 text.
 */
#include "dialogs/PromptWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/Settings.h"
#include "artwork/AppPictures.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"

namespace torvek {

PromptWindow::PromptWindow(int width, int height) {
  setWindowFlags(Qt::Dialog);
  setMaximizable(false);
  setMenuBarModel(nullptr);
  setClosableWhileBusy(true);
  setVisibleState(false);
  setMinimumWindowSize(64, 64);
  setMaximumWindowSize(32000, 32000);
  setWindowSize(width, height);
}

bool PromptWindow::eventKeyDown(QKeyEvent* event) {
  // Only a bare Escape closes the window; any other key, or Escape with a modifier, returns false
  // and is left unhandled here.
  if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) return false;
  closeWindow();
  return true;
}

QPushButton* PromptWindow::addPushButton(const char* name, const char* caption, int left, int top, int width,
                                         int height, int textSize) {
  auto* b = new QPushButton(QString::fromUtf8(caption), content());
  platform::nameControl(b, QString::fromUtf8(name));
  platform::setControlFont(b, "System", textSize);
  // Auto-default is off, so focus alone never turns a button into the one Return presses; a window
  // chooses that button itself with setDefault.
  b->setAutoDefault(false);
  b->setGeometry(left, top, width, height);
  return b;
}

QLabel* PromptWindow::addStaticText(const char* name, const QString& text, int left, int top, int width, int height,
                                    bool multiline, int textSize) {
  auto* l = new QLabel(text, content());
  platform::nameControl(l, QString::fromUtf8(name));
  // A textSize of 0 or less keeps the font the label already has.
  if (textSize > 0) platform::setControlFont(l, "System", textSize);
  l->setTextFormat(Qt::PlainText);  // questions hold file names, never markup
  l->setWordWrap(multiline);
  l->setAlignment(Qt::AlignLeft | (multiline ? Qt::AlignTop : Qt::AlignVCenter));
  QPalette p = l->palette();
  // The text is set to black, whatever colour the current palette would give.
  p.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(p);
  l->setGeometry(left, top, width, height);
  return l;
}

QRadioButton* PromptWindow::addRadioButton(const char* name, const char* caption, int left, int top, int width,
                                           int height) {
  auto* r = new QRadioButton(QString::fromUtf8(caption), content());
  platform::nameControl(r, QString::fromUtf8(name));
  r->setGeometry(left, top, width, height);
  return r;
}

platform::Canvas* PromptWindow::addIconCanvas() {
  auto* c = new platform::Canvas(content());
  platform::nameControl(c, QStringLiteral("CanvasIcon"));
  c->setBackdrop(imageAlertMitIcon());
  c->setGeometry(12, 14, 64, 64);
  return c;
}

std::string programName() { return appSettings().gAppName; }

int characterCount(const std::string& utf8) {
  int n = 0;
  // Counts every byte that is not a continuation byte (10xxxxxx), so a character counts once
  // however many bytes it has: "é" is 0xC3 0xA9, 0xA9 & 0xC0 is 0x80, so it counts 1.
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace torvek
