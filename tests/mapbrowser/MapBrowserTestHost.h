/*
 * Stands in for the BTD window around a MapBrowser. MapBrowserTestHost answers the browser's host
 * calls and the window actions that commands reach, and records what it was asked. It hands
 * commands to UnifiedCMMAction with its own document, menu bar and last click context.
 * MapBrowserWindow owns a real QWidget holding a list, two canvases and a label, and wires them
 * and the host to one browser before showing the window. Its helpers build Qt mouse events by
 * hand, send them straight to the list's viewport or the overview canvas, and call settle() after
 * each whole gesture.
 */
#pragma once
// A bare window for the map browser's controllers: the installation list,
// the preview and the overview canvases and the map-size line, a BTD
// document, and a host that does what the BTD window does with them (the
// dispatcher runs the commands, the VL dialog is scripted, the overview
// canvas is sized to its picture).

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "btd/BTDCommands.h"
#include "btd/BTDDocument.h"
#include "mapbrowser/MapBrowser.h"
#include "mapbrowser/MapBrowserHost.h"
#include "menus/MenuBar1.h"
#include "platform/Canvas.h"
#include "platform/ListBox.h"
#include "platform/WindowTestHelpers.h"

namespace torvek::test {

class MapBrowserTestHost : public MapBrowserHost, public BTDWindowActions {
 public:
  // The one document that document() hands out and that every command run through runCommand
  // edits.
  BTDDocument doc;
  MenuBar1 bar;
  MapBrowser* browser = nullptr;
  platform::Canvas* overviewCanvas = nullptr;
  bool preview = false;
  // What the window was asked.
  std::vector<std::string> commands;
  // One entry per openVLDialog call, in call order, with the record and row it was given.
  std::vector<std::pair<VictoryLocationClass, int32_t>> dialogs;
  std::vector<std::string> messages;
  int pictureChanges = 0;
  int recentChanges = 0;
  // Kept between calls: a command sent without a click reuses the context of the last command that
  // had one.
  BTDCommandContext context;
  // The VL dialog's answer: Save (a record), Delete (none) or Cancel (not set).
  std::function<void(const VictoryLocationClass&, int32_t)> dialogAnswer;

  BTDDocument& document() override { return doc; }
  MenuBarModel& menuBar() override { return bar; }
  void loadSelectedMap() override { browser->loadSelectedMap(); }
  bool runCommand(const std::string& text, const std::optional<BTDCommandContext>& click) override {
    commands.push_back(text);
    if (click) context = *click;
    // The host passes itself as the window actions, so commands such as sorting or removing reach
    // the browser's installation list through the overrides below.
    return UnifiedCMMAction(text, bar, doc, *this, context);
  }
  void openVLDialog(const VictoryLocationClass& record, int32_t row) override {
    dialogs.emplace_back(record, row);
    // The scripted answer runs before openVLDialog returns; with no answer set the call is only
    // recorded.
    if (dialogAnswer) dialogAnswer(record, row);
  }
  void showMessage(const std::string& message) override { messages.push_back(message); }
  bool previewOpen() const override { return preview; }
  void overviewPictureChanged() override {
    ++pictureChanges;
    // As the window's layout does: the picture's size in whole mega tiles.
    const auto& picture = browser->overview().picture();
    const BTDMapState& map = doc.map();
    // A missing picture, or mega counts of zero or less, leave no cells to size by; the counts
    // would also be divisors below.
    if (!picture || map.megaX <= 0 || map.megaY <= 0) {
      overviewCanvas->resize(0, 0);
      return;
    }
    // The remainder of each side is dropped so that every mega tile gets the same whole number of
    // pixels. For example, a 405 x 330 picture on a 40 x 32 map gives 405 / 40 = 10, so 400 wide,
    // and 330 / 32 = 10, so 320 high.
    overviewCanvas->resize(picture->width() / map.megaX * map.megaX, picture->height() / map.megaY * map.megaY);
  }
  void recentInstallationsChanged() override { ++recentChanges; }

  // BTDWindowActions
  void enableDragReorderVL(bool enable) override {
    doc.EnableDragReorderVL(enable);
    // Any VL the overview is holding from a drag is let go whenever the mode is set, so a grab
    // never carries over into the other mode.
    browser->overview().releaseGrab();
  }
  void sortInstallations(int32_t column) override { browser->installationList().sortInstallations(column); }
  void removeCurrentInstallation() override { browser->installationList().removeCurrentInstallation(); }
  void openStratMapOfCurrentInstallation() override {}
  void openEmptyStratMapWindow() override {}
  void selectInstallation() override { browser->installationList().SelectInstallation(); }
  void setFontSizeLeft(int32_t size) override {
    fontLeft = size;
    // Only the left size reaches a control; the right and VL sizes are just stored for the
    // getters.
    browser->installationList().setListFont("System", size);
  }
  void setFontSizeRight(int32_t size) override { fontRight = size; }
  void setFontSizeVL(int32_t size) override { fontVL = size; }
  int32_t fontSizeLeft() const override { return fontLeft; }
  int32_t fontSizeRight() const override { return fontRight; }
  int32_t fontSizeVL() const override { return fontVL; }
  void editVLAtContextPoint() override { browser->overview().editVLAtContextPoint(); }

