#pragma once
// Shared set-up of the gadget preview tests: default settings, a scripted
// user interface, a fake StratMap window with a preview, and mouse and key
// events.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <memory>
#include <string>
#include <vector>

#include "core/FileTypes.h"
#include "core/Settings.h"
#include "menus/MenuBar3.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Picture.h"
#include "platform/WindowTestHelpers.h"
#include "preview/FakeStratMapWindow.h"
#include "stratmap/StratMapTestSupport.h"
#include "support/ScriptedUi.h"

namespace torvek::test {

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    appSettings().InitProperties();
    FileTypes::_Initialize();
    ui_ = std::make_unique<ScopedScriptedUi>();
    owner = new FakeStratMapWindow();
  }
  void TearDown() override {
    closeAllWindows();
    ui_.reset();
    appSettings().InitProperties();
  }

  ScriptedUi& ui() { return *ui_; }
  WindowCCScreen& preview() { return *owner->preview; }
  platform::Canvas* screen() { return platform::control<platform::Canvas>(owner->preview.data(), "CanvasScreen"); }

  // The map list of the owner from rows of cells joined by "|".
  void mapRows(const std::vector<std::string>& rows) { setRows(owner->doc, SmList::SM, rows); }
  ListBoxData& maps() { return owner->doc.list(SmList::SM); }

  void mouse(QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
    QWidget* w = screen();
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  }
  void press(QPoint p) { mouse(QEvent::MouseButtonPress, p, Qt::LeftButton); }
  void dragTo(QPoint p) { mouse(QEvent::MouseMove, p, Qt::LeftButton); }
  void release(QPoint p) { mouse(QEvent::MouseButtonRelease, p, Qt::NoButton); }

  // A key pressed and released in the preview window; true when consumed.
  bool key(int qtKey) {
    QKeyEvent down(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(&preview(), &down);
    QKeyEvent up(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(&preview(), &up);
    return down.isAccepted();
  }

  FakeStratMapWindow* owner = nullptr;

 private:
  std::unique_ptr<ScopedScriptedUi> ui_;
};

// A shown preview whose backdrop is a blank 640 x 480 picture titled
// "old.tga", for the tests of what replaces a backdrop or keeps it.
class PreviewOverOldBackdrop : public PreviewTest {
 protected:
  void SetUp() override {
    PreviewTest::SetUp();
    owner->show();
    old = platform::Picture::create(640, 480);
    owner->backdrop = old;
    owner->showPreview(false);
    preview().SetWindowTitle("old.tga");
  }

  platform::PicturePtr old;
};

}  // namespace torvek::test
