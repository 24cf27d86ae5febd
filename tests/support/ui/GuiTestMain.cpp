// Runs the GUI tests inside one QApplication on the offscreen platform, so
// they need no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "decoderprocess/ui/DecoderProcess.h"
#include "pictures/PictureDecoders.h"
#include "support/ui/DecoderStandIns.h"
#include "platform/GuiApplication.h"

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform says it cannot pass size hints to a window system
// it does not have, once per window; that says nothing about the tests.
void quietOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("propagateSizeHints"))) return;
  if (standardHandler) standardHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // As the program starts its application (GuiApplication).
  torvek::platform::prepareHighDpiScaling();
  QApplication app(argc, argv);
  standardHandler = qInstallMessageHandler(quietOffscreenNotices);
  // The decoders built with the tests, which are not beside them.
  for (const torvek::DecoderProgram& program : {torvek::kPictDecoder, torvek::kPictureDecoder})
    torvek::decoderOptions().programs[program.name] = torvek::test::ScopedDecoders::built(program);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
