// Every window of the program ends an in-place edit open in one of its
// lists before anything else happens, as leaving the cell ends it, without
// any code of its own: a click on another control, a close, a command. The
// text is in the cell (and the list's CellAction has run) before the
// command starts; a text the window refuses keeps its editor, is told, and
// stops the command. Clicks go to the window, as the desktop delivers them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "WindowTestHelpers.h"
#include "platform/ListBox.h"
#include "platform/Window.h"
#include "support/ScriptedUi.h"

using namespace torvek;

namespace {

// A list of two editable cells and a button; nothing else.
class ListWindow : public platform::Window {
 public:
  ListWindow() {
    list = new ListBox(QStringLiteral("ListBoxTest"), 2, content());
    list->setGeometry(10, 10, 300, 120);
    list->data().setAllColumnsEditable(true);
    list->data().AddRow("Caen");
    list->data().setCell(0, 1, "10");
    button = new QPushButton(QStringLiteral("Go"), content());
    button->setGeometry(10, 140, 80, 24);
    // What the button finds in the cell when it runs.
    connect(button, &QPushButton::clicked, this, [this] { seenByButton.push_back(list->data().Cell(0, 0)); });
    setWindowBounds(100, 100, 330, 180);
  }

  ListBox* list;
  QPushButton* button;
  std::vector<std::string> seenByButton;
};

class WindowCellEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = new ListWindow;
    w->open();
    w->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->list->CellAction = [this](int32_t row, int32_t column) {
      actions.push_back(w->list->data().Cell(row, column));
    };
  }
  void TearDown() override {
    w->list->cancelEdit();
    test::closeAllWindows();
  }

  void typeInto(int32_t column, const char* text) {
    w->list->setFocus();
    w->list->editCell(0, column);
    test::settle();
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  void clickButton() {
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      w->button->mapTo(w, w->button->rect().center()));
    test::settle();
  }
  std::string editorText() const {
    const std::optional<ListBox::OpenEdit> open = w->list->openEdit();
    return open ? open->text : "(no editor)";
  }

  test::ScopedScriptedUi ui;
  ListWindow* w = nullptr;
  std::vector<std::string> actions;  // the cell's text as each CellAction saw it
};

}  // namespace

TEST_F(WindowCellEditTest, ACommandFindsWhatWasTypedInTheCell) {
  typeInto(0, "Bayeux");
  EXPECT_TRUE(w->cellEditChanged());
  // Asked directly, as a menu command asks, the edit ends at once.
  EXPECT_TRUE(w->readyForCommand());
  EXPECT_FALSE(w->list->isEditing());
  EXPECT_EQ(w->list->data().Cell(0, 0), "Bayeux");
  EXPECT_EQ(actions, std::vector<std::string>{"Bayeux"});
  EXPECT_FALSE(w->cellEditChanged());

  // A click on the button: the button runs after the text went in.
  typeInto(0, "Vire");
  clickButton();
  EXPECT_EQ(w->seenByButton, std::vector<std::string>{"Vire"});
  EXPECT_EQ(actions, (std::vector<std::string>{"Bayeux", "Vire"}));

  // A text left as it was is no edit: the editor closes, nothing is told.
  w->list->setFocus();
  w->list->editCell(0, 1);
  test::settle();
  ASSERT_TRUE(w->list->isEditing());
  EXPECT_FALSE(w->cellEditChanged());
  EXPECT_TRUE(w->readyForCommand());
  EXPECT_FALSE(w->list->isEditing());
  EXPECT_EQ(actions.size(), 2u);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WindowCellEditTest, ARefusedTextKeepsItsEditorAndStopsTheCommand) {
  std::vector<std::string> offered;
  w->list->CellEditCommit = [&](int32_t row, int32_t column, const std::string& text) -> std::optional<std::string> {
    offered.push_back(text);
    if (column == 1 && text.find_first_not_of("0123456789") != std::string::npos) return "Not a number: " + text;
    w->list->data().setCell(row, column, text);
    return std::nullopt;
  };
  typeInto(1, "ten");
  const std::vector<std::pair<const char*, std::function<bool()>>> commands = {
      {"a command", [&] { return w->readyForCommand(); }},
      {"the button", [&] {
         clickButton();
         return !w->seenByButton.empty();
       }},
      {"the close", [&] { return w->closeWindow(); }},
  };
  for (const auto& [what, command] : commands) {
    ui.messages.clear();
    EXPECT_FALSE(command()) << what;
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Not a number: ten"}) << what;
    EXPECT_EQ(editorText(), "ten") << what;
    EXPECT_EQ(QApplication::focusWidget(), w->list->indexWidget(w->list->currentIndex())) << what;
    EXPECT_EQ(w->list->data().Cell(0, 1), "10") << what;
  }
  EXPECT_FALSE(w->isClosed());
  EXPECT_TRUE(actions.empty());  // the window took it: the list wrote nothing

  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(edit, nullptr);
  edit->selectAll();
  QTest::keyClicks(edit, "11");
  ui.messages.clear();
  clickButton();
  EXPECT_EQ(w->list->data().Cell(0, 1), "11");
  EXPECT_EQ(w->seenByButton, std::vector<std::string>{"Caen"});
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(offered, (std::vector<std::string>{"ten", "ten", "ten", "11"}));
}
