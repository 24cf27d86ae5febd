#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>

#include "core/FileTypes.h"
#include "platform/EventLoop.h"
#include "platform/FileDialogFilter.h"
#include "platform/FileDialogs.h"
#include "platform/PopupMenu.h"
#include "platform/WindowModifiedMark.h"
#include "platform/Window.h"
#include "WindowTestHelpers.h"
#include "support/TempDir.h"

using namespace torvek;

TEST(FileDialogFilter, TypeNamesBecomeQtFilters) {
  FileTypes::_Initialize();
  EXPECT_EQ(platform::qtNameFilters("special/BTD;any file"),
            (QStringList{"BTD battle data (*.BTD *.btd)", "Any file (*)"}));
  // Names the set does not know are left out; nothing left admits every file.
  EXPECT_EQ(platform::qtNameFilters("special/TEX;special/CC3 NNT Tanks;any file"), (QStringList{"Any file (*)"}));
  EXPECT_EQ(platform::qtNameFilters("special/folder"), (QStringList{"Any file (*)"}));
}

TEST(PopupMenu, ChooserAnswersInPlaceOfTheUser) {
  platform::PopupMenu menu;
  menu.addItem("Add VL here");
  menu.addSeparator();
  menu.addItem("Delete this VL", false);
  std::vector<platform::PopupMenu::Entry> seen;
  platform::PopupMenu::setChooser([&](const std::vector<platform::PopupMenu::Entry>& entries) {
    seen = entries;
    return std::optional<std::string>("Add VL here");
  });
  EXPECT_EQ(menu.popUp(), std::optional<std::string>("Add VL here"));
  platform::PopupMenu::setChooser({});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].caption, "-");
  EXPECT_FALSE(seen[2].enabled);
  EXPECT_EQ(platform::PopupMenu().popUp(), std::nullopt);  // an empty menu shows nothing
}

TEST(EventLoop, YieldRunsTimersButAtMostEveryFiftyMilliseconds) {
  int64_t now = 1000;
  platform::setYieldClock([&now] { return now; });
  platform::yieldToEventLoop();  // the first turn runs
  int fired = 0;
  QTimer::singleShot(0, [&] { ++fired; });
  now += 49;
  platform::yieldToEventLoop();  // too soon after the last turn
  EXPECT_EQ(fired, 0);
  now += 1;
  platform::yieldToEventLoop();
  EXPECT_EQ(fired, 1);
  QTimer::singleShot(0, [&] { ++fired; });
  platform::yieldToEventLoop();  // right after the last turn: throttled
  EXPECT_EQ(fired, 1);
  platform::setYieldClock(nullptr);
  QCoreApplication::processEvents();
}

TEST(WindowModifiedMark, MarksTitleAndWindowState) {
  auto* w = new platform::Window;
  w->setTitle("StratMap.txt");
  platform::setWindowModifiedMark(w, true);
  EXPECT_EQ(w->title(), "StratMap.txt \xE2\x80\xA2");
  EXPECT_TRUE(w->isWindowModified());
  platform::setWindowModifiedMark(w, true);
  EXPECT_EQ(w->title(), "StratMap.txt \xE2\x80\xA2");
  platform::setWindowModifiedMark(w, false);
  EXPECT_EQ(w->title(), "StratMap.txt");
  EXPECT_FALSE(w->isWindowModified());
  test::closeAllWindows();
}

namespace {
std::vector<std::string> warnings;
void keepWarning(QtMsgType, const QMessageLogContext&, const QString& message) {
  warnings.push_back(message.toStdString());
}
}  // namespace

TEST(WindowModifiedMark, ShownWindowIsMarkedWithoutWarnings) {
  // Qt warns about a missing "[*]" in the title whenever a shown window's
  // system does not draw the modified state itself, as on Linux.
  auto* w = new platform::Window;
  w->setTitle("StratMap.txt");
  w->open();
  warnings.clear();
  QtMessageHandler previous = qInstallMessageHandler(keepWarning);
  platform::setWindowModifiedMark(w, true);
  platform::setWindowModifiedMark(w, false);
  qInstallMessageHandler(previous);
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(w->title(), "StratMap.txt");
  test::closeAllWindows();
}

