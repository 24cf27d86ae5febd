/*
 * Checks editNumberField, which takes a field kind, the stored value and the typed text. It gives
 * the value to store, the text the field then shows and whether that counts as a change. The cases
 * trace each kind's parsing, clamping and fallback. The second test writes clamped values with
 * preferencesFileText and reads them back with readPreferencesText, so the clamps stay within what
 * the file accepts.
 */
#include "prefs/PrefsFieldRules.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/PreferencesFile.h"

using namespace torvek;

namespace {

using K = PrefsNumberField;

// One edit: the field, the value stored before, the text typed, and the expected stored value,
// shown text and change flag.
struct Case {
  K field;
  int32_t old;
  const char* typed;
  int32_t stored;
  const char* shown;
  bool changed;
};

const char* fieldName(K k) {
  switch (k) {
    case K::BriefingLimit: return "limit";
    case K::MapValueWeight: return "weight";
    case K::CoordRectSize: return "rect";
  }
  // Reached only for a value outside the three enumerators.
  return "?";
}

}  // namespace

TEST(PrefsFieldRules, TypedTextGivesTheStoredValueAndTheFieldShowsIt) {
  // The briefing limit saturates at these bounds and never wraps: "99999999999" and "1e400" give
  // kMax, and "-99999999999" gives kMin.
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  const Case cases[] = {
      // The briefing limit: the leading number, any Int32.
      {K::BriefingLimit, 4096, "", 0, "0", true},
      {K::BriefingLimit, 0, "05", 5, "5", true},
      {K::BriefingLimit, 4096, "12x", 12, "12", true},
      {K::BriefingLimit, 0, "-", 0, "0", false},
      {K::BriefingLimit, 40, "-40", -40, "-40", true},
      {K::BriefingLimit, 4096, "4096", 4096, "4096", false},
      {K::BriefingLimit, 4096, "4096.9", 4096, "4096", false},
      {K::BriefingLimit, 0, "abc", 0, "0", false},
      {K::BriefingLimit, 1, "99999999999", kMax, "2147483647", true},
      {K::BriefingLimit, 1, "-99999999999", kMin, "-2147483648", true},
      {K::BriefingLimit, 1, "1e400", kMax, "2147483647", true},
      // The weights: likewise, within what the preferences file reads back.
      {K::MapValueWeight, 1, "", 0, "0", true},
      {K::MapValueWeight, 1, "05", 5, "5", true},
      {K::MapValueWeight, 2, "12x", 12, "12", true},
      {K::MapValueWeight, 3, "-7", -7, "-7", true},
      {K::MapValueWeight, 3, "99999999999", kMaxMapValueWeight, "1000000", true},
      {K::MapValueWeight, 3, "-2000000", -kMaxMapValueWeight, "-1000000", true},
      // The rectangle: the same number is no edit, the text stays as typed.
      {K::CoordRectSize, 12, "12x", 12, "12x", false},
      {K::CoordRectSize, 12, "012", 12, "012", false},
      {K::CoordRectSize, 12, "12.", 12, "12.", false},
      {K::CoordRectSize, 12, "12.0", 12, "12.0", false},
      {K::CoordRectSize, 12, "7", 7, "7", true},
      {K::CoordRectSize, 7, "75", 75, "75", true},
      {K::CoordRectSize, 7, "7.5", 7, "7", false},
      {K::CoordRectSize, 12, "", 12, "12", false},
      {K::CoordRectSize, 7, "", 12, "12", true},
      {K::CoordRectSize, 7, "0", 12, "12", true},
      {K::CoordRectSize, 7, "-4", 12, "12", true},
      {K::CoordRectSize, 7, "-", 12, "12", true},
      {K::CoordRectSize, 7, "05", 5, "5", true},
      {K::CoordRectSize, 7, "99999999999", kMaxCoordRectSize, "16384", true},
      {K::CoordRectSize, kMaxCoordRectSize, "163840", kMaxCoordRectSize, "16384", false},
  };
  // changed is judged against old. The briefing limit with old 4096 and "4096.9" stores 4096, so
  // it is no change. The rectangle with old 7 and "-4" falls back to 12, so it is one.
  for (const Case& c : cases) {
    const NumberFieldEdit e = editNumberField(c.field, c.old, c.typed);
    // The field, old value and typed text name the failing row.
    EXPECT_EQ(e.stored, c.stored) << fieldName(c.field) << " " << c.old << " \"" << c.typed << "\"";
    EXPECT_EQ(e.shown, c.shown) << fieldName(c.field) << " " << c.old << " \"" << c.typed << "\"";
    EXPECT_EQ(e.changed, c.changed) << fieldName(c.field) << " " << c.old << " \"" << c.typed << "\"";
  }
}

TEST(PrefsFieldRules, TheBoundsAreThoseThePreferencesFileReadsBack) {
  Settings s;
  s.InitProperties();
  // Each stored value is a clamp result: the weights' -kMaxMapValueWeight and kMaxMapValueWeight,
  // the rectangle's kMaxCoordRectSize and the limit's Int32 maximum.
  s.gBTDWindowMapValue050 = editNumberField(K::MapValueWeight, 1, "-99999999").stored;
  s.gBTDWindowMapValue200 = editNumberField(K::MapValueWeight, 3, "99999999").stored;
  s.gSMCoordWidth = editNumberField(K::CoordRectSize, 12, "99999999").stored;
  s.gBTDCheckBriefingStringLimit = editNumberField(K::BriefingLimit, 1, "99999999999").stored;
  Settings back;
  back.InitProperties();
  const PreferencesReadResult read = readPreferencesText(back, preferencesFileText(s));
  // An empty list means the reader kept each bound rather than rejecting its key.
  EXPECT_TRUE(read.rejectedKeys.empty());
  EXPECT_EQ(back.gBTDWindowMapValue050, -kMaxMapValueWeight);
  EXPECT_EQ(back.gBTDWindowMapValue200, kMaxMapValueWeight);
  EXPECT_EQ(back.gSMCoordWidth, kMaxCoordRectSize);
  EXPECT_EQ(back.gBTDCheckBriefingStringLimit, std::numeric_limits<int32_t>::max());
}
