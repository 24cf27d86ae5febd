/*
 * Exercises the property-list writer and the line-based reader together: entries written with the
 * WritePList functions are wrapped by dict and read back by readEntries, which loops the way the
 * preferences reader does. The cases pin exact written bytes, escaping and character references,
 * each value kind, CR and CRLF line ends, and how keys and values that share or span lines are
 * found or lost. One case feeds a huge value that never closes, under a time guard, so that
 * reading stays linear.
 */
#include <gtest/gtest.h>

#include "core/PListAccess.h"
#include "support/HangGuard.h"

using namespace torvek;
using namespace torvek::PListAccess;

namespace {

// One key and the value read with it, copied out of the reader's VariantPListValue after each
// read.
struct Entry {
  std::string key;
  PListValue value;
};

// Every entry the reader finds in text, the way the preferences reader loops.
std::vector<Entry> readEntries(const std::string& text) {
  PListReader reader(text);
  // The reader must first be moved past the dict line; entries before it are never seen.
  reader.ReadUntilDictBegin();
  std::vector<Entry> out;
  while (!reader.atEnd()) {
    std::string key = reader.ReadPListEntry();
    // An empty key is dropped here, which hides both incomplete entries and an entry whose key
    // really is empty (see TabThenEmptyKeyIsAKeyLineWithTheEmptyKey).
    if (!key.empty()) out.push_back({key, reader.VariantPListValue});
  }
  return out;
}

std::string dict(const std::string& body) { return "<plist>\n<dict>\n" + body + "</dict>\n</plist>\n"; }

}  // namespace

TEST(PListAccess, WritesEntryLinesExactly) {
  std::string out;
  WritePListStringValue(out, "FileType", "PREFS");
  EXPECT_EQ(out, "\t<key>FileType</key>\t<string>PREFS</string>\n");
  // Tab 1, key element 19, tab 1, string element 22 and newline 1 make the 44 bytes.
  EXPECT_EQ(out.size(), 44u);

  out.clear();
  WritePListIntegerValue(out, "N", -5);
  // The key "b" is expected back as "B", and booleans are written as empty true or false elements.
  WritePListBoolValue(out, "b", false);
  WritePListBoolValue(out, "T", true);
  WritePListStringValue(out, "E", "");
  WritePListStringValue(out, "", "nothing");  // empty key: nothing written
  EXPECT_EQ(out,
            "\t<key>N</key>\t<integer>-5</integer>\n"
            "\t<key>B</key>\t<false/>\n"
            "\t<key>T</key>\t<true/>\n"
            "\t<key>E</key>\t<string></string>\n");
}

TEST(PListAccess, EscapesMarkupCharactersAndReadsThemBack) {
  std::string out;
  WritePListStringValue(out, "Path", "/a&b/<dict>/c>d</string>");
  // &, < and > become entities, so a text holding "</string>" cannot end its own element.
  EXPECT_EQ(out, "\t<key>Path</key>\t<string>/a&amp;b/&lt;dict&gt;/c&gt;d&lt;/string&gt;</string>\n");
  const auto entries = readEntries(dict(out));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].value.text, "/a&b/<dict>/c>d</string>");
}

// Every text comes back byte for byte, however awkward; an entry stays one
// line whatever its text holds.
TEST(PListAccess, AwkwardTextsComeBackByteForByteOnOneLine) {
  const std::vector<std::string> texts = {
      "/maps/a\nb.txt",
      "/maps/a\rb.txt",
      "/maps/a\r\nb.txt",
      "/maps/a\n",
      "\n/maps/a",
      "/maps/a\tb.txt",
      "/maps/a&b.txt",
      "/maps/a<b>.txt",
      "/maps/a]]>b.txt",
      "/maps/]",
      "/maps/&#10;&amp;&lt;&#x41;.txt",  // what looks like a reference stays literal
      "/maps/\xff\xfe.txt",              // no UTF-8
      "/maps/\xc3",                      // a cut UTF-8 sequence
      "/maps/\xc3\xa9t\xc3\xa9.txt",
      " /maps/lead",
      "/maps/trail ",
      "  ",
      "/maps/\x01\x1b\x1f\x7f.txt",
      "</string>\n<key>Evil</key>\t<true/>",
  };
  for (const std::string& text : texts) {
    std::string line;
    WritePListStringValue(line, "Path", text);
    // The only line-end byte allowed is the final newline, so no text can split the entry or start
    // a line of its own.
    EXPECT_EQ(line.find_first_of("\r\n"), line.size() - 1) << text;
    std::string keyLine;
    // The same text is also tried as a key, so the read must give exactly two entries; the last
    // text, which tries to close its string and add a key of its own, must still read back
    // literally.
    WritePListStringValue(keyLine, "K" + text, "v");
    const auto entries = readEntries(dict(line + keyLine));
    ASSERT_EQ(entries.size(), 2u) << text;
    EXPECT_EQ(entries[0].key, "Path");
    EXPECT_EQ(entries[0].value.text, text);
    EXPECT_EQ(entries[1].key, "K" + text);
  }
}

