#pragma once
// The system clipboard behind the plain clipboard seam. The application
// installs one at start-up: setClipboard(&qtClipboard).

#include "core/Clipboard.h"

namespace torvek {

class QtClipboard : public Clipboard {
 public:
  bool hasText() const override;
  std::string text() const override;
  void setText(const std::string& text) override;
};

}  // namespace torvek
