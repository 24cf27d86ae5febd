#include "helpwindows/WindowAbout.h"

#include <QEvent>
#include <QLabel>
#include <QShortcut>

#include "core/AppVersion.h"
#include "core/Settings.h"
#include "artwork/AppPictures.h"
#include "helpwindows/HelpTexts.h"
#include "menus/MenuBar1.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"

namespace torvek {
namespace {

const std::string kTexts = "About.txt";

// Labels taller than 20 wrap and sit at the top, while shorter ones stay on one line, centred
// vertically. Plain text format keeps the file's text from being read as markup, and the colour is
// set through the palette's WindowText.
QLabel* addText(QWidget* parent, const char* name, int index, const QString& text, int left, int top, int width,
                int height, int size, bool bold, Qt::Alignment align, const QColor& color) {
  auto* label = new QLabel(text, parent);
  platform::nameControl(label, QString::fromUtf8(name), index);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(height > 20);
  label->setAlignment(align | (height > 20 ? Qt::AlignTop : Qt::AlignVCenter));
  platform::setControlFont(label, "System", size, bold);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, color);
  label->setPalette(p);
  label->setGeometry(left, top, width, height);
  return label;
}

}  // namespace

WindowAbout::WindowAbout() {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setMaximizable(false);
  setTitle("About KALMIR");
  // Equal minimum and maximum sizes keep the window at 340 x 220.
  setWindowSize(340, 220);
  // Not resizable.
  setMinimumWindowSize(340, 220);
  setMaximumWindowSize(340, 220);
  setVisibleState(false);

  QWidget* c = content();
  const QColor black(Qt::black);
  addText(c, "StaticText1", -1, helpText(kTexts, "StaticText1"), 115, 40, 210, 130, 10, false, Qt::AlignHCenter,
          black);
  QLabel* credit =
      addText(c, "StaticText2", -1, helpText(kTexts, "StaticText2"), 8, 160, 130, 20, 10, false, Qt::AlignHCenter, black);
  // The version line and, below, the main title start empty; eventOpen fills both each time the
  // window opens.
  addText(c, "StaticTextVersion", -1, QString(), 232, 160, 100, 20, 10, false, Qt::AlignHCenter, black);
  auto* icon = new platform::Canvas(c);
  platform::nameControl(icon, QStringLiteral("CanvasIcon"));
  icon->setBackdrop(imageMyIcon96());
  icon->setGeometry(8, 15, 96, 96);
  QLabel* title = addText(c, "StaticTextMainTitle", -1, QString(), 115, 15, 210, 20, 14, true, Qt::AlignHCenter, black);
  const QColor green(0x40, 0x80, 0x00);
  // The two link lines use the keys StaticTextLink(0) and StaticTextLink(1), with tops at 180 and
  // 196.
  for (int i = 0; i < 2; ++i) {
    addText(c, "StaticTextLink", i, helpText(kTexts, HelpPageText::key("StaticTextLink", i)), 20, 180 + 16 * i, 300,
            18, 10, false, Qt::AlignLeft, green);
  }
  // The credit line and the name are the two texts that react to a click.
  credit->installEventFilter(this);
  // Only these two labels pass their events through eventFilter, which tells them apart by the
  // names addText gave them.
  title->installEventFilter(this);

  // The application's bar (MenuBar1); without the application object the
  // window shows MenuBar1 all the same.
  if (!menuBarModel()) setMenuBarModel(&MenuBar1::instance());
  // Returning true marks the menu command as handled.
  addMenuHandler("FileClose", [this] {
    closeWindow();
    return true;
  });
  // A window that only tells something goes with Escape, as dialogs do.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, [this] { closeWindow(); });
}

WindowAbout& WindowAbout::instance() { return implicitInstance<WindowAbout>(); }

// The canvas is found by the name the constructor gave it, so that name and this lookup must stay
// the same.
platform::Canvas* WindowAbout::iconCanvas() const { return platform::control<platform::Canvas>(content(), "CanvasIcon"); }

// The settings are read on every open, so the title and name follow the current application name.
void WindowAbout::eventOpen() {
  const Settings& s = appSettings();
  setTitle("About " + s.gAppName);
  platform::control<QLabel>(content(), "StaticTextMainTitle")->setText(QString::fromStdString(s.gAppName));
  platform::control<QLabel>(content(), "StaticTextVersion")->setText(QString::fromStdString(gmGetAppVersionString()));
}

void WindowAbout::eventActivate() {
  // The close item is shown only when the menu bar has one; otherwise nothing happens.
  if (MenuItem* close = menuBarModel() ? menuBarModel()->find("FileClose") : nullptr) close->setVisible(true);
}

bool WindowAbout::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    // Every event, a press included, still goes on to the base window's filter.
    if (watched->objectName() == QLatin1String("StaticText2")) StaticText2_MouseDown();
    if (watched->objectName() == QLatin1String("StaticTextMainTitle")) StaticTextMainTitle_MouseDown();
  }
  return platform::Window::eventFilter(watched, event);
}

void WindowAbout::StaticText2_MouseDown() { swapPicture(imageMaker79x96); }

void WindowAbout::StaticTextMainTitle_MouseDown() { swapPicture(imageMiniScreenshot1); }

// The pictures are compared as objects: each getter hands out one object.
void WindowAbout::swapPicture(platform::PicturePtr (*other)()) {
  platform::Canvas* canvas = iconCanvas();
  // Any picture other than the icon leads back to the icon: a click on the title while the maker
  // picture is shown brings back the icon, not the screenshot.
  canvas->setBackdrop(canvas->backdrop() == imageMyIcon96() ? other() : imageMyIcon96());
}

}  // namespace torvek
