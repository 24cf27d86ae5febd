#pragma once
// Shows a MenuBarModel in one window's QMenuBar and keeps it in step with
// the model: captions, states, visibility and new array elements change in
// every window that shows the bar. The menus on the bar open with Alt and a
// letter of their title (display only: the captions stay command keys). Choosing an item or typing its shortcut
// runs the enabling pass and the menu dispatch of the Application.
//
// Shortcuts are window shortcuts of their own (the actions only show the
// key text), so the enabling pass can run before a shortcut is matched
// against an item's enabled state.

#include <QObject>
#include <QPointer>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "menus/MenuModel.h"

class QAction;
class QMenu;
class QMenuBar;
class QShortcut;
class QWidget;

namespace torvek::platform {

class Window;

class MenuBarView : public QObject {
  Q_OBJECT

 public:
  MenuBarView(QMenuBar* qbar, MenuBarModel& model, Window* window);
  ~MenuBarView() override;

  MenuBarModel& model() const { return model_; }
  // The action that shows item (for a menu or submenu: its menu action).
  QAction* actionFor(const MenuItem* item) const;
  QMenu* menuFor(const MenuItem* item) const;

  // What the user's choice of item does: enabling pass, then dispatch when
  // the item is visible and enabled. Answers whether a handler handled it.
  bool choose(MenuItem* item);
  // Typing the shortcut keys: the first visible, enabled item with them.
  bool typeShortcut(const std::string& shortcut);

 private:
  void build();
  void addItem(MenuItem* item, QAction* before);
  void addChildren(MenuItem* parent);
  void refresh(MenuItem* item);
  void structureChanged(MenuItem* item);
  void rebuildShortcuts();
  QWidget* containerOf(MenuItem* parent) const;
  // A menu's title on the bar, with its Alt+letter access key.
  QString topLevelTitle(const MenuItem* menu) const;
  void runEnablePass();

  QMenuBar* qbar_;
  MenuBarModel& model_;
  Window* window_;
  int listenerId_ = 0;
  std::unordered_map<const MenuItem*, QPointer<QAction>> actions_;
  std::unordered_map<const MenuItem*, QPointer<QMenu>> menus_;
  std::unordered_map<const MenuItem*, std::string> shortcutOf_;
  std::map<std::string, std::vector<MenuItem*>> itemsByShortcut_;
  std::vector<QPointer<QShortcut>> shortcuts_;
};

}  // namespace torvek::platform
