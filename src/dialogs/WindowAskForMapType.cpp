/*
 * Builds the map-type question window and turns the user's choice into the number the asking
 * routine reads. The caller sets the expected type, which checks one radio button, and the problem
 * text, then shows the window modally. Load writes 2 or 3 into gAskForMapType according to the
 * checked button, Cancel writes -1, and both close the window. Controls are looked up by the names
 * they were given in the constructor, so renaming one there means changing every lookup too.
 */
#include "dialogs/WindowAskForMapType.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/Settings.h"
#include "platform/Controls.h"

namespace torvek {
namespace {

// Any type other than 2 gets the newer name, so 3, 4 and 5 all read "CC3/4/5 or newer".
std::string label(int32_t type) { return type == 2 ? "CC2" : "CC3/4/5 or newer"; }

}  // namespace

std::string mapTypeProblemText(const std::string& fileName, int32_t expectedType, int32_t foundType) {
  // Example: for "a.map", expected 2 and found 3, the text reads: File: "a.map".  Expected map
  // type was "CC2". But file is identified as of type "CC3/4/5 or newer". Make a decision!
  return "File: \"" + fileName + "\".  Expected map type was \"" + label(expectedType) +
         "\". But file is identified as of type \"" + label(foundType) + "\". Make a decision!";
}

WindowAskForMapType::WindowAskForMapType() : PromptWindow(500, 208) {
  setTitle("Map-type identification problem when loading map file");
  addIconCanvas();
  addStaticText("StaticTextProblem",
                QStringLiteral("Expected file format does not fit to the file format found in the file"), 90, 12,
                383, 74, true, 0);
  QRadioButton* cc2 = addRadioButton("RadioButtonCC2", "Close Combat 2", 125, 114, 300, 20);
  QRadioButton* cc3 = addRadioButton("RadioButtonCC3", "CC3 / CC4 / CC5 or newer", 125, 139, 300, 20);
  auto* group = new QButtonGroup(this);  // switching one on switches the other off
  group->addButton(cc2);
  group->addButton(cc3);
  addStaticText("StaticTextQuestion", QStringLiteral("Use this data format for loading the file:"), 125, 90, 348,
                20, false, 0);
  QPushButton* cancel = addPushButton("PushButtonCancel", "Cancel", 166, 173, 69, 20, 12);
  QPushButton* load = addPushButton("PushButtonLoad", "Load", 274, 173, 69, 20, 12);
  load->setDefault(true);
  connect(cancel, &QPushButton::clicked, this, &WindowAskForMapType::PushButtonCancel_Action);
  connect(load, &QPushButton::clicked, this, &WindowAskForMapType::PushButtonLoad_Action);
}

WindowAskForMapType& WindowAskForMapType::instance() { return implicitInstance<WindowAskForMapType>(); }

void WindowAskForMapType::setProblem(const std::string& utf8) {
  platform::control<QLabel>(this, "StaticTextProblem")->setText(QString::fromStdString(utf8));
}

void WindowAskForMapType::setExpectedType(int32_t expectedType) {
  // Any type but 2 checks the CC3 button; the exclusive group clears the other button, so exactly
  // one starts checked.
  platform::control<QRadioButton>(this, expectedType == 2 ? "RadioButtonCC2" : "RadioButtonCC3")->setChecked(true);
}

bool WindowAskForMapType::eventKeyDown(QKeyEvent* event) {
  // "Load" is the window's default button.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    platform::control<QPushButton>(this, "PushButtonLoad")->click();
    return true;
  }
  return PromptWindow::eventKeyDown(event);
}

void WindowAskForMapType::PushButtonCancel_Action() {
  appSettings().gAskForMapType = -1;
  closeWindow();
}

void WindowAskForMapType::PushButtonLoad_Action() {
  // If neither button is checked, -1 stays, and Load then answers just as Cancel does.
  int32_t answer = -1;
  if (platform::control<QRadioButton>(this, "RadioButtonCC2")->isChecked()) {
    answer = 2;
  } else if (platform::control<QRadioButton>(this, "RadioButtonCC3")->isChecked()) {
    answer = 3;
  }
  appSettings().gAskForMapType = answer;
  closeWindow();
}

}  // namespace torvek
