#include "helpwindows/WindowHelp.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <climits>
#include <cmath>
#include <set>
#include <tuple>

#include "../app/AppTestFixture.h"
#include "archivetools/TgaFile.h"
#include "btd/BTDFormat.h"
#include "help/HelpGeometry.h"
#include "help/HelpTopics.h"
#include "platform/BevelButton.h"
#include "platform/Controls.h"
#include "platform/ListBox.h"
#include "platform/WrappingLabel.h"

using namespace torvek;
using platform::control;

namespace {

class HelpWindowTest : public test::AppTest {
 protected:
  // Windows open once the application has had its open event.
  void SetUp() override {
    AppTest::SetUp();
    app->deliverOpenEvent();
  }

  static ListBoxData& topics(WindowHelp& w) { return w.topicList()->data(); }

  static std::vector<QString> visiblePages(WindowHelp& w) {
    std::vector<QString> out;
    for (QGroupBox* page : w.groupBoxes())
      if (!page->isHidden()) out.push_back(page->title());
    return out;
  }

  static int rowOf(WindowHelp& w, const std::string& text, int from = 0) {
    const ListBoxData& data = topics(w);
    for (int r = from; r < data.ListCount(); ++r)
      if (data.Cell(r, 0) == text) return r;
    return -1;
  }

  static void openAllFolders(WindowHelp& w) {
    ListBoxData& data = topics(w);
    for (int r = 0; r < data.ListCount(); ++r)
      if (data.RowIsFolder(r) && !data.Expanded(r)) data.setExpanded(r, true);
  }

  static QLabel* label(WindowHelp& w, const char* name, int index) { return control<QLabel>(&w, name, index); }

