// The start-up benchmark's baseline: the least a Qt Widgets program does to
// show a window.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Minimal"));
  window.resize(640, 480);
  QLabel label(QStringLiteral("Minimal"), &window);
  window.show();
  return app.exec();
}
