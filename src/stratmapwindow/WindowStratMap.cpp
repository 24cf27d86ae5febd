#include "stratmapwindow/WindowStratMap.h"

#include <unistd.h>

#include <QLabel>
#include <filesystem>

#include "archivetools/ArchiveTools.h"
#include "core/RegularFile.h"
#include "core/Settings.h"
#include "core/UiSeam.h"
#include "menus/MenuBar2.h"
#include "menus/MenuModel.h"
#include "platform/Controls.h"

namespace torvek {

namespace {

// Where the StratMap windows keeps its place and size.
platform::GeometrySettings geometrySettings(Settings& s) {
  return {s.gSMWindowLeft, s.gSMWindowTop, s.gSMWindowWidth, s.gSMWindowHeight};
}

}  // namespace

WindowStratMap::WindowStratMap() {
  setTitle("StratMap.txt");
  setMenuBarModel(&MenuBar2::instance());
  setWindowSize(800, 455);
  setMinimumWindowSize(600, 380);
  auto* note = new QLabel(QStringLiteral("StratMap.txt"), content());
  platform::nameControl(note, QStringLiteral("StaticTextPlaceholder"));
  note->setGeometry(20, 20, 560, 20);
  addMenuHandler("FileClose", [this] {
    closeWindow();
    return true;
  });
  // The image archive tools of the File menu.
  addMenuHandler("FileToolPixExtract", [] {
    CC4ImagesToTGA(false, "pix");
    return true;
  });
  addMenuHandler("FileToolPixRebuild", [] {
    TGAtoCCImagesOrTex("CCImages.pix", appSettings().gLastFolderSelectedTEX);
    return true;
  });
  addMenuHandler("FileToolGDGExtract", [] {
    GDGExtract("GDG", true);
    return true;
  });
  addMenuHandler("FileToolGDGRebuild", [] {
    GDGRebuild("GDG", true);
    return true;
  });
}

void WindowStratMap::eventOpen() {
  Settings& s = appSettings();
  restoreWindowGeometry(geometrySettings(s));
}

void WindowStratMap::eventClose() {
  Settings& s = appSettings();
  if (MenuItem* entry = thisWindowCallingMenuItem) {
    entry->setTag({});
    entry->setVisible(false);
    --s.gStratMapWindowCount;
    thisWindowCallingMenuItem = nullptr;
  }
  storeWindowGeometry(geometrySettings(s));
}

bool WindowStratMap::LoadStratMapTXT(const std::string& fileOrFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string path = fileOrFolder;
  std::string name = fs::path(path).filename().string();
  if (fs::is_directory(path, ec)) {
    name = appSettings().gSyntaxFileNameStratMap;
    path = (fs::path(path) / name).string();
  }
  thisWindowActualFullPathSM.clear();
  if (!fs::exists(path, ec)) {
    ui().errorMsgBox("File not found: '" + name + "'.");
    return false;
  }
  if (fs::is_directory(path, ec) || ::access(path.c_str(), R_OK) != 0) {
    ui().errorMsgBox("Access(2) denied to '" + name + "'.");
    return false;
  }
  // Only a regular file: opening a FIFO would wait for a writer for ever.
  const auto file = RegularFile::open(path);
  if (!file) {
    ui().errorMsgBox("Access(3) denied to '" + name + "'.");
    return false;
  }
  if (file->size() == 0) {
    ui().errorMsgBox("Empty file: '" + name + "'.");
    return false;
  }
  thisWindowActualFullPathSM = path;
  appSettings().AddToRecentStratmap(path);
  return true;
}

}  // namespace torvek
