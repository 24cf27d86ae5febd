// The help window's controls: the topic list and the seventeen pages with
// their texts, pictures and sample buttons. Places are in pixels, relative to
// the page's top-left corner as laid out for the layout's text size; the
// texts come from the page's resource file (texts/<page>.txt, the group box's
// name without "GroupBox"). Each page holds its controls in a scrolling body
// below its caption: at other text sizes and widths the texts take the
// height they need, what stands below them moves down, and the body scrolls.

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/ListBoxActions.h"
#include "artwork/AppPictures.h"
#include "help/HelpGeometry.h"
#include "help/HelpPageFlow.h"
#include "help/HelpTopics.h"
#include "helpwindows/HelpTexts.h"
#include "helpwindows/WindowHelp.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/ListBox.h"
#include "platform/WrappingLabel.h"

namespace torvek {
namespace {

// Kind decides which widget createControl builds and how flowPages sizes it: texts wrap to their
// width, fields fill the body, pictures keep at least their laid-out height, and buttons enter the
// flow with their layout rectangle unchanged.
enum class Kind { Text, Field, Picture, Bevel, Push };

// One control of a page in layout pixels; top is measured from the group box's top, so
// createControl and flowPages both subtract kDesignBodyTop to place it in the body. Name and index
// together find the control again through platform::control and form its text key.
struct ControlSpec {
  Kind kind;
  const char* name;
  int index;  // -1: a single control
  int left, top, width, height;
  // Called when the control is built: the backdrop of a Picture, the icon of a Bevel; the other
  // kinds leave it null.
  PicturePtr (*picture)() = nullptr;
  // Only Text controls use it, as the point size of their label; field passes 0.
  int textSize = 11;
  // A text beside a picture: the picture's left, where the text goes when
  // there is too little room beside it; -1 for any other control.
  int besideLeft = -1;
};

// Every page gets kPageHeight except the buttons page at 418, whose last sample text,
// buttonText(10, 387), ends at 387 + 30 = 417.
struct PageSpec {
  const char* groupBox;
  int height;
  std::vector<ControlSpec> controls;
};

// The size each group box gets when created; AlignAllGroupBoxes later sets every page's geometry
// from helpPageRect.
constexpr int kPageWidth = 530;
constexpr int kPageHeight = 400;
// The band of a page that its caption takes in the layout; the body below
// the caption starts there.
constexpr int kDesignBodyTop = 20;

// The size defaults to 11, as in ControlSpec, and besideLeft stays -1.
ControlSpec text(const char* name, int index, int left, int top, int width, int height, int size = 11) {
  return {Kind::Text, name, index, left, top, width, height, nullptr, size};
}
// Every listing field takes the same rectangle, 498 by 353 at layout top 33, which is 13 pixels
// into the body.
ControlSpec field(const char* name) { return {Kind::Field, name, -1, 16, 33, 498, 353, nullptr, 0}; }
// Pictures made here always have index 0; the General page's two canvases are written out in full
// to carry indices 0 and 1.
ControlSpec picture(const char* name, int left, int top, int width, int height, PicturePtr (*getter)()) {
  return {Kind::Picture, name, 0, left, top, width, height, getter};
}
// Every bevel is 33 by 27 and named BevelButtonSM; its index is both its tooltip key and the value
// BevelButtonSM_Action receives, where only 8 and 9 act.
ControlSpec bevel(int index, int left, int top, PicturePtr (*icon)()) {
  return {Kind::Bevel, "BevelButtonSM", index, left, top, 33, 27, icon};
}
// Push buttons are single controls (index -1), 66 by 20 at left 10.
ControlSpec push(const char* name, int top) { return {Kind::Push, name, -1, 10, top, 66, 20}; }
// A Text that the flow may move below its picture when the room beside it is too narrow;
// pictureLeft becomes besideLeft.
ControlSpec besideText(const char* name, int index, int left, int top, int width, int height, int pictureLeft) {
  ControlSpec c = text(name, index, left, top, width, height);
  c.besideLeft = pictureLeft;
  return c;
}
// The description beside a row of sample buttons: left 86 and width 434, so it ends at 520, at
// size 10; 30 high unless given, e.g. 40 for index 5 beside the two buttons at 206.
ControlSpec buttonText(int index, int top, int height = 30) {
  return text("StaticTextSMButtons", index, 86, top, 434, height, 10);
}

// The pages in the order of the topic list.
const std::vector<PageSpec>& pageSpecs() {
  // Built on the first call and read by both CreateControls and flowPages, so a control added here
  // is both created and flowed.
  static const std::vector<PageSpec> pages = {
      {"GroupBoxGeneral",
       kPageHeight,
       {text("StaticTextGeneral", 0, 16, 35, 498, 68),
        {Kind::Picture, "CanvasGeneral", 0, 15, 98, 500, 105, imageHelpGeneralMacSM},
        text("StaticTextGeneral", 1, 16, 224, 498, 56),
        {Kind::Picture, "CanvasGeneral", 1, 15, 275, 500, 105, imageHelpGeneralMacBTD}}},
      {"GroupBoxBTDEditing",
       kPageHeight,
       {text("StaticTextBTD", 0, 15, 33, 498, 91), text("StaticTextBTD", 1, 15, 136, 498, 102),
        text("StaticTextBTD", 2, 15, 250, 498, 50), text("StaticTextBTD", 3, 15, 309, 498, 59)}},
      {"GroupBoxStratMapEditing",
       kPageHeight,
       {text("StaticTextSM", 0, 16, 35, 498, 135), text("StaticTextSM", 1, 16, 165, 498, 69),
        text("StaticTextSM", 2, 16, 245, 498, 81), text("StaticTextSM", 3, 16, 331, 498, 46)}},
      {"GroupBoxStratMapSortRenumber",
       kPageHeight,
       {text("StaticTextSR", 0, 16, 35, 498, 85), text("StaticTextSR", 1, 16, 130, 498, 60),
        text("StaticTextSR", 2, 16, 200, 498, 60), text("StaticTextSR", 3, 16, 270, 498, 60),
        text("StaticTextSR", 4, 16, 340, 498, 50)}},
      {"GroupBoxStratMapButtons",
       418,
       {bevel(0, 10, 31, greybuttonPlusAbove),   bevel(1, 43, 31, greybuttonPlusBelow),
        buttonText(0, 32),                       bevel(2, 10, 66, greybuttonDuplicate),
        buttonText(1, 67),                       bevel(3, 10, 101, greybuttonMinus),
        buttonText(2, 102),                      bevel(4, 10, 136, greybuttonRedLight),
        buttonText(3, 137),                      bevel(5, 10, 171, greybuttonYellowLight),
        buttonText(4, 172),                      bevel(6, 10, 206, greybuttonDifferences),
        bevel(10, 43, 206, greybuttonAllOkay),   buttonText(5, 202, 40),
        bevel(7, 10, 246, greybuttonSearchDiffs), buttonText(6, 247),
        bevel(8, 10, 281, greybuttonASmall),     bevel(9, 43, 281, greybuttonABig),
        buttonText(7, 282),                      push("PushButton1", 316),
        buttonText(8, 317),                      push("PushButton2", 351),
        buttonText(9, 352),                      push("PushButton3", 386),
        buttonText(10, 387)}},
      {"GroupBoxStratMapPreview",
       kPageHeight,
       {text("StaticTextPre", 0, 16, 33, 498, 100), text("StaticTextPre", 1, 16, 138, 498, 147),
        text("StaticTextPre", 2, 16, 298, 498, 70)}},
      {"GroupBoxInternalTools", kPageHeight, {text("StaticTextInternalTools", 0, 16, 33, 498, 353)}},
      {"GroupBoxToolGDG",
       kPageHeight,
       {text("StaticTextToolGDGExtract", 0, 16, 33, 498, 94), text("StaticTextToolGDGExtract", 1, 13, 137, 498, 106),
        picture("CanvasToolGDGExtract", 16, 228, 330, 160, imageHelpGDGdoubleentry),
        besideText("StaticTextToolGDGExtract", 2, 356, 237, 158, 151, 16)}},
      {"GroupBoxToolResult",
       kPageHeight,
       {picture("CanvasToolGDGResult", 13, 33, 350, 351, imageHelpGDGresultoutput),
        besideText("StaticTextToolGDGResult", 0, 373, 33, 138, 351, 13)}},
      {"GroupBoxToolRepack",
       kPageHeight,
       {text("StaticTextToolGDGRepack", 0, 16, 33, 498, 164), text("StaticTextToolGDGRepack", 1, 13, 209, 498, 150)}},
      {"GroupBoxFileFormats", kPageHeight, {text("StaticTextFileFormatsGeneral", 0, 16, 33, 498, 353)}},
      {"GroupBoxFileASCII", kPageHeight, {field("EditFieldFileASCII")}},
      {"GroupBoxFileBTDascii", kPageHeight, {field("EditFieldFileBTDascii")}},
      {"GroupBoxFileBTDbinary", kPageHeight, {field("EditFieldFileBTDbinary")}},
      {"GroupBoxFileTGA", kPageHeight, {field("EditFieldFileTGA")}},
      {"GroupBoxFilePIX", kPageHeight, {field("EditFieldFilePIX")}},
      {"GroupBoxFileGDG", kPageHeight, {field("EditFieldFileGDG")}},
  };
  return pages;
}

// Drops the leading "GroupBox", e.g. "GroupBoxToolGDG" gives "ToolGDG.txt"; every page name must
// start with it, since a shorter name makes substr throw.
std::string pageFile(const std::string& groupBox) { return groupBox.substr(std::string("GroupBox").size()) + ".txt"; }

// Sets both text roles to black and one background role to color; labels pass their current Window
// colour so only the text colour changes, fields get a white Base.
void blackOn(QWidget* w, QPalette::ColorRole background, const QColor& color) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, Qt::black);
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(background, color);
  w->setPalette(p);
}

