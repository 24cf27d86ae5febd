#pragma once
// The grab tool (torvek_grabs) saves pictures of the windows for a person to
// look at; it is built with the tests but is no test. Run it by hand:
//
//   TORVEK_GRAB_DIR=/tmp/grabs ./build/tests/torvek_grabs
//
// (--gtest_filter picks some of the grabs.)

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace torvek::test {

// The folder named by TORVEK_GRAB_DIR, made when missing; "" (and a failure
// that says what to set) when the variable is not set.
inline std::string grabFolder() {
  const char* dir = std::getenv("TORVEK_GRAB_DIR");
  if (!dir || !*dir) {
    ADD_FAILURE() << "Set TORVEK_GRAB_DIR to the folder for the pictures.";
    return {};
  }
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace torvek::test
