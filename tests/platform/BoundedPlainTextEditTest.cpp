// A text field with a bound: typing, pasting and dropping stop at it, whole
// (nothing is cut short), and each refusal is told; what fits in place of
// the selection is taken.
#include "platform/BoundedPlainTextEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTest>

#include "WindowTestHelpers.h"

using namespace torvek;

namespace {

class BoundedPlainTextEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    field.onRefused = [this](bool typed) { refusals.push_back(typed ? "typed" : "inserted"); };
    field.resize(200, 80);
    field.show();
    field.setFocus();
    test::settle();
  }
  void paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    field.paste();
  }

  platform::BoundedPlainTextEdit field{10};
  std::vector<std::string> refusals;
};

}  // namespace

TEST_F(BoundedPlainTextEditTest, TypingStopsAtTheBound) {
  QTest::keyClicks(&field, "abcdefghij");
  EXPECT_EQ(field.toPlainText(), "abcdefghij");
  EXPECT_TRUE(refusals.empty());
  QTest::keyClick(&field, Qt::Key_K);
  QTest::keyClick(&field, Qt::Key_Return);
  EXPECT_EQ(field.toPlainText(), "abcdefghij");
  EXPECT_EQ(refusals, (std::vector<std::string>{"typed", "typed"}));
  // Keys that move or delete pass, and then a character fits again.
  QTest::keyClick(&field, Qt::Key_Home);
  QTest::keyClick(&field, Qt::Key_Delete);
  QTest::keyClick(&field, Qt::Key_Z);
  EXPECT_EQ(field.toPlainText(), "zbcdefghij");
  // Over a selection a character replaces it.
  field.selectAll();
  QTest::keyClick(&field, Qt::Key_Y);
  EXPECT_EQ(field.toPlainText(), "y");
  EXPECT_EQ(refusals.size(), 2u);
}

TEST_F(BoundedPlainTextEditTest, APasteOrADropThatWouldPassTheBoundIsRefusedWhole) {
  field.setPlainText("abc");
  field.moveCursor(QTextCursor::End);
  paste("defghijk");  // 11 characters in all
  EXPECT_EQ(field.toPlainText(), "abc");
  EXPECT_EQ(refusals, std::vector<std::string>{"inserted"});
  paste("defghij");  // exactly 10
  EXPECT_EQ(field.toPlainText(), "abcdefghij");
  // In place of a selection, what fits is taken.
  field.selectAll();
  paste(QString(10, 'x'));
  EXPECT_EQ(field.toPlainText(), QString(10, 'x'));
  EXPECT_EQ(refusals.size(), 1u);

  // A drop goes the same way.
  field.setPlainText("abc");
  QMimeData data;
  data.setText(QString(1000000, 'w'));
  const QPoint at = field.viewport()->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field.viewport(), &enter);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field.viewport(), &drop);
  EXPECT_EQ(field.toPlainText(), "abc");
  EXPECT_EQ(refusals, (std::vector<std::string>{"inserted", "inserted"}));
}

// What an input method gives (a dead key, a compose sequence, a language's
// input method) is typed text too. Seen before: it went in past the bound.
TEST_F(BoundedPlainTextEditTest, AnInputMethodsTextStopsAtTheBound) {
  const auto commit = [this](const QString& text) {
    QInputMethodEvent event(QString(), {});
    event.setCommitString(text);
    QApplication::sendEvent(&field, &event);
  };
  field.setPlainText("abcdefgh");
  field.moveCursor(QTextCursor::End);
  commit(QStringLiteral("\u00E9"));
  EXPECT_EQ(field.toPlainText(), QStringLiteral("abcdefgh\u00E9"));
  commit(QStringLiteral("\u00E8\u00E0"));
  EXPECT_EQ(field.toPlainText(), QStringLiteral("abcdefgh\u00E9"));
  EXPECT_EQ(refusals, std::vector<std::string>{"typed"});
  // In place of a selection, what fits is taken.
  field.selectAll();
  commit(QString(10, QChar(0x00FC)));
  EXPECT_EQ(field.toPlainText(), QString(10, QChar(0x00FC)));
  EXPECT_EQ(refusals.size(), 1u);
}
