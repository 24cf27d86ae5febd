/*
 * A separate window edits a copy of one text field's text. InitMe copies the text of a source
 * QPlainTextEdit into EditFieldMain and keeps a raw pointer to that source. OK (button 3) writes
 * the text back through SaveBack and then closes; Cancel (button 2) and FileClose close without
 * writing. Buttons 0 and 1 step the font size, which is stored in the settings, and the window's
 * geometry is restored from the gTxtEd settings on open and stored on close. The source field must
 * still exist when OK is pressed, because SaveBack writes through that pointer.
 */
#include "btdwindow/WindowEditText.h"

#include <QPainter>
#include <QPlainTextEdit>

#include "appservices/AppServices.h"
#include "btd/BTDWindowGeometry.h"
#include "btdwindow/BriefingEdit.h"
#include "core/Settings.h"
#include "artwork/AppPictures.h"
#include "menus/MenuBar1.h"
#include "menus/MenuModel.h"
#include "platform/BevelButton.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"

namespace torvek {
namespace {

// This is the height of the strip under the text field; the field gets the rest of the window, so
// the initial 300 − 34 gives 266.
constexpr int kBorderHeight = 34;

// A bevel button with its caption over the icon ("Cancel", "OK").
class CaptionedBevelButton : public platform::BevelButton {
 public:
  using platform::BevelButton::BevelButton;

