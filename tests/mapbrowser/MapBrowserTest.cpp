#include "mapbrowser/MapBrowser.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QPainter>
#include <QWheelEvent>
#include <filesystem>

#include "btd/BTDFileCommands.h"
#include "core/Settings.h"
#include "mapbrowser/MapBrowserTestHost.h"
#include "platform/ListBoxQtSurface.h"
#include "platform/PopupMenu.h"
#include "support/PictureBytes.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

using Items = std::vector<std::string>;

// Lines joined with CR LF after each.
std::string crlfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// A map picture of width x height pixels of one colour.
std::string solidPicture(int32_t width, int32_t height, uint16_t pixel) {
  MapSpec m;
  m.width = width;
  m.height = height;
  m.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), pixel);
  return mapPictureBytes(m);
}

// CC5/Maps with Hill (40 x 30 mega tiles, a text BTD spelt in lower case,
// an overview of 400 x 300 and a preview), Dale without a BTD, and the
// strategic map, which is no map.
struct MapsFolder {
  TempDir dir;
  std::string maps;
  MapsFolder() : maps(dir.file("CC5") + "/Maps") {
    std::filesystem::create_directories(maps);
    auto put = [this](const char* name, const std::string& bytes) { writeFile(maps + "/" + name, bytes); };
    put("Hill.TXT", crlfLines({"10", "Hill Top", "120 X Max", "90 Y Max"}));
    put("hill.btd", crlfLines({"19990326", "12", "3", "Bridge\t50\t2\t3\t-3", "Church\t100\t20\t5\t-1",
                               "Gate\t50\t30\t20\t4", "Hill", "Allies go", "Axis stay"}));
    put("Hill.OVM", solidPicture(400, 300, 0x4210));  // grey 128
    put("Hill.MMM", solidPicture(60, 40, 0x001F));
    put("Dale.TXT", crlfLines({"10", "Dale", "60 X Max", "60 Y Max"}));
    put("StratMap.txt", "#\r\n");
  }
};

// Keeps the application's settings as they were around a test.
struct KeptSettings {
  Settings kept = appSettings();
  ~KeptSettings() { appSettings() = kept; }
};

// Answers the next pop-up menus: records their entries and chooses the
// given caption (nothing for an empty one).
struct ScriptedPopups {
  std::vector<Items> shown;
  std::deque<std::string> choices;
  ScriptedPopups() {
    platform::PopupMenu::setChooser([this](const std::vector<platform::PopupMenu::Entry>& entries) {
      Items items;
      for (const auto& e : entries) items.push_back(e.caption);
      shown.push_back(items);
      std::optional<std::string> choice;
      if (!choices.empty()) {
        if (!choices.front().empty()) choice = choices.front();
        choices.pop_front();
      }
      return choice;
    });
  }
  ~ScriptedPopups() { platform::PopupMenu::setChooser({}); }
};

QColor pixelAt(QWidget& w, int x, int y) { return w.grab().toImage().pixelColor(x, y); }

class MapBrowserTest : public ::testing::Test {
 protected:
  KeptSettings settings;
  ScopedScriptedUi ui;
  MapsFolder folder;
  MapBrowserWindow w;

  // Adds the installation through a click into the empty list and opens it.
  void addInstallation() {
    ui.pathAnswers = {folder.maps};
    w.listMouse(QEvent::MouseButtonPress, QPoint(60, 60));
    w.listMouse(QEvent::MouseButtonRelease, QPoint(60, 60));
    ASSERT_EQ(w.list->data().ListCount(), 1);
    w.doubleClickRow(0);
    ASSERT_EQ(w.list->data().ListCount(), 3);  // CC5/Maps, Dale, Hill
  }
  // Opens Hill's BTD with a double-click on its row.
  void loadHill() {
    addInstallation();
    w.doubleClickRow(2);
    ASSERT_EQ(w.host.doc.vls().ListCount(), 3);
    settle();
  }
  // The pointer to an empty cell, so that no frame lies over a mark.
  void pointerAway() {
    w.canvasMouse(QEvent::MouseMove, 395, 295);
    settle();
  }
};