// Buttons keep the desktop's font whatever the page's font becomes.
void keepDesktopFont(QWidget* w) {
  // Pixel-sized fonts report a point size of -1, so the size falls back to 10 points then.
  QFont f = platform::fontFor("System", 0);
  f.setFamily(f.family());
  f.setPointSizeF(f.pointSizeF() > 0 ? f.pointSizeF() : 10);
  w->setFont(f);
}

// Builds one spec's widget as a child of the page body, takes its texts (label, listing, tooltip
// or caption) from helpText(file, key), names it with name and index so platform::control finds
// it, and places it at its layout rectangle moved up into the body.
QWidget* createControl(const ControlSpec& c, const std::string& file, QWidget* page,
                       const std::function<void(int32_t)>& bevelAction) {
  const std::string key = HelpPageText::key(c.name, c.index);
  QWidget* w = nullptr;
  switch (c.kind) {
    case Kind::Text: {
      auto* label = new platform::WrappingLabel(helpText(file, key), page);
      blackOn(label, QPalette::Window, label->palette().color(QPalette::Window));
      platform::setControlFont(label, "System", c.textSize);
      w = label;
      break;
    }
    case Kind::Field: {
      auto* edit = new QPlainTextEdit(page);
      edit->setPlainText(helpText(file, key));
      edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
      edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      // The Tab key leaves the field; the TABs of the listings stay in it.
      edit->setTabChangesFocus(true);
      blackOn(edit, QPalette::Base, Qt::white);
      w = edit;
      break;
    }
    case Kind::Picture: {
      auto* canvas = new platform::Canvas(page);
      // Picture and Bevel specs must carry a getter: it is called here without a check.
      canvas->setBackdrop(c.picture());
      w = canvas;
      break;
    }
    case Kind::Bevel: {
      auto* button = new platform::BevelButton(page);
      button->setIconPicture(c.picture());
      button->setToolTip(helpText(file, key));
      // The index and bevelAction are copied into the slot, so it keeps nothing of the spec; the
      // connection ends with the body that owns the button.
      const int32_t index = c.index;
      QObject::connect(button, &QAbstractButton::clicked, page, [bevelAction, index] { bevelAction(index); });
      w = button;
      break;
    }
    case Kind::Push: {
      auto* button = new QPushButton(helpText(file, key), page);
      button->setAutoDefault(false);
      keepDesktopFont(button);
      w = button;
      break;
    }
  }
  platform::nameControl(w, QString::fromUtf8(c.name), c.index);
  // E.g. a text at layout top 35 sits at 15 in the body, just below the caption band.
  w->setGeometry(c.left, c.top - kDesignBodyTop, c.width, c.height);
  return w;
}

