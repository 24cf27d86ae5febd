// The application object's questions, message box and progress go through
// the dialog seam and leave their answers in the answer settings.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppMain.h"
#include "platform/GuiApplication.h"
#include "core/Settings.h"
#include "support/ScriptedUi.h"
#include "../platform/WindowTestHelpers.h"

using namespace torvek;

namespace {

class AppPrompts : public ::testing::Test {
 protected:
  void TearDown() override {
    test::closeAllWindows();
    appSettings().InitProperties();
  }
};

}  // namespace

TEST_F(AppPrompts, ScriptedAnswersReachTheCallerAndTheAnswerProperties) {
  App application;
  test::ScopedScriptedUi ui;
  ui.yesNoAnswers = {true, false, true};
  ui.mapTypeAnswers = {3};
  EXPECT_TRUE(application.AskUser("Do you really want to delete all VL entries ?"));
  EXPECT_TRUE(appSettings().gYesNo);
  EXPECT_FALSE(application.AskUserUnsavedChanges(
      "Unsaved changes to this BTD file present. Do you want to continue ?"));
  EXPECT_FALSE(appSettings().gYesNo);
  EXPECT_TRUE(application.AskUser("again"));
  EXPECT_EQ(application.AskForMapType("MAP01.OVM", 2, 3), 3);
  EXPECT_EQ(appSettings().gAskForMapType, 3);
  application.ErrorMsgBox("");
  EXPECT_EQ(ui.questions, (std::vector<std::string>{"Do you really want to delete all VL entries ?",
                                                    "Unsaved changes to this BTD file present. Do you want to continue ?",
                                                    "again", "map type: MAP01.OVM"}));
  EXPECT_EQ(ui.messages, (std::vector<std::string>{""}));
}


// An error nothing else caught is told in a box titled with the program's
// name, like every other message window, not with the executable's.
TEST_F(AppPrompts, TheUncaughtErrorBoxCarriesTheProgramsName) {
  const auto error = std::make_exception_ptr(std::runtime_error("disk on fire"));
  appSettings().gAppName.clear();  // before the settings are set up
  EXPECT_EQ(uncaughtErrorTitle(), "TORVEK 2009");
  App application;
  const auto box = platform::uncaughtErrorBox(error, uncaughtErrorTitle());
  EXPECT_EQ(box->windowTitle().toStdString(), "TORVEK 2009");
  EXPECT_EQ(box->text().toStdString(), "An unexpected error ended the program: disk on fire");
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
}
