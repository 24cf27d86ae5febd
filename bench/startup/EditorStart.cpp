// The editor as the start-up benchmark starts it: the program's own entry,
// with the watch for its first shown window (FirstShownWindow.cpp) built in.

#include "app/AppMain.h"

int main(int argc, char** argv) { return torvek::runMain(argc, argv); }
