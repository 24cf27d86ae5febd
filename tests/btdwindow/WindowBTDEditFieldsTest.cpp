// The five BTD fields with their hints and icons, the VL dialog and the
// briefing text window.

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "artwork/AppPictures.h"
#include "btd/BTDDocumentFiles.h"
#include "btd/BTDFieldRules.h"
#include "btdwindow/BTDWindowTestSupport.h"
#include "btdwindow/ValueLineEdit.h"
#include "btdwindow/WindowEditText.h"
#include "btdwindow/WindowVLEdit.h"
#include "core/Settings.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/WheelOver.h"

using namespace torvek;
using namespace torvek::test;

namespace {

class BTDWindowFields : public BTDWindowTest {
 protected:
  void SetUp() override {
    BTDWindowTest::SetUp();
    selectMap(maps, "Hill");
    ASSERT_TRUE(choose("FileLoadBTD"));
  }

  bool shown(const char* name) { return !ctl(name)->isHidden(); }
  QColor textColor(const char* name) { return ctl(name)->palette().color(QPalette::Text); }

  // Opens the VL dialog for mega tile (x, y) with a click on the overview,
  // and lets work do with it what the user does.
  void inVLDialog(int x, int y, const std::function<void(WindowVLEdit&)>& work) {
    auto* ovm = ctl("CanvasOVM");
    const int w = ovm->width() / 40, h = ovm->height() / 30;
    withModal<WindowVLEdit>([&] { click(ovm, x * w + w / 2, y * h + h / 2); }, work);
  }

  MapsFolder maps;
};

template <class T = QWidget>
T* in(platform::Window& window, const char* name) {
  return platform::control<T>(&window, name);
}
template <class T = QWidget>
T* in(platform::Window& window, const char* name, int index) {
  return platform::control<T>(&window, name, index);
}

}  // namespace

TEST_F(BTDWindowFields, TheIndexFieldShowsItsIconWhileNoIndexStandsThere) {
  auto* index = ctl<QLineEdit>("EditFieldIndexNumber");
  EXPECT_FALSE(shown("CanvasProblemIndexNumber"));
  index->setText("-1");
  EXPECT_TRUE(shown("CanvasProblemIndexNumber"));
  EXPECT_EQ(ctl<platform::Canvas>("CanvasProblemIndexNumber")->backdrop(), imageQuestionMarkRed());
  index->setText("0");
  EXPECT_FALSE(shown("CanvasProblemIndexNumber"));
  index->setText("");
  EXPECT_TRUE(shown("CanvasProblemIndexNumber"));
  EXPECT_TRUE(doc().changed());
  click(ctl("CanvasProblemIndexNumber"), 5, 5);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].rfind("The map index number is missing or invalid. ", 0), 0u);
}

TEST_F(BTDWindowFields, BriefingsLongerThanTheLimitAreMarked) {
  appSettings().gBTDCheckBriefingStringLimit = 10;
  const QColor outside(255, 1, 1);
  auto* allied = ctl<QPlainTextEdit>("EditFieldBriefAllied");
  auto* axis = ctl<QPlainTextEdit>("EditFieldBriefAxis");
  allied->setPlainText("0123456789");  // exactly the limit
  EXPECT_NE(textColor("EditFieldBriefAllied"), outside);
  EXPECT_FALSE(shown("CanvasProblemBriefingText"));
  allied->setPlainText("0123456789A");
  EXPECT_EQ(textColor("EditFieldBriefAllied"), outside);
  EXPECT_TRUE(shown("CanvasProblemBriefingText"));
  EXPECT_EQ(ctl<platform::Canvas>("CanvasProblemBriefingText")->backdrop(), imageTooLong());
  axis->setPlainText("0123456789AB");
  allied->setPlainText("short");  // black again; the Axis briefing keeps the icon
  EXPECT_EQ(textColor("EditFieldBriefAllied"), QColor(Qt::black));
  EXPECT_TRUE(shown("CanvasProblemBriefingText"));
  axis->setPlainText("short");
  EXPECT_FALSE(shown("CanvasProblemBriefingText"));
  EXPECT_EQ(doc().field(BTDField::BriefingAxis), "short");

  click(ctl("GroupBoxBriefings"), 30, 18);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].rfind("Length of Allied briefing text: 5 chars, length of Axis briefing text: 5 chars. "
                                 "Current limit (of this tool) for briefing texts is: 10.",
                                 0),
            0u);
}

