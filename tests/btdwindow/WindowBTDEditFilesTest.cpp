// A BTD of each form goes through the window end to end: loaded from the
// installation list, a cell, the VL dialog, a briefing and the map name
// edited the way the user edits them, saved in each form and read back
// byte for byte. A failed load or save leaves the window and the file as
// they were.

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>

#include "btd/BTDFileCommands.h"
#include "btdwindow/BTDWindowTestSupport.h"
#include "btdwindow/WindowEditText.h"
#include "btdwindow/WindowVLEdit.h"
#include "platform/BevelButton.h"

using namespace torvek;
using namespace torvek::test;

namespace {

struct FormCase {
  const char* name;
  int32_t form;
  std::string (*hill)();
  const char* saveAsItem;
};

const FormCase kForms[] = {
    {"text", 6, [] { return kHillText; }, "FileSaveAsBTDWaR"},
    {"CC4", 4, [] { return hillBinary(10); }, "FileSaveAsBTDbinary4"},
    {"CC5", 5, [] { return hillBinary(16); }, "FileSaveAsBTDbinary5"},
};

// What the edits below leave: Church renamed in its cell, Tower added in
// the VL dialog, the Allied briefing written in the briefing window.
std::string expectedFile(int32_t form, const std::string& version) {
  if (form == 6) {
    return crlfLines({version, "12", "3", "Bridge\t50\t2\t3\t-3", "Chapel\t100\t20\t5\t-1", "Tower\t50\t1\t10\t7",
                      "Hill", "Hold the bridge.", "Axis stay"});
  }
  return rawBinaryBTD(form == 4 ? 10 : 16, 12,
                      {{2, 3, 50, "Bridge", 0xFD}, {20, 5, 100, "Chapel", 0xFF}, {1, 10, 50, "Tower", 7}}, "Hill",
                      "Hold the bridge.", "Axis stay");
}

// Equal bytes, or where they first differ (binary files are long).
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  auto around = [at](const std::string& s) {
    const std::string part = s.substr(std::min(at, s.size()), 24);
    std::string shown;
    for (unsigned char c : part) shown += (c >= 32 && c < 127) ? std::string(1, static_cast<char>(c)) : "\\x" + std::to_string(c);
    return shown;
  };
  return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                       << ", first difference at byte " << at << ": \"" << around(actual)
                                       << "\" instead of \"" << around(expected) << "\"";
}

class BTDWindowFiles : public BTDWindowTest {
 protected:
  // The in-place editor of a cell, typed into and closed with Return.
  void typeIntoCell(int32_t row, int32_t column, const QString& text) {
    auto* list = ctl<ListBox>("ListBoxVL");
    list->setFocus();
    doc().vls().setListIndex(row);
    flushDeletes();  // no closed editor is left to be found
    list->editCell(row, column);
    auto* editor = list->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &enter);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();  // the edit's end is reported from the event loop
  }

  // The overview pixel inside mega tile (x, y).
  QPoint tilePixel(int x, int y) {
    auto* ovm = ctl("CanvasOVM");
    const int w = ovm->width() / doc().map().megaX;
    const int h = ovm->height() / doc().map().megaY;
    return {x * w + w / 2, y * h + h / 2};
  }

  // A click on an empty tile of the overview opens the VL dialog; "Add VL"
  // adds what the dialog was given.
  void addVLInDialog(int x, int y, const QString& name, int pointsRow, const QString& exit) {
    const QPoint p = tilePixel(x, y);
    withModal<WindowVLEdit>([&] { click(ctl("CanvasOVM"), p.x(), p.y()); }, [&](WindowVLEdit& dialog) {
      EXPECT_EQ(platform::control<QPushButton>(&dialog, "PushButtonSave")->text(), "Add VL");
      EXPECT_FALSE(platform::control<QPushButton>(&dialog, "PushButtonDelete")->isEnabled());
      platform::control<QLineEdit>(&dialog, "EditFieldName")->setText(name);
      platform::control<QComboBox>(&dialog, "PopupMenuValue")->setCurrentIndex(pointsRow);
      platform::control<QLineEdit>(&dialog, "EditFieldExitToMap")->setText(exit);
      platform::control<QPushButton>(&dialog, "PushButtonSave")->click();
    });
  }

  void writeBriefingInWindow(const QString& text) {
    withModal<WindowEditText>([this] { click(ctl("CanvasHelpTextAllied"), 5, 5); }, [&](WindowEditText& editor) {
      EXPECT_EQ(editor.title(), "Edit Allied briefing text");
      platform::control<QPlainTextEdit>(&editor, "EditFieldMain")->setPlainText(text);
      platform::control<platform::BevelButton>(&editor, "BevelButtonTxtEd", 3)->click();  // OK
    });
  }
};

}  // namespace

