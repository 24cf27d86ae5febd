#include "platform/TabPanelControl.h"

#include <QTabBar>
#include <QWheelEvent>

namespace torvek::platform {
namespace {

class TabRow : public QTabBar {
 public:
  explicit TabRow(QWidget* parent) : QTabBar(parent) {}

 protected:
  void wheelEvent(QWheelEvent* event) override {
    // Unfocused, the wheel goes on to what holds the tab row.
    if (!hasFocus()) {
      event->ignore();
      return;
    }
    QTabBar::wheelEvent(event);
  }
};

}  // namespace

TabPanelControl::TabPanelControl(QWidget* parent) : QTabWidget(parent) {
  // Set up as the tab panel's own tab row, so that it looks the same.
  auto* row = new TabRow(this);
  row->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
  row->setDrawBase(false);
  setTabBar(row);
}

}  // namespace torvek::platform
