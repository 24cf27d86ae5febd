// Painting: the whole preview is composed afresh, as large as the canvas,
// from the owner's focused list, switches and backdrop (the layers of
// PreviewScene.h), and copied to the canvas in one step.
//
// The composition is at one picture pixel per layout pixel; on a desktop
// scaled by a whole factor (the program rounds the scale) the copy shows
// each pixel as an even block of device pixels, never resampled unevenly.
//
// Painting never opens a dialog: a gadget image that fails to decode is
// reported once the paint is over.

#include <QPainter>
#include <QRect>
#include <algorithm>

#include "core/Settings.h"
#include "core/UiSeam.h"
#include "platform/Canvas.h"
#include "platform/EventLoop.h"
#include "platform/Graphics.h"
#include "preview/WindowCCScreen.h"
#include "previewlogic/PreviewScene.h"
#include "stratmap/StratMapDocument.h"

namespace torvek {

using platform::Graphics;
using platform::Picture;
using platform::PicturePtr;

namespace {

// The part of the backdrop picture in view, unscaled. The canvas is white
// already, so the picture's white needs no transparency here.
void drawBackdrop(Graphics& g, const Picture& backdrop, PreviewPoint origin) {
  const QRect view(origin.x, origin.y, g.width(), g.height());
  const QRect part = view.intersected(QRect(0, 0, backdrop.width(), backdrop.height()));
  if (part.isEmpty()) return;
  g.painter().drawImage(QPoint(part.x() - origin.x, part.y() - origin.y), backdrop.image(), part);
}

}  // namespace

void WindowCCScreen::RePaintCanvas() { canvas()->update(); }

void WindowCCScreen::paintCanvas(Graphics& g) {
  // Without an owner the canvas keeps the picture it showed.
  const PreviewSize cs = canvasSize();
  if (thisWindowCallingStratMapWindow() || !composed_ || composed_->width() != cs.width ||
      composed_->height() != cs.height)
    composeCanvasPicture();
  if (composed_) g.drawPicture(*composed_, 0, 0);
}

PicturePtr WindowCCScreen::composeCanvasPicture() {
  const PreviewSize cs = canvasSize();
  const int w = std::max(1, cs.width);
  const int h = std::max(1, cs.height);
  if (!composed_ || composed_->width() != w || composed_->height() != h) composed_ = Picture::create(w, h);
  if (!composed_) return nullptr;
  Graphics g(*composed_);
  // Every repaint covers the whole canvas, beyond the backdrop too.
  g.clearRect(0, 0, w, h);

  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  if (!owner || !owner->ownerWindow().isVisible()) return composed_;
  const std::optional<SmList> focus = owner->focusedList();
  if (!focus) return composed_;

  labels_.setFont(thisPreviewNamesFontName_, thisPreviewNamesFontSize_);
  PreviewSceneRequest request;
  request.list = &owner->stratMapDocument().list(*focus);
  request.columns = owner->columnLookups();
  request.listIsMapList = *focus == SmList::SM;
  request.switches = owner->previewSwitches();
  request.gadgetFileLoaded = owner->scrnGadgLoaded();
  request.look = PreviewLook::fromSettings(appSettings());
  request.viewOrigin = origin_;
  request.viewSize = {w, h};
  request.labelLineHeight = labels_.lineHeight();

  const PreviewPoint o = origin_;
  std::vector<std::string> messages;
  for (const PreviewLayer& layer : composePreviewLayers(request)) {
    switch (layer.kind) {
      case PreviewLayerKind::Backdrop:
        if (PicturePtr backdrop = owner->canvasBackdrop()) drawBackdrop(g, *backdrop, o);
        break;
      case PreviewLayerKind::GadgetImage: {
        GadgetImageLookup image = owner->gadgetImage(*focus, layer.row);
        if (!image.message.empty()) messages.push_back(std::move(image.message));
        if (!image.picture) break;
        const QRect at(layer.x - o.x, layer.y - o.y, image.picture->width(), image.picture->height());
        if (at.intersects(QRect(0, 0, w, h))) g.drawPicture(*image.picture, at.x(), at.y());
        break;
      }
      case PreviewLayerKind::Outline:
        g.setForeColor(layer.color);
        g.drawRect(layer.x - o.x, layer.y - o.y, layer.w, layer.h);
        break;
      case PreviewLayerKind::Label:
        labels_.draw(g.painter(), layer.text, layer.x - o.x, layer.y - o.y, layer.w, layer.bold, layer.color);
        break;
    }
  }
  reportLater(std::move(messages));
  return composed_;
}

void WindowCCScreen::reportLater(std::vector<std::string> messages) {
  if (messages.empty()) return;
  platform::runWhenIdle([messages = std::move(messages)] {
    for (const std::string& message : messages) ui().errorMsgBox(message);
  });
}

}  // namespace torvek