TEST_F(BTDWindowFiles, EachFormIsLoadedEditedAndSavedInEveryForm) {
  for (const FormCase& loaded : kForms) {
    SCOPED_TRACE(loaded.name);
    MapsFolder maps(loaded.hill());
    selectMap(maps, "Hill");
    ui.yesNoAnswers.push_back(true);  // from the second round on: leave the unsaved BTD
    ASSERT_TRUE(choose("FileLoadBTD"));
    if (!ui.questions.empty()) ui.questions.clear();
    ui.yesNoAnswers.clear();
    ASSERT_EQ(doc().form(), loaded.form);
    EXPECT_EQ(window->title(), "TORVEK 2009 - editing: Hill.BTD");
    EXPECT_EQ(ctl<QGroupBox>("GroupBoxVL")->title(), "Victory Locations (2)");
    EXPECT_EQ(ctl<QLineEdit>("EditFieldIndexNumber")->text(), "12");
    EXPECT_TRUE(ui.messages.empty());

    typeIntoCell(1, 0, "Chapel");
    EXPECT_EQ(doc().vls().Cell(1, 0), "Chapel");
    EXPECT_TRUE(doc().changed());
    EXPECT_EQ(window->title(), "TORVEK 2009 - editing: Hill.BTD \xE2\x80\xA2");
    addVLInDialog(1, 10, "Tower", 0, "7");
    EXPECT_EQ(ctl<QGroupBox>("GroupBoxVL")->title(), "Victory Locations (3)");
    writeBriefingInWindow("Hold the bridge.");
    EXPECT_EQ(doc().field(BTDField::BriefingAllied), "Hold the bridge.");
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();

    const std::string version = loaded.form == 6 ? "19990326" : "";
    for (const FormCase& target : kForms) {
      SCOPED_TRACE(target.name);
      const std::string path = maps.dir.file(std::string("Saved-") + target.name + ".BTD");
      ui.pathAnswers.push_back(path);
      ASSERT_TRUE(choose(target.saveAsItem));
      EXPECT_TRUE(sameBytes(readFile(path), expectedFile(target.form, version)));
      EXPECT_FALSE(doc().changed());
      // Save As takes the new file and form, and the title names it.
      EXPECT_EQ(doc().path(), path);
      EXPECT_EQ(window->title(), std::string("TORVEK 2009 - editing: Saved-") + target.name + ".BTD");
    }
    // "Save BTD" writes the file of the last Save As again, in its form.
    ctl<QLineEdit>("EditFieldMapName")->setText("Hills");
    ctl<QLineEdit>("EditFieldMapName")->setText("Hill");  // changed, though back to the saved text
    EXPECT_TRUE(doc().changed());
    ASSERT_TRUE(choose("FileSaveBTD"));
    EXPECT_TRUE(sameBytes(readFile(maps.dir.file("Saved-CC5.BTD")), expectedFile(5, version)));
    EXPECT_FALSE(doc().changed());

    // The text file reads back to what was typed.
    ui.pathAnswers.push_back(maps.dir.file("Saved-text.BTD"));
    ASSERT_TRUE(choose("FileImportBTD"));
    EXPECT_EQ(doc().form(), 6);
    EXPECT_EQ(doc().vls().Cell(2, 0), "Tower");
    EXPECT_EQ(doc().vls().Cell(2, 4), "7");
    EXPECT_EQ(ctl<QPlainTextEdit>("EditFieldBriefAllied")->toPlainText(), "Hold the bridge.");
    EXPECT_TRUE(ui.messages.empty());
  }
}

