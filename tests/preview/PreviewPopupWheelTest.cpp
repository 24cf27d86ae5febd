// The preview's two choosers are changed by a click, never by the wheel
// rolled over them: a wheel turn on the way changed the backdrop (and
// cancelled a picture being read) or the list shown.

#include <QComboBox>
#include <QTest>

#include "platform/WheelOver.h"
#include "preview/PreviewTestSupport.h"

using namespace torvek;
using namespace torvek::test;
using platform::control;

namespace {

using PreviewPopupWheel = PreviewTest;

}  // namespace

TEST_F(PreviewPopupWheel, TheWheelOverAChooserChangesNothing) {
  owner->background.takeNames({"red00", "BACK01", "BACK02"});
  owner->background.check(1);
  owner->focus = SmList::SENAME;  // a row with rows above and below
  owner->show();
  WindowCCScreen& p = owner->showPreview(false);
  struct Case {
    const char* popup;
    bool keyboardInThePreview;  // else in the StratMap window
  };
  const Case cases[] = {{"PopupMenuBackground", false},
                        {"PopupMenuWhichList", false},
                        {"PopupMenuBackground", true},
                        {"PopupMenuWhichList", true}};
  for (const Case& c : cases) {
    platform::Window& keyboard = c.keyboardInThePreview ? static_cast<platform::Window&>(p) : *owner;
    keyboard.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&keyboard)) << c.popup;
    auto* popup = control<QComboBox>(&p, c.popup);
    const int before = popup->currentIndex();
    ASSERT_GE(before, 1) << c.popup;  // room to move both ways
    owner->calls.clear();
    for (int delta : {-120, 120, 120}) wheelOverControl(popup, delta);
    EXPECT_EQ(popup->currentIndex(), before) << c.popup << " " << c.keyboardInThePreview;
    EXPECT_FALSE(popup->hasFocus()) << c.popup;
    EXPECT_TRUE(owner->calls.empty()) << c.popup << " " << c.keyboardInThePreview;
    EXPECT_EQ(owner->background.checkedIndex(), 1) << c.popup;
  }
}