  static void clickBevel(WindowHelp& w, int index) {
    auto* b = control<platform::BevelButton>(&w, "BevelButtonSM", index);
    ASSERT_NE(b, nullptr);
    b->click();
  }
};

TEST_F(HelpWindowTest, OpensFromTheSettingsWithGeneralUsageShown) {
  WindowHelp& w = WindowHelp::instance();
  EXPECT_EQ(w.title(), "Help on TORVEK 2009");
  EXPECT_EQ(w.windowLeft(), 250);
  EXPECT_EQ(w.windowTop(), 200);
  EXPECT_EQ(w.windowWidth(), 800);
  EXPECT_EQ(w.windowHeight(), 415);
  EXPECT_TRUE(appSettings().gWindowHelpIsVisible);
  const ListBoxData& data = topics(w);
  ASSERT_EQ(data.ListCount(), 5);  // all three folders closed
  EXPECT_EQ(data.ListIndex(), 0);
  EXPECT_EQ(data.Cell(0, 0), "General usage");
  EXPECT_EQ(visiblePages(w), (std::vector<QString>{"General usage"}));
  EXPECT_EQ(data.TextSize(), 13);
  EXPECT_EQ(w.groupBoxes().front()->font().pixelSize(), 13);
  EXPECT_EQ(label(w, "StaticTextBTD", 0)->font().pixelSize(), 11);
  EXPECT_EQ(label(w, "StaticTextSMButtons", 4)->font().pixelSize(), 11);
  EXPECT_EQ(w.appliedFontName(), "System");
}

TEST_F(HelpWindowTest, EveryTopicRowShowsExactlyThePageOfItsCaption) {
  WindowHelp& w = WindowHelp::instance();
  ASSERT_EQ(w.groupBoxes().size(), 17u);
  std::set<QString> captions;
  for (QGroupBox* page : w.groupBoxes()) captions.insert(page->title());
  EXPECT_EQ(captions.size(), 17u);
  EXPECT_EQ(captions.count(QString()), 0u);  // every page found its caption

  openAllFolders(w);
  ListBoxData& data = topics(w);
  ASSERT_EQ(data.ListCount(), 18);  // 17 pages, one of them on two rows
  std::set<QString> shown;
  for (int r = 0; r < data.ListCount(); ++r) {
    data.setListIndex(r);
    const std::vector<QString> visible = visiblePages(w);
    ASSERT_EQ(visible.size(), 1u) << "row " << r;
    EXPECT_EQ(visible.front().toStdString(), data.Cell(r, 0)) << "row " << r;
    shown.insert(visible.front());
  }
  EXPECT_EQ(shown, captions);
}

TEST_F(HelpWindowTest, TheStratMapFolderRepeatsItselfAsItsFirstChild) {
  WindowHelp& w = WindowHelp::instance();
  ListBoxData& data = topics(w);
  const int folder = rowOf(w, "StratMap.txt editing");
  ASSERT_EQ(folder, 2);
  data.setExpanded(folder, true);
  ASSERT_EQ(data.ListCount(), 9);
  EXPECT_EQ(data.Cell(3, 0), "StratMap.txt editing");
  EXPECT_EQ(data.Cell(4, 0), "Sort and Renumber");
  EXPECT_EQ(data.Cell(5, 0), "Buttons");
  EXPECT_EQ(data.Cell(6, 0), "Editing preview");
  EXPECT_EQ(data.RowDepth(3), 1);
  EXPECT_FALSE(data.RowIsFolder(3));  // the repeat is a plain row

  data.setListIndex(folder);
  const std::vector<QString> fromFolder = visiblePages(w);
  data.setListIndex(4);
  data.setListIndex(3);
  EXPECT_EQ(visiblePages(w), fromFolder);
  EXPECT_EQ(fromFolder, (std::vector<QString>{"StratMap.txt editing"}));

  // Closed and opened again, each child is there once.
  data.setExpanded(folder, false);
  EXPECT_EQ(data.ListCount(), 5);
  data.setExpanded(folder, true);
  EXPECT_EQ(data.ListCount(), 9);
  EXPECT_EQ(rowOf(w, "Sort and Renumber", 5), -1);
}

TEST_F(HelpWindowTest, FolderRowsShowTheirOwnPageAndChildrenReplaceIt) {
  WindowHelp& w = WindowHelp::instance();
  ListBoxData& data = topics(w);
  data.setListIndex(rowOf(w, "Internal tools"));
  EXPECT_EQ(visiblePages(w), (std::vector<QString>{"Internal tools"}));
  const int formats = rowOf(w, "File formats");
  data.setExpanded(formats, true);
  EXPECT_EQ(data.Cell(formats + 1, 0), "ASCII files");  // no repeat of the folder
  data.setListIndex(rowOf(w, "Gadget files"));
  EXPECT_EQ(visiblePages(w), (std::vector<QString>{"Gadget files"}));
  // No selection: the page shown stays.
  data.setListIndex(-1);
  EXPECT_EQ(visiblePages(w), (std::vector<QString>{"Gadget files"}));
}

TEST_F(HelpWindowTest, TheWheelMovesTheSelectionAndWrapsAround) {
  WindowHelp& w = WindowHelp::instance();
  ListBox* list = w.topicList();
  ListBoxData& data = list->data();
  data.setListIndex(data.ListCount() - 1);
  EXPECT_TRUE(list->MouseWheel(5, 5, 0, 1));
  EXPECT_EQ(data.ListIndex(), 0);
  EXPECT_EQ(visiblePages(w), (std::vector<QString>{"General usage"}));
  EXPECT_TRUE(list->MouseWheel(5, 5, 0, -1));
  EXPECT_EQ(data.ListIndex(), data.ListCount() - 1);
  EXPECT_EQ(visiblePages(w), (std::vector<QString>{"File formats"}));
}

// Text widths follow the window (W - 220, less for the texts beside buttons
// and pictures), short of the room the page's scroll bar needs; at a text
// size whose topic names fit the list as laid out, 180 wide.
TEST_F(HelpWindowTest, ResizeLaysOutPagesAndTexts) {
  constexpr int kScrollBarRoom = 16;
  WindowHelp& w = WindowHelp::instance();
  w.SetToFontSize(9);
  ASSERT_EQ(w.topicList()->width(), 180);
  w.setWindowSize(550, 415);  // the minimum width
  QGroupBox* page = w.groupBoxes().front();
  EXPECT_EQ(page->geometry(), QRect(184, 4, 362, 407));
  EXPECT_EQ(w.topicList()->height(), 415);
  EXPECT_NEAR(label(w, "StaticTextGeneral", 0)->width(), 330 - kScrollBarRoom / 2, kScrollBarRoom / 2);
  EXPECT_EQ(label(w, "StaticTextSMButtons", 10)->width(), 254);
  EXPECT_EQ(control<QPlainTextEdit>(&w, "EditFieldFileGDG")->width(), label(w, "StaticTextGeneral", 0)->width());
  EXPECT_EQ(control(&w, "CanvasToolGDGExtract", 0)->height(), 165);
  // No room beside the pictures: their texts stand below them, as wide as
  // the page's other texts.
  for (auto [text, index, picture] : {std::tuple{"StaticTextToolGDGExtract", 2, "CanvasToolGDGExtract"},
                                      std::tuple{"StaticTextToolGDGResult", 0, "CanvasToolGDGResult"}}) {
    const QRect t = control(&w, text, index)->geometry();
    const QRect p = control(&w, picture, 0)->geometry();
    EXPECT_GT(t.top(), p.bottom()) << text;
    EXPECT_NEAR(t.width(), 330 - kScrollBarRoom / 2, kScrollBarRoom / 2) << text;
  }

  w.setWindowSize(800, 600);
  EXPECT_EQ(page->geometry(), QRect(184, 4, 612, 592));
  EXPECT_EQ(w.topicList()->height(), 600);
  EXPECT_NEAR(label(w, "StaticTextToolGDGExtract", 2)->width(), 240 - kScrollBarRoom / 2, kScrollBarRoom / 2);
  EXPECT_NEAR(label(w, "StaticTextToolGDGResult", 0)->width(), 220 - kScrollBarRoom / 2, kScrollBarRoom / 2);
  EXPECT_EQ(control(&w, "CanvasToolGDGResult", 0)->size(), QSize(350, 545));
  EXPECT_NEAR(control<QPlainTextEdit>(&w, "EditFieldFileASCII")->width(), 580 - kScrollBarRoom / 2, kScrollBarRoom / 2);
  // Beside the picture again, at the picture's top as laid out.
  EXPECT_EQ(label(w, "StaticTextToolGDGExtract", 2)->x() - control(&w, "CanvasToolGDGExtract", 0)->x(), 340);
  EXPECT_EQ(label(w, "StaticTextToolGDGResult", 0)->y(), control(&w, "CanvasToolGDGResult", 0)->y());
  EXPECT_EQ(control(&w, "CanvasGeneral", 1)->size(), QSize(500, 105));
}

// The topic list is as wide as its longest name needs at the chosen size:
// every name, children indented below their open folder, is drawn whole
// (the list cuts a name that does not fit with "..."), and the page takes
// the rest of the window.
TEST_F(HelpWindowTest, NoTopicNameIsCutAtAnyTextSize) {
  WindowHelp& w = WindowHelp::instance();
  openAllFolders(w);
  ListBox* list = w.topicList();
  for (auto [width, height] : {std::pair{550, 350}, std::pair{550, 415}, std::pair{728, 600}}) {
    for (int size : {8, 12, 24}) {
      w.setWindowSize(width, height);
      w.SetToFontSize(size);
      test::settle();
      const std::string at = std::to_string(size) + " pt, " + std::to_string(width) + " x " + std::to_string(height);
      ASSERT_EQ(topics(w).ListCount(), 18) << at;  // the StratMap folder repeats itself
      const QFontMetrics fm(list->listFont());
      const int column = list->columnWidthActual(0);
      EXPECT_EQ(column, list->viewport()->width()) << at;
      int leastSpare = INT_MAX;
      for (int r = 0; r < topics(w).ListCount(); ++r) {
        const QString name = QString::fromStdString(topics(w).Cell(r, 0));
        // What the list draws in the room it has after the indentation.
        const int room = column - list->textLeft(r, 0) - 2;
        EXPECT_EQ(fm.elidedText(name, Qt::ElideRight, room), name) << name.toStdString() << " is cut at " << at;
        leastSpare = std::min(leastSpare, room - int(std::ceil(QFontMetricsF(list->listFont()).horizontalAdvance(name))));
      }
      // A list wider than laid out is no wider than its longest name needs.
      if (list->width() > 180) {
        EXPECT_EQ(leastSpare, 0) << at;
      }
      for (QGroupBox* page : w.groupBoxes()) {
        EXPECT_EQ(page->x(), list->x() + list->width() + 4) << at;
        EXPECT_EQ(page->geometry().right(), w.windowWidth() - 5) << at;
      }
    }
  }
  // Never narrower than laid out.
  w.SetToFontSize(8);
  EXPECT_EQ(list->width(), 180);
}

TEST_F(HelpWindowTest, TextSizeButtonsStepWithinBoundsAndTheSizeOutlivesTheWindow) {
  WindowHelp& w = WindowHelp::instance();
  const QFont buttonFont = control<QPushButton>(&w, "PushButton1")->font();
  clickBevel(w, 9);
  clickBevel(w, 9);
  EXPECT_EQ(appSettings().gHelpWindowFontSize, 13);
  EXPECT_EQ(control<QPushButton>(&w, "PushButton1")->font(), buttonFont);  // buttons keep theirs
  EXPECT_EQ(label(w, "StaticTextBTD", 0)->font().pixelSize(), 13);
  EXPECT_EQ(control<QPlainTextEdit>(&w, "EditFieldFileTGA")->font().pixelSize(), 13);
  EXPECT_EQ(w.groupBoxes().back()->font().pixelSize(), 15);
  EXPECT_EQ(topics(w).TextSize(), 15);
  // The other sample buttons do nothing.
  for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10}) clickBevel(w, i);
  control<QPushButton>(&w, "PushButton2")->click();
  EXPECT_EQ(appSettings().gHelpWindowFontSize, 13);
  EXPECT_EQ(topics(w).ListCount(), 5);

  w.closeWindow();
  test::flushDeletes();
  EXPECT_FALSE(appSettings().gWindowHelpIsVisible);
  WindowHelp& again = WindowHelp::instance();
  EXPECT_EQ(label(again, "StaticTextBTD", 0)->font().pixelSize(), 13);

  for (int i = 0; i < 30; ++i) clickBevel(again, 9);
  EXPECT_EQ(appSettings().gHelpWindowFontSize, 24);
  for (int i = 0; i < 30; ++i) clickBevel(again, 8);
  EXPECT_EQ(appSettings().gHelpWindowFontSize, 8);
  EXPECT_EQ(label(again, "StaticTextPre", 1)->font().pixelSize(), 8);
}