TEST_F(MapBrowserTest, AClickIntoTheEmptyListAddsAnInstallationThatOpensWithItsMaps) {
  addInstallation();
  EXPECT_EQ(ui.dialogKinds, Items{"folder"});
  EXPECT_EQ(ui.dialogs[0].title, "Select CC-Maps Folder");
  EXPECT_EQ(appSettings().gRecentInstallations[0], folder.maps);
  EXPECT_EQ(w.host.recentChanges, 1);
  const ListBoxData& d = w.list->data();
  EXPECT_EQ(d.Cell(0, kMainLeftName), "CC5/Maps");
  EXPECT_EQ(d.Cell(1, kMainLeftName), "Dale");
  EXPECT_EQ(d.Cell(2, kMainLeftName), "Hill");
  EXPECT_EQ(d.Cell(2, kMainLeftIndex), "(12)");  // hill.btd found in lower case
  EXPECT_TRUE(w.browser.installationList().installations().RowHasProblem(1));

  // A click into a list with rows adds nothing; a double-click closes the
  // installation again.
  w.listMouse(QEvent::MouseButtonPress, QPoint(60, 300));
  EXPECT_EQ(ui.dialogs.size(), 1u);
  w.doubleClickRow(0);
  EXPECT_EQ(d.ListCount(), 1);
}

TEST_F(MapBrowserTest, RowsArePaintedWithTheirColourSelectionBarAndProblemMark) {
  addInstallation();
  InstallationListView& view = w.browser.installationList();
  auto paintCell = [&](int32_t row, int32_t column) {
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QtCellSurface g(&p, 40, 20, QFont());
    EXPECT_TRUE(view.cellBackgroundPaint(g, row, column));
    p.end();
    return image;
  };
  const QImage hill = paintCell(2, kMainLeftIndex);
  EXPECT_EQ(hill.pixelColor(38, 10), QColor(212, 221, 230));
  const QImage dale = paintCell(1, kMainLeftIndex);  // no BTD: the question mark
  bool red = false;
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 19; ++y) red = red || (dale.pixelColor(x, y).red() > 150 && dale.pixelColor(x, y).green() < 100);
  EXPECT_TRUE(red);
  w.clickRow(2);
  EXPECT_NE(paintCell(2, kMainLeftName).pixelColor(38, 10), QColor(212, 221, 230));  // the selection bar
  // Below the last row: the list's colour.
  EXPECT_EQ(paintCell(9, kMainLeftName).pixelColor(5, 5), QColor(212, 221, 230));

  // The list shows it: an unselected row's far right in the list colour.
  const QRect dateCell = w.list->cellRect(1, kMainLeftName);
  const QImage shown = w.list->viewport()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(dateCell.right() - 1, dateCell.center().y()), QColor(212, 221, 230));
}

TEST_F(MapBrowserTest, ThePreviewFollowsTheSelectionWhileOpen) {
  addInstallation();
  w.clickRow(2);
  EXPECT_EQ(w.preview->backdrop(), nullptr);  // closed
  w.host.preview = true;
  w.clickRow(1);  // Dale has no preview
  EXPECT_EQ(w.preview->backdrop(), nullptr);
  w.clickRow(2);
  ASSERT_NE(w.preview->backdrop(), nullptr);
  EXPECT_EQ(w.preview->backdrop()->width(), 180);
  EXPECT_EQ(w.preview->backdrop()->pixel(90, 90), 0x0000F8u);  // the map's picture, centred
  w.clickRow(0);
  EXPECT_EQ(w.preview->backdrop(), nullptr);
}

