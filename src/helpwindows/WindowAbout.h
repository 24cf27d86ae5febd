#pragma once
// The About window: the program's picture, name and version, a paragraph
// about the program, a credit line and two web addresses (plain texts). A
// click on the credit line or on the name swaps the picture: from the
// program icon to the maker's picture or to a small screenshot, and from
// any other picture back to the icon. Nothing of it is stored; a new About
// window starts with the icon. Its texts come from the help resources.

#include "platform/Picture.h"
#include "platform/Window.h"

namespace torvek {

namespace platform {
class Canvas;
}

class WindowAbout : public platform::Window {
  Q_OBJECT

 public:
  WindowAbout();
  // The About window, created hidden (and opened) when there is none; the
  // caller shows it.
  static WindowAbout& instance();

  platform::Canvas* iconCanvas() const;
  void StaticText2_MouseDown();
  void StaticTextMainTitle_MouseDown();

 protected:
  void eventOpen() override;
  // File > Close (Ctrl+W) closes it: the item the BTD window hides shows
  // again, as in the help and preferences windows.
  void eventActivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void swapPicture(platform::PicturePtr (*other)());
};

}  // namespace torvek
