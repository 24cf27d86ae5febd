#pragma once
// What the three question windows and the progress window share: a movable
// modal dialog frame without a menu bar and without a maximise button,
// resizable from 64 x 64 to 32000 x 32000, created hidden (the asking routine
// shows it modally, the progress routines without blocking), Escape answering
// as the close box does, and the small builders of its controls.

#include <QString>
#include <string>

#include "platform/Window.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace torvek::platform {
class Canvas;
}

namespace torvek {

class PromptWindow : public platform::Window {
 public:
  PromptWindow(int width, int height);

 protected:
  // Escape closes the window: the question keeps its preset answer.
  bool eventKeyDown(QKeyEvent* event) override;

  QPushButton* addPushButton(const char* name, const char* caption, int left, int top, int width, int height,
                             int textSize);
  // A static text; several lines wrap within its box.
  QLabel* addStaticText(const char* name, const QString& text, int left, int top, int width, int height,
                        bool multiline, int textSize);
  QRadioButton* addRadioButton(const char* name, const char* caption, int left, int top, int width, int height);
  // The alert icon at 12, 14, 64 x 64.
  platform::Canvas* addIconCanvas();
};

// The title of the questions without a title of their own: the program's
// name.
std::string programName();

// Number of characters (not bytes) of a UTF-8 text.
int characterCount(const std::string& utf8);

}  // namespace torvek