 protected:
  void paintEvent(QPaintEvent* event) override {
    platform::BevelButton::paintEvent(event);
    // The font-size buttons have empty captions and show only their icon.
    if (text().isEmpty()) return;
    QPainter p(this);
    p.setPen(Qt::black);
    p.drawText(rect(), Qt::AlignCenter, text());
  }
};

struct ButtonSpec {
  int left;
  int width;
  const char* caption;
  const char* help;
  platform::PicturePtr (*icon)();
};
// Order matters: BevelButtonAction reads indexes 0 to 3 as smaller font, larger font, Cancel and
// OK, and eventResized moves only 2 and 3.
constexpr ButtonSpec kButtons[] = {
    {20, 33, "", "decrease font size", greybuttonASmall},
    {53, 33, "", "increase font size", greybuttonABig},
    {264, 82, "Cancel", "press here to discard the text changes and close this dialog", greybuttonEmptyLarge},
    {366, 82, "OK", "press here to store the text changes back to the calling window and close this dialog",
     greybuttonEmptyLarge},
};

// The preferences window's row of this window's font follows it (when the
// preferences window is open; none is made for it).
void showFontInPreferences() {
  if (AppServices* app = appServices()) app->preferencesFollowFonts();
}

platform::GeometrySettings geometrySettings(Settings& s) {
  return {s.gTxtEdWindowLeft, s.gTxtEdWindowTop, s.gTxtEdWindowWidth, s.gTxtEdWindowHeight};
}

}  // namespace

WindowEditText::WindowEditText() {
  // Movable and resizable, without a close box: its buttons close it.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
  // A menu bar model that is already set is kept.
  if (!menuBarModel()) setMenuBarModel(&MenuBar1::instance());
  setTitle("Edit text");
  setVisibleState(false);
  setMinimumWindowSize(250, 100);
  setMaximumWindowSize(1800, 32000);
  setWindowSize(500, 300);

  // A briefing: held to the length of the field it came from.
  auto* field = newBriefingEdit(content());
  platform::nameControl(field, QStringLiteral("EditFieldMain"));
  field->setTabChangesFocus(true);
  field->setGeometry(0, 0, 500, 266);
  platform::setControlFont(field, "System", 12);

  auto* border = new platform::Canvas(content());
  platform::nameControl(border, QStringLiteral("CanvasBorderBelowInputField"));
  border->setBackdrop(greyborder1800());
  border->setGeometry(0, 266, 500, kBorderHeight);

  // Each button is named BevelButtonTxtEd with its index, and eventResized finds it again by that
  // name and index.
  for (int i = 0; i < 4; ++i) {
    const ButtonSpec& design = kButtons[i];
    auto* button = new CaptionedBevelButton(content());
    platform::nameControl(button, QStringLiteral("BevelButtonTxtEd"), i);
    button->setText(QString::fromUtf8(design.caption));
    button->setToolTip(QString::fromUtf8(design.help));
    button->setIconPicture(design.icon());
    button->setGeometry(design.left, 270, design.width, 27);
    connect(button, &QAbstractButton::clicked, this, [this, i] { BevelButtonAction(i); });
  }
  addMenuHandler("FileClose", [this] {
    closeWindow();  // as Cancel
    return true;
  });
}

void WindowEditText::eventOpen() {
  Settings& s = appSettings();
  // The stored size is bounded again as it is applied, so an out-of-range value in the settings
  // still gives a usable font.
  restoreWindowGeometry(geometrySettings(s));
  auto* field = platform::control<QPlainTextEdit>(this, "EditFieldMain");
  platform::setControlFont(field, s.gTxtEdWindowFontName, boundFontSize(s.gTxtEdWindowFontSize));
}

void WindowEditText::eventClose() {
  Settings& s = appSettings();
  storeWindowGeometry(geometrySettings(s));
  // Size and font are stored by their setters as they change.
}

void WindowEditText::eventResized() {
  const int w = windowWidth();
  const int h = windowHeight();
  auto* field = platform::control<QPlainTextEdit>(this, "EditFieldMain");
  // The max keeps the height from going negative; for example, a 300-pixel window gives a
  // 266-pixel field.
  field->setGeometry(0, 0, w, std::max(h - kBorderHeight, 0));
  auto* border = platform::control<platform::Canvas>(this, "CanvasBorderBelowInputField");
  border->setGeometry(0, field->height(), w, kBorderHeight);
  for (int i = 0; i < 4; ++i) {
    auto* button = platform::control<platform::BevelButton>(this, "BevelButtonTxtEd", i);
    int left = button->x();
    // Cancel and OK stay pinned to the right edge; for example, at width 500 they go to x 260 and
    // 375. The font buttons keep their x, and only their y follows the border.
    if (i == 2) left = w - 240;
    if (i == 3) left = w - 125;
    button->move(left, border->y() + 3);
  }
}

void WindowEditText::eventActivate() {
  // FileClose is shown whenever this window is active, so the menu can close it.
  if (MenuItem* close = menuBarModel() ? menuBarModel()->find("FileClose") : nullptr) close->setVisible(true);
}

void WindowEditText::eventEnableMenuItems() {
  if (MenuItem* close = menuBarModel() ? menuBarModel()->find("FileClose") : nullptr) {
    close->setVisible(true);
    close->setEnabled(true);
  }
}

void WindowEditText::InitMe(const std::string& title, QPlainTextEdit* field) {
  mySourceEditField = field;
  // With an empty title the window keeps its default title, "Edit text".
  if (!title.empty()) setTitle("Edit " + title);
  // With a null field the editor starts empty, and SaveBack later writes nothing.
  if (field) platform::control<QPlainTextEdit>(this, "EditFieldMain")->setPlainText(field->toPlainText());
}

void WindowEditText::SaveBack() {
  if (mySourceEditField)
    mySourceEditField->setPlainText(platform::control<QPlainTextEdit>(this, "EditFieldMain")->toPlainText());
}

void WindowEditText::BevelButtonAction(int32_t index) {
  const Settings& s = appSettings();
  switch (index) {
    case 0:
      // The new size is one step from the stored size, and SetToFontSize bounds it.
      SetToFontSize(s.gTxtEdWindowFontSize - 1);
      break;
    case 1:
      SetToFontSize(s.gTxtEdWindowFontSize + 1);
      break;
    case 2:
      // Cancel closes without SaveBack, so the source field keeps its text.
      closeWindow();
      break;
    case 3:
      SaveBack();
      closeWindow();
      break;
    default:
      break;
  }
}

void WindowEditText::SetToFontSize(int32_t size) {
  Settings& s = appSettings();
  s.gTxtEdWindowFontSize = boundFontSize(size);
  platform::setControlFont(platform::control<QPlainTextEdit>(this, "EditFieldMain"), s.gTxtEdWindowFontName,
                           s.gTxtEdWindowFontSize);
  showFontInPreferences();
}

void WindowEditText::SetToFontName(const std::string& name) {
  Settings& s = appSettings();
  s.gTxtEdWindowFontName = name;
  platform::setControlFont(platform::control<QPlainTextEdit>(this, "EditFieldMain"), name, s.gTxtEdWindowFontSize);
  showFontInPreferences();
}

void WindowEditText::applySettings() {
  const Settings& s = appSettings();
  // Each setter also refreshes the preferences, so applying the settings refreshes them twice.
  SetToFontSize(s.gTxtEdWindowFontSize);
  SetToFontName(s.gTxtEdWindowFontName);
}

}  // namespace torvek
