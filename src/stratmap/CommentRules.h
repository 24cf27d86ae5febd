#pragma once
// The two places where StratMap.txt's comment lines carry meaning, shared by
// the reader and by the writer's checks. Lines are the file's bytes (or the
// document's UTF-8 text; only ASCII is compared).

#include <string_view>

namespace torvek {

// After the SEMAP rows: a comment line with "SENAME" within its first 12
// characters (any case) marks the SENAME section of a WaR/TLD file; any
// other comment line there begins the naval section of an LSA file.
bool marksSenameBlock(std::string_view line);

// Before the first start-screen gadget: a comment line is the first gadget's
// comment line when the section's own block already holds a line and this
// one begins with "# Axis" (any case); otherwise it joins the block.
bool beginsWithAxis(std::string_view line);
bool isFirstGadgetComment(std::string_view block5, std::string_view line);

}  // namespace torvek
