/*
 * Holds the help window's fixed topic tree, flattens it into the list of pages, packs and unpacks
 * the ";"-joined tags of folder rows, and paints the topic list's row backgrounds.
 */
#include "help/HelpTopics.h"

#include "core/ListBoxActions.h"
#include "core/TextLines.h"

namespace torvek {

const std::vector<HelpTopic>& helpTopicTree() {
  // The StratMap folder lists its own page as its first child; the other two folders do not.
  static const std::vector<HelpTopic> tree = {
      {"GroupBoxGeneral", {}},
      {"GroupBoxBTDEditing", {}},
      {"GroupBoxStratMapEditing",
       {"GroupBoxStratMapEditing", "GroupBoxStratMapSortRenumber", "GroupBoxStratMapButtons",
        "GroupBoxStratMapPreview"}},
      {"GroupBoxInternalTools", {"GroupBoxToolGDG", "GroupBoxToolResult", "GroupBoxToolRepack"}},
      {"GroupBoxFileFormats",
       {"GroupBoxFileASCII", "GroupBoxFileBTDascii", "GroupBoxFileBTDbinary", "GroupBoxFileTGA",
        "GroupBoxFilePIX", "GroupBoxFileGDG"}},
  };
  return tree;
}

std::vector<std::string> helpPageNames() {
  std::vector<std::string> pages;
  // Duplicates are dropped by linear search, so the StratMap page, which is named both as folder
  // and as first child, appears once, directly after GroupBoxBTDEditing.
  auto add = [&pages](const std::string& page) {
    for (const std::string& p : pages)
      if (p == page) return;
    pages.push_back(page);
  };
  for (const HelpTopic& topic : helpTopicTree()) {
    add(topic.page);
    for (const std::string& child : topic.children) add(child);
  }
  return pages;
}

// An empty list gives "", which splitTopicTag turns back into an empty list.
std::string joinTopicTag(const std::vector<std::string>& texts) {
  std::string tag;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) tag += ';';
    tag += texts[i];
  }
  return tag;
}

std::vector<std::string> splitTopicTag(std::string_view tag) {
  std::vector<std::string> texts;
  if (tag.empty()) return texts;
  for (std::string_view field : splitFields(tag, ';')) texts.emplace_back(field);
  return texts;
}

bool helpTopicRowBackgroundPaint(const ListBoxData& list, CellSurface& g, int32_t row) {
  // Rows at or past ListCount, such as the empty space below the last row, are never treated as
  // selected and get the plain fill.
  if (row >= 0 && row < list.ListCount() && list.Selected(row)) {
    g.drawPicture(kPictureSelectedRowBar, 0, 0);
  } else {
    g.setForeColor(kHelpTopicRowColor);
    g.fillRect(0, 0, g.width(), g.height());
  }
  return true;
}

}  // namespace torvek
