/*
 * Checks that BTD lines split at TABs with empty fields passed over, keeping at most the given
 * count of fields.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/TextLines.h"
#include "btd/BTDLines.h"
#include "support/TempDir.h"

using namespace torvek;
using namespace torvek::test;

TEST(BTDLines, FieldsSkipEmptyTabFields) {
  EXPECT_EQ(btdFirstValueOfLine("\t\t12\t5"), "12");
  EXPECT_EQ(btdFirstValueOfLine("\t\t"), "");
  EXPECT_EQ(btdFirstValueOfLine(""), "");
  EXPECT_EQ(btdNonEmptyFields("Bridge\t\t100\t3\t4\t-1\tx", 5),
            (std::vector<std::string>{"Bridge", "100", "3", "4", "-1"}));
  EXPECT_EQ(btdNonEmptyFields("a\t", 5), (std::vector<std::string>{"a"}));
}
