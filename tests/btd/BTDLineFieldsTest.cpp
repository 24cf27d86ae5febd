#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "btd/BTDLineFields.h"
#include "btd/BTDLines.h"
#include "core/TextLines.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

namespace {

using Lines = std::vector<std::vector<std::string>>;

// Every line of in, each as its first five non-empty TAB fields.
Lines readAll(BinaryReader& in) {
  BTDLineFields lines(in);
  Lines out;
  std::vector<std::string> fields;
  while (!lines.atEnd()) {
    EXPECT_TRUE(lines.next(5, 1u << 20, fields));
    out.push_back(fields);
  }
  EXPECT_EQ(lines.lines(), static_cast<int64_t>(out.size()));
  return out;
}

// The same as the shared line reader and the form's field rule give them,
// the line-end mode told by a scan of the whole file first.
Lines expected(const std::string& bytes) {
  LineSplitter lines(bytes, determineEolMode(bytes));
  Lines out;
  while (!lines.atEnd()) out.push_back(btdNonEmptyFields(lines.next(), 5));
  return out;
}

}  // namespace

// The mode is told at the first run of line-end bytes, as the whole file's
// scan tells it, also where that run stands across two pieces of the read.
TEST(BTDLineFields, LinesAndFieldsAreTheSharedReadersWhereverTheModeIsTold) {
  const std::string piece(64 * 1024, 'p');
  const std::string cases[] = {
      "",
      "19990326",
      "a\r\nb\r\n",
      "a\nb\n\n",
      "a\rb\rc",
      "a\r\r\nb\n\rc",  // one run of CR, CR, LF: CR LF mode
      "a\rb\nc",        // CR mode: the later LF is dropped
      "a\nb\rc\n",      // LF mode: the later CR is dropped
      "\r\n\r\nx",
      "\t\tone\t\ttwo\tthree\tfour\tfive\tsix\r\n\t\r\n",
      "ab\rcd\ne\tf\r\n",
      piece.substr(1) + "\r\nnext\r\n",  // the run across two pieces
      piece.substr(2) + "\r\r\nnext\r\n",
      piece + piece + "x\ty",
  };
  for (const std::string& bytes : cases) {
    auto in = BinaryReader::fromBytes(bytes);
    EXPECT_EQ(readAll(*in), expected(bytes)) << bytes.substr(0, 40);
    // From a file, read a window at a time.
    TempDir dir;
    writeFile(dir.file("t.BTD"), bytes);
    auto file = BinaryReader::openFile(dir.file("t.BTD"));
    if (bytes.empty()) continue;  // a file of no bytes is judged before it is read
    ASSERT_TRUE(file);
    EXPECT_EQ(readAll(*file), expected(bytes)) << bytes.substr(0, 40);
    EXPECT_FALSE(file->failed());
  }
}

// A kept field stops the reading once it passes the bound; fields the line
// does not keep are passed over, however long.
TEST(BTDLineFields, AKeptFieldLongerThanTheBoundStopsTheReading) {
  const std::string longField(100, 'x');
  auto in = BinaryReader::fromBytes("short\t" + longField + "\r\nnext\r\n");
  BTDLineFields lines(*in);
  std::vector<std::string> fields;
  EXPECT_TRUE(lines.next(1, 10, fields));  // the long field is not kept
  EXPECT_EQ(fields, std::vector<std::string>{"short"});
  in->seek(0);
  BTDLineFields again(*in);
  EXPECT_FALSE(again.next(2, 10, fields));
  EXPECT_EQ(fields, (std::vector<std::string>{"short", std::string(11, 'x')}));
  in->seek(0);
  BTDLineFields atBound(*in);
  EXPECT_TRUE(atBound.next(2, 100, fields));
  EXPECT_EQ(fields, (std::vector<std::string>{"short", longField}));
}
