#pragma once
// The BTD window's left list (ListBoxMainLeft) on the framework's list box:
// it shows InstallationList::data() and turns the list's events into the
// installation list's calls: painting (the row colour, the selection bar,
// the problem picture, the installation rows' bold text), a click into the
// empty list (the folder dialog), the double-click (a map's BTD is loaded
// through the window; an installation opens or closes), the wheel, the
// contextual menu (its texts go to the window's dispatcher), and the map
// preview under the list (CanvasPreviewLeft), which follows the selection
// while the preview is open.

#include <QPointer>
#include <cstdint>
#include <optional>
#include <string>

#include "btd/InstallationList.h"
#include "platform/Canvas.h"
#include "platform/ListBox.h"

namespace torvek {

class MapBrowserHost;
class QtCellSurface;

class InstallationListView {
 public:
  explicit InstallationListView(MapBrowserHost& host);
  ~InstallationListView() { detach(); }
  InstallationListView(const InstallationListView&) = delete;
  InstallationListView& operator=(const InstallationListView&) = delete;

  // Shows the list in list and takes its events. The list keeps the rows'
  // data (shared) when it outlives this object, but no longer calls it.
  void attach(ListBox& list);
  void detach();
  // The canvas that shows the selected map's ".MMM" picture.
  void attachPreview(platform::Canvas& canvas);

  InstallationList& installations() { return list_; }
  const InstallationList& installations() const { return list_; }

  // --- What the window's commands ask ----------------------------------------------
  // "Select/Add folder 'Maps'...": the folder dialog; a chosen folder is added
  // and remembered, and the recent-installations menu built again.
  void SelectInstallation();
  // A recent installation chosen from the menu: added again and moved to
  // the front of the recent list when it is still a folder that may be
  // listed; otherwise False, with a message that names it and says why, and
  // nothing changed.
  bool openRecentInstallation(const std::string& folderPath);
  // "Sort by name" (1) and "Sort by map number" (5).
  void sortInstallations(int32_t column);
  void removeCurrentInstallation();
  // The map of the current row, with its installation's maps (what the BTD
  // loader takes); nothing when the current row is no map row.
  std::optional<MapSelection> selectedMap() const;
  SaveDialogPresets saveDialogPresets() const;
  // The list's font.
  void setListFont(const std::string& name, int32_t size);

  // --- The preview ------------------------------------------------------------------
  // With the preview open: the current map row's preview, or none for any
  // other row (ListBoxMainLeft_Change).
  void updatePreview();
  void clearPreview();

  // --- The list's events (public for the tests) ----------------------------------------
  bool cellBackgroundPaint(QtCellSurface& g, int32_t row, int32_t column);
  bool cellTextPaint(QtCellSurface& g, int32_t row, int32_t column);
  void doubleClick();
  bool mouseDown();
  std::vector<std::string> contextMenuItems() const;
  bool contextMenuAction(const std::string& text);

 private:
  MapBrowserHost& host_;
  InstallationList list_;
  // The controls may go before this object (their window closes first).
  QPointer<ListBox> view_;
  QPointer<platform::Canvas> preview_;
};

}  // namespace torvek
