#pragma once
// The help window: a tree of topics on the left and, beside it, the page of
// the selected topic. Every page is a group box whose caption is its topic's
// text; the topic list is built from those captions, and selecting a row
// shows the group box whose caption equals the row's text (so the folder
// that repeats itself as its first child shows the same page from both
// rows). The texts come from the program's help resources.
//
// There is one help window at most. It opens at the geometry, text size and
// font of the settings and gives them back when it closes; the preferences
// window changes its text size and font while it is open.
//
// The window never turns the event loop: a close that arrives while it
// switches topics or restyles its controls is handled after that work.

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Window.h"

class QGroupBox;
class QScrollArea;

namespace torvek {

class ListBox;

class WindowHelp : public platform::Window {
  Q_OBJECT

 public:
  WindowHelp();
  // The open help window, created (and opened) when there is none.
  static WindowHelp& instance();

  // Body texts at size, the topic list and page captions at size + 2 (size
  // kept within the help's bounds). Stores no setting.
  void SetToFontSize(int32_t size);
  void SetToFontName(const std::string& name);
  // The text size and font of the settings, when they differ from what the
  // window shows (the preferences changed them).
  void applySettings() override;
  // Places every page beside the topic list.
  void AlignAllGroupBoxes();

  ListBox* topicList() const;
  // The pages in control order.
  std::vector<QGroupBox*> groupBoxes() const;
  // The scrolling body below a page's caption, which holds its controls.
  static QScrollArea* pageBody(QGroupBox* page);
  int32_t appliedFontSize() const { return fontSize_; }
  const std::string& appliedFontName() const { return fontName_; }

 protected:
  void eventOpen() override;
  void eventResized() override;
  void eventClose() override;
  void eventActivate() override;

 private:
  // WindowHelpPages.cpp: the topic list and the seventeen pages.
  void CreateControls();
  void createTopicList();

  void ListBoxMainLeft_Change();
  void ListBoxMainLeft_ExpandRow(int32_t row);
  void ListBoxMainLeft_DoubleClick();
  void BevelButtonSM_Action(int32_t index);
  void fillTopicList();
  // The topic list as wide as its longest name needs at the list's text size.
  void fitTopicList();
  // The resize layout's widths and heights, then flowPages.
  void layoutTexts();
  // WindowHelpPages.cpp: each page's controls where their texts need them,
  // and the size of the page's scrolling body.
  void flowPages();

  int32_t fontSize_ = 0;
  std::string fontName_ = "System";
};

}  // namespace torvek