TEST_F(BTDWindowFiles, AFailedLoadLeavesTheWindowAsItWas) {
  MapsFolder maps;
  writeFile(maps.dir.file("Dale.BTD"), "");  // no BTD in it
  selectMap(maps, "Hill");
  ASSERT_TRUE(choose("FileLoadBTD"));
  typeIntoCell(0, 0, "Ford");
  const auto picture = window->overviewPicture();
  const BTDDocumentContents contents = doc().contents();
  const std::string title = window->title();

  auto expectUnchanged = [&] {
    EXPECT_EQ(doc().contents(), contents);
    EXPECT_EQ(doc().path(), maps.dir.file("Hill.BTD"));
    EXPECT_TRUE(doc().changed());
    EXPECT_EQ(doc().map().name, "Hill");
    EXPECT_EQ(window->overviewPicture(), picture);
    EXPECT_EQ(window->title(), title);
    EXPECT_EQ(ctl<QLineEdit>("EditFieldMapName")->text(), "Hill");
  };

  // Selecting Dale: first the unsaved changes are asked about.
  InstallationList& list = window->installations();
  list.data().setListIndex(list.data().ListIndex() - 1);
  ASSERT_EQ(list.data().Cell(list.data().ListIndex(), 1), "Dale");
  ui.yesNoAnswers = {false};  // Cancel
  choose("FileLoadBTD");
  EXPECT_EQ(ui.questions, (std::vector<std::string>{kQuestionUnsavedBTD}));
  expectUnchanged();

  ui.yesNoAnswers = {true};  // continue: the empty file cannot be read
  choose("FileLoadBTD");
  ASSERT_EQ(ui.messages.size(), 1u);
  expectUnchanged();

  // A map without a BTD, and the user declines a new one.
  std::filesystem::remove(maps.dir.file("Dale.BTD"));
  ui.yesNoAnswers = {true, false};
  choose("FileLoadBTD");
  EXPECT_EQ(ui.questions.back(), questionCreateBTD("Dale"));
  expectUnchanged();
}

// A text BTD whose briefing is longer than a BTD's value may be (one line of
// 1,000,000 characters would keep the window busy for minutes as its field
// lays it out) is refused from the map list and by Import alike, with the
// file and the limit named; the window keeps what it showed. A paste of
// such a text into a briefing field is refused too.
TEST_F(BTDWindowFiles, ABriefingLongerThanAValueMayBeIsRefusedWhereverItComesFrom) {
  MapsFolder maps;
  const std::string briefing(1000000, 'x');
  writeFile(maps.dir.file("Dale.BTD"), crlfLines({"19990326", "7", "0", "Dale", briefing, "Axis stay"}));
  selectMap(maps, "Hill");
  ASSERT_TRUE(choose("FileLoadBTD"));
  const BTDDocumentContents contents = doc().contents();
  const std::string refused = "The BTD file 'Dale.BTD' was not loaded: its Allied briefing is more than 16384 "
                              "characters long; the editor reads a value of up to 16384 characters.";
  InstallationList& list = window->installations();
  list.data().setListIndex(list.data().ListIndex() - 1);
  ASSERT_EQ(list.data().Cell(list.data().ListIndex(), 1), "Dale");
  choose("FileLoadBTD");
  ui.pathAnswers.push_back(maps.dir.file("Dale.BTD"));
  choose("FileImportBTD");
  EXPECT_EQ(ui.messages, (std::vector<std::string>{refused, refused}));
  EXPECT_EQ(doc().contents(), contents);
  EXPECT_EQ(ctl<QPlainTextEdit>("EditFieldBriefAllied")->toPlainText(), "Allies go");

  ui.messages.clear();
  auto* field = ctl<QPlainTextEdit>("EditFieldBriefAllied");
  QApplication::clipboard()->setText(QString::fromStdString(briefing));
  field->setFocus();
  field->paste();
  EXPECT_EQ(ui.messages, std::vector<std::string>{"The text was not inserted: a briefing holds at most 16384 characters."});
  EXPECT_EQ(field->toPlainText(), "Allies go");
  EXPECT_EQ(doc().field(BTDField::BriefingAllied), "Allies go");
  EXPECT_FALSE(doc().changed());
}

