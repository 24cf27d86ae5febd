#pragma once
// The Qt application of the program. It catches an error that leaves an
// event handler (Qt cannot carry exceptions through its event loop), ends
// every running event loop and keeps the error, so that the start-up
// routine can report it and end the program.

#include <QApplication>
#include <exception>
#include <memory>
#include <string>

class QMessageBox;

namespace torvek::platform {

// Every layout of the program is in whole pixels and its pictures are the
// games' pixel art, so drawing must map each layout pixel onto whole device
// pixels: a desktop scale of 1.5 is rounded (to 2), never smeared. Qt rounds
// only the scale it reads from the screen; a QT_SCALE_FACTOR the user sets
// comes on top unrounded, so it is rounded here the same way. Must run
// before the Qt application object is created (GuiApplication does it).
void prepareHighDpiScaling();

class GuiApplication : public QApplication {
 public:
  GuiApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // The error that ended the event loop, once; nullptr when none did.
  static std::exception_ptr takeError();
};

// Text of an error for the user: its what() or a general phrase.
std::string describeError(std::exception_ptr error);

// The message box that tells of an error nothing else caught, titled like
// the program's other message windows.
std::unique_ptr<QMessageBox> uncaughtErrorBox(std::exception_ptr error, const std::string& title);

// Tells the user of an error nothing else caught, in that message box when a
// display is there and on stderr always.
void reportUncaughtError(std::exception_ptr error, const std::string& title);

}  // namespace torvek::platform
