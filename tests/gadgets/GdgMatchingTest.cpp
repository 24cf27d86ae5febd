/*
 * Tests how gadget entry names are matched to rows of the gadget lists and how the matches are
 * written back. match() gives each name a distinct offset starting at 100. It returns one result
 * per filled row, holding the list, the row and the index of the entry among the given names. A
 * map-area name goes first to the row whose GDG name equals it, and otherwise to the row at its
 * number. Shared names such as SEMAP and SESHIP fill every row carrying them, and an unknown
 * prefix matches nothing.
 */
#include "gadgets/GdgMatching.h"

#include <gtest/gtest.h>

#include "gadgets/GadgetTestSupport.h"

using namespace torvek;
using namespace torvek::test;

namespace {

std::vector<GdgRowMatch> match(const StratMapDocument& doc, const std::vector<std::string>& names) {
  std::vector<GdgEntryName> entries;
  for (size_t i = 0; i < names.size(); ++i) entries.push_back({names[i], int32_t(100 + i)});
  return matchGdgEntries(doc, entries, defaultSettings());
}

// n map rows numbered from first, each named after its map.
void mapRows(StratMapDocument& doc, int32_t n, int32_t first = 0) {
  std::vector<std::string> rows;
  for (int32_t i = 0; i < n; ++i) rows.push_back(mapRow(first + i));
  setRows(doc, SmList::SM, rows);
}

}  // namespace

TEST(GdgMatching, NameMatcherTable) {
  using M = std::vector<GdgRowMatch>;
  struct Case {
    const char* what;
    void (*setup)(StratMapDocument&);
    std::vector<std::string> names;
    M expected;
  };
  // mapRows numbers the rows from its third argument, so rows starting at 4 put map 7's name in
  // row 3. Rows starting at 10 put STRAMAPAREA13 in row 3, which then keeps STRAMAPAREA03 from
  // falling back to that row.
  const Case cases[] = {
      {"STRAMAPAREA07 goes to the row that carries its name",
       [](StratMapDocument& d) { mapRows(d, 10); }, {"STRAMAPAREA07"}, M{{SmList::SM, 7, 0}}},
      {"a name that another row carries wins over the number",
       [](StratMapDocument& d) { mapRows(d, 10, 4); }, {"STRAMAPAREA07"}, M{{SmList::SM, 3, 0}}},
      {"a name carried by a row beyond its number still finds it",
       [](StratMapDocument& d) { mapRows(d, 7, 4); }, {"STRAMAPAREA07"}, M{{SmList::SM, 3, 0}}},
      {"a name no row carries falls back to its number",
       [](StratMapDocument& d) { mapRows(d, 10, 20); }, {"STRAMAPAREA07"}, M{{SmList::SM, 7, 0}}},
      {"a number beyond the list, with no row named so: nowhere",
       [](StratMapDocument& d) { mapRows(d, 5, 20); }, {"STRAMAPAREA07"}, M{}},
      {"only a plain number falls back",
       [](StratMapDocument& d) { mapRows(d, 10, 20); }, {"STRAMAPAREA07X", "STRAMAPAREA", "STRAMAPAREA-1"}, M{}},
      {"the number never takes a row that an entry took by name",
       [](StratMapDocument& d) { mapRows(d, 10, 10); }, {"STRAMAPAREA03", "STRAMAPAREA13"},
       M{{SmList::SM, 3, 1}}},
      {"SEMAP fills every SEMAP row",
       [](StratMapDocument& d) { setRows(d, SmList::SEMAP, {rectRow(0, "SEMAP"), rectRow(1, "SEMAP"), rectRow(2, "SEMAP")}); },
       {"SEMAP"}, M{{SmList::SEMAP, 0, 0}, {SmList::SEMAP, 1, 0}, {SmList::SEMAP, 2, 0}}},
      {"SEMAPXY names no SEMAP row: nowhere",
       [](StratMapDocument& d) { setRows(d, SmList::SEMAP, {rectRow(0, "SEMAP"), rectRow(1, "SEMAP")}); },
       {"SEMAPXY"}, M{}},
      {"SEMAP with an empty list: nowhere", [](StratMapDocument&) {}, {"SEMAP"}, M{}},
      {"SESHIP with an empty Allied list still fills the Axis rows",
       [](StratMapDocument& d) { setRows(d, SmList::NavalAxis, {rectRow(3, "SESHIP"), rectRow(4, "SESHIP")}); },
       {"SESHIP"}, M{{SmList::NavalAxis, 0, 0}, {SmList::NavalAxis, 1, 0}}},
      {"SESHIP fills both naval lists",
       [](StratMapDocument& d) {
         setRows(d, SmList::NavalAllied, {rectRow(1, "SESHIP")});
         setRows(d, SmList::NavalAxis, {rectRow(3, "SESHIP"), rectRow(4, "SESHIP")});
       },
       {"SESHIP"}, M{{SmList::NavalAllied, 0, 0}, {SmList::NavalAxis, 0, 0}, {SmList::NavalAxis, 1, 0}}},
      {"the second of two like-named entries stays",
       [](StratMapDocument& d) {
         // Both entries name row 2, and the later one, index 1, is the one kept.
         setRows(d, SmList::SA, {"0|a|1|b|0|0|1|1|x|STRAARROW00|", "0|a|1|b|0|0|1|1|x|STRAARROW01|",
                                 "0|a|1|b|0|0|1|1|x|STRAARROW02|"});
       },
       {"STRAARROW02", "STRAARROW02"}, M{{SmList::SA, 2, 1}}},
      {"each prefix chooses its list",
       [](StratMapDocument& d) {
         // UNKNOWN01 has no known prefix and matches nothing. SENAME01 goes to SENAME row 1 and
         // DESTRATMAP00 to Debrief row 0.
         setRows(d, SmList::Debrief, {rectRow(0, "DESTRATMAP00"), rectRow(1, "DESTRATMAP01")});
         setRows(d, SmList::SENAME, {rectRow(0, "SENAME00"), rectRow(1, "SENAME01")});
       },
       {"SENAME01", "DESTRATMAP00", "UNKNOWN01"}, M{{SmList::SENAME, 1, 0}, {SmList::Debrief, 0, 1}}},
  };
  for (const Case& c : cases) {
    StratMapDocument doc;
    c.setup(doc);
    M got = match(doc, c.names);
    M expected = c.expected;
    auto order = [](const GdgRowMatch& a, const GdgRowMatch& b) {
      return std::tie(a.list, a.row) < std::tie(b.list, b.row);
    };
    // The matcher's result order is not part of what is checked, so both sides are sorted by list
    // and row first.
    std::sort(got.begin(), got.end(), order);
    std::sort(expected.begin(), expected.end(), order);
    EXPECT_EQ(got, expected) << c.what;
  }
}

