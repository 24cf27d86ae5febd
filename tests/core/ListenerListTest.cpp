#include "core/ListenerList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace torvek;

// Listeners that remove themselves or others, or add one, while a notice is
// told: a removed listener is not called again (not even later in the same
// notice), one added hears from the next notice on, and the others go on.
TEST(ListenerList, ListenersMayRemoveAndAddListenersWhileANoticeIsTold) {
  ListenerList<int> list;
  std::vector<std::string> heard;
  int second = 0, third = 0;
  const int first = list.add([&](const int& n) {
    heard.push_back("first " + std::to_string(n));
    if (n == 1) list.remove(third);  // later in this same notice
    if (n == 2) list.remove(first);  // itself
  });
  second = list.add([&](const int& n) {
    heard.push_back("second " + std::to_string(n));
    if (n == 1) list.add([&](const int& m) { heard.push_back("added " + std::to_string(m)); });
  });
  third = list.add([&](const int& n) { heard.push_back("third " + std::to_string(n)); });
  list.notify(1);
  list.notify(2);
  list.notify(3);
  list.remove(second);
  list.notify(4);
  EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "first 2", "second 2", "added 2", "second 3",
                                             "added 3", "added 4"}));
}
