/*
 * Drives the program's question and message windows through their modal calls. Each test first
 * queues a callback with test::soon, then makes the blocking ask call. The callback runs from the
 * modal window's event loop, finds the open window, reads its geometry or controls, and answers by
 * a click, a key or its close box. The ask call's return value is then checked against what was
 * pressed, alongside the yes/no window's layout rule, the map-type choice, and the windows'
 * titles, flags and parents. TearDown closes every window and resets the settings, where answers
 * such as gYesNo and gAskForMapType are kept.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "dialogs/Prompts.h"
#include "dialogs/WindowAskForMapType.h"
#include "dialogs/WindowYesNoCancel.h"
#include "dialogs/WindowYesNoUnsavedChanges.h"
#include "platform/Controls.h"
#include "../platform/WindowTestHelpers.h"

using namespace torvek;
using platform::control;

namespace {

// Geometry of the yes/no window while it is shown, then a press of one of
// its buttons (from the event loop of the modal show).
struct YesNoSeen {
  // Filled only when a pointer is passed to pressWhenShown; one instance is reused across several
  // questions, and each show overwrites all five fields.
  int height = 0;
  int noTop = 0;
  int yesTop = 0;
  int questionHeight = 0;
  std::string question;
};

// Must be called before the ask call it answers, because that call blocks in its modal loop until
// the queued callback clicks; the button is named by its object name, such as PushButtonYes or
// PushButtonNo.
void pressWhenShown(const char* button, YesNoSeen* seen = nullptr) {
  test::soon([button, seen] {
    auto* w = platform::Window::findOpen<WindowYesNoCancel>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    if (seen) {
      seen->height = w->windowHeight();
      seen->noTop = control<QPushButton>(w, "PushButtonNo")->y();
      seen->yesTop = control<QPushButton>(w, "PushButtonYes")->y();
      seen->questionHeight = control<QLabel>(w, "StaticTextQuestion")->height();
      seen->question = control<QLabel>(w, "StaticTextQuestion")->text().toStdString();
    }
    // The click ends the modal show, so the pending ask call returns right after this with the
    // matching answer.
    control<QPushButton>(w, button)->click();
  });
}

// Runs f on the map-type window once it is shown.
void onMapTypeWindow(std::function<void(WindowAskForMapType*)> f) {
  // f is copied into the callback, but a lambda that captures test locals by reference still needs
  // them alive until the ask call returns, as each test here ensures.
  test::soon([f] {
    auto* w = platform::Window::findOpen<WindowAskForMapType>();
    ASSERT_NE(w, nullptr);
    f(w);
  });
}

class Prompts : public ::testing::Test {
 protected:
  void TearDown() override {
    // Closing all windows and resetting the settings keeps one test's preset or stored answer,
    // such as gYesNo, from deciding the next test's windows.
    test::closeAllWindows();
    appSettings().InitProperties();
  }
};

}  // namespace

TEST_F(Prompts, YesNoWindowHeightFollowsTheQuestionLength) {
  // 99 characters is the longest question that keeps the short layout, and 100 switches to the
  // tall one, as traced below.
  const std::string short99(99, 'q');
  const std::string long100(100, 'q');
  YesNoSeen seen;
  pressWhenShown("PushButtonYes", &seen);
  EXPECT_TRUE(askUserInWindow(short99));
  // Short layout: height 102, both buttons 40 above the bottom at 62, and the question label
  // ending 19 above them, 62 - 19 = 43.
  EXPECT_EQ(seen.height, 102);
  EXPECT_EQ(seen.noTop, 62);
  EXPECT_EQ(seen.yesTop, 62);
  EXPECT_EQ(seen.questionHeight, 43);
  EXPECT_EQ(seen.question, short99);
  EXPECT_TRUE(appSettings().gYesNo);

  pressWhenShown("PushButtonNo", &seen);
  EXPECT_FALSE(askUserInWindow(long100));
  // Tall layout: 58 more, height 160, buttons at 160 - 40 = 120, and the label 120 - 19 = 101.
  EXPECT_EQ(seen.height, 160);
  EXPECT_EQ(seen.noTop, 120);
  EXPECT_EQ(seen.questionHeight, 101);  // not the layout's 97

  // No size carries over from one question to the next.
  pressWhenShown("PushButtonNo", &seen);
  // A short question after a long one returns to 102, so the height is computed per question and
  // never kept.
  askUserInWindow("Do you really want to delete all VL entries ?");
  EXPECT_EQ(seen.height, 102);
  EXPECT_EQ(seen.noTop, 62);

  // Characters count, not bytes: 99 umlauts are a short question.
  std::string umlauts;
  // Each escape pair is one character in two bytes, giving 198 bytes but 99 characters, so the
  // short layout's 102 is expected.
  for (int i = 0; i < 99; ++i) umlauts += "\xC3\xA4";
  pressWhenShown("PushButtonNo", &seen);
  askUserInWindow(umlauts);
  EXPECT_EQ(seen.height, 102);
}

TEST_F(Prompts, ResizingTheYesNoWindowKeepsItsButtonsAtTheBottom) {
  int noTop = 0;
  int textHeight = 0;
  // Resizing to 230 high moves the buttons to 230 - 40 = 190 and stretches the label to 190 - 19 =
  // 171, the same rule as the two fixed heights above.
  test::soon([&] {
    auto* w = platform::Window::findOpen<WindowYesNoCancel>();
    w->setWindowSize(380, 230);
    noTop = control<QPushButton>(w, "PushButtonNo")->y();
    textHeight = control<QLabel>(w, "StaticTextQuestion")->height();
    w->closeWindow();  // the close box: the preset answer stays
  });
  // Preset to true, yet the close box still makes the call return false.
  appSettings().gYesNo = true;
  EXPECT_FALSE(askUserInWindow("short"));
  EXPECT_EQ(noTop, 190);
  EXPECT_EQ(textHeight, 190 - 19);

  // The unsaved-changes window keeps its layout; resizing moves nothing.
  int cancelTop = 0;
  test::soon([&] {
    auto* w = platform::Window::findOpen<WindowYesNoUnsavedChanges>();
    EXPECT_EQ(w->windowHeight(), 102);
    // Although 300 high is asked for, No stays at 70, so this window does not follow the yes/no
    // window's bottom rule.
    w->setWindowSize(380, 300);
    cancelTop = control<QPushButton>(w, "PushButtonNo")->y();
    EXPECT_EQ(control<QPushButton>(w, "PushButtonNo")->text(), "Cancel");
    EXPECT_EQ(control<QPushButton>(w, "PushButtonYes")->text(), "Continue without saving");
    // Continuing without saving is the answer that makes the call return true.
    control<QPushButton>(w, "PushButtonYes")->click();
  });
  EXPECT_TRUE(askUserUnsavedChangesInWindow("Unsaved changes. Do you want to continue ?"));
  EXPECT_EQ(cancelTop, 70);
}

TEST_F(Prompts, UnsavedChangesWindowAnswers) {
  test::soon([] {
    control<QPushButton>(platform::Window::findOpen<WindowYesNoUnsavedChanges>(), "PushButtonNo")->click();
  });
  // The No button, captioned Cancel here, returns false.
  EXPECT_FALSE(askUserUnsavedChangesInWindow("q"));
  test::soon([] { platform::Window::findOpen<WindowYesNoUnsavedChanges>()->closeWindow(); });
  // Even with gYesNo preset to true, closing by the close box returns false.
  appSettings().gYesNo = true;
  EXPECT_FALSE(askUserUnsavedChangesInWindow("q"));
}

TEST(MapTypeText, NamesExpectedAndFoundFormats) {
  // Type 2 is named CC2, while 3 and 5 are both named the newer format, on either side of the
  // text.
  EXPECT_EQ(mapTypeProblemText("MAP01.BGM", 2, 3),
            "File: \"MAP01.BGM\".  Expected map type was \"CC2\". But file is identified as of type "
            "\"CC3/4/5 or newer\". Make a decision!");
  EXPECT_EQ(mapTypeProblemText("x", 5, 2),
            "File: \"x\".  Expected map type was \"CC3/4/5 or newer\". But file is identified as of type "
            "\"CC2\". Make a decision!");
}

TEST_F(Prompts, MapTypeWindowStartsWithTheExpectedFormat) {
  std::string problem;
  bool cc2On = false;
  bool cc3On = true;
  std::string title;
  onMapTypeWindow([&](WindowAskForMapType* w) {
    problem = control<QLabel>(w, "StaticTextProblem")->text().toStdString();
    cc2On = control<QRadioButton>(w, "RadioButtonCC2")->isChecked();
    cc3On = control<QRadioButton>(w, "RadioButtonCC3")->isChecked();
    title = w->title();
    control<QPushButton>(w, "PushButtonLoad")->click();
  });
  // Expected 2 and found 3: the window starts on the expected CC2 choice, so Load without a change
  // returns 2.
  EXPECT_EQ(askForMapTypeInWindow("MAP01.OVM", 2, 3), 2);
  EXPECT_EQ(problem, mapTypeProblemText("MAP01.OVM", 2, 3));
  EXPECT_TRUE(cc2On);
  EXPECT_FALSE(cc3On);
  EXPECT_EQ(title, "Map-type identification problem when loading map file");

  // Switching to the found format loads that one.
  onMapTypeWindow([](WindowAskForMapType* w) {
    // The two radio buttons exclude each other, and choosing CC3 then Load returns 3.
    control<QRadioButton>(w, "RadioButtonCC3")->click();
    EXPECT_FALSE(control<QRadioButton>(w, "RadioButtonCC2")->isChecked());
    control<QPushButton>(w, "PushButtonLoad")->click();
  });
  EXPECT_EQ(askForMapTypeInWindow("MAP01.OVM", 2, 3), 3);

  // Any expected type but 2 means the newer format; Return presses "Load".
  onMapTypeWindow([](WindowAskForMapType* w) {
    EXPECT_TRUE(control<QRadioButton>(w, "RadioButtonCC3")->isChecked());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
  });
  // Expected 5 is not 2, so CC3 is preselected; Return sent to the window triggers Load, giving 3.
  EXPECT_EQ(askForMapTypeInWindow("MAP02.OVM", 5, 5), 3);

  onMapTypeWindow([](WindowAskForMapType* w) { control<QPushButton>(w, "PushButtonCancel")->click(); });
  // Cancel and the close box both return -1, whatever the expected and found types are.
  EXPECT_EQ(askForMapTypeInWindow("MAP03.OVM", 2, 2), -1);
  onMapTypeWindow([](WindowAskForMapType* w) { w->closeWindow(); });
  EXPECT_EQ(askForMapTypeInWindow("MAP03.OVM", 3, 2), -1);
  // The last answer, -1, is also stored in the settings.
  EXPECT_EQ(appSettings().gAskForMapType, -1);
}

namespace {

// sendEvent delivers the key synchronously, so the window has handled it before this returns.
void pressEscape(QWidget* w) {
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &escape);
}

}  // namespace

TEST_F(Prompts, EscapeAnswersAsTheCloseBoxDoes) {
  test::soon([] { pressEscape(platform::Window::findOpen<WindowYesNoCancel>()); });
  EXPECT_FALSE(askUserInWindow("Do you really want to delete all VL entries ?"));
  // Escape returns false as the close box would, and leaves no yes/no window open.
  EXPECT_EQ(platform::Window::findOpen<WindowYesNoCancel>(), nullptr);
  test::soon([] { pressEscape(platform::Window::findOpen<WindowYesNoUnsavedChanges>()); });
  EXPECT_FALSE(askUserUnsavedChangesInWindow("Unsaved changes. Do you want to continue ?"));
  onMapTypeWindow([](WindowAskForMapType* w) { pressEscape(w); });
  // In the map-type window, Escape gives -1, like Cancel.
  EXPECT_EQ(askForMapTypeInWindow("MAP01.OVM", 2, 3), -1);
}

TEST_F(Prompts, QuestionWindowsCarryTheProgramsNameAndCannotBeMaximised) {
  // The windows are built directly rather than through the ask calls, so their flags and state can
  // be read after open without a modal loop.
  std::vector<platform::Window*> windows = {new WindowYesNoCancel(), new WindowYesNoUnsavedChanges(),
                                            new WindowAskForMapType()};
  EXPECT_EQ(windows[0]->title(), "TORVEK 2009");
  EXPECT_EQ(windows[1]->title(), "TORVEK 2009");
  for (platform::Window* w : windows) {
    w->open();
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint) << w->title();
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint) << w->title();
    // Nor does the desktop maximise it by other means.
    w->showMaximized();
    EXPECT_FALSE(w->windowState() & Qt::WindowMaximized) << w->title();
  }
}

TEST_F(Prompts, MessagesShowTheWarningIconOverTheWindowTheUserWorksIn) {
  auto* front = new platform::Window;
  front->open();
  front->showWindow();
  // buildMessageBox returns the box without showing it, so its icon, title, text and parent can be
  // read directly; the parent is the window opened and shown just before.
  const auto box = buildMessageBox("Error (GDGExtract): unexpected EOF in file header.");
  EXPECT_EQ(box->icon(), QMessageBox::Warning);
  EXPECT_EQ(box->windowTitle(), "TORVEK 2009");
  EXPECT_EQ(box->text(), "Error (GDGExtract): unexpected EOF in file header.");
  EXPECT_EQ(box->parentWidget(), front);

  // Shown for real: modal, and gone once dismissed.
  QString seen;
  // showMessageBox blocks in the box's modal loop; the queued callback finds the box as the active
  // modal widget and accepts it.
  test::soon([&seen] {
    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    seen = shown->text();
    shown->accept();
  });
  showMessageBox("Preferences file cannot be created.");
  EXPECT_EQ(seen, "Preferences file cannot be created.");
}