TEST(GdgMatching, ApplyWritesNamesAndOffsetsAndClearsTheRest) {
  StratMapDocument doc;
  // Row 2 starts with the GDG name OLD, and every row starts with an offset.
  setRows(doc, SmList::SM, {mapRow(0, 40, 30, "", "10h"), mapRow(1, 40, 30, "", "20h"), mapRow(2, 40, 30, "OLD", "30h")});
  doc.list(SmList::SM).setCellTag(0, MapCol::GdgOffset, imageOfSize(1, 1));
  doc.list(SmList::SM).setCellTag(0, MapCol::Width, true);  // a difference mark stays
  const std::vector<GdgEntryName> entries = {{"STRAMAPAREA02", 4660}};
  // Only row 2 is matched, to entry 0 with offset 4660.
  applyGdgMatches(doc, entries, {{SmList::SM, 2, 0}});
  // Names are rewritten to each row's own map-area name, OLD included. Unmatched rows lose their
  // offsets, and the matched one is written as 1234h.
  EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::GdgName),
            (std::vector<std::string>{"STRAMAPAREA00", "STRAMAPAREA01", "STRAMAPAREA02"}));
  EXPECT_EQ(columnOf(doc, SmList::SM, MapCol::GdgOffset), (std::vector<std::string>{"", "", "1234h"}));
  // The image tag of an unmatched row goes too, while the difference mark on its width stays.
  EXPECT_FALSE(doc.list(SmList::SM).CellTag(0, MapCol::GdgOffset).has_value());
  EXPECT_TRUE(tagBool(doc.list(SmList::SM).CellTag(0, MapCol::Width)));
}
