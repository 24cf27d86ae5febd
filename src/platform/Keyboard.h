#pragma once
// Keyboard state outside key events: whether Shift is held, and whether a
// key named by its Mac virtual key code (the arrows 0x7B to 0x7E, Shift
// 0x38, Option 0x3A, Command 0x37, Control 0x3B) is down now. Keys pressed
// in any window of the program are followed from the first question on.

namespace torvek::platform {

// Starts following key presses (start-up calls it once).
void followKeyboard();

bool shiftKeyDown();
bool keyDown(int macVirtualKeyCode);

// Qt's key for a Mac virtual key code; 0 for codes not followed.
int qtKeyForMacKeyCode(int macVirtualKeyCode);

}  // namespace torvek::platform
