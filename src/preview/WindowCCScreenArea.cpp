// The backdrop area, the view origin and the scroll bars, the window size
// for a canvas size, and the fonts of the top bar and the labels.

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

#include "core/Settings.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "preview/WindowCCScreen.h"

namespace torvek {

namespace {

// Puts value into the bar; the value handler then finds the origin equal
// and does not repaint a second time.
void setBarValue(QScrollBar* bar, int32_t value) {
  if (bar->value() != value) bar->setValue(value);
}

}  // namespace

PreviewSize WindowCCScreen::canvasSize() const {
  const platform::Canvas* screen = canvas();
  return {screen->width(), screen->height()};
}

void WindowCCScreen::SetBackdropWidth(int32_t w) { area_.width = w; }

void WindowCCScreen::SetBackdropHeight(int32_t h) { area_.height = h; }

void WindowCCScreen::AdjustScrollBarPositions() {
  QScrollBar* horizontal = scrollBar(false);
  QScrollBar* vertical = scrollBar(true);
  const PreviewSize cs = canvasSize();
  if (horizontal->width() != cs.width) {
    horizontal->resize(cs.width, horizontal->height());
    vertical->move(cs.width + 1, vertical->y());
  }
  if (vertical->height() != cs.height) {
    horizontal->move(horizontal->x(), canvas()->y() + cs.height + 1);
    vertical->resize(vertical->width(), cs.height);
  }
  // The origin first: a lowered maximum lowers the bar's value, and the
  // value handler then has nothing left to do.
  origin_ = clampOrigin(origin_, cs, area_);
  horizontal->setMaximum(previewScrollMaximum(area_.width, cs.width));
  vertical->setMaximum(previewScrollMaximum(area_.height, cs.height));
  setBarValue(horizontal, origin_.x);
  setBarValue(vertical, origin_.y);
}

void WindowCCScreen::InitCanvas(bool /*enlarge*/, bool keep) {
  PreviewOwner* owner = thisWindowCallingStratMapWindow();
  if (platform::PicturePtr backdrop = owner ? owner->canvasBackdrop() : nullptr) {
    SetBackdropWidth(backdrop->width());
    SetBackdropHeight(backdrop->height());
  } else if (!keep) {
    SetBackdropWidth(kPreviewDefaultArea.width);
    SetBackdropHeight(kPreviewDefaultArea.height);
  }
  origin_ = {};
  setBarValue(scrollBar(false), 0);
  setBarValue(scrollBar(true), 0);
  AdjustScrollBarPositions();
  RePaintCanvas();
}

void WindowCCScreen::CenterCanvas(int32_t x, int32_t y) {
  origin_ = torvek::CenterCanvas(origin_, {x, y}, canvasSize(), area_);
  setBarValue(scrollBar(false), origin_.x);
  setBarValue(scrollBar(true), origin_.y);
}

void WindowCCScreen::scrollBarValueChanged(bool vertical) {
  const int32_t v = scrollBar(vertical)->value();
  int32_t& coordinate = vertical ? origin_.y : origin_.x;
  if (v == coordinate) return;
  coordinate = v;
  RePaintCanvas();
}

void WindowCCScreen::SetToNewWindowSize(int32_t w, int32_t h) {
  const PreviewSize window = windowSizeForCanvas({w, h});
  setWindowSize(std::clamp(window.width, kPreviewMinWindowSide, kPreviewMaxWindowSide),
                std::clamp(window.height, kPreviewMinWindowSide, kPreviewMaxWindowSide));
}

void WindowCCScreen::SetToFontSize(int32_t n) {
  appSettings().gPreviewWindowFontSize = n;
  thisPreviewNamesFontSize_ = n;
  applyTopBarFonts();
}

void WindowCCScreen::SetToFontName(const std::string& name) {
  appSettings().gPreviewWindowFontName = name;
  thisPreviewNamesFontName_ = name;
  applyTopBarFonts();
}

void WindowCCScreen::applyTopBarFonts() {
  // The "show names" caption keeps the layout's font and size.
  const std::string& font = thisPreviewNamesFontName_;
  const int32_t n = thisPreviewNamesFontSize_;
  for (const char* name : {"PopupMenuWhichList", "PopupMenuBackground", "StaticTextShowGDGRect",
                           "StaticTextShowGDGImage"})
    platform::setControlFont(platform::control<QWidget>(this, name), font, n);
  for (const char* name : {"StaticTextX", "StaticTextY"})
    platform::setControlFont(platform::control<QLabel>(this, name), font, n - 2);
}

}  // namespace torvek
