#pragma once
// The help window's topics: one page per topic, each page a group box whose
// caption is the topic's text. The tree is given by page names; the window
// reads the texts from the pages' captions when it builds its topic list.
//
// A folder row keeps its children's texts in its tag, joined by ";", and
// makes its child rows from that tag each time it opens. The first folder
// repeats itself as its first child, so that its page can be reached both
// from the folder row and from inside the folder.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ListBoxCellSurface.h"
#include "core/ListBoxData.h"

namespace torvek {

struct HelpTopic {
  std::string page;                 // group box name, e.g. "GroupBoxGeneral"
  std::vector<std::string> children;  // pages of the folder's children; empty: plain row
};

// The top-level rows in order.
const std::vector<HelpTopic>& helpTopicTree();

// Every page once, in the order the topic list shows them with all folders
// open (a folder's own page before its children).
std::vector<std::string> helpPageNames();

// "a;b;c" from the texts, nothing before the first or after the last.
std::string joinTopicTag(const std::vector<std::string>& texts);
// The texts of a tag; an empty tag has none.
std::vector<std::string> splitTopicTag(std::string_view tag);

// The topic list's row background: the selected row gets the row bar
// picture, every other row (and the empty space below the last row) the
// help list's grey blue. Always true: the list paints no background of its
// own.
inline constexpr uint32_t kHelpTopicRowColor = 0xD4DDE6;
bool helpTopicRowBackgroundPaint(const ListBoxData& list, CellSurface& g, int32_t row);

}  // namespace torvek
