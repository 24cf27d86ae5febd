#pragma once
// ImageMagick's converter, installed by the test script, for the tests that
// read files another program wrote. Tests skip where it is missing.

#include <optional>
#include <string>

namespace torvek::test {

// The output of a command line, or nothing when it did not run or failed.
std::optional<std::string> outputOf(const std::string& command);

// ImageMagick's converter: the versioned name first (a plain "convert" may be
// something else), and only a program that says it is ImageMagick.
std::optional<std::string> imageMagick();

}  // namespace torvek::test
