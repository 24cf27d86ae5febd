// The colour swatches of "BTD Colors" and "StratMap Colors": a press opens the
// colour picker, an accepted colour is stored at once and the open windows
// take it (they read the colours when they paint); "Restore defaults" puts a
// tab's colours back.

#include <QLabel>
#include <QPushButton>
#include <span>

#include "core/Settings.h"
#include "core/UiSeam.h"
#include "platform/Controls.h"
#include "prefs/PrefsColorSwatches.h"
#include "prefswindow/PrefsControls.h"
#include "prefswindow/WindowPreferences.h"

namespace torvek {
namespace {

// One colour tab: its swatch and label arrays and the settings they show.
struct ColorTab {
  int tab;
  const char* swatchName;
  const char* labelName;
  const char* layoutLabel;  // the text of the hidden elements
  const char* restoreButton;
  std::span<const ColorSwatch> swatches;
};

ColorTab btdTab() {
  return {WindowPreferences::kTabBTDColors, "RectangleGridColor", "StaticTextGridColor", "GridColor",
          "PushButtonDefaults", btdColorSwatches()};
}

ColorTab stratMapTab() {
  return {WindowPreferences::kTabStratMapColors, "RectangleSMColor", "StaticTextSMColor", "StratMapColor",
          "PushButtonDefaultsSM", stratMapColorSwatches()};
}

ColorSwatchControl* swatchControl(const QWidget* root, const ColorTab& t, int i) {
  return platform::control<ColorSwatchControl>(root, t.swatchName, i);
}

// A pick for swatch i of tab t.
void pickColor(const QWidget* root, const ColorTab& t, int i) {
  // The hidden elements show no setting and never react.
  if (i < 0 || i >= static_cast<int>(t.swatches.size())) return;
  ColorSwatchControl* swatch = swatchControl(root, t, i);
  const Color current = swatch->fill();
  const std::optional<Color> chosen = ui().selectColor(current, colorPickPrompt(t.swatches[i].label));
  if (!chosen) return;
  switch (judgeColorPick(current, *chosen)) {
    case ColorPick::Unchanged:
      return;
    case ColorPick::RefusedWhite:
      ui().errorMsgBox(std::string(kWhiteColorRefused));
      return;
    case ColorPick::Accepted:
      swatch->setFill(*chosen);
      appSettings().*t.swatches[i].setting = *chosen;
      platform::Window::applySettingsToAll();
      return;
  }
}

}  // namespace

void WindowPreferences::createColorControls() {
  for (const ColorTab& t : {btdTab(), stratMapTab()}) {
    QWidget* p = page(t.tab);
    const bool stratMap = t.tab == kTabStratMapColors;
    for (int i = 0; i < kColorSwatchSlots; ++i) {
      const int column = i % 5;
      const int row = i / 5;
      const bool shown = i < static_cast<int>(t.swatches.size());
      ColorSwatchControl* swatch =
          prefs::addColorSwatch(p, {t.swatchName, i, QRect(70 + 80 * column, 80 + 80 * row, 32, 24)});
      QLabel* label = prefs::addLabel(p, {t.labelName, i, QRect(54 + 80 * column, 111 + 80 * row, 64, 48), 10},
                                      QString::fromUtf8(shown ? t.swatches[i].label : t.layoutLabel), true,
                                      Qt::AlignHCenter);
      swatch->setVisible(shown);
      label->setVisible(shown);
      connect(swatch, &ColorSwatchControl::pressed, this,
              [this, stratMap, i] { stratMap ? RectangleSMColor_MouseDown(i) : RectangleGridColor_MouseDown(i); });
    }
    auto* defaults =
        prefs::addPushButton(p, {t.restoreButton, -1, QRect(256, 249, 140, 20)}, QStringLiteral("Restore defaults"));
    connect(defaults, &QPushButton::clicked, this,
            [this, stratMap] { stratMap ? PushButtonDefaultsSM_Action() : PushButtonDefaults_Action(); });
  }
}

void WindowPreferences::InitRectFillingsFromGlobalProperties() {
  const Settings& s = appSettings();
  for (const ColorTab& t : {btdTab(), stratMapTab()})
    for (size_t i = 0; i < t.swatches.size(); ++i)
      swatchControl(content(), t, static_cast<int>(i))->setFill(s.*t.swatches[i].setting);
}

void WindowPreferences::RectangleGridColor_MouseDown(int index) { pickColor(content(), btdTab(), index); }

void WindowPreferences::RectangleSMColor_MouseDown(int index) { pickColor(content(), stratMapTab(), index); }

void WindowPreferences::PushButtonDefaults_Action() {
  appSettings().InitColorPropertiesBTD();
  InitRectFillingsFromGlobalProperties();
  platform::Window::applySettingsToAll();
}

void WindowPreferences::PushButtonDefaultsSM_Action() {
  appSettings().InitColorPropertiesSM();
  InitRectFillingsFromGlobalProperties();
  platform::Window::applySettingsToAll();
}

}  // namespace torvek
