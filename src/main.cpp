// The program starts here; the start-up routine does the rest.
#include "app/AppMain.h"

int main(int argc, char** argv) { return torvek::runMain(argc, argv); }
