#pragma once
// The standard input, output and error of a program started with some of
// them closed (a launcher's "2>&-"). Left closed, the next file the program
// opens takes the number: the display connection, say, which the first
// library warning written to standard error then corrupts. Each closed one
// is opened on /dev/null instead, before anything else opens a file.

namespace torvek {

// Opens /dev/null (or, where there is none, the root folder, which takes
// and gives no byte either) on each of descriptors 0 to 2 that is closed;
// leaves open ones as they are.
void openClosedStandardDescriptors();

}  // namespace torvek
