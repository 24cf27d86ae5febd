#pragma once
// Starting a decoder program as a process of its own, afresh (never a copy
// of the editor that goes on running), with the file as its standard
// input, opened anew (ownDescriptionOf), its answer's memory file as its
// standard output and a pipe of its own as its standard error, which the
// editor reads up to a bound and then closes: never the editor's own, so
// that nothing the decoder says can fill a disk, meet a file-size limit or
// a reader that went away, or end the editor. It keeps none of the
// editor's other open files, its processor time and what it writes are
// limited (the program limits itself further), and it is killed when the
// editor goes.

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "files/FileDescriptor.h"

namespace torvek {

struct StartedDecoder {
  pid_t pid = -1;                // -1 when it could not be started
  int error = 0;                 // then why (an errno)
  FileDescriptor pidfd;          // the process, to watch for its end; none where the system has no pidfd
  FileDescriptor errors;         // the read end of its standard error, non-blocking
  FileDescriptor startFailure;   // holds an errno once it has ended when the program could not be run
};

// fd (which is taken), or a copy of it above 2 where it is 0, 1 or 2
// (close-on-exec): the decoder's own streams go on 0 to 2, over whatever
// stands there, so what becomes one must not be among them. None, with
// errno, when no descriptor is free.
FileDescriptor aboveStandardStreams(FileDescriptor fd);

// A descriptor of the file fd has open, above 2 (close-on-exec), with an
// open file description of its own: a decoder that reads it from its start
// moves no offset of fd's (a copy of fd would share fd's), whichever file
// it is (a file deleted or renamed since, or a memory file). The file is
// opened anew through the system's own link to fd (/proc/self/fd),
// read-only and without waiting, as fd was, and checked to be the same
// file. None, with errno, when that fails (a file whose read permission
// went since fd was opened).
FileDescriptor ownDescriptionOf(int fd);

// Starts program with arguments; input and answer are descriptors above 2.
// Returns at once: whether the program itself could be run is told once
// the process has ended (startFailureOf).
StartedDecoder startDecoderProcess(const std::string& program, const std::vector<std::string>& arguments, int input,
                                   int answer, rlim_t processorSeconds, rlim_t answerBytes);

// Once the process has ended: the errno that kept its program from running,
// or 0 when it ran (startFailure is StartedDecoder's).
int startFailureOf(const FileDescriptor& startFailure);

}  // namespace torvek
