// The StratMap window's checks before it reads a StratMap.txt.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/Settings.h"
#include "platform/WindowTestHelpers.h"
#include "stratmapwindow/WindowStratMap.h"
#include "support/HangGuard.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

// The FIFO loads must fail at once: opening a FIFO for reading blocks until some writer opens it,
// and this test never opens one.
TEST(WindowStratMapLoad, AFifoIsRefusedWithoutWaitingForAWriter) {
  appSettings().InitProperties();
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.file("StratMap.txt").c_str(), 0644), 0);
  writeFile(dir.file("Empty.txt"), "");
  writeFile(dir.file("Good.txt"), "1\r\n");
  ScopedScriptedUi ui;
  auto* window = new WindowStratMap();
  {
    // The guard's scope covers only the two FIFO loads, the ones that could block.
    HangGuard guard(20, "loading a StratMap.txt that is a FIFO");
    EXPECT_FALSE(window->LoadStratMapTXT(dir.file("StratMap.txt")));
    EXPECT_FALSE(window->LoadStratMapTXT(dir.path()));  // the folder's StratMap.txt
  }
  EXPECT_FALSE(window->LoadStratMapTXT(dir.file("Empty.txt")));
  EXPECT_TRUE(window->LoadStratMapTXT(dir.file("Good.txt")));
  // The folder load refuses the same FIFO, so its message appears twice. Good.txt loads and adds
  // no message.
  EXPECT_EQ(ui.messages, (std::vector<std::string>{"Access(2) denied to 'StratMap.txt'. Not a regular file but a FIFO.",
                                                   "Access(2) denied to 'StratMap.txt'. Not a regular file but a FIFO.",
                                                   "Empty file: 'Empty.txt'."}));
  closeAllWindows();
  // The settings are reset again so that whatever these loads stored does not carry into later
  // tests.
  appSettings().InitProperties();
}