// The page's scrolling body, transparent, so that the page shows through.
QWidget* createBody(QGroupBox* page) {
  // Returns the inner widget, not the area; as the widget is not resizable it keeps the size
  // flowPages gives it, and the area scrolls over it instead of squeezing it.
  auto* area = new QScrollArea(page);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(false);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->viewport()->setAutoFillBackground(false);
  auto* body = new QWidget;
  body->setAutoFillBackground(false);
  area->setWidget(body);
  return body;
}

}  // namespace

// One hierarchical column with single selection; it starts at 180 by 415, the window's first
// height, until eventResized and fitTopicList size it. Opening a folder adds its children from the
// row's tag, and a change of row shows the page.
void WindowHelp::createTopicList() {
  auto* list = new ListBox(QStringLiteral("ListBoxMainLeft"), 1, content());
  ListBoxData& data = list->data();
  data.setHierarchical(true);
  data.setHasHeading(false);
  data.setColumnWidths("*");
  data.setSelectionType(ListBoxData::SelectionType::Single);
  data.setColumnsResizable(false);
  data.setEnableDragReorder(false);
  data.setGridLinesVertical(ListBoxData::GridNone);
  data.setTextFont("System");
  data.setTextSize(12);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setGeometry(0, 0, 180, 415);
  data.setExpandRowHandler([this](int32_t row) { ListBoxMainLeft_ExpandRow(row); });
  list->Change = [this] { ListBoxMainLeft_Change(); };
  list->DoubleClick = [this] { ListBoxMainLeft_DoubleClick(); };
  list->MouseWheel = [list](int32_t, int32_t, int32_t, int32_t deltaY) {
    return gmMouseWheelListBoxAction(&list->data(), deltaY);
  };
  list->CellBackgroundPaint = [list](QtCellSurface& g, int32_t row, int32_t) {
    return helpTopicRowBackgroundPaint(list->data(), g, row);
  };
}