TEST_F(BTDWindowFields, TheVersionCaptionOffersTheDefaultVersion) {
  ctl<QLineEdit>("EditFieldVersionNumber")->setText("");
  ASSERT_TRUE(choose("FileSaveBTD"));  // clean again
  ui.yesNoAnswers = {false};
  click(ctl("GroupBoxVersionNumber"), 30, 10);
  EXPECT_EQ(ui.questions, (std::vector<std::string>{kQuestionDefaultVersion}));
  EXPECT_FALSE(doc().changed());
  ui.yesNoAnswers = {true};
  click(ctl("GroupBoxVersionNumber"), 30, 10);
  EXPECT_EQ(doc().field(BTDField::Version), "19990326");
  EXPECT_TRUE(doc().changed());
  click(ctl("GroupBoxMapName"), 30, 10);
  EXPECT_EQ(ui.messages, (std::vector<std::string>{kNoteMapNameLength}));
}

TEST_F(BTDWindowFields, TheVLDialogSetsDeletesOrLeavesTheVL) {
  // Church stands on tile (20, 5).
  inVLDialog(20, 5, [](WindowVLEdit& d) {
    EXPECT_EQ(in<QPushButton>(d, "PushButtonSave")->text(), "Set VL");
    EXPECT_TRUE(in<QPushButton>(d, "PushButtonDelete")->isEnabled());
    EXPECT_EQ(in<QLineEdit>(d, "EditFieldName")->text(), "Church");
    EXPECT_EQ(in<QComboBox>(d, "PopupMenuValue")->currentIndex(), 1);
    EXPECT_EQ(in<QLineEdit>(d, "EditFieldExitToMap")->text(), "-1");
    in<QLineEdit>(d, "EditFieldName")->setText("Kirk");
    in<QPushButton>(d, "PushButtonCancel")->click();
  });
  EXPECT_EQ(doc().vls().Cell(1, 0), "Church");
  EXPECT_FALSE(doc().changed());

  // An exit that is no whole number is refused; the dialog stays open.
  inVLDialog(20, 5, [this](WindowVLEdit& d) {
    in<QLineEdit>(d, "EditFieldExitToMap")->setText("north");
    in<QPushButton>(d, "PushButtonSave")->click();
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(d.isVisible());
    in<QLineEdit>(d, "EditFieldExitToMap")->setText("");  // no exit
    in<QLineEdit>(d, "EditFieldName")->setText("Kirk");
    in<QPushButton>(d, "PushButtonSave")->click();
  });
  EXPECT_EQ(doc().rows()[1], (VLRow{"Kirk", "100", "20", "5", "-1"}));
  EXPECT_TRUE(doc().changed());

  // A fraction is refused; a number whose value is whole is taken.
  ui.messages.clear();
  inVLDialog(20, 5, [this](WindowVLEdit& d) {
    in<QLineEdit>(d, "EditFieldExitToMap")->setText("1.5");
    in<QPushButton>(d, "PushButtonSave")->click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("exit to map must be a whole number"), std::string::npos);
    ui.messages.clear();
    in<QLineEdit>(d, "EditFieldExitToMap")->setText(" -3.0 ");
    in<QPushButton>(d, "PushButtonSave")->click();
  });
  EXPECT_EQ(doc().rows()[1], (VLRow{"Kirk", "100", "20", "5", "-3"}));
  for (const std::string& m : ui.messages) EXPECT_EQ(m.find("exit to map must be"), std::string::npos) << m;

  inVLDialog(20, 5, [](WindowVLEdit& d) { in<QPushButton>(d, "PushButtonDelete")->click(); });
  ASSERT_EQ(doc().vls().ListCount(), 1);
  EXPECT_EQ(doc().mapValue(), 1);
}

// The wheel over the value pop-up, while the name is typed, leaves the value.
TEST_F(BTDWindowFields, TheVLDialogsValueTakesTheWheelOnlyWithTheFocus) {
  inVLDialog(20, 5, [](WindowVLEdit& d) {
    auto* value = in<QComboBox>(d, "PopupMenuValue");
    in<QLineEdit>(d, "EditFieldName")->setFocus();
    for (int delta : {-120, 120}) {
      wheelOverControl(value, delta);
      EXPECT_EQ(value->currentIndex(), 1) << delta;
    }
    EXPECT_FALSE(value->hasFocus());
    in<QPushButton>(d, "PushButtonSave")->click();
  });
  EXPECT_EQ(doc().rows()[1], (VLRow{"Church", "100", "20", "5", "-1"}));
}