TEST_F(HelpWindowTest, AStoredSizeOutsideTheBoundsIsShownWithinThem) {
  appSettings().gHelpWindowFontSize = 72;
  WindowHelp& w = WindowHelp::instance();
  EXPECT_EQ(label(w, "StaticTextBTD", 0)->font().pixelSize(), 24);
  w.closeWindow();
  EXPECT_EQ(appSettings().gHelpWindowFontSize, 24);
}

// The preferences changed the help's settings: the open window takes them,
// an empty name as the desktop's font, a size within the help's bounds.
TEST_F(HelpWindowTest, TheOpenWindowTakesChangedSettings) {
  WindowHelp& w = WindowHelp::instance();
  Settings& s = appSettings();
  s.gHelpWindowFontSize = 14;
  s.gHelpWindowFontName = "Serif";
  platform::Window::applySettingsToAll();
  EXPECT_EQ(w.appliedFontSize(), 14);
  EXPECT_EQ(w.appliedFontName(), "Serif");
  EXPECT_EQ(label(w, "StaticTextBTD", 0)->font().pixelSize(), 14);
  EXPECT_EQ(topics(w).TextSize(), 16);
  s.gHelpWindowFontSize = 72;
  s.gHelpWindowFontName = "";
  platform::Window::applySettingsToAll();
  EXPECT_EQ(w.appliedFontSize(), 24);
  EXPECT_EQ(w.appliedFontName(), "System");
  EXPECT_EQ(topics(w).TextFont(), "System");
}

