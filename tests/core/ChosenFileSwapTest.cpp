// A file the user chose that is swapped for a FIFO between a look at its
// name and its opening: every reader of chosen files opens the file once,
// without waiting, and judges what it opened, so each read either reads the
// file or refuses the FIFO, and none waits for a writer.

#include <gtest/gtest.h>

#include <functional>

#include "core/BinaryStream.h"
#include "core/TextLines.h"
#include "files/RegularFile.h"
#include "support/HangGuard.h"
#include "support/PathFlipper.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

constexpr std::string_view kBytes = "one\r\ntwo\r\n";
// Enough reads that some meet the FIFO at their opening.
constexpr int kReads = 20000;

enum class Outcome { Read, RefusedAsFifo, Other };

}  // namespace

TEST(ChosenFileSwap, EveryReaderOfAChosenFileReadsItOrRefusesTheFifoAndNeverWaits) {
  const struct Reader {
    const char* name;
    std::function<Outcome(const std::string& path)> read;
  } readers[] = {
      {"RegularFile::open",
       [](const std::string& path) {
         FileProblem why = FileProblem::None;
         auto file = RegularFile::open(path, &why);
         if (file) return file->readAll(100) == kBytes ? Outcome::Read : Outcome::Other;
         return why == FileProblem::Fifo ? Outcome::RefusedAsFifo : Outcome::Other;
       }},
      {"BinaryReader::openFile",
       [](const std::string& path) {
         FileProblem why = FileProblem::None;
         auto in = BinaryReader::openFile(path, &why);
         if (in) return in->readBytes(100) == kBytes ? Outcome::Read : Outcome::Other;
         return why == FileProblem::Fifo ? Outcome::RefusedAsFifo : Outcome::Other;
       }},
      {"gmDetermineEOL_Delimiter",
       [](const std::string& path) {
         // The FIFO has no lines.
         const int32_t mode = gmDetermineEOL_Delimiter(path);
         return mode == kEolCRLF ? Outcome::Read : mode == kEolNone ? Outcome::RefusedAsFifo : Outcome::Other;
       }},
  };
  TempDir dir;
  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.name);
    const std::string path = dir.file("chosen.txt");
    int read = 0, refused = 0;
    {
      PathFlipper flipper(path, kBytes);
      for (int i = 0; i < kReads; ++i) {
        // Each read, not the many, is what may never wait.
        HangGuard guard(20, reader.name);
        const Outcome outcome = reader.read(path);
        ASSERT_NE(outcome, Outcome::Other) << "read " << i;
        (outcome == Outcome::Read ? read : refused)++;
      }
      EXPECT_GT(flipper.swaps(), 0);
    }
    EXPECT_EQ(read + refused, kReads);
  }
}
