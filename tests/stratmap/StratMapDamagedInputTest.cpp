// Truncated, damaged and random files: the reader never crashes, hangs or
// runs away with memory (the sanitizer build runs these too), and whatever it
// reads and the writer accepts reaches a fixed point after one save: saving,
// reading and saving again gives the same bytes.

#include <gtest/gtest.h>

#include <random>

#include "stratmap/ListSorting.h"
#include "stratmap/StratMapReader.h"
#include "stratmap/StratMapTestSupport.h"
#include "stratmap/StratMapWriter.h"

using namespace torvek;
using namespace torvek::test;

namespace {

// Reads bytes; when they read as a document, checks that writing it (as it
// stands, and after a save's renumbering and sorting) is stable.
void checkStable(const std::string& bytes, const std::string& what) {
  for (int32_t start : {0, 1}) {
    StratMapReadResult first = readStratMap(bytes, start, "x");
    if (!first.document) {
      ASSERT_TRUE(first.error) << what;
      EXPECT_FALSE(first.error->message.empty());
      continue;
    }
    for (bool prepare : {false, true}) {
      if (prepare) prepareForSave(*first.document);
      const StratMapEncoding written = encodeStratMap(*first.document);
      if (written.error) continue;
      StratMapReadResult again = readStratMap(written.bytes, start, "x");
      ASSERT_TRUE(again.document) << what << ": " << (again.error ? again.error->message : "");
      if (prepare) prepareForSave(*again.document);
      const StratMapEncoding rewritten = encodeStratMap(*again.document);
      ASSERT_FALSE(rewritten.error) << what << ": " << rewritten.error->message;
      ASSERT_EQ(rewritten.bytes, written.bytes) << what << " (start version " << start << ")";
    }
  }
}

std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  for (std::string_view l : splitFields(bytes, '\n')) out.emplace_back(l);
  return out;
}

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "\n" : "") + parts[i];
  return out;
}

}  // namespace

TEST(StratMapDamagedInput, EveryTruncation) {
  for (const char* name : {"campaign-v0.txt", "campaign-v1.txt"}) {
    const std::string bytes = fixture(name);
    for (size_t n = 0; n <= bytes.size(); ++n) checkStable(bytes.substr(0, n), name + std::to_string(n));
  }
}

TEST(StratMapDamagedInput, DamagedLines) {
  const std::vector<std::string> odd = {"#",        "# SENAME",  "# Axis",    "# axis x", "-5",
                                        "99999",    ",,,",       "",          "abc",      "1,2",
                                        "\r",       "0",         "1,#,2",     "2147483648",
                                        "-2147483648", "1e9999", "\x80\xff\x81", "3.5"};
  std::mt19937 rng(20090314);
  for (int round = 0; round < 1500; ++round) {
    std::vector<std::string> parts = lines(fixture(round % 2 ? "campaign-v1.txt" : "campaign-v0.txt"));
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits && !parts.empty(); ++e) {
      const size_t at = rng() % parts.size();
      switch (rng() % 5) {
        case 0: parts.erase(parts.begin() + at); break;
        case 1: parts.insert(parts.begin() + at, parts[at]); break;
        case 2: parts.insert(parts.begin() + at, odd[rng() % odd.size()]); break;
        case 3: parts[at] = odd[rng() % odd.size()]; break;
        default:
          if (!parts[at].empty()) parts[at][rng() % parts[at].size()] = static_cast<char>(rng() % 256);
      }
    }
    checkStable(join(parts), "round " + std::to_string(round));
  }
}

TEST(StratMapDamagedInput, RandomBytes) {
  const std::string alphabet = "0123456789,,,###\r\n\n\r\n-. aSENAMExis\x80\xe9";
  std::mt19937 rng(4711);
  for (int round = 0; round < 800; ++round) {
    std::string bytes = round % 2 ? std::to_string(rng() % 6) + "\r\n" : "";
    const size_t length = rng() % 1500;
    for (size_t i = 0; i < length; ++i)
      bytes += round % 3 ? alphabet[rng() % alphabet.size()] : static_cast<char>(rng() % 256);
    checkStable(bytes, "random " + std::to_string(round));
  }
}

TEST(StratMapDamagedInput, CountsAskingForMoreThanTheFileHolds) {
  // Rows come only from lines, so a large count costs nothing.
  checkStable("20000\r\nA\r\n# end", "large count");
  checkStable("2\r\nA\r\nB\r\n1,1\r\n1,1\r\n1,1,1,1\r\n1,1,1,1\r\n20000\r\n0,1", "many arrows");
}