TEST_F(HelpWindowTest, ClosingKeepsGeometryAndFontForTheNextWindow) {
  WindowHelp& w = WindowHelp::instance();
  w.setWindowBounds(300, 220, 700, 500);
  w.SetToFontName("Serif");
  w.closeWindow();
  test::flushDeletes();
  const Settings& s = appSettings();
  EXPECT_EQ(s.gHelpWindowWidth, 700);
  EXPECT_EQ(s.gHelpWindowHeight, 500);
  EXPECT_EQ(s.gHelpWindowFontName, "Serif");
  WindowHelp& again = WindowHelp::instance();
  EXPECT_EQ(again.windowLeft(), 300);
  EXPECT_EQ(again.windowTop(), 220);
  EXPECT_EQ(again.windowWidth(), 700);
  EXPECT_EQ(again.windowHeight(), 500);
  EXPECT_EQ(again.appliedFontName(), "Serif");
  // A fresh window starts at "General usage" with its folders closed.
  EXPECT_EQ(topics(again).ListCount(), 5);
  EXPECT_EQ(topics(again).ListIndex(), 0);
}

TEST_F(HelpWindowTest, ACloseArrivingDuringATopicSwitchWaitsForTheSwitch) {
  QPointer<WindowHelp> w = &WindowHelp::instance();
  openAllFolders(*w);
  // Queued before the switch; the switch turns no event loop, so the close
  // can only run once the switch has finished.
  test::soon([w] {
    if (w) w->closeWindow();
  });
  topics(*w).setListIndex(rowOf(*w, "Binary BTD (CC4/5)"));
  ASSERT_TRUE(w);
  EXPECT_EQ(visiblePages(*w), (std::vector<QString>{"Binary BTD (CC4/5)"}));
  w->SetToFontSize(20);
  ASSERT_TRUE(w);
  QCoreApplication::processEvents();
  test::flushDeletes();
  EXPECT_FALSE(w);
  EXPECT_FALSE(appSettings().gWindowHelpIsVisible);
}