TEST(PListAccess, ReadsCharacterReferences) {
  struct Case {
    std::string written;
    std::string read;
  };
  // Decimal and hexadecimal references of either case become UTF-8 bytes; "&#0000065;" with seven
  // digits is taken, while eight digits, zero, a surrogate, a value above 10FFFF, a missing
  // semicolon or a non-digit leave the reference as written.
  const std::vector<Case> cases = {
      {"a&#10;b", "a\nb"},
      {"a&#x0A;b&#X0d;", "a\nb\r"},
      {"&#233;&#x20AC;&#x1F600;", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"&#0000065;", "A"},
      // No character: read as it stands.
      {"&#0;&#;&#x;&#10&#xD800;&#x110000;&#00000065;&#1a;", "&#0;&#;&#x;&#10&#xD800;&#x110000;&#00000065;&#1a;"},
      {"&#", "&#"},
      {"&amp;#10;", "&#10;"},  // decoded once only
  };
  for (const auto& c : cases) {
    const auto entries = readEntries(dict("\t<key>A</key>\t<string>" + c.written + "</string>\n"));
    ASSERT_EQ(entries.size(), 1u) << c.written;
    EXPECT_EQ(entries[0].value.text, c.read) << c.written;
  }
}

TEST(PListAccess, UnescapedAmpersandsFromOlderFilesReadAsThemselves) {
  // A bare & and "&lt" without its semicolon stay literal, while the complete "&amp;" and "&gt;"
  // are decoded.
  const auto entries = readEntries(dict("\t<key>A</key>\t<string>R&D &amp;co &lt &gt;</string>\n"));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].value.text, "R&D &co &lt >");
}

TEST(PListAccess, ReadsEveryValueKind) {
  std::string body;
  WritePListIntegerValue(body, "Int", -5);
  WritePListBoolValue(body, "No", false);
  WritePListBoolValue(body, "Yes", true);
  WritePListStringValue(body, "Empty", "");
  body += "\t<key>D</key>\t<dict>a\nb</dict>\n";
  const auto e = readEntries(dict(body));
  ASSERT_EQ(e.size(), 5u);
  EXPECT_TRUE(e[0].value.isNumber());
  EXPECT_EQ(e[0].value.number, -5);
  EXPECT_TRUE(e[0].value.plainInteger);
  EXPECT_TRUE(e[1].value.isBoolean());
  EXPECT_FALSE(e[1].value.boolean);
  EXPECT_TRUE(e[2].value.boolean);
  EXPECT_TRUE(e[3].value.isText());
  EXPECT_EQ(e[3].value.text, "");
  // The dict's "a" and "b" lines are joined with no line end between them.
  EXPECT_EQ(e[4].value.text, "ab");  // a dict's lines joined
}

TEST(PListAccess, KeyLinesAndValueElementsAcrossLines) {
  struct Case {
    std::string name;
    std::string body;
    std::vector<std::pair<std::string, std::string>> expected;  // key, text value
  };
  const std::vector<Case> cases = {
      {"value on the next line", "\t<key>A</key>\n\t<string>x</string>\n", {{"A", "x"}}},
      {"value spanning lines keeps its line end", "\t<key>A</key>\t<string>x\ny</string>\n", {{"A", "x\ny"}}},
      {"no character after </key> loses the value's <",
       "\t<key>A</key><string>x</string>\n\t<key>B</key>\t<string>y</string>\n",
       {{"A", "y"}}},
      {"line starting with <key></key> is no key line",
       "<key></key>\t<string>x</string>\n\t<key>B</key>\t<string>y</string>\n",
       {{"B", "y"}}},
      {"key split across lines is never found",
       "\t<key>A\n</key>\t<string>x</string>\n\t<key>B</key>\t<string>y</string>\n",
       {{"B", "y"}}},
      {"</key> before <key> is skipped, not a negative length",
       "\tsome junk</key> <key>A\t<string>x</string>\n\t<key>B</key>\t<string>y</string>\n",
       {{"B", "y"}}},
      {"second entry on a line is lost",
       "\t<key>A</key>\t<string>x</string>\t<key>B</key>\t<string>y</string>\n", {{"A", "x"}}},
      {"unknown element takes the next value",
       "\t<key>A</key>\t<real>1.5</real>\n\t<key>B</key>\t<string>y</string>\n",
       {{"A", "y"}}},
      {"value up to its closing tag", "\t<key>A</key>\t<string>x</string>y</string>\n", {{"A", "x"}}},
  };
  for (const auto& c : cases) {
    const auto entries = readEntries(dict(c.body));
    ASSERT_EQ(entries.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].key, c.expected[i].first) << c.name;
      EXPECT_EQ(entries[i].value.text, c.expected[i].second) << c.name;
    }
  }
}

