#pragma once
// A drawing control: shows its backdrop picture, then whatever its paint
// callback draws, and reports the mouse in coordinates relative to its top
// left corner. A mouse-down callback that answers true receives the drags
// and the mouse-up of that press; one that answers false does not.

#include <QRegion>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/MimePictures.h"
#include "platform/Picture.h"

namespace torvek::platform {

class Graphics;

class Canvas : public QWidget {
  Q_OBJECT

 public:
  explicit Canvas(QWidget* parent = nullptr);

  const PicturePtr& backdrop() const;
  void setBackdrop(PicturePtr picture);
  // The backdrop, got from source the first time it is needed (the canvas
  // paints, or backdrop() is asked): a canvas hidden at first draws no
  // picture until it shows.
  void setBackdropSource(std::function<PicturePtr()> source);

  // Whether the press now being handled is a contextual click.
  bool isContextualClick() const { return contextual_; }

  // While the paint callback runs: the part of the canvas that this paint
  // shows anew (what was asked with update(rect), or all of it). Drawing
  // outside it is not shown, so a paint callback may skip it.
  const QRegion& paintRegion() const { return paintRegion_; }

  std::function<void(Graphics&)> onPaint;
  std::function<bool(int x, int y)> onMouseDown;
  std::function<void(int x, int y)> onMouseDrag;
  std::function<void(int x, int y)> onMouseUp;
  std::function<void(int x, int y)> onMouseMove;
  std::function<void(int x, int y)> onDoubleClick;
  std::function<void()> onMouseEnter;
  std::function<void()> onMouseExit;
  std::function<bool(QKeyEvent* event)> onKeyDown;
  // Files dropped on the canvas (absolute paths), when drops are accepted.
  std::function<void(const std::vector<std::string>& paths)> onDropFiles;
  // A picture dropped on the canvas: another program's as the bytes it
  // handed over, never decoded here (MimePictures.h).
  std::function<void(const OfferedPicture& picture)> onDropPicture;

  // Accepts dropped files and pictures while on.
  void setAcceptsDrops(bool on) { setAcceptDrops(on); }

  // Draws on the canvas at once, outside the paint callback, over what is
  // shown; the next repaint draws the canvas afresh without it.
  void drawNow(const std::function<void(Graphics&)>& draw);

  // Lets the user drag part of picture out of the program (to another
  // program or a folder); returns when the drag has ended.
  void dragPictureOut(const Picture& picture, int x, int y, int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  mutable PicturePtr backdrop_;
  mutable std::function<PicturePtr()> backdropSource_;
  QRegion paintRegion_;
  const std::function<void(Graphics&)>* drawNow_ = nullptr;
  bool tracking_ = false;
  bool contextual_ = false;
};

}  // namespace torvek::platform