TEST_F(HelpWindowTest, EveryTextOfEveryPageIsFilledFromTheResources) {
  WindowHelp& w = WindowHelp::instance();
  for (QGroupBox* page : w.groupBoxes()) {
    for (QLabel* l : page->findChildren<QLabel*>())
      EXPECT_FALSE(l->text().isEmpty()) << l->objectName().toStdString() << " " << platform::controlIndex(l);
    for (QPlainTextEdit* e : page->findChildren<QPlainTextEdit*>())
      EXPECT_FALSE(e->toPlainText().isEmpty()) << e->objectName().toStdString();
  }
  for (int i = 0; i <= 10; ++i) {
    auto* b = control<platform::BevelButton>(&w, "BevelButtonSM", i);
    ASSERT_NE(b, nullptr) << i;
    EXPECT_FALSE(b->toolTip().isEmpty()) << i;
    EXPECT_NE(b->iconPicture(), nullptr) << i;
  }
  EXPECT_EQ(control<platform::BevelButton>(&w, "BevelButtonSM", 6)->toolTip(),
            control<platform::BevelButton>(&w, "BevelButtonSM", 10)->toolTip());
  EXPECT_NE(control<platform::BevelButton>(&w, "BevelButtonSM", 6)->iconPicture(),
            control<platform::BevelButton>(&w, "BevelButtonSM", 10)->iconPicture());
  EXPECT_EQ(control<QPushButton>(&w, "PushButton1")->text(), "Sort all");
  // The format listings keep their TABs.
  EXPECT_TRUE(control<QPlainTextEdit>(&w, "EditFieldFilePIX")->toPlainText().contains('\t'));
  EXPECT_TRUE(control<QPlainTextEdit>(&w, "EditFieldFileASCII")->tabChangesFocus());
}

