#pragma once
// The list box's measures shared by its geometry and its painting.

namespace torvek::listbox {

constexpr int kIndent = 16;          // per level of a hierarchical list
constexpr int kDisclosureWidth = 16; // room for the folder triangle in column 0
constexpr int kTextPadding = 3;
constexpr int kTextEndMargin = 2;    // kept free after a cell's text

}  // namespace torvek::listbox
