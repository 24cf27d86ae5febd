#pragma once
// The text clipboard as the plain library sees it. List rows travel through
// it as TAB-separated cells (see ListBoxActions.h). The application installs
// the system clipboard at start-up; until then, and in tests, a clipboard in
// memory stands in, so copy and paste work without a display.
//
// Texts are UTF-8.

#include <string>

namespace torvek {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual bool hasText() const = 0;
  // The text held, or "" when there is none.
  virtual std::string text() const = 0;
  // Replaces whatever the clipboard held.
  virtual void setText(const std::string& text) = 0;
};

// A clipboard that lives in this process only.
class MemoryClipboard : public Clipboard {
 public:
  bool hasText() const override { return hasText_; }
  std::string text() const override { return text_; }
  void setText(const std::string& text) override {
    text_ = text;
    hasText_ = true;
  }
  void clear() {
    text_.clear();
    hasText_ = false;
  }

 private:
  std::string text_;
  bool hasText_ = false;
};

// The installed clipboard.
Clipboard& clipboard();
// Installs impl (not owned); nullptr puts the in-memory one back.
void setClipboard(Clipboard* impl);

// Installs a fresh in-memory clipboard for the lifetime of the object.
class ScopedMemoryClipboard : public MemoryClipboard {
 public:
  ScopedMemoryClipboard() { setClipboard(this); }
  ~ScopedMemoryClipboard() override { setClipboard(nullptr); }
  ScopedMemoryClipboard(const ScopedMemoryClipboard&) = delete;
  ScopedMemoryClipboard& operator=(const ScopedMemoryClipboard&) = delete;
};

}  // namespace torvek