TEST_F(MapBrowserTest, TheListsContextMenuRunsTheWindowsCommands) {
  addInstallation();
  Items shown;
  std::string choose = "Sort by map number";
  ListBox::setMenuRunner([&](QMenu& menu, const QPoint&) -> QAction* {
    shown.clear();
    QAction* chosen = nullptr;
    for (QAction* a : menu.actions()) {
      shown.push_back(a->isSeparator() ? "-" : a->text().toStdString());
      if (a->text().toStdString() == choose) chosen = a;
    }
    return chosen;
  });
  auto contextClick = [&](int32_t row) {
    const QPoint pos = w.cellCenter(row, 1);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, w.list->viewport()->mapToGlobal(pos));
    QApplication::sendEvent(w.list->viewport(), &event);
    settle();
  };
  w.clickRow(1);
  contextClick(1);
  EXPECT_EQ(shown.size(), 7u);
  EXPECT_EQ(w.host.commands, Items{"Sort by map number"});
  // Dale has no index: it sorts before Hill's 012 either way; the maps stay
  // under their installation.
  EXPECT_EQ(w.list->data().Cell(0, kMainLeftName), "CC5/Maps");

  w.clickRow(0);
  choose = "Increase font size left list";
  contextClick(0);
  EXPECT_EQ(shown.size(), 10u);
  EXPECT_EQ(w.host.fontLeft, 13);
  EXPECT_EQ(w.list->data().TextSize(), 13);
  choose = "Remove this CC-installation from the left list";
  contextClick(0);
  EXPECT_EQ(w.list->data().ListCount(), 0);
  ListBox::setMenuRunner(nullptr);
}

TEST_F(MapBrowserTest, ADoubleClickOnAMapLoadsItsBTDAndOverview) {
  loadHill();
  BTDDocument& doc = w.host.doc;
  EXPECT_EQ(doc.path(), folder.maps + "/hill.btd");
  EXPECT_EQ(doc.map().megaX, 40);
  EXPECT_EQ(doc.exitTargets(), (Items{"12    Hill"}));  // Dale has no BTD, so no index to exit to
  EXPECT_EQ(w.host.pictureChanges, 1);
  ASSERT_NE(w.browser.overview().picture(), nullptr);
  EXPECT_EQ(w.overview->size(), QSize(400, 300));
  EXPECT_EQ(w.mapSize->text().toStdString(), "\"Hill Top\": 40x30 mega tiles.  Value=4pts.");
  EXPECT_NE(w.mapSize->toolTip().toStdString().find("Hill.TXT"), std::string::npos);

  // Picture, grid, marks by exit code, read from the settings at each paint.
  appSettings().gGridVLColorMapExit = Color(200, 100, 0);
  w.overview->update();
  const QImage shown = w.overview->grab().toImage();
  EXPECT_EQ(shown.pixelColor(5, 5), QColor(128, 128, 128));
  EXPECT_EQ(shown.pixelColor(9, 5), QColor(0, 0, 0));        // the grid: last column of a cell
  EXPECT_EQ(shown.pixelColor(0, 150), QColor(0, 0, 0));      // and the left border
  EXPECT_EQ(shown.pixelColor(204, 54), QColor(0, 20, 240));  // Church, no exit
  EXPECT_EQ(shown.pixelColor(304, 204), QColor(200, 100, 0));  // Gate, an exit to map 4
  // Bridge, an Allied entry, has its label at the bottom of its cell, white
  // over a black shadow.
  bool light = false, dark = false;
  for (int x = 0; x < 60; ++x) {
    for (int y = 28; y < 40; ++y) {
      light = light || shown.pixelColor(x, y).lightness() > 240;
      dark = dark || shown.pixelColor(x, y).lightness() < 20;
    }
  }
  EXPECT_TRUE(light);
  EXPECT_TRUE(dark);
}

