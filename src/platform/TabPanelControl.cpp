#include "platform/TabPanelControl.h"

#include <QTabBar>

#include "platform/WheelOnlyWithFocus.h"

namespace torvek::platform {

TabPanelControl::TabPanelControl(QWidget* parent) : QTabWidget(parent) {
  // Set up as the tab panel's own tab row, so that it looks the same.
  auto* row = new WheelOnlyWithFocus<QTabBar>(this);
  row->setObjectName(QStringLiteral("qt_tabwidget_tabbar"));
  row->setDrawBase(false);
  setTabBar(row);
}

}  // namespace torvek::platform
