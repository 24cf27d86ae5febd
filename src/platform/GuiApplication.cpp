/*
 * Rounds a user-set QT_SCALE_FACTOR to a whole number before the application object exists. It
 * also turns any exception that escapes event delivery into a stored error and ends the event
 * loop. takeError hands that error out once. describeError and reportUncaughtError turn an error
 * into text for stderr and, when a QApplication runs, a message box.
 */
#include "platform/GuiApplication.h"

#include <QMessageBox>
#include <algorithm>
#include <cmath>
#include <iostream>

namespace torvek::platform {
namespace {
std::exception_ptr pendingError;
}  // namespace

void prepareHighDpiScaling() {
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  bool ok = false;
  const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  // An unset or unreadable variable, or a factor of zero or less, is left to Qt as it is.
  if (!ok || factor <= 0) return;
  // For example, 1.5 rounds to 2, and 0.4 rounds to 0, which the max lifts to 1.
  const double rounded = std::max(1.0, std::round(factor));
  if (rounded != factor) qputenv("QT_SCALE_FACTOR", QByteArray::number(rounded));
}

// The comma operator runs prepareHighDpiScaling before the QApplication base constructor reads the
// environment, then passes argc on unchanged.
GuiApplication::GuiApplication(int& argc, char** argv) : QApplication((prepareHighDpiScaling(), argc), argv) {
  // The program decides itself when it quits (its windows' close events
  // and the application's close event must run first).
  setQuitOnLastWindowClosed(false);
}

bool GuiApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    // Only the first error is kept; errors thrown while the loops unwind are dropped.
    if (!pendingError) pendingError = std::current_exception();
    // Leaves nested loops (modal dialogs) too, down to the main loop.
    QCoreApplication::exit(1);
    return false;
  }
}

std::exception_ptr GuiApplication::takeError() {
  std::exception_ptr e = pendingError;
  pendingError = nullptr;
  return e;
}

std::string describeError(std::exception_ptr error) {
  try {
    // A null error throws nothing and so falls through to the general phrase.
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown error";
}

namespace {
std::string uncaughtErrorText(std::exception_ptr error) {
  return "An unexpected error ended the program: " + describeError(error);
}
}  // namespace

std::unique_ptr<QMessageBox> uncaughtErrorBox(std::exception_ptr error, const std::string& title) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QString::fromStdString(title),
                                           QString::fromStdString(uncaughtErrorText(error)), QMessageBox::Ok);
  box->setTextFormat(Qt::PlainText);  // the error may quote a path
  return box;
}

void reportUncaughtError(std::exception_ptr error, const std::string& title) {
  std::cerr << uncaughtErrorText(error) << '\n';
  // The box is shown only when the instance is a QApplication; with a bare QCoreApplication or no
  // instance, stderr alone carries the error.
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) uncaughtErrorBox(error, title)->exec();
}

}  // namespace torvek::platform