TEST_F(MapBrowserTest, AddAVLWithTheContextMenuDragItAndUndo) {
  loadHill();
  BTDDocument& doc = w.host.doc;
  ScriptedPopups popups;
  popups.choices = {"Add VL here"};
  w.rightClickCanvas(55, 65);
  ASSERT_EQ(popups.shown.size(), 1u);
  EXPECT_EQ(popups.shown[0], (Items{"Add VL here", "-", "Delete all VLs"}));
  ASSERT_EQ(doc.vls().ListCount(), 4);
  EXPECT_EQ(doc.rows()[3], (VLRow{"new VL", "50", "5", "6", "-1"}));
  EXPECT_TRUE(doc.changed());
  EXPECT_EQ(pixelAt(*w.overview, 53, 63), QColor(10, 50, 255));  // framed: the clicked cell
  pointerAway();
  EXPECT_EQ(pixelAt(*w.overview, 54, 64), QColor(0, 20, 240));

  w.host.runCommand("Enable drag-reorder mode", std::nullopt);
  doc.MarkChanged(false);
  w.dragOnCanvas({{55, 65}, {58, 66}, {65, 65}, {75, 75}, {85, 95}});
  EXPECT_EQ(doc.rows()[3], (VLRow{"new VL", "50", "8", "9", "-1"}));
  EXPECT_TRUE(doc.changed());
  EXPECT_EQ(w.overview->toolTip(), "new VL");
  EXPECT_EQ(pixelAt(*w.overview, 82, 95), QColor(10, 50, 255));  // the frame follows the pointer
  pointerAway();
  const QImage moved = w.overview->grab().toImage();
  EXPECT_EQ(moved.pixelColor(84, 94), QColor(0, 20, 240));
  EXPECT_EQ(moved.pixelColor(54, 64), QColor(128, 128, 128));

  // Past the canvas's edge the VL stays on the map.
  w.dragOnCanvas({{85, 95}, {200, 95}, {900, -50}});
  EXPECT_EQ(doc.rows()[3], (VLRow{"new VL", "50", "39", "0", "-1"}));

  // Undo, from the canvas's menu: the last drag comes back as one step.
  popups.choices = {"Undo"};
  w.rightClickCanvas(395, 5);
  EXPECT_EQ(popups.shown.back(),
            (Items{"Edit this VL", "-", "Delete this VL", "Delete all VLs", "-", "Undo"}));
  EXPECT_EQ(doc.rows()[3], (VLRow{"new VL", "50", "8", "9", "-1"}));
  pointerAway();
  EXPECT_EQ(pixelAt(*w.overview, 84, 94), QColor(0, 20, 240));
  EXPECT_EQ(pixelAt(*w.overview, 394, 4), QColor(128, 128, 128));
}

TEST_F(MapBrowserTest, EditingModeOpensTheVLDialogAndHoverShowsTheName) {
  loadHill();
  BTDDocument& doc = w.host.doc;
  w.host.dialogAnswer = [&](const VictoryLocationClass& record, int32_t row) {
    VictoryLocationClass saved = record;
    saved.Name = "Old Bridge";
    w.browser.overview().StoreBackVL(saved, row);
  };
  w.canvasMouse(QEvent::MouseButtonPress, 25, 35);
  w.canvasMouse(QEvent::MouseButtonRelease, 25, 35);
  settle();
  ASSERT_EQ(w.host.dialogs.size(), 1u);
  EXPECT_EQ(w.host.dialogs[0].first, (VictoryLocationClass{"Bridge", 2, 3, 50, -3}));
  EXPECT_EQ(w.host.dialogs[0].second, 0);
  EXPECT_EQ(doc.rows()[0][0], "Old Bridge");
  EXPECT_TRUE(doc.changed());

  // "Edit this VL" at the menu's cell: an empty one gives a new VL there;
  // Cancel changes nothing.
  w.host.dialogAnswer = nullptr;
  ScriptedPopups popups;
  popups.choices = {""};
  w.rightClickCanvas(105, 105);
  EXPECT_EQ(popups.shown.back(), (Items{"Add VL here", "-", "Delete all VLs"}));
  w.host.runCommand("Edit this VL", std::nullopt);
  EXPECT_EQ(w.host.dialogs.back().first, (VictoryLocationClass{"", 10, 10, 0, -1}));
  EXPECT_EQ(w.host.dialogs.back().second, -1);
  EXPECT_EQ(doc.vls().ListCount(), 3);

  // Hover: the VL's name as the help tag, its row the current one.
  w.canvasMouse(QEvent::MouseMove, 205, 55);
  EXPECT_EQ(w.overview->toolTip(), "Church");
  EXPECT_EQ(doc.vls().ListIndex(), 1);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(w.overview, &leave);
  settle();
  EXPECT_TRUE(w.browser.overview().state().highlighted().isNone());
  EXPECT_EQ(doc.vls().ListIndex(), 1);
}

