#pragma once
// An old file that a save writes in place, and why: it has a second name,
// which any user can give it, or (made as root) it is another user's, whose
// change of owner a test refuses as the system refuses it an ordinary user
// (RecordedSaveCalls::ownerChangeError).

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/TempDir.h"

namespace torvek::test {

// What lstat tells of path (a failure is a test's failure).
struct stat statOf(const std::string& path);

enum class InPlaceReason { SecondName, AnotherOwner };

// The owner and group of the file made for AnotherOwner.
inline constexpr uid_t kOtherOwner = 1234;
inline constexpr gid_t kOtherGroup = 100;

struct InPlaceFile {
  explicit InPlaceFile(InPlaceReason why, std::string_view bytes = "old bytes");

  TempDir dir;                // the file's folder, which holds it alone
  TempDir elsewhere;          // the folder of its second name
  std::string path;           // dir/Hill.BTD, mode 0640
  std::string secondName;     // elsewhere/Hill.BTD, or empty
  ino_t inode = 0;
  bool ready = false;         // made as asked
};

// The reasons this process can make: a second name, and as root another
// owner.
std::vector<InPlaceReason> inPlaceReasonsHere();
const char* describe(InPlaceReason why);

}  // namespace torvek::test
