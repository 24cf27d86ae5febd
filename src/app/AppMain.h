#pragma once
// The program's start-up routine: the platform's set-up, the file-type set,
// the application object with its default menu bar, the application's menu
// handlers, the BTD window as the default window, then the event loop until
// the program quits. An error that nothing else catches ends up here: the
// user is told, and the program ends without writing the preferences file.

#include <string>

namespace torvek {

int runMain(int argc, char** argv);

// The title of the box that tells of such an error: the program's name, as
// the other message windows carry it, also before the settings are set up.
std::string uncaughtErrorTitle();

}  // namespace torvek
