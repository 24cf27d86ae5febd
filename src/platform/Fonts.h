#pragma once
// Fonts as the windows name them: a family name, where "System" (or the
// empty text) is the desktop's normal font, and a size in pixels. The
// layouts are measured in pixels, so a size of 12 means text 12 pixels
// high, which keeps text inside the controls the layouts give it.

#include <QFont>
#include <string>

namespace torvek::platform {

QFont fontFor(const std::string& family, double size, bool bold = false, bool italic = false);

// Applies fontFor(...) to w.
void setControlFont(class QWidget* w, const std::string& family, double size, bool bold = false);

}  // namespace torvek::platform
