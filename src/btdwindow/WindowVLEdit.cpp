/*
 * Builds the fixed-size Victory Location dialog and moves one record between its controls and a
 * caller. InitWithVLData must run first: it keeps the row, the give-back callback and a copy of
 * the record, then fills the fields. Set VL runs SaveVL, which checks the fields, writes them into
 * the copy and hands it back with the row; only a true result closes the window. Delete VL hands
 * back nothing for the row and closes, and Cancel only closes.
 */
#include "btdwindow/WindowVLEdit.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "btd/VLDialogRules.h"
#include "core/Cp1252.h"
#include "core/UiSeam.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/PopupMenuControl.h"

namespace torvek {
namespace {

// Points stored for each popup row, indexed by the row SaveVL reads.
constexpr int32_t kPointsOfRow[] = {50, 100, 200};

// Names the control so platform::control can find it later by that name, sets the dialog font and
// fixed rectangle, and returns it typed for further setup.
template <class W>
W* place(W* w, const char* name, int left, int top, int width, int height) {
  platform::nameControl(w, QString::fromUtf8(name));
  platform::setControlFont(w, "System", 12);
  w->setGeometry(left, top, width, height);
  return w;
}

// Popup row for a stored value, rounding down to a step: 150 gives row 1, so saving unchanged
// stores 100; below 100, zero and negatives included, gives row 0.
int pointsRow(int32_t value) {
  if (value >= 200) return 2;
  if (value >= 100) return 1;
  return 0;
}

}  // namespace

WindowVLEdit::WindowVLEdit() {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setMenuBarModel(nullptr);
  setTitle("Edit Victory Location");
  setVisibleState(false);
  // Equal minimum and maximum keep the window at the one size the absolute control positions below
  // assume.
  setMinimumWindowSize(345, 135);
  setMaximumWindowSize(345, 135);
  setWindowSize(345, 135);

  QWidget* w = content();
  place(new QLineEdit(w), "EditFieldName", 84, 9, 220, 22);
  place(new QLabel(QStringLiteral("VL Name:"), w), "StaticTextName", 10, 10, 70, 20);
  place(new QLabel(QStringLiteral("VL Value:"), w), "StaticTextValue", 10, 40, 70, 20);
  auto* value = place(new platform::PopupMenuControl(w), "PopupMenuValue", 84, 40, 200, 20);
  value->addItems({QStringLiteral("Tertiary Target (50)"), QStringLiteral("Secondary Target (100)"),
                   QStringLiteral("Primary Target (200)")});
  auto* del = place(new QPushButton(QStringLiteral("Delete VL"), w), "PushButtonDelete", 15, 99, 80, 20);
  del->setToolTip(QStringLiteral("delete this VL"));
  auto* cancel = place(new QPushButton(QStringLiteral("Cancel"), w), "PushButtonCancel", 144, 99, 80, 20);
  cancel->setToolTip(QStringLiteral("go back to the main window without changes"));
  auto* save = place(new QPushButton(QStringLiteral("Set VL"), w), "PushButtonSave", 235, 99, 80, 20);
  save->setToolTip(QStringLiteral("create new VL or edit existing VL"));
  save->setDefault(true);
  place(new QLineEdit(w), "EditFieldExitToMap", 116, 69, 59, 22);
  place(new QLabel(QStringLiteral("Exit to Map#:"), w), "StaticTextExitToMap", 10, 70, 107, 20);

  connect(save, &QPushButton::clicked, this, [this] {
    // A refused save leaves the dialog open with the user's input.
    if (SaveVL()) closeWindow();
  });
  connect(del, &QPushButton::clicked, this, [this] {
    DeleteVL();
    closeWindow();
  });
  connect(cancel, &QPushButton::clicked, this, [this] { closeWindow(); });
}

void WindowVLEdit::InitWithVLData(const VictoryLocationClass& vl, int32_t index, GiveBack giveBack) {
  myIndex = index;
  myGiveBack = std::move(giveBack);
  myVictoryLocation = vl;
  // A negative index means a new VL: the button reads Add VL and Delete is disabled, there being
  // no row to remove.
  platform::control<QPushButton>(this, "PushButtonSave")->setText(index < 0 ? "Add VL" : "Set VL");
  platform::control<QPushButton>(this, "PushButtonDelete")->setEnabled(index >= 0);
  platform::control<QLineEdit>(this, "EditFieldName")->setText(QString::fromStdString(cp1252ToUtf8(vl.Name)));
  platform::control<QComboBox>(this, "PopupMenuValue")->setCurrentIndex(pointsRow(vl.Value));
  platform::control<QLineEdit>(this, "EditFieldExitToMap")->setText(QString::number(vl.ExitToMap));
}

bool WindowVLEdit::SaveVL() {
  const std::string name = platform::control<QLineEdit>(this, "EditFieldName")->text().toStdString();
  const std::string exitText = platform::control<QLineEdit>(this, "EditFieldExitToMap")->text().trimmed().toStdString();
  // Nothing typed is changed behind the user's back: a name the game's text
  // cannot hold, or an exit that is no exit code, is refused.
  if (cp1252ToUtf8(utf8ToCp1252(name)) != name) {
    ui().errorMsgBox("The VL name holds characters that a BTD file cannot hold.");
    return false;
  }
  const VLExitOfField exit = vlExitOfDialogField(exitText);
  if (!exit.exit) {
    ui().errorMsgBox(exit.refusal);
    return false;
  }
  myVictoryLocation.Name = utf8ToCp1252(name);
  const int row = platform::control<QComboBox>(this, "PopupMenuValue")->currentIndex();
  // currentIndex is -1 when no row is selected; the bounds check then keeps the record's old
  // value.
  if (row >= 0 && row < 3) myVictoryLocation.Value = kPointsOfRow[row];
  myVictoryLocation.ExitToMap = *exit.exit;
  if (myGiveBack) myGiveBack(myVictoryLocation, myIndex);
  return true;
}

void WindowVLEdit::DeleteVL() {
  if (myGiveBack) myGiveBack(std::nullopt, myIndex);
}

bool WindowVLEdit::eventKeyDown(QKeyEvent* event) {
  // Enter goes through the Save button, so it gets the same checks and closing; other keys return
  // false to pass on.
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
  platform::control<QPushButton>(this, "PushButtonSave")->click();
  return true;
}

}  // namespace torvek
