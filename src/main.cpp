// The program starts here; the application object does the rest.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName("TORVEK 2009");
  QMainWindow window;
  window.setWindowTitle("TORVEK 2009");
  window.resize(800, 600);
  window.show();
  return app.exec();
}