TEST_F(MapBrowserTest, RecentInstallationsAndTheWheel) {
  InstallationListView& view = w.browser.installationList();
  // A folder deleted since it was remembered: told, with its path and why.
  const std::string gone = folder.dir.file("gone");
  EXPECT_FALSE(view.openRecentInstallation(gone));
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"The folder '" + gone + "' was not added: folder not found."}));
  EXPECT_EQ(w.list->data().ListCount(), 0);
  EXPECT_EQ(w.host.recentChanges, 0);
  ASSERT_TRUE(view.openRecentInstallation(folder.maps));
  ASSERT_TRUE(view.openRecentInstallation(folder.maps));  // listed twice, as asked
  EXPECT_EQ(w.list->data().ListCount(), 2);
  EXPECT_EQ(appSettings().gRecentInstallations[0], folder.maps);
  EXPECT_EQ(w.host.recentChanges, 2);

  // One row per wheel notch, round the ends; the list never scrolls by it.
  auto wheel = [&](int angle) {
    QWidget* vp = w.list->viewport();
    QWheelEvent event(QPointF(10, 10), QPointF(vp->mapToGlobal(QPoint(10, 10))), QPoint(), QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &event);
    settle();
  };
  wheel(-120);
  EXPECT_EQ(w.list->data().ListIndex(), 0);
  wheel(-120);
  EXPECT_EQ(w.list->data().ListIndex(), 1);
  wheel(-120);
  EXPECT_EQ(w.list->data().ListIndex(), 0);
  wheel(120);
  EXPECT_EQ(w.list->data().ListIndex(), 1);
}

TEST_F(MapBrowserTest, AClickOnAVLFramesItsCellAndTheDialogsDeleteRemovesIt) {
  loadHill();
  OverviewCanvasView& overview = w.browser.overview();
  overview.showTileOfRow(1);
  EXPECT_EQ(overview.state().highlighted(), (OverviewCell{20, 5}));
  EXPECT_EQ(pixelAt(*w.overview, 202, 55), QColor(10, 50, 255));
  w.host.doc.vls().setCell(2, kVLColMegaX, "40");  // off the map: the frame stays
  overview.showTileOfRow(2);
  EXPECT_EQ(overview.state().highlighted(), (OverviewCell{20, 5}));
  overview.StoreBackVL(std::nullopt, 1);
  EXPECT_EQ(w.host.doc.vls().ListCount(), 2);
  EXPECT_EQ(w.host.doc.mapValue(), 2);
  EXPECT_EQ(w.mapSize->text().toStdString(), "\"Hill Top\": 40x30 mega tiles.  Value=2pts.");
  EXPECT_TRUE(w.host.messages.empty());  // a deletion runs no check
  pointerAway();
  EXPECT_EQ(pixelAt(*w.overview, 204, 54), QColor(128, 128, 128));
}

