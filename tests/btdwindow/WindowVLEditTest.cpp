#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "btdwindow/BTDWindowTestSupport.h"
#include "btdwindow/WindowVLEdit.h"

using namespace torvek;
using namespace torvek::test;

namespace {

class VLDialog : public BTDWindowTest {
 protected:
  void SetUp() override {
    BTDWindowTest::SetUp();
    selectMap(maps, "Hill");
    ASSERT_TRUE(choose("FileLoadBTD"));
  }

  // Opens the dialog for mega tile (x, y) with a click on the overview; work
  // does with it what the user does.
  void inDialog(int x, int y, const std::function<void(WindowVLEdit&)>& work) {
    auto* ovm = ctl("CanvasOVM");
    const int w = ovm->width() / 40, h = ovm->height() / 30;
    withModal<WindowVLEdit>([&] { click(ovm, x * w + w / 2, y * h + h / 2); }, work);
  }

  static QLineEdit* exitField(WindowVLEdit& d) { return platform::control<QLineEdit>(&d, "EditFieldExitToMap"); }
  static void press(WindowVLEdit& d, const char* button) { platform::control<QPushButton>(&d, button)->click(); }

  MapsFolder maps;
};

}  // namespace

// An exit beyond what a VL holds is refused with the number as typed and the
// range; it is never stored as the range's limit.
TEST_F(VLDialog, AnExitBeyondTheInt32RangeIsRefusedNotBent) {
  // Church stands on tile (20, 5), with no exit.
  for (const char* typed : {"99999999999", "-2147483649"}) {
    ui.messages.clear();
    inDialog(20, 5, [&](WindowVLEdit& d) {
      exitField(d)->setText(typed);
      press(d, "PushButtonSave");
      ASSERT_EQ(ui.messages.size(), 1u) << typed;
      EXPECT_EQ(ui.messages[0], "The exit to map " + std::string(typed) +
                                    " is out of range: it must be a whole number from -2147483648 to 2147483647.");
      EXPECT_TRUE(d.isVisible()) << typed;
      press(d, "PushButtonCancel");
    });
    EXPECT_EQ(doc().rows()[1], (VLRow{"Church", "100", "20", "5", "-1"})) << typed;
    EXPECT_FALSE(doc().changed()) << typed;
  }
  // The range's own limits are exits a VL holds.
  inDialog(20, 5, [](WindowVLEdit& d) {
    exitField(d)->setText("2147483647");
    press(d, "PushButtonSave");
  });
  EXPECT_EQ(doc().rows()[1][kVLColExit], "2147483647");
}
