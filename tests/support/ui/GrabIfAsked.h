#pragma once
// Pictures of what a test shows, saved as NAME.png into $TORVEK_GRAB_DIR
// when it is set, for a person to look at the layout; the tests never
// compare pictures.

#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <string>

namespace torvek::test {

// The folder for the pictures; nothing when none are asked for.
inline const char* grabDirIfAsked() {
  const char* dir = std::getenv("TORVEK_GRAB_DIR");
  return dir && *dir ? dir : nullptr;
}

inline void saveGrabIfAsked(const QImage& image, const std::string& name) {
  if (const char* dir = grabDirIfAsked()) image.save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}

// The widget's picture, grabbed only when asked for.
inline void grabIfAsked(QWidget* widget, const std::string& name) {
  if (grabDirIfAsked()) saveGrabIfAsked(widget->grab().toImage(), name);
}

}  // namespace torvek::test