// The binary BTD page states the header-ID as the bytes stand in the file;
// a file made from it must be taken for a CC4 BTD by the program itself.
TEST_F(HelpWindowTest, TheBinaryBTDHeaderOfTheHelpIsTheOneTheProgramDetects) {
  WindowHelp& w = WindowHelp::instance();
  const QString text = control<QPlainTextEdit>(&w, "EditFieldFileBTDbinary")->toPlainText();
  const QString mark = QStringLiteral("in the file: ");
  const int at = text.indexOf(mark);
  ASSERT_GE(at, 0);
  const QStringList hex = text.mid(at + mark.size()).section('\n', 0, 0).split(' ', Qt::SkipEmptyParts);
  ASSERT_GE(hex.size(), 4);
  std::string file;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(hex[i].endsWith('h'));
    bool ok = false;
    file += static_cast<char>(hex[i].chopped(1).toInt(&ok, 16));
    ASSERT_TRUE(ok);
  }
  file.resize(kBTDSizeCC4, '\0');
  EXPECT_EQ(btdTypeOfStart(std::string_view(file).substr(0, 4), kBTDSizeCC4), kBTDTypeCC4);
  // The same ID as a little-endian long, as the listing gives it.
  EXPECT_TRUE(text.contains(QStringLiteral("long\t\t01310736h\t")));
}

// The TGA page describes the header the archive tools write, byte for byte
// where it gives a value: a reader of the help who writes that header gets
// what the extraction writes.
TEST_F(HelpWindowTest, TheTgaHeaderOfTheHelpIsTheOneTheToolsWrite) {
  WindowHelp& w = WindowHelp::instance();
  const QStringList lines = control<QPlainTextEdit>(&w, "EditFieldFileTGA")->toPlainText().split('\n');
  std::vector<int> described;
  for (const QString& line : lines) {
    const QStringList columns = line.split('\t', Qt::SkipEmptyParts);
    if (columns.size() < 3 || (columns[0] != "Byte" && columns[0] != "Short")) continue;
    bool ok = false;
    const int value = columns[1].chopped(1).toInt(&ok, 16);
    described.push_back(ok ? value : -1);  // xx, yy: width and height
    if (columns[0] == "Short") described.push_back(ok ? 0 : -1);
  }
  ASSERT_EQ(described.size(), kTgaHeaderSize);
  const auto written = tgaHeaderAsWritten(3, 2, true);
  for (uint64_t i = 0; i < kTgaHeaderSize; ++i) {
    if (described[i] >= 0) {
      EXPECT_EQ(described[i], written[i]) << "header byte " << i;
    }
  }
}

TEST_F(HelpWindowTest, TypedTextIsGoneInTheNextWindow) {
  WindowHelp& w = WindowHelp::instance();
  auto* field = control<QPlainTextEdit>(&w, "EditFieldFilePIX");
  const QString original = field->toPlainText();
  field->setPlainText(QStringLiteral("scribbled"));
  w.closeWindow();
  test::flushDeletes();
  EXPECT_EQ(control<QPlainTextEdit>(&WindowHelp::instance(), "EditFieldFilePIX")->toPlainText(), original);
}

}  // namespace

