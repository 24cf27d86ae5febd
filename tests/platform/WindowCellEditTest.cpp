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
#include "core/Clipboard.h"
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

// The scripted answers, and what the user's answer to a message lets happen
// meanwhile (what runs while a modal message is open): run once, by the
// next message.
struct AnsweringUi : test::ScopedScriptedUi {
  std::function<void()> whileTheMessageShows;
  void errorMsgBox(const std::string& message) override {
    ScopedScriptedUi::errorMsgBox(message);
    if (const std::function<void()> meanwhile = std::exchange(whileTheMessageShows, nullptr)) meanwhile();
  }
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

  void typeInto(int32_t column, const char* text, int32_t row = 0) {
    w->list->setFocus();
    w->list->editCell(row, column);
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

  AnsweringUi ui;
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

// While the refusal's message is open, what else runs may change the list's
// rows: the text goes back into the editor of its own row, wherever that row
// stands then; where the row is gone, the text is on the clipboard and that
// is told. Seen before: it went into the editor of whatever row had taken
// its index.
TEST_F(WindowCellEditTest, ARefusedTextGoesBackToItsOwnRowWhateverChangedMeanwhile) {
  ScopedMemoryClipboard clip;
  w->list->CellEditCommit = [](int32_t, int32_t column, const std::string& text) -> std::optional<std::string> {
    if (column == 1) return "Not a number: " + text;
    return std::nullopt;
  };
  ListBoxData& rows = w->list->data();
  struct Case {
    const char* meanwhile;
    std::function<void()> change;
    const char* row;  // the edited row's name, or nullptr when it is gone
    const char* told = ListBox::kEditedRowGone;  // then
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, "Bayeux"},
      {"a row added above", [&] { rows.InsertRow(0, "Vire"); }, "Bayeux"},
      {"a row added below", [&] { rows.AddRow("Vire"); }, "Bayeux"},
      {"the row above removed", [&] { rows.RemoveRow(0); }, "Bayeux"},
      {"the row moved up", [&] { rows.MoveRow(1, 0); }, "Bayeux"},
      {"the row above moved below it", [&] { rows.MoveRow(0, 2); }, "Bayeux"},
      {"the row removed", [&] { rows.RemoveRow(1); }, nullptr},
      {"every row deleted", [&] { rows.DeleteAllRows(); }, nullptr},
      {"the column no longer editable", [&] { rows.setColumnEditable(1, false); }, nullptr,
       ListBox::kEditedCellClosed},
  };
  for (const Case& c : cases) {
    w->list->cancelEdit();
    rows.DeleteAllRows();
    rows.setAllColumnsEditable(true);
    for (const char* name : {"Caen", "Bayeux", "Lisieux"}) rows.AddRow(name);
    ui.messages.clear();
    clip.clear();
    typeInto(1, "ten", 1);
    ui.whileTheMessageShows = c.change;
    EXPECT_FALSE(w->readyForCommand()) << c.meanwhile;
    const std::optional<ListBox::OpenEdit> open = w->list->openEdit();
    if (c.row) {
      EXPECT_EQ(ui.messages, std::vector<std::string>{"Not a number: ten"}) << c.meanwhile;
      ASSERT_TRUE(open) << c.meanwhile;
      EXPECT_EQ(rows.Cell(open->row, 0), c.row) << c.meanwhile;
      EXPECT_EQ(open->column, 1) << c.meanwhile;
      EXPECT_EQ(open->text, "ten") << c.meanwhile;
      EXPECT_FALSE(clip.hasText()) << c.meanwhile;
    } else {
      EXPECT_EQ(ui.messages, (std::vector<std::string>{"Not a number: ten", c.told}))
          << c.meanwhile;
      EXPECT_FALSE(open) << c.meanwhile;
      EXPECT_EQ(clip.text(), "ten") << c.meanwhile;
    }
  }
}

// What runs while a message of the edit's end is open may delete a list of
// the window, the one being ended or one not yet reached: the window goes on
// without it. Seen before: a list deleted meanwhile was used after it was
// gone (run under AddressSanitizer).
TEST_F(WindowCellEditTest, AListDeletedWhileItsEditIsToldIsLeftAlone) {
  struct Case {
    const char* deleted;
    bool refused;     // the edit's text is refused (else taken, and its CellAction tells)
    bool deleteSelf;  // the list being ended goes (else the one after it)
  };
  const Case cases[] = {
      {"the list whose refusal is told", true, true},
      {"the list after the one whose refusal is told", true, false},
      {"the list whose CellAction tells", false, true},
      {"the list after the one whose CellAction tells", false, false},
  };
  for (const Case& c : cases) {
    auto* first = new ListBox(QStringLiteral("ListBoxFirst"), 2, w->content());
    first->setGeometry(10, 140, 300, 60);
    first->data().setAllColumnsEditable(true);
    first->data().AddRow("Caen");
    QPointer<ListBox> second = new ListBox(QStringLiteral("ListBoxSecond"), 2, w->content());
    second->setGeometry(10, 210, 300, 60);
    first->show();
    second->show();
    QPointer<ListBox> ended(first);
    QPointer<ListBox> gone = c.deleteSelf ? ended : second;
    if (c.refused) {
      first->CellEditCommit = [](int32_t, int32_t, const std::string& text) -> std::optional<std::string> {
        return "Refused: " + text;
      };
    } else {
      first->CellAction = [](int32_t, int32_t) { torvek::ui().errorMsgBox("Taken"); };
    }
    first->setFocus();
    first->editCell(0, 0);
    test::settle();
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr) << c.deleted;
    QTest::keyClicks(edit, "Vire");
    ui.messages.clear();
    ui.whileTheMessageShows = [gone] { delete gone.data(); };
    EXPECT_EQ(w->readyForCommand(), !c.refused) << c.deleted;
    EXPECT_EQ(ui.messages.size(), 1u) << c.deleted;
    EXPECT_TRUE(gone.isNull()) << c.deleted;
    delete ended.data();
    delete second.data();
    test::settle();
  }
}