TEST_F(BTDWindowFields, TheBriefingWindowWritesBackOnlyOnOK) {
  Settings& s = appSettings();
  s.gTxtEdWindowFontSize = 12;
  withModal<WindowEditText>([this] { click(ctl("CanvasHelpTextAxis"), 5, 5); }, [](WindowEditText& editor) {
    EXPECT_EQ(editor.title(), "Edit Axis briefing text");
    auto* field = in<QPlainTextEdit>(editor, "EditFieldMain");
    EXPECT_EQ(field->toPlainText(), "Axis stay");
    field->setPlainText("Axis go");
    in<platform::BevelButton>(editor, "BevelButtonTxtEd", 0)->click();  // smaller text
    in<platform::BevelButton>(editor, "BevelButtonTxtEd", 0)->click();
    EXPECT_EQ(field->font().pixelSize(), 10);
    editor.setWindowSize(800, 500);
    EXPECT_EQ(field->geometry(), QRect(0, 0, 800, 466));
    EXPECT_EQ(in(editor, "CanvasBorderBelowInputField")->geometry(), QRect(0, 466, 800, 34));
    EXPECT_EQ(in(editor, "BevelButtonTxtEd", 2)->pos(), QPoint(560, 469));
    EXPECT_EQ(in(editor, "BevelButtonTxtEd", 3)->pos(), QPoint(675, 469));
    in<platform::BevelButton>(editor, "BevelButtonTxtEd", 2)->click();  // Cancel
  });
  EXPECT_EQ(doc().field(BTDField::BriefingAxis), "Axis stay");
  EXPECT_FALSE(doc().changed());
  // What the window was left with is what the next one opens with.
  EXPECT_EQ(s.gTxtEdWindowFontSize, 10);
  EXPECT_EQ(s.gTxtEdWindowWidth, 800);
  EXPECT_EQ(s.gTxtEdWindowHeight, 500);
}

// The version, index and map-name fields and a VL's cell editor take no more
// than a BTD's value may hold, as the briefing fields: a paste or a drop
// past it is refused whole and told, a key past it beeps, nothing is cut
// short, and what every save would refuse never gets in. Seen before: the
// map name took 20000 characters that Ctrl+S then refused; a cell's editor
// cut a paste of 40000 to 32767 without a word.
TEST_F(BTDWindowFields, ValueFieldsAndVLCellsTakeNoMoreThanABTDValueHolds) {
  window->showWindow();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  auto* list = ctl<ListBox>("ListBoxVL");
  window->enableDragReorderVL(false);
  struct Case {
    const char* what;  // as the message names it
    std::function<QLineEdit*()> open;
    std::function<std::string()> value;  // what the document holds
  };
  const auto field = [this](const char* name) {
    return [this, name] {
      auto* f = ctl<QLineEdit>(name);
      f->setFocus();
      return f;
    };
  };
  const std::vector<Case> cases = {
      {"a version number", field("EditFieldVersionNumber"), [this] { return doc().field(BTDField::Version); }},
      {"a map index number", field("EditFieldIndexNumber"), [this] { return doc().field(BTDField::MapIndex); }},
      {"a map name", field("EditFieldMapName"), [this] { return doc().field(BTDField::MapName); }},
      {"a VL's value",
       [&] {
         list->cancelEdit();
         list->setFocus();
         doc().vls().setListIndex(1);
         list->editCell(1, 0);
         settle();
         return qobject_cast<QLineEdit*>(QApplication::focusWidget());
       },
       [this] { return doc().vls().Cell(1, 0); }},
  };
  const std::vector<std::pair<const char*, std::function<void()>>> pastes = {
      {"Ctrl+V", [this] { QTest::keyClick(window->windowHandle(), Qt::Key_V, Qt::ControlModifier); }},
      {"Edit > Paste", [this] { choose("EditPaste"); }},
  };
  for (const Case& c : cases) {
    for (const auto& [how, paste] : pastes) {
      const std::string at = std::string(c.what) + ", " + how;
      QLineEdit* edit = c.open();
      ASSERT_NE(edit, nullptr) << at;
      const QString before = edit->text();
      const std::string held = c.value();
      ui.messages.clear();
      for (const int length : {kMaxBTDFieldCharacters + 1, 40000}) {
        QApplication::clipboard()->setText(QString(length, 'm'));
        edit->selectAll();
        edit->end(false);
        paste();
        settle();
        EXPECT_EQ(edit->text(), before) << at << " " << length;
      }
      EXPECT_EQ(ui.messages, std::vector<std::string>(2, valueInsertionRefused(c.what))) << at;
      EXPECT_EQ(c.value(), held) << at;
      // What fits is taken whole.
      edit->selectAll();
      QApplication::clipboard()->setText(QString(kMaxBTDFieldCharacters, 'p'));
      paste();
      settle();
      EXPECT_EQ(edit->text(), QString(kMaxBTDFieldCharacters, 'p')) << at;
      // A key past the bound beeps; the text stays whole.
      const int beeps = ui.beeps;
      QTest::keyClick(edit, Qt::Key_Q);
      EXPECT_EQ(edit->text(), QString(kMaxBTDFieldCharacters, 'p')) << at;
      EXPECT_EQ(ui.beeps, beeps + 1) << at;
      EXPECT_EQ(ui.messages.size(), 2u) << at;
      edit->setText(before);
    }
  }
  list->cancelEdit();
  EXPECT_EQ(valueInsertionRefused("a map name"),
            "The text was not inserted: a map name holds at most 16384 characters.");
}
