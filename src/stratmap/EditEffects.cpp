/*
 * Names effects for tests and logs, and performs the two effects that need no window of the
 * caller's. describeEffect adds the argument that matters for each kind: the text for a message,
 * on or off for the five switch kinds, otherwise the list's control name when a list is set.
 */
#include "stratmap/EditEffects.h"

#include "core/UiSeam.h"

namespace torvek {
namespace {

const char* kindName(EffectKind kind) {
  switch (kind) {
    case EffectKind::Beep: return "Beep";
    case EffectKind::Message: return "Message";
    case EffectKind::SaveDocument: return "SaveDocument";
    case EffectKind::SaveDocumentAs: return "SaveDocumentAs";
    case EffectKind::NewWindow: return "NewWindow";
    case EffectKind::ShowPreview: return "ShowPreview";
    case EffectKind::FitPreviewBackdrop: return "FitPreviewBackdrop";
    case EffectKind::EnlargePreviewBackdrop: return "EnlargePreviewBackdrop";
    case EffectKind::ImportCCImages: return "ImportCCImages";
    case EffectKind::ImportScrnGadg: return "ImportScrnGadg";
    case EffectKind::ShowGadgetColumns: return "ShowGadgetColumns";
    case EffectKind::PreviewShowImages: return "PreviewShowImages";
    case EffectKind::PreviewShowRectangles: return "PreviewShowRectangles";
    case EffectKind::PreviewShowNames: return "PreviewShowNames";
    case EffectKind::PreviewBlackTransparent: return "PreviewBlackTransparent";
  }
  // Reached only for a value outside the enumerators.
  return "?";
}

bool takesSwitch(EffectKind kind) {
  switch (kind) {
    case EffectKind::ShowGadgetColumns:
    case EffectKind::PreviewShowImages:
    case EffectKind::PreviewShowRectangles:
    case EffectKind::PreviewShowNames:
    case EffectKind::PreviewBlackTransparent: return true;
    default: return false;
  }
}

}  // namespace

std::string describeEffect(const EditEffect& effect) {
  std::string text = kindName(effect.kind);
  if (effect.kind == EffectKind::Message) return text + ": " + effect.text;
  // The checks run in this order, so a switch kind never shows its list and a Message never shows
  // on, off or a list.
  if (takesSwitch(effect.kind)) return text + (effect.on ? "(on)" : "(off)");
  if (effect.list) return text + "(" + listControlName(*effect.list) + ")";
  return text;
}

// Every kind except Beep and Message is left untouched and returns false.
bool performUiEffect(const EditEffect& effect) {
  switch (effect.kind) {
    case EffectKind::Beep: ui().beep(); return true;
    case EffectKind::Message: ui().errorMsgBox(effect.text); return true;
    default: return false;
  }
}

}  // namespace torvek
