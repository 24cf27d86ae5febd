// The running program's file dialogs: they open where the user last went
// for that kind of file, and over the window the user works in, also the
// second dialog of a pair.
#include "dialogs/AppUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <filesystem>

#include "core/FileTypes.h"
#include "core/Settings.h"
#include "platform/Window.h"
#include "support/TempDir.h"
#include "../platform/WindowTestHelpers.h"

using namespace torvek;

namespace {

struct DialogSeen {
  std::string folder;
  QWidget* parent = nullptr;
  std::string filters;
};

// Once the modal dialog shows: notes where it opened, then chooses path
// (or cancels for an empty path).
void answerDialog(DialogSeen* seen, const std::string& path) {
  test::soon([seen, path] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen->folder = dialog->directory().absolutePath().toStdString();
    seen->parent = dialog->parentWidget();
    seen->filters = dialog->nameFilters().join(QStringLiteral(";;")).toStdString();
    if (path.empty()) {
      dialog->reject();
      return;
    }
    dialog->selectFile(QString::fromStdString(path));
    QMetaObject::invokeMethod(dialog, "accept");
  });
}

class AppUiDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    FileTypes::_Initialize();
    appSettings().InitProperties();
  }
  void TearDown() override {
    test::closeAllWindows();
    appSettings().InitProperties();
  }
  test::TempDir dir;
};

}  // namespace

TEST_F(AppUiDialogs, APairOfDialogsOpensWhereTheUserWentOverTheProgramsWindow) {
  std::filesystem::create_directories(dir.file("Data"));
  test::writeFile(dir.file("Data/CCImages.pix"), "PICS");
  appSettings().AddToRecentCCImages(dir.file("Data/CCImages.pix"));
  auto* stratMap = new platform::Window;
  stratMap->setTitle("StratMap.txt");
  stratMap->open();
  stratMap->showWindow();
  AppUi appUi;

  DialogSeen first;
  answerDialog(&first, dir.file("Data/CCImages.pix"));
  const auto archive = appUi.openFile({.title = "Select a CCImages.pix-file for Input",
                                       .actionCaption = "Select",
                                       .filter = "special/PIX;any file"});
  ASSERT_TRUE(archive.has_value());
  EXPECT_EQ(*archive, dir.file("Data/CCImages.pix"));
  EXPECT_EQ(first.folder, dir.file("Data"));  // from the recent CCImages files, not the home folder
  EXPECT_EQ(first.parent, stratMap);
  EXPECT_EQ(first.filters, "CCImages archive (*.PIX *.pix);;Any file (*)");

  // The second dialog of the pair, right after the first has gone.
  DialogSeen second;
  answerDialog(&second, "");
  EXPECT_FALSE(appUi.selectFolder({.title = "Select Folder for new Files", .actionCaption = "Select"}));
  EXPECT_EQ(second.folder, dir.file("Data"));
  EXPECT_EQ(second.parent, stratMap);
}
