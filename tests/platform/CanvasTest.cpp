/*
 * Tests for the canvas widget that send mouse events straight to it, record them through its
 * callbacks, and read its painted pixels back by grabbing it. The first test shows that the value
 * the press callback returns decides whether the drag and release that follow reach their
 * callbacks, while a move with no button held always reaches onMouseMove. The others check that
 * the backdrop is painted under the paint callback, and that a backdrop source is called only when
 * first needed, and only once.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Graphics.h"

using namespace torvek;

namespace {

// Delivers the event synchronously; button is the one that changed, buttons those held after the
// event.
void send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

}  // namespace

TEST(Canvas, DragsGoOnlyToAPressThatWasTaken) {
  platform::Canvas canvas;
  canvas.resize(100, 50);
  std::vector<std::string> events;
  bool take = false;
  canvas.onMouseDown = [&](int x, int y) {
    events.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    return take;
  };
  canvas.onMouseDrag = [&](int x, int y) { events.push_back("drag " + std::to_string(x) + "," + std::to_string(y)); };
  canvas.onMouseUp = [&](int x, int y) { events.push_back("up " + std::to_string(x) + "," + std::to_string(y)); };
  canvas.onMouseMove = [&](int x, int y) { events.push_back("move " + std::to_string(x) + "," + std::to_string(y)); };

  send(&canvas, QEvent::MouseButtonPress, {5, 6}, Qt::LeftButton, Qt::LeftButton);
  send(&canvas, QEvent::MouseMove, {7, 8}, Qt::NoButton, Qt::LeftButton);
  send(&canvas, QEvent::MouseButtonRelease, {7, 8}, Qt::LeftButton, Qt::NoButton);
  // The press above returned false, so its move and release were dropped.
  take = true;
  send(&canvas, QEvent::MouseButtonPress, {1, 2}, Qt::LeftButton, Qt::LeftButton);
  send(&canvas, QEvent::MouseMove, {3, 4}, Qt::NoButton, Qt::LeftButton);
  send(&canvas, QEvent::MouseButtonRelease, {3, 4}, Qt::LeftButton, Qt::NoButton);
  send(&canvas, QEvent::MouseMove, {9, 9}, Qt::NoButton, Qt::NoButton);
  // Only the taken press yields drag and up; the last move has no button held, so it goes to
  // onMouseMove.
  EXPECT_EQ(events, (std::vector<std::string>{"down 5,6", "down 1,2", "drag 3,4", "up 3,4", "move 9,9"}));
}

TEST(Canvas, PaintsBackdropThenTheCallback) {
  platform::Canvas canvas;
  canvas.resize(4, 4);
  auto backdrop = platform::Picture::create(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) backdrop->setPixel(x, y, 0x0000FF);
  canvas.setBackdrop(backdrop);
  EXPECT_EQ(canvas.backdrop(), backdrop);  // the same object, not a copy
  canvas.onPaint = [](platform::Graphics& g) {
    g.setForeColor(0xFF0000);
    g.fillRect(0, 0, 2, 4);
  };
  const QImage shot = canvas.grab().toImage();
  // The mask drops alpha. Pixel (0,0) is red from the callback's fill over the blue backdrop, and
  // (3,3) lies outside the 2-wide fill so it stays blue.
  EXPECT_EQ(shot.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(shot.pixel(3, 3) & 0xFFFFFF, 0x0000FFu);
}

// A backdrop given by its source is drawn only when the canvas first needs
// it, and once: a canvas hidden at first costs no picture until it shows.
TEST(Canvas, AsksABackdropSourceOnceWhenFirstNeeded) {
  int asked = 0;
  auto picture = platform::Picture::create(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) picture->setPixel(x, y, 0x00FF00);
  platform::Canvas canvas;
  canvas.resize(4, 4);
  canvas.setBackdropSource([&] {
    ++asked;
    return picture;
  });
  // Setting a source calls nothing yet; the grab below is the first need.
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(canvas.grab().toImage().pixel(2, 2) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(canvas.backdrop(), picture);
  canvas.grab();
  // The second grab reuses the picture from the first ask.
  EXPECT_EQ(asked, 1);

  // Asked for before it paints, and replaced before it was ever needed.
  platform::Canvas other;
  other.setBackdropSource([&] {
    ++asked;
    return picture;
  });
  // Asking for the backdrop alone calls the source before any paint.
  EXPECT_EQ(other.backdrop(), picture);
  EXPECT_EQ(asked, 2);
  other.setBackdropSource([&] {
    ++asked;
    return picture;
  });
  other.setBackdrop(nullptr);
  EXPECT_EQ(other.backdrop(), nullptr);
  // The second source was replaced before it was needed, so it was never called.
  EXPECT_EQ(asked, 2);
}
