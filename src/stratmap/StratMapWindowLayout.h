#pragma once
// Where the controls of a StratMap window stand by design, as data: the
// layout of an 800 x 455 window, every positioned control with its page and
// the border strip that carries it. The window creates its controls from
// this table; StratMapWindowGeometry.h moves them with the window's size.
//
// Positions are pixels in window coordinates (from the top-left corner of
// the window's content area), also for controls inside the tab panel or a
// border strip. A control array's element carries its index; other controls
// have the index -1.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "stratmap/StratMapLists.h"

namespace torvek {

struct ControlRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;

  int32_t right() const { return left + width; }
  int32_t bottom() const { return top + height; }
  friend bool operator==(const ControlRect&, const ControlRect&) = default;
};

struct LayoutEntry {
  const char* name;
  int32_t index;          // element index of a control array, -1 otherwise
  int32_t page;           // 1 to 7: a page of the tab panel; 0: the window itself
  const char* container;  // the border strip the control lies on, or nullptr
  ControlRect rect;
};

// The design size of the window and its smallest size.
inline constexpr int32_t kStratMapDesignWidth = 800;
inline constexpr int32_t kStratMapDesignHeight = 455;
inline constexpr int32_t kStratMapMinimumHeight = 380;
// Wide enough for the version pop-up on the first page (600 to 775) to stay
// inside the tab panel, which ends 10 pixels before the window's edge.
inline constexpr int32_t kStratMapMinimumWidth = 785;

// The seven bevel-button arrays and the list and strip each belongs to.
struct BevelArray {
  const char* name;    // "BevelButtonSM"
  SmList list;
  const char* border;  // "CanvasBorderBelowSM"
  int32_t page;
};
const std::vector<BevelArray>& bevelArrays();

// Every positioned control in creation order (arrays element by element);
// the tab panel comes first, a strip before the controls on it.
const std::vector<LayoutEntry>& stratMapDesignLayout();

// Whether element index of a bevel array is shown in its strip (the others
// exist hidden on the tab panel and are never shown).
bool bevelButtonShown(const std::string& array, int32_t index);

// Control rectangles by name and index.
class StratMapLayout {
 public:
  const ControlRect& at(const std::string& name, int32_t index = -1) const;
  ControlRect& at(const std::string& name, int32_t index = -1);
  bool has(const std::string& name, int32_t index = -1) const;
  const std::map<std::pair<std::string, int32_t>, ControlRect>& rects() const { return rects_; }

 private:
  friend StratMapLayout stratMapDesignRects();
  std::map<std::pair<std::string, int32_t>, ControlRect> rects_;
};

// The design table as rectangles.
StratMapLayout stratMapDesignRects();

}  // namespace torvek