TEST_F(BTDWindowFiles, AFailedSaveKeepsTheOldFileAndTheChangeMark) {
  MapsFolder maps(hillBinary(10));
  selectMap(maps, "Hill");
  ASSERT_TRUE(choose("FileLoadBTD"));
  ASSERT_EQ(doc().form(), 4);
  const std::string before = readFile(maps.dir.file("Hill.BTD"));
  // Eleven VLs: more than the CC4 form holds.
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(choose("VLsAddNewVL"));
  for (int32_t r = 0; r < doc().vls().ListCount(); ++r) {
    doc().vls().setCell(r, 2, "1");
    doc().vls().setCell(r, 3, "1");
  }
  ASSERT_TRUE(choose("FileSaveBTD"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].rfind(kWarningNotSaved, 0), 0u) << ui.messages[0];
  EXPECT_TRUE(sameBytes(readFile(maps.dir.file("Hill.BTD")), before));
  EXPECT_TRUE(doc().changed());

  // Save As onto a folder: refused, and "Save BTD" keeps its file.
  ui.pathAnswers.push_back(maps.dir.path());
  ASSERT_TRUE(choose("FileSaveAsBTDWaR"));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].rfind(kWarningSaveAsFailed, 0), 0u) << ui.messages[1];
  EXPECT_EQ(doc().path(), maps.dir.file("Hill.BTD"));
  EXPECT_EQ(doc().form(), 4);
  EXPECT_TRUE(doc().changed());
  EXPECT_EQ(window->title(), "TORVEK 2009 - editing: Hill.BTD \xE2\x80\xA2");
}

TEST_F(BTDWindowFiles, AMapWithoutBTDGetsANewOneSavedAsText) {
  MapsFolder maps("");
  std::filesystem::remove(maps.dir.file("Hill.OVM"));  // no overview either: no message for it
  selectMap(maps, "Hill");
  ui.yesNoAnswers = {true};
  ASSERT_TRUE(choose("FileLoadBTD"));
  EXPECT_EQ(ui.questions, (std::vector<std::string>{questionCreateBTD("Hill")}));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(window->overviewPicture(), nullptr);
  EXPECT_TRUE(doc().changed());
  EXPECT_EQ(ctl<QLineEdit>("EditFieldVersionNumber")->text(), "19990326");
  EXPECT_TRUE(ctl("CanvasProblemIndexNumber")->isVisibleTo(window));  // no index yet
  ctl<QLineEdit>("EditFieldIndexNumber")->setText("3");
  EXPECT_FALSE(ctl("CanvasProblemIndexNumber")->isVisibleTo(window));
  ASSERT_TRUE(choose("FileSaveBTD"));
  EXPECT_EQ(readFile(maps.dir.file("Hill.BTD")),
            crlfLines({"19990326", "3", "0", "Hill", "Commander, place here the Allied briefing text!",
                       "Commander, place here the Axis briefing text!"}));
  EXPECT_FALSE(doc().changed());
}

TEST_F(BTDWindowFiles, QuittingWithUnsavedChangesAsksFirst) {
  MapsFolder maps;
  selectMap(maps, "Hill");
  ASSERT_TRUE(choose("FileLoadBTD"));
  typeIntoCell(0, 0, "Ford");
  ui.yesNoAnswers = {false};  // Cancel: the program keeps running
  EXPECT_FALSE(app->quit());
  EXPECT_EQ(ui.questions.back(), kQuestionUnsavedBTD);
  EXPECT_EQ(doc().vls().Cell(0, 0), "Ford");
  ui.yesNoAnswers = {true};
  EXPECT_TRUE(app->quit());
}
