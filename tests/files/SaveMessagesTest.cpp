// What a save tells of the set-id bits the system cleared: what happened,
// and who can set them again.

#include "files/SaveMessages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

using namespace torvek;

// Seen before: "as it does when anyone but the file's owner writes it", told
// to the owner too, who was outside the file's group.
TEST(SaveMessages, ClearedSetIdBitsAreToldWithWhoCanSetThemAgain) {
  const struct {
    unsigned bits;
    const char* told;
  } cases[] = {
      {S_ISUID,
       "the system cleared its set-user-ID bit when the save wrote it. Only the file's owner can set it again."},
      {S_ISGID,
       "the system cleared its set-group-ID bit when the save wrote it. Only the file's owner can set it again, as a "
       "member of the file's group."},
      {S_ISUID | S_ISGID,
       "the system cleared its set-user-ID and set-group-ID bits when the save wrote it. Only the file's owner can "
       "set them again, the set-group-ID bit as a member of the file's group."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(clearedBitsMessage("/maps/Hill.BTD", c.bits),
              std::string("The file /maps/Hill.BTD was saved, but ") + c.told);
    EXPECT_EQ(clearedBitsAfterFailure(c.bits), std::string(" All the same, ") + c.told);
  }
  EXPECT_EQ(clearedBitsAfterFailure(0), "");
}