// Another BTD takes the last one's place (here one without VLs, imported):
// nothing of the last one's VLs stays on the overview, neither their marks
// nor the frame and help tag of the one under the pointer, before the
// pointer moves again. Seen before: the frame and the name stayed.
TEST_F(MapBrowserTest, AnImportedBTDLeavesNothingOfTheLastOnesVLsOnTheOverview) {
  loadHill();
  OverviewCanvasView& overview = w.browser.overview();
  w.canvasMouse(QEvent::MouseMove, 205, 55);  // over Church, at mega tile (20, 5)
  settle();
  ASSERT_EQ(w.overview->toolTip(), "Church");
  ASSERT_EQ(pixelAt(*w.overview, 202, 55), QColor(10, 50, 255));  // the frame
  ASSERT_NE(pixelAt(*w.overview, 205, 55), QColor(128, 128, 128));  // the mark

  const std::string empty = folder.dir.file("Empty.BTD");
  writeFile(empty, crlfLines({"19990326", "12", "0", "Hill", "Allies go", "Axis stay"}));
  ui.pathAnswers = {empty};
  ASSERT_TRUE(actionImportBTD(w.host.doc));
  ASSERT_EQ(w.host.doc.vls().ListCount(), 0);
  settle();
  EXPECT_TRUE(overview.state().highlighted().isNone());
  EXPECT_EQ(w.overview->toolTip(), "");
  for (const QPoint at : {QPoint(202, 55), QPoint(205, 55), QPoint(25, 35)})
    EXPECT_EQ(pixelAt(*w.overview, at.x(), at.y()), QColor(128, 128, 128)) << at.x() << "," << at.y();
}

// Records the regions the canvas paints.
struct PaintRecorder : QObject {
  std::vector<QRegion> regions;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
    return false;
  }
};

TEST_F(MapBrowserTest, PointerAndDragRepaintOnlyTheCellsTheyTouch) {
  loadHill();
  w.host.runCommand("Enable drag-reorder mode", std::nullopt);
  settle();
  PaintRecorder recorder;
  w.overview->installEventFilter(&recorder);
  w.canvasMouse(QEvent::MouseMove, 205, 55);
  settle();
  w.canvasMouse(QEvent::MouseMove, 206, 56);  // the same cell: no repaint
  settle();
  ASSERT_EQ(recorder.regions.size(), 1u);
  const QRect area = recorder.regions[0].boundingRect();
  EXPECT_LE(area.width() * area.height(), 400 * 300 / 10);
  EXPECT_TRUE(area.contains(QPoint(205, 55)));

  recorder.regions.clear();
  w.canvasMouse(QEvent::MouseButtonPress, 205, 55);
  w.canvasMouse(QEvent::MouseMove, 215, 55, Qt::NoButton, Qt::LeftButton);
  settle();
  w.canvasMouse(QEvent::MouseButtonRelease, 215, 55);
  ASSERT_FALSE(recorder.regions.empty());
  QRegion all;
  for (const QRegion& r : recorder.regions) all += r;
  EXPECT_TRUE(all.contains(QPoint(204, 54)));  // where Church was
  EXPECT_TRUE(all.contains(QPoint(214, 54)));  // and is
  EXPECT_LE(all.boundingRect().width() * all.boundingRect().height(), 400 * 300 / 10);
  w.overview->removeEventFilter(&recorder);
}

TEST_F(MapBrowserTest, WithoutAMapTheCanvasHasNoCellsAndTakesNothing) {
  ScriptedPopups popups;
  w.overview->resize(200, 100);  // a canvas without a map size
  settle();
  EXPECT_FALSE(w.browser.overview().geometry().hasCells());
  EXPECT_FALSE(w.browser.overview().mouseDown(10, 10, false));
  w.rightClickCanvas(10, 10);
  EXPECT_TRUE(w.host.commands.empty());
  (void)w.overview->grab();  // paints without a map size or a picture
  EXPECT_EQ(w.host.doc.vls().ListCount(), 0);
}

}  // namespace
