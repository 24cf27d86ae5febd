/*
 * Keeps the installed factory in a function-local static; until one is installed, creation yields
 * nullptr.
 */
#include "gadgets/ui/PreviewScreen.h"

namespace torvek {
namespace {

PreviewFactory& factory() {
  static PreviewFactory f;
  return f;
}

}  // namespace

void setPreviewFactory(PreviewFactory f) { factory() = std::move(f); }

PreviewScreen* createPreviewScreen() { return factory() ? factory()() : nullptr; }

}  // namespace torvek
