// The four recent-file submenus of the preview's File menu: CCImages.pix
// and ScrnGadg.gdg archives (their lists shared with the StratMap windows,
// which clear them), and the TGA files and pictures imported as backdrop.
// All previews share the one menu bar, so a build from any of them serves
// all of them.

#include "core/Settings.h"
#include "menus/RecentMenus.h"
#include "preview/WindowCCScreen.h"

namespace torvek {

void WindowCCScreen::PopulateMenuRecentCCImages() {
  Settings& s = appSettings();
  populateRecentMenu(*menuBarModel(), "Menu3RecentCCImages", s.gRecentCCImages, s.gRecentCCImagesCount,
                        s.gRecentCCImagesMenuItemsCount);
}

void WindowCCScreen::PopulateMenuRecentScrnGadg() {
  Settings& s = appSettings();
  populateRecentMenu(*menuBarModel(), "Menu3RecentScrnGadg", s.gRecentScrnGadg, s.gRecentScrnGadgCount,
                        s.gRecentScrnGadgMenuItemsCount);
}

void WindowCCScreen::PopulateMenuRecentTarga() {
  Settings& s = appSettings();
  populateRecentMenu(*menuBarModel(), "Menu3RecentTarga", s.gRecentTargas, s.gRecentTargaCount,
                        s.gRecentTargaMenuItemsCount);
}

void WindowCCScreen::PopulateMenuRecentPicture() {
  Settings& s = appSettings();
  populateRecentMenu(*menuBarModel(), "Menu3RecentPicture", s.gRecentPictures, s.gRecentPictureCount,
                        s.gRecentPictureMenuItemsCount);
}

void WindowCCScreen::ClearRecentTargaMenu() {
  appSettings().clearRecent(RecentKind::Targas);
  PopulateMenuRecentTarga();
}

void WindowCCScreen::ClearRecentPictureMenu() {
  appSettings().clearRecent(RecentKind::Pictures);
  PopulateMenuRecentPicture();
}

}  // namespace torvek
