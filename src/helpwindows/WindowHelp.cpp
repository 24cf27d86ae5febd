#include "helpwindows/WindowHelp.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>

#include "core/Settings.h"
#include "help/HelpGeometry.h"
#include "help/HelpTopics.h"
#include "menus/AppMenuItems.h"
#include "menus/MenuBar1.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/ListBox.h"

namespace torvek {
namespace {

// The listings of the file-format pages line their columns up with TABs:
// a tab stop just wider than their longest type word keeps them in line in
// any font.
void setListingTabs(QPlainTextEdit* edit) {
  edit->setTabStopDistance(QFontMetricsF(edit->font()).horizontalAdvance(QStringLiteral("signed byte  ")));
}

// Where the help window keeps its place and size.
platform::GeometrySettings geometrySettings(Settings& s) {
  return {s.gHelpWindowLeft, s.gHelpWindowTop, s.gHelpWindowWidth, s.gHelpWindowHeight};
}

}  // namespace

WindowHelp::WindowHelp() {
  setTitle("Help");
  setMinimumWindowSize(550, 350);
  setMaximumWindowSize(800, 600);
  setWindowSize(728, 415);
  CreateControls();
  // The application's bar (MenuBar1); without the application object the
  // window shows MenuBar1 all the same.
  if (!menuBarModel()) setMenuBarModel(&MenuBar1::instance());
  addMenuHandler("FileClose", [this] {
    closeWindow();
    return true;
  });
}

WindowHelp& WindowHelp::instance() { return implicitInstance<WindowHelp>(); }

ListBox* WindowHelp::topicList() const { return platform::control<ListBox>(content(), "ListBoxMainLeft"); }

std::vector<QGroupBox*> WindowHelp::groupBoxes() const {
  const QList<QGroupBox*> found = content()->findChildren<QGroupBox*>(QString(), Qt::FindDirectChildrenOnly);
  return {found.begin(), found.end()};
}

// --- Open, resize, close ------------------------------------------------------

void WindowHelp::eventOpen() {
  Settings& s = appSettings();
  setTitle("Help on " + s.gAppName);
  restoreWindowGeometry(geometrySettings(s));
  SetToFontSize(s.gHelpWindowFontSize);
  SetToFontName(s.gHelpWindowFontName);
  AlignAllGroupBoxes();
  s.gWindowHelpIsVisible = true;
  fillTopicList();
  topicList()->data().setListIndex(0);
  // The texts take their widths from the resize layout; the window opens as
  // it looks after a resize to its size.
  eventResized();
}

void WindowHelp::eventResized() {
  if (!platform::findControl<ListBox>(content(), "ListBoxMainLeft")) return;  // still being built
  ListBox* list = topicList();
  list->resize(list->width(), std::max(0, windowHeight() - list->y()));
  fitTopicList();  // a lower list may need its scroll bar's room
  AlignAllGroupBoxes();
  layoutTexts();
}

void WindowHelp::layoutTexts() {
  const ListBox* list = topicList();
  const int32_t w = windowWidth();
  const int32_t h = windowHeight();
  for (const HelpResizeRule& rule : helpResizeRules()) {
    std::vector<QWidget*> controls;
    if (rule.first < 0) {
      controls.push_back(platform::control(content(), rule.name));
    } else {
      for (int32_t i = rule.first; i <= rule.last; ++i) controls.push_back(platform::control(content(), rule.name, i));
    }
    for (QWidget* c : controls) {
      const int width = rule.widthLess < 0 ? c->width() : helpTextWidth(list->x(), list->width(), w, rule.widthLess);
      const int height = rule.heightLess < 0 ? c->height() : helpTextHeight(h, rule.heightLess);
      c->resize(width, height);
    }
  }
  flowPages();
}

void WindowHelp::eventClose() {
  Settings& s = appSettings();
  storeWindowGeometry(geometrySettings(s));
  s.gHelpWindowFontSize = fontSize_;
  s.gHelpWindowFontName = fontName_;
  s.gWindowHelpIsVisible = false;
}

void WindowHelp::eventActivate() { FileClose().setVisible(true); }

// --- Pages --------------------------------------------------------------------

void WindowHelp::AlignAllGroupBoxes() {
  const ListBox* list = topicList();
  const HelpRect r = helpPageRect(list->x(), list->width(), windowWidth(), windowHeight());
  for (QGroupBox* page : groupBoxes()) page->setGeometry(r.left, r.top, r.width, r.height);
}

void WindowHelp::SetToFontSize(int32_t size) {
  fontSize_ = boundHelpFontSize(size);
  topicList()->data().setTextSize(fontSize_ + 2);
  fitTopicList();
  for (QGroupBox* page : groupBoxes()) {
    page->setFont(platform::fontFor(fontName_, fontSize_ + 2));
    for (QLabel* label : page->findChildren<QLabel*>()) platform::setControlFont(label, fontName_, fontSize_);
    for (QPlainTextEdit* edit : page->findChildren<QPlainTextEdit*>()) {
      platform::setControlFont(edit, fontName_, fontSize_);
      setListingTabs(edit);
    }
  }
  // Texts of another size need other heights, and the pages follow the
  // list's new width (opening lays out afterwards).
  if (isOpened()) {
    AlignAllGroupBoxes();
    layoutTexts();
  }
}

void WindowHelp::fitTopicList() {
  ListBox* list = topicList();
  auto width = [this, list](const std::string& page, int32_t depth) {
    return list->columnWidthForText(platform::control<QGroupBox>(content(), page)->title(), depth);
  };
  // Every name, children too while their folder is closed, so that opening
  // a folder cuts no name and changes no width.
  HelpTopicListMeasures m;
  for (const HelpTopic& topic : helpTopicTree()) {
    m.nameWidths.push_back(width(topic.page, 0));
    for (const std::string& child : topic.children) m.nameWidths.push_back(width(child, 1));
  }
  m.allRowsHeight = static_cast<int32_t>(m.nameWidths.size()) * list->rowHeight();
  m.listHeight = list->height();
  m.frame = list->frameWidth();
  m.scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
  list->resize(helpTopicListWidth(m), list->height());
}

void WindowHelp::SetToFontName(const std::string& name) {
  fontName_ = name.empty() ? "System" : name;
  topicList()->data().setTextFont(fontName_);
  SetToFontSize(fontSize_);
}

void WindowHelp::applySettings() {
  // Opening takes them anyway.
  if (!isOpened()) return;
  const Settings& s = appSettings();
  const std::string name = s.gHelpWindowFontName.empty() ? "System" : s.gHelpWindowFontName;
  if (name != fontName_) SetToFontName(name);
  if (boundHelpFontSize(s.gHelpWindowFontSize) != fontSize_) SetToFontSize(s.gHelpWindowFontSize);
}

// --- Topic list ---------------------------------------------------------------

void WindowHelp::fillTopicList() {
  auto caption = [this](const std::string& page) {
    return platform::control<QGroupBox>(content(), page)->title().toStdString();
  };
  ListBoxData& data = topicList()->data();
  data.DeleteAllRows();
  for (const HelpTopic& topic : helpTopicTree()) {
    if (topic.children.empty()) {
      data.AddRow(caption(topic.page));
      continue;
    }
    data.AddFolder(caption(topic.page));
    std::vector<std::string> children;
    for (const std::string& child : topic.children) children.push_back(caption(child));
    data.setCellTag(data.LastIndex(), 0, joinTopicTag(children));
  }
}

void WindowHelp::ListBoxMainLeft_Change() {
  const ListBoxData& data = topicList()->data();
  const int32_t row = data.ListIndex();
  // No selection: the page shown stays.
  if (row < 0 || row >= data.ListCount()) return;
  const QString text = QString::fromStdString(data.Cell(row, 0));
  for (QGroupBox* page : groupBoxes()) page->setVisible(page->title() == text);
}

void WindowHelp::ListBoxMainLeft_ExpandRow(int32_t row) {
  ListBoxData& data = topicList()->data();
  if (row < 0 || row >= data.ListCount()) return;
  // Rows added while the folder opens become its children.
  for (const std::string& child : splitTopicTag(tagText(data.CellTag(row, 0)))) data.AddRow(child);
}

void WindowHelp::ListBoxMainLeft_DoubleClick() {
  ListBoxData& data = topicList()->data();
  const int32_t row = data.ListIndex();
  if (row < 0 || row >= data.ListCount()) return;
  data.setExpanded(row, !data.Expanded(row));
}

void WindowHelp::BevelButtonSM_Action(int32_t index) {
  // Only the two text-size samples act: on this window's own text size.
  if (index != 8 && index != 9) return;
  Settings& s = appSettings();
  s.gHelpWindowFontSize = stepHelpFontSize(s.gHelpWindowFontSize, index == 8 ? -1 : 1);
  SetToFontSize(s.gHelpWindowFontSize);
}

}  // namespace torvek
