// The StratMap window's controls after a change of its size, and the two
// splitters between paired lists.

#include <QTabWidget>

#include "core/Settings.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Cursors.h"
#include "platform/ListBox.h"
#include "stratmap/StratMapWindowGeometry.h"
#include "stratmapwindow/WindowStratMap.h"

namespace torvek {

namespace {

ControlRect rectOf(const QWidget* w, const QWidget* content) {
  const QPoint at = w->mapTo(content, QPoint());
  return {at.x(), at.y(), w->width(), w->height()};
}

}  // namespace

void WindowStratMap::AdjustAfterResizing() {
  const StratMapLayout g = stratMapGeometry(content()->width(), content()->height(), splitterPictureHeight_);
  const ControlRect& tab = g.at("TabPanel1");
  for (int page = 1; page <= 7; ++page)
    platform::control(this, QStringLiteral("TabPanel1Page"), page)
        ->setGeometry(tab.left, tab.top + tabBarHeight_, tab.width, tab.height - tabBarHeight_);
  // Strips before the controls on them: the design table's order.
  for (const LayoutEntry& e : stratMapDesignLayout()) {
    QWidget* w = e.index >= 0 ? platform::control(this, e.name, e.index) : platform::control(this, e.name);
    place(w, g.at(e.name, e.index));
  }
  updateEndMapCaption();
}

// Over the arrow list's third column (the end map's number), as wide as the
// list shows its first two columns now.
void WindowStratMap::updateEndMapCaption() {
  ListBox& arrows = listBox(SmList::SA);
  QWidget* caption = platform::control(this, "StaticTextEndMap");
  ControlRect r = rectOf(caption, content());
  r.left = endMapCaptionLeft(rectOf(&arrows, content()).left, arrows.columnWidthActual(0),
                             arrows.columnWidthActual(1));
  place(caption, r);
}

// A drag of the splitter by x pixels: both lists of its pair and what goes
// with them move, while both stay wide enough.
void WindowStratMap::splitterDrag(bool naval, int32_t x) {
  const char* splitterName = naval ? "CanvasHorizontalSliderNavalMaps" : "CanvasHorizontalSliderSEMAP";
  const char* left = naval ? "ListBoxNavalAllied" : "ListBoxSEMAP";
  const char* right = naval ? "ListBoxNavalAxis" : "ListBoxSENAME";
  const char* caption = naval ? "StaticTextNavalAxis" : "StaticTextSENAME";
  const char* leftBorder = naval ? "CanvasBorderBelowNavalAllied" : "CanvasBorderBelowSEMAP";
  const char* rightBorder = naval ? "CanvasBorderBelowNavalAxis" : "CanvasBorderBelowSENAME";
  setMouseCursor(appSettings().gSplitterEastWestCursor);
  QWidget* widgets[] = {platform::control(this, splitterName), platform::control(this, left),
                        platform::control(this, right),        platform::control(this, caption),
                        platform::control(this, leftBorder),   platform::control(this, rightBorder)};
  ControlRect rects[6];
  for (int i = 0; i < 6; ++i) rects[i] = rectOf(widgets[i], content());
  const bool rightHidden = !naval && !widgets[2]->isVisibleTo(widgets[2]->parentWidget());
  const SplitterPair pair{&rects[0], &rects[1], &rects[2], &rects[3], &rects[4], &rects[5]};
  if (!moveSplitter(pair, x, rightHidden ? kSplitterMinimumWidthHiddenRight : kSplitterMinimumWidth)) return;
  for (int i = 0; i < 6; ++i) place(widgets[i], rects[i]);
}

}  // namespace torvek
