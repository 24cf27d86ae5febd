// Cancel ends the wait the user sees even while the decoder cannot end yet
// (killed in an uninterruptible sleep, as on a disk that does not answer):
// the progress window goes, the wait cursor with it, and the outcome
// "cancelled" comes; the decoder is reaped once it can end.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <string>

#include "dialogs/WindowProgress.h"
#include "files/RegularFile.h"
#include "pictures/ui/PictureRead.h"
#include "platform/Controls.h"
#include "platform/Cursors.h"
#include "support/PictFixtures.h"
#include "support/ScriptedUi.h"
#include "support/StalledFile.h"
#include "support/TempDir.h"
#include "support/ui/DecoderStandIns.h"

using namespace torvek;

TEST(PictureReadStalledDecoder, CancelEndsTheWaitWhileTheDecoderCannotEnd) {
  test::ScopedScriptedUi ui;
  test::TempDir dir;
  test::ScopedDecoders decoder;
  test::StalledFile stalled(dir.path());
  if (!stalled.ready()) GTEST_SKIP() << "no FUSE file system can be mounted here (root only)";
  const std::string pidFile = dir.file("pid");
  test::writeStandIn(dir.file("decoder"), "echo $$ >'" + pidFile + "'\nexec cat '" + stalled.path() + "'");
  decoder.use(kPictDecoder, dir.file("decoder"));
  const std::string path = dir.file("back.pct");
  test::writeFile(path, test::pictFixture("plasma.pct"));
  std::optional<RegularFile> file = RegularFile::open(path);
  ASSERT_TRUE(file);
  QObject owner;
  std::optional<PictureOutcome> outcome;
  ASSERT_NE(PictureRead::start(std::move(*file), path, &owner, [&outcome](const PictureOutcome& o) { outcome = o; }),
            nullptr);
  const auto progress = [] { return platform::Window::findOpen<WindowProgress>(); };
  ASSERT_TRUE(QTest::qWaitFor([&] { return stalled.stalled() && progress() && progress()->isVisible(); }, 60000));
  const int pid = std::stoi(test::readFile(pidFile));
  QTest::mouseClick(platform::control<QPushButton>(progress(), "PushButtonCancel"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&outcome] { return outcome.has_value(); }, 60000));
  EXPECT_TRUE(outcome->cancelled);
  EXPECT_EQ(outcome->picture, nullptr);
  EXPECT_TRUE(outcome->refusal.empty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(progress(), nullptr);
  EXPECT_EQ(platform::applicationCursor(), CursorKind::Standard);
  EXPECT_TRUE(ui.messages.empty());
  // All that while, the decoder could not end.
  EXPECT_TRUE(test::processRuns(pidFile));
  stalled.release();
  EXPECT_TRUE(QTest::qWaitFor([pid] { return !test::processExists(pid); }, 60000));
}
