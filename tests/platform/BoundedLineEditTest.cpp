// A one-line text field with a bound: typing, pasting (by key or by a
// menu's command) and dropping stop at it, whole (nothing is
// cut short), and each refusal is told; what fits in place of the selection
// is taken; text set by code is taken as it is.
#include "platform/BoundedLineEdit.h"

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

class BoundedLineEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    field.onRefused = [this](bool typed) { refusals.push_back(typed ? "typed" : "inserted"); };
    field.resize(200, 24);
    field.show();
    field.setFocus();
    test::settle();
  }
  static void toClipboard(const QString& text) { QApplication::clipboard()->setText(text); }

  platform::BoundedLineEdit field{10};
  std::vector<std::string> refusals;
};

}  // namespace

TEST_F(BoundedLineEditTest, TypingStopsAtTheBound) {
  QTest::keyClicks(&field, "abcdefghij");
  EXPECT_EQ(field.text(), "abcdefghij");
  EXPECT_TRUE(refusals.empty());
  QTest::keyClick(&field, Qt::Key_K);
  EXPECT_EQ(field.text(), "abcdefghij");
  EXPECT_EQ(refusals, std::vector<std::string>{"typed"});
  // Keys that move or delete pass, and then a character fits again.
  QTest::keyClick(&field, Qt::Key_Home);
  QTest::keyClick(&field, Qt::Key_Delete);
  QTest::keyClick(&field, Qt::Key_Z);
  EXPECT_EQ(field.text(), "zbcdefghij");
  // Over a selection a character replaces it.
  field.selectAll();
  QTest::keyClick(&field, Qt::Key_Y);
  EXPECT_EQ(field.text(), "y");
  EXPECT_EQ(refusals.size(), 1u);
}

// Every way a paste comes in is held to the bound. Seen before: Qt's own
// maximum length cut a long paste to fit, without a word.
TEST_F(BoundedLineEditTest, APasteThatWouldPassTheBoundIsRefusedWhole) {
  const struct {
    const char* how;
    std::function<void(platform::BoundedLineEdit&)> paste;
  } ways[] = {
      {"Ctrl+V", [](platform::BoundedLineEdit& f) { QTest::keyClick(&f, Qt::Key_V, Qt::ControlModifier); }},
      {"a menu's Paste", [](platform::BoundedLineEdit& f) { f.paste(); }},
  };
  for (const auto& way : ways) {
    refusals.clear();
    field.setText("abc");
    toClipboard("defghijk");  // 11 characters in all
    way.paste(field);
    test::settle();  // a paste from a menu is told once the menu's command is done
    EXPECT_EQ(field.text(), "abc") << way.how;
    EXPECT_EQ(refusals, std::vector<std::string>{"inserted"}) << way.how;
    toClipboard(QString(100000, 'w'));
    way.paste(field);
    test::settle();
    EXPECT_EQ(field.text(), "abc") << way.how;
    EXPECT_EQ(refusals.size(), 2u) << way.how;
    toClipboard("defghij");  // exactly 10
    way.paste(field);
    EXPECT_EQ(field.text(), "abcdefghij") << way.how;
    // In place of a selection, what fits is taken.
    field.selectAll();
    toClipboard(QString(10, 'x'));
    way.paste(field);
    test::settle();
    EXPECT_EQ(field.text(), QString(10, 'x')) << way.how;
    EXPECT_EQ(refusals.size(), 2u) << way.how;
  }
}

TEST_F(BoundedLineEditTest, ADropThatWouldPassTheBoundIsRefusedWhole) {
  field.setText("abc");
  QMimeData data;
  data.setText(QString(1000000, 'w'));
  const QPoint at = field.rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&field, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&field, &move);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&field, &drop);
  EXPECT_EQ(field.text(), "abc");
  EXPECT_EQ(refusals, std::vector<std::string>{"inserted"});
}

// What an input method gives (a dead key, a compose sequence, a language's
// input method) is typed text too.
TEST_F(BoundedLineEditTest, AnInputMethodsTextStopsAtTheBound) {
  const auto commit = [this](const QString& text) {
    QInputMethodEvent event(QString(), {});
    event.setCommitString(text);
    QApplication::sendEvent(&field, &event);
  };
  field.setText("abcdefgh");
  commit(QStringLiteral("\u00E9"));
  EXPECT_EQ(field.text(), QStringLiteral("abcdefgh\u00E9"));
  commit(QStringLiteral("\u00E8\u00E0"));
  EXPECT_EQ(field.text(), QStringLiteral("abcdefgh\u00E9"));
  EXPECT_EQ(refusals, std::vector<std::string>{"typed"});
  field.selectAll();
  commit(QString(10, QChar(0x00FC)));
  EXPECT_EQ(field.text(), QString(10, QChar(0x00FC)));
  EXPECT_EQ(refusals.size(), 1u);
}

// Code's text is taken whole, whatever its length (Qt's own maximum of
// 32767 would cut it); the user may shorten it, not lengthen it.
TEST_F(BoundedLineEditTest, TextSetByCodeIsTakenWholeAndMayBeShortened) {
  field.setText(QString(40000, 'c'));
  EXPECT_EQ(field.text().size(), 40000);
  EXPECT_TRUE(refusals.empty());
  QTest::keyClick(&field, Qt::Key_End);
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.text().size(), 39999);
  QTest::keyClick(&field, Qt::Key_D);
  EXPECT_EQ(field.text().size(), 39999);
  EXPECT_EQ(refusals, std::vector<std::string>{"typed"});
}