namespace {

// Everything a person must be able to read on the page, as the page shows
// it: failures name the page, the size and the control.
void expectPageShowsAllItsTexts(QGroupBox* page, const std::string& where) {
  QScrollArea* area = WindowHelp::pageBody(page);
  ASSERT_NE(area, nullptr) << where;
  QWidget* body = area->widget();
  // The caption stands above the body, the body within the page.
  EXPECT_GE(area->y(), QFontMetrics(page->font()).height()) << where << ": the caption runs into the page";
  EXPECT_TRUE(page->rect().contains(area->geometry())) << where;
  // Texts end before the vertical scroll bar's place: never cut at the right.
  const int viewRight = area->width() - area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
  const QList<QWidget*> controls = body->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* c : controls) {
    const std::string name =
        where + " " + c->objectName().toStdString() + "(" + std::to_string(platform::controlIndex(c)) + ")";
    // The body scrolls to every control.
    EXPECT_TRUE(body->rect().contains(c->geometry())) << name << " lies outside the scrolling body";
    for (QWidget* other : controls)
      if (other != c && other->geometry().intersects(c->geometry()))
        ADD_FAILURE() << name << " overlaps " << other->objectName().toStdString() << "("
                      << platform::controlIndex(other) << ")";
    if (auto* label = qobject_cast<QLabel*>(c)) {
      // Every line within the room the page shows, a word too long for it
      // broken: the text never needs scrolling sideways.
      auto* text = qobject_cast<platform::WrappingLabel*>(label);
      ASSERT_NE(text, nullptr) << name << " does not wrap long words";
      EXPECT_GT(text->width(), 0) << name;
      EXPECT_LE(text->heightForWidth(text->width()), text->height())
          << name << " is cut at the bottom: " << text->text().left(40).toStdString();
      EXPECT_LE(text->widestLineAt(text->width()), text->width()) << name;
      EXPECT_LE(c->geometry().right(), viewRight) << name << " runs past the page's right edge";
    } else if (auto* field = qobject_cast<QPlainTextEdit*>(c)) {
      // The listings scroll by themselves: a field needs a width and a few lines.
      EXPECT_GT(field->width(), 0) << name;
      EXPECT_GE(field->height(), 3 * field->fontMetrics().height()) << name;
      EXPECT_LE(c->geometry().right(), viewRight) << name;
    } else if (auto* button = qobject_cast<QPushButton*>(c)) {
      EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width()) << name;
    }
  }
}

}  // namespace

// Every page shows all its texts at the smallest and the largest text size,
// at the minimum width and at the width the window opens with: texts take
// the height they need, what stands below moves down, and the page scrolls.
TEST_F(HelpWindowTest, EveryPageShowsAllItsTextsAtEverySizeAndWidth) {
  WindowHelp& w = WindowHelp::instance();
  const int openingWidth = w.windowWidth();
  const int openingHeight = w.windowHeight();
  for (int size : {kHelpFontSizeMin, kHelpFontSizeMax}) {
    for (int width : {550, openingWidth}) {
      for (int height : {350, openingHeight}) {
        w.setWindowSize(width, height);
        w.SetToFontSize(size);
        for (QGroupBox* page : w.groupBoxes())
          expectPageShowsAllItsTexts(page, page->title().toStdString() + " at " + std::to_string(size) + " pt, " +
                                               std::to_string(width) + " x " + std::to_string(height));
      }
    }
  }
}

// The smallest window at every text size between: no page's text runs past
// the room the page shows.
TEST_F(HelpWindowTest, PageTextWrapsToTheVisibleWidthAtEveryTextSize) {
  WindowHelp& w = WindowHelp::instance();
  w.setWindowSize(550, 350);
  for (int size = kHelpFontSizeMin; size <= kHelpFontSizeMax; ++size) {
    w.SetToFontSize(size);
    for (QGroupBox* page : w.groupBoxes())
      expectPageShowsAllItsTexts(page, page->title().toStdString() + " at " + std::to_string(size) + " pt");
  }
}
