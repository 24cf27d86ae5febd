#pragma once
// The briefing text window: one large text field in which a briefing of the
// BTD window is edited more comfortably than in its own field. Each opening
// is a new modal window bound to one briefing field by InitMe; "OK" writes
// the text back into that field (whose change handling then marks the BTD
// changed), "Cancel" and File > "Close" leave it as it was. Its place, size,
// text size and font are the settings gTxtEdWindow*, restored when a window
// opens and stored when it closes.

#include <QPointer>
#include <cstdint>
#include <string>

#include "platform/Window.h"

class QPlainTextEdit;

namespace torvek {

class WindowEditText : public platform::Window {
  Q_OBJECT

 public:
  WindowEditText();

  // Binds the window to field and shows its text; the title becomes "Edit "
  // and title (an empty title keeps "Edit text").
  void InitMe(const std::string& title, QPlainTextEdit* field);
  // The edited text into the bound field.
  void SaveBack();
  // 0 smaller text, 1 larger text, 2 Cancel, 3 OK.
  void BevelButtonAction(int32_t index);
  // The text size (bounded to what can be shown) and font of this window and
  // of every later one.
  void SetToFontSize(int32_t size);
  void SetToFontName(const std::string& name);
  // The text size and font from the settings again.
  void applySettings() override;

 protected:
  void eventOpen() override;
  void eventClose() override;
  void eventResized() override;
  void eventActivate() override;
  void eventEnableMenuItems() override;

 private:
  QPointer<QPlainTextEdit> mySourceEditField;
};

}  // namespace torvek