TEST(PListAccess, TabThenEmptyKeyIsAKeyLineWithTheEmptyKey) {
  // After a tab, an empty key still counts as a key line and takes its value, so the next call
  // reads B; readEntries would have dropped this entry.
  PListReader reader("<dict>\n\t<key></key>\t<string>x</string>\n\t<key>B</key>\t<true/>\n");
  reader.ReadUntilDictBegin();
  EXPECT_EQ(reader.ReadPListEntry(), "");  // consumed its value
  EXPECT_EQ(reader.ReadPListEntry(), "B");
}

TEST(PListAccess, KeyOnTheDictLineIsLostAndIncompleteEntriesGiveNothing) {
  EXPECT_TRUE(readEntries("<dict><key>A</key>\t<true/>\n").empty());
  EXPECT_TRUE(readEntries("<dict>\n").empty());
  EXPECT_TRUE(readEntries("").empty());

  // A string that never closes consumes the rest of the text, leaving an empty key, empty text and
  // the reader at its end.
  PListReader reader("<dict>\n\t<key>A</key>\t<string>never closed\nmore\n");
  reader.ReadUntilDictBegin();
  EXPECT_EQ(reader.ReadPListEntry(), "");
  EXPECT_TRUE(reader.VariantPListValue.isText());
  EXPECT_EQ(reader.VariantPListValue.text, "");
  EXPECT_TRUE(reader.atEnd());
}

TEST(PListAccess, ReadsCrAndCrLfLineEnds) {
  const auto e = readEntries("<dict>\r\n\t<key>A</key>\t<integer>7</integer>\r\t<key>B</key>\t<true/>\r\n");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].value.number, 7);
  EXPECT_TRUE(e[1].value.boolean);
}

TEST(PListAccess, JoinsValueLinesAcrossEveryKindOfLineEnd) {
  // A lone CR, a lone LF and CRLF all end lines; the integer split across lines still reads as 12.
  const auto e = readEntries(
      "<dict>\r\t<key>S</key>\t<string>one\ntwo\r\nthree</string>\n\t<key>C</key>\r<false/>\r\n"
      "\t<key>D</key>\t<dict>in</dict>\r\t<key>N</key>\t<integer>\r\n12\r</integer>");
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].key, "S");
  EXPECT_EQ(e[0].value.text, "one\ntwo\r\nthree");  // a string keeps its line ends as they stood
  EXPECT_EQ(e[1].key, "C");
  EXPECT_TRUE(e[1].value.isBoolean());
  EXPECT_FALSE(e[1].value.boolean);
  EXPECT_EQ(e[2].value.text, "in");
  EXPECT_EQ(e[3].value.number, 12);
  EXPECT_TRUE(e[3].value.plainInteger);
}

TEST(PListAccess, ManyLinesWithoutATagStayLinear) {
  // A hostile value that never closes: joining must not rescan everything.
  // Each byte may begin the closing tag, so a reader that searched the
  // joined text again for each line it joins would take most of an hour
  // here, which the guard catches as the hang it is; reading each byte once
  // takes well under a second, sanitized too.
  std::string text = "<dict>\n\t<key>A</key>\t<string>";
  // 200,000 lines of 20 bytes make about 4 MB that never close, so nothing is read.
  for (int i = 0; i < 200000; ++i) text += "<<<<<<<<<<<<<<<<<<<\n";
  const test::HangGuard guard(60, "reading a value of 200,000 lines that never closes");
  EXPECT_TRUE(readEntries(text).empty());
}

// "12abc" gives 12 but is not a plain integer; 14 digits beyond int32 still count as plain and are
// held as a double.
TEST(PListAccess, IntegerTextThatIsNotAPlainNumber) {
  const auto e = readEntries(dict("\t<key>A</key>\t<integer>12abc</integer>\n"
                                  "\t<key>B</key>\t<integer>99999999999999</integer>\n"));
  ASSERT_EQ(e.size(), 2u);
  EXPECT_FALSE(e[0].value.plainInteger);
  EXPECT_EQ(e[0].value.number, 12);
  EXPECT_TRUE(e[1].value.plainInteger);
  EXPECT_EQ(e[1].value.number, 99999999999999.0);
}