TEST(FileDialogs, ShowTitleCaptionPromptFilterAndSuggestedName) {
  FileTypes::_Initialize();
  test::TempDir dir;
  FileDialogRequest r;
  r.title = "Save BTD";
  r.actionCaption = "Create";
  r.prompt = "Choose where the BTD file goes.";
  r.filter = "special/BTD";
  r.initialFolder = dir.path();
  r.suggestedName = "MAP01.BTD";
  auto dialog = platform::buildFileDialog(platform::FileDialogKind::Save, r);
  EXPECT_EQ(dialog->windowTitle(), "Save BTD");
  EXPECT_EQ(dialog->labelText(QFileDialog::Accept), "Create");
  EXPECT_EQ(dialog->nameFilters(), (QStringList{"BTD battle data (*.BTD *.btd)"}));
  EXPECT_EQ(dialog->directory().absolutePath().toStdString(), dir.path());
  auto* prompt = dialog->findChild<QLabel*>("StaticTextPrompt");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->text(), "Choose where the BTD file goes.");
  auto folder = platform::buildFileDialog(platform::FileDialogKind::Folder, FileDialogRequest{});
  EXPECT_EQ(folder->fileMode(), QFileDialog::Directory);
  EXPECT_EQ(folder->findChild<QLabel*>("StaticTextPrompt"), nullptr);
}

// A name typed without extension is saved with the chosen type's: "Ridge"
// in a BTD save dialog is Ridge.BTD, not a file the map list never finds.
TEST(FileDialogs, SaveDialogsAddTheChosenTypesExtensionToABareName) {
  FileTypes::_Initialize();
  test::TempDir dir;
  FileDialogRequest r;
  r.filter = "special/BTD;any file";
  r.initialFolder = dir.path();
  r.suggestedName = "Ridge";
  auto dialog = platform::buildFileDialog(platform::FileDialogKind::Save, r);
  ASSERT_EQ(dialog->selectedFiles().size(), 1);
  EXPECT_EQ(dialog->selectedFiles().front().toStdString(), dir.file("Ridge.BTD"));
  dialog->selectFile(QStringLiteral("Ridge.btd"));  // an extension typed stays as typed
  EXPECT_EQ(dialog->selectedFiles().front().toStdString(), dir.file("Ridge.btd"));
  // "Any file" adds nothing.
  dialog->selectNameFilter(QStringLiteral("Any file (*)"));
  emit dialog->filterSelected(QStringLiteral("Any file (*)"));
  dialog->selectFile(QStringLiteral("Ridge"));
  EXPECT_EQ(dialog->selectedFiles().front().toStdString(), dir.file("Ridge"));
  // Types named by patterns or with several extensions, and open dialogs,
  // add nothing.
  EXPECT_EQ(fileDialogSaveSuffixes("special/PIX;special/TEX;any file"), (std::vector<std::string>{"PIX", ""}));
  EXPECT_EQ(fileDialogSaveSuffixes("special/CC2BGM;text"), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(fileDialogSaveSuffixes("special/TEX"), (std::vector<std::string>{""}));
  EXPECT_EQ(platform::buildFileDialog(platform::FileDialogKind::Open, r)->defaultSuffix(), "");
}

TEST(FileDialogs, CarryACancelCaptionAndOpenOverTheWindowInUse) {
  FileTypes::_Initialize();
  auto* window = new platform::Window;
  window->open();
  window->showWindow();
  FileDialogRequest r;
  r.title = "Select Output Folder for BTD-Conversion";
  r.actionCaption = "Select";
  r.cancelCaption = "Cancel";
  auto dialog = platform::buildFileDialog(platform::FileDialogKind::Folder, r);
  EXPECT_EQ(dialog->labelText(QFileDialog::Reject), "Cancel");
  // Also when no window is active, as right after the first dialog of a pair.
  EXPECT_EQ(dialog->parentWidget(), window);
  dialog.reset();
  window->activateWindow();
  QApplication::setActiveWindow(nullptr);
  EXPECT_EQ(platform::buildFileDialog(platform::FileDialogKind::Open, r)->parentWidget(), window);
  test::closeAllWindows();
}