// The topic list comes first, then each page in pageSpecs order: its caption is the file's
// "caption" text, and it stays hidden until ListBoxMainLeft_Change shows the page whose caption
// matches the row.
void WindowHelp::CreateControls() {
  createTopicList();
  const auto bevelAction = [this](int32_t index) { BevelButtonSM_Action(index); };
  for (const PageSpec& pageDesign : pageSpecs()) {
    const std::string file = pageFile(pageDesign.groupBox);
    auto* page = new QGroupBox(helpText(file, "caption"), content());
    platform::nameControl(page, QString::fromUtf8(pageDesign.groupBox));
    page->setGeometry(0, 0, kPageWidth, pageDesign.height);
    page->hide();
    QWidget* body = createBody(page);
    for (const ControlSpec& c : pageDesign.controls) createControl(c, file, body, bevelAction);
  }
}

QScrollArea* WindowHelp::pageBody(QGroupBox* page) { return page->findChild<QScrollArea*>(); }

// For each page: fits the scroll area to the page's contents rect, builds one flow item per spec
// from the widgets' current sizes, lets flowHelpPage place them with heights from heightForWidth,
// applies the rectangles and sizes the body.
void WindowHelp::flowPages() {
  const ListBox* list = topicList();
  // The text width with nothing subtracted, which a text gets once it moves below its picture.
  const int32_t fullWidth = helpTextWidth(list->x(), list->width(), windowWidth(), 0);
  for (const PageSpec& design : pageSpecs()) {
    auto* page = platform::control<QGroupBox>(content(), design.groupBox);
    QScrollArea* area = pageBody(page);
    // Below the caption, whatever its size.
    const QRect inner = page->contentsRect();
    area->setGeometry(inner);
    QWidget* body = area->widget();
    // Room is kept for the vertical scroll bar, so that no text runs under it.
    const int32_t scrollBar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    // E.g. an inner width of 520 with a 15-pixel scroll bar gives 503; widthWithin clamps a width
    // so left + width stays within that and never goes negative.
    const int32_t maxRight = inner.width() - scrollBar - 2;
    auto widthWithin = [maxRight](int32_t left, int32_t width) { return std::clamp(width, 0, maxRight - left); };

    std::vector<QWidget*> widgets;
    std::vector<HelpFlowItem> items;
    for (const ControlSpec& c : design.controls) {
      QWidget* w = platform::control(body, c.name, c.index);
      HelpFlowItem item;
      // The contents rect's left is subtracted so that x matches the body's origin; top is moved
      // up as in createControl.
      const int32_t left = c.left - inner.left();
      const int32_t top = c.top - kDesignBodyTop;
      item.rect = {left, top, c.width, c.height};
      switch (c.kind) {
        case Kind::Text:
          item.wraps = true;
          item.rect.width = widthWithin(left, w->width());  // as the resize layout made it
          if (c.besideLeft >= 0) {
            // The picture's left in body coordinates, where the text starts once placed below it.
            item.belowLeft = c.besideLeft - inner.left();
            item.belowWidth = widthWithin(item.belowLeft, fullWidth);
          }
          break;
        case Kind::Field:
          // The listings scroll by themselves: the field fills the body.
          item.rect.width = widthWithin(left, w->width());
          // Down to 8 pixels above the body's bottom but at least four lines, e.g. inner height
          // 380 and top 13 give 359.
          item.rect.height = std::max(4 * w->fontMetrics().height(), inner.height() - top - 8);
          break;
        case Kind::Picture:
          // Grown with the window's height, but never smaller than laid out.
          item.rect.height = std::max(w->height(), c.height);
          break;
        case Kind::Bevel:
        case Kind::Push: break;
      }
      widgets.push_back(w);
      items.push_back(item);
    }
    // The beside width depends on the current text size; items and widgets share indexes, so i
    // names the widget whose height the flow asks for at a trial width.
    const HelpFlow flow = flowHelpPage(items, helpMinBesideWidth(fontSize_), [&](size_t i, int32_t width) {
      return widgets[i]->heightForWidth(width);
    });
    // flow.rects holds one rectangle per item, in item order.
    for (size_t i = 0; i < widgets.size(); ++i) {
      const HelpRect& r = flow.rects[i];
      widgets[i]->setGeometry(r.left, r.top, r.width, r.height);
    }
    // As wide as the texts leave room for, so only a wider picture scrolls
    // sideways.
    body->resize(flow.right + 2, flow.bottom + 8);
  }
}

}  // namespace torvek
