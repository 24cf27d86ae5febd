/*
 * Returns the default version numbers and turns them into the displayed text.
 */
#include "core/AppVersion.h"

namespace torvek {

AppVersion appVersion() { return AppVersion{}; }

std::string formatAppVersion(const AppVersion& v) {
  std::string suffix;
  if (v.stage == kStageFinal) {
    // A final build with non-release 0 gets no suffix: 1, 0, 0 gives "v1.00".
    if (v.nonRelease > 0) suffix = "f" + std::to_string(v.nonRelease);
  } else if (v.stage == kStageBeta) {
    suffix = "b" + std::to_string(v.nonRelease);
  } else {
    suffix = "a" + std::to_string(v.nonRelease);
  }
  return "v" + std::to_string(v.major) + "." + std::to_string(v.minor) + std::to_string(v.bug) +
         suffix;
}

std::string gmGetAppVersionString() { return formatAppVersion(appVersion()); }

}  // namespace torvek
