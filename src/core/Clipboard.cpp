/*
 * Holds the installed clipboard; installing null falls back to the process-local memory one.
 */
#include "core/Clipboard.h"

namespace torvek {
namespace {

MemoryClipboard memory;
Clipboard* current = &memory;

}  // namespace

Clipboard& clipboard() { return *current; }

void setClipboard(Clipboard* impl) { current = impl ? impl : &memory; }

}  // namespace torvek
