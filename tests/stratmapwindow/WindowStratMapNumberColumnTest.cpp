// The map numbers of a list show whole by default up to the largest a list
// can hold: from 10,000 maps on, five digits were cut ("102…") in a column
// 40 pixels wide.

#include <QFontMetricsF>
#include <QTabWidget>
#include <cmath>

#include "stratmap/StratMapLists.h"
#include "stratmap/StratMapReader.h"
#include "stratmapwindow/StratMapWindowTestSupport.h"

using namespace torvek;
using namespace torvek::test;

TEST_F(StratMapWindowTest, TheLargestMapNumberFitsTheDefaultNumberColumns) {
  WindowStratMap* w = newWindow();
  const QString largest = QString::number(kStratMapMaxRows);
  struct Case {
    SmList list;
    int32_t column;
  };
  const Case cases[] = {{SmList::SM, MapCol::Number},       {SmList::SA, ArrowCol::Start},
                        {SmList::SA, ArrowCol::End},       {SmList::SEMAP, RectCol::Number},
                        {SmList::SENAME, RectCol::Number}, {SmList::NavalAllied, RectCol::Number},
                        {SmList::NavalAxis, RectCol::Number}, {SmList::Debrief, RectCol::Number},
                        {SmList::RedCircle, RectCol::Number}};
  auto* tabs = platform::control<QTabWidget>(w, "TabPanel1");
  for (const Case& c : cases) {
    ListBox& lb = w->listBox(c.list);
    // The list laid out on its page.
    for (int page = 0; page < tabs->count() && !lb.isVisible(); ++page) showPage(w, page);
    ASSERT_TRUE(lb.isVisible()) << listControlName(c.list);
    const int32_t width = lb.columnWidthActual(c.column);
    // Drawn plainly after the list's inset, and bold from the cell's left
    // edge when the row is marked.
    EXPECT_LE(lb.columnWidthForText(largest, 0), width) << listControlName(c.list) << " column " << c.column;
    QFont bold = lb.listFont();
    bold.setBold(true);
    EXPECT_LE(std::ceil(QFontMetricsF(bold).horizontalAdvance(largest)), width) << listControlName(c.list);
  }
}