  // Sizes the getters return before any setFontSize call.
  int32_t fontLeft = 12;
  int32_t fontRight = 12;
  int32_t fontVL = 10;
};

// The four controls in a window, laid out as the BTD window's left half.
struct MapBrowserWindow {
  QWidget window;
  ListBox* list;
  platform::Canvas* preview;
  platform::Canvas* overview;
  QLabel* mapSize;
  MapBrowserTestHost host;
  // Declared after host so that host is built first: members are constructed in declaration order
  // and the browser keeps the host it is given.
  MapBrowser browser{host};

  MapBrowserWindow() {
    list = new ListBox("ListBoxMainLeft", 4, &window);
    list->setGeometry(0, 0, 180, 400);
    preview = new platform::Canvas(&window);
    preview->setObjectName("CanvasPreviewLeft");
    preview->setGeometry(0, 420, 180, 180);
    overview = new platform::Canvas(&window);
    overview->setObjectName("CanvasOVM");
    // Starts with no size; overviewPictureChanged sizes it once a picture is loaded.
    overview->setGeometry(195, 10, 0, 0);
    mapSize = new QLabel(&window);
    mapSize->setObjectName("StaticTextMapSize");
    mapSize->setGeometry(195, 600, 400, 20);
    window.resize(820, 620);
    // Set before any attach call, because the host's callbacks dereference browser and
    // overviewCanvas without checking them.
    host.browser = &browser;
    host.overviewCanvas = overview;
    browser.attachInstallationList(*list);
    browser.attachPreviewCanvas(*preview);
    browser.attachOverviewCanvas(*overview);
    browser.attachMapSizeText(*mapSize);
    window.show();
    settle();
  }

  QPoint cellCenter(int32_t row, int32_t column) { return list->cellRect(row, column).center(); }

  void listMouse(QEvent::Type type, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* vp = list->viewport();
    // A release reports no buttons still held, while a press or double-click reports the button it
    // is about; this is how Qt fills buttons() for real events.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // Sent to the list's viewport rather than the list itself, with the global position mapped
    // through that same viewport.
    QMouseEvent event(type, QPointF(pos), QPointF(vp->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(vp, &event);
    settle();
  }
  void clickRow(int32_t row) {
    // Column 1 of the row; the same point is used for press and release so they land on one cell.
    listMouse(QEvent::MouseButtonPress, cellCenter(row, 1));
    listMouse(QEvent::MouseButtonRelease, cellCenter(row, 1));
  }
  void doubleClickRow(int32_t row) {
    clickRow(row);
    // Press, release, double-click, release is the order in which Qt delivers a real double click.
    listMouse(QEvent::MouseButtonDblClick, cellCenter(row, 1));
    listMouse(QEvent::MouseButtonRelease, cellCenter(row, 1));
  }

  // A mouse event on the overview canvas; buttons held for moves of a drag.
  void canvasMouse(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::LeftButton,
                   Qt::MouseButtons held = Qt::NoButton) {
    const QPointF pos(x, y);
    Qt::MouseButtons buttons = held;
    // A press holds its own button, and moves and releases report what the caller says is held.
    // Moves carry no single button, as Qt's moves do.
    if (type == QEvent::MouseButtonPress) buttons = button;
    QMouseEvent event(type, pos, overview->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(overview, &event);
  }
  void dragOnCanvas(const std::vector<QPoint>& path) {
    canvasMouse(QEvent::MouseButtonPress, path.front().x(), path.front().y());
    for (size_t i = 1; i < path.size(); ++i)
      canvasMouse(QEvent::MouseMove, path[i].x(), path[i].y(), Qt::NoButton, Qt::LeftButton);
    canvasMouse(QEvent::MouseButtonRelease, path.back().x(), path.back().y());
    // Settles once after the release, so the whole drag is delivered without the event loop
    // running between steps.
    settle();
  }
  void rightClickCanvas(int x, int y) {
    canvasMouse(QEvent::MouseButtonPress, x, y, Qt::RightButton);
    canvasMouse(QEvent::MouseButtonRelease, x, y, Qt::RightButton);
    settle();
  }
};

}  // namespace torvek::test
