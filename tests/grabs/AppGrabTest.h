#pragma once
// The fixture of a grab of an application window (the preferences, the
// help): the application object, opened as at start, so that its windows
// take the settings.

#include "app/AppTestFixture.h"

namespace torvek::test {

class AppGrabTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    app->deliverOpenEvent();
  }
};

}  // namespace torvek::test
