#pragma once
// The standard input, output and error of a program started with some of
// them closed (a launcher's "2>&-"), or with one on a pipe whose reader has
// gone (a launcher's log reader that exited, "torvek 2>&1 | true"). Left
// closed, the next file the program opens takes the number: the display
// connection, say, which the first library warning written to standard
// error then corrupts. Each closed one is opened on /dev/null instead,
// before anything else opens a file. A write to a pipe without a reader
// would end the program with SIGPIPE, its unsaved documents with it, at the
// first warning a library writes; it fails instead. So does a write past
// the file-size limit the program was started under (a shell's "ulimit -f",
// a CI job's or a sandbox's), which would end it with SIGXFSZ: a log on a
// redirected standard error that grows past it, or a save.

namespace torvek {

// Opens /dev/null (or, where there is none, the root folder, which takes
// and gives no byte either) on each of descriptors 0 to 2 that is closed;
// leaves open ones as they are.
void openClosedStandardDescriptors();

// Ignores SIGPIPE, so that a write to a pipe or socket without a reader
// fails with EPIPE rather than ending the program. The programs it starts
// inherit this, as an ignored signal is kept through exec.
void ignoreBrokenPipes();

// Catches SIGXFSZ with a handler that does nothing, so that a write past
// the file-size limit fails with EFBIG rather than ending the program. Not
// ignored: an ignored signal is kept through exec, and the decoder programs
// the editor starts end by it at their own limit on what they write. A
// caught one is back to its default in every program started.
void failWritesPastFileSizeLimit();

}  // namespace torvek
