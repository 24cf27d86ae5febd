#pragma once
// The program's version numbers and the version string made from them. The
// string is stored in the preferences file (its "Version" entry, compared
// when the file is read) and shown by the About window.

#include <cstdint>
#include <string>

namespace torvek {

// Stage codes of a build.
enum AppStage : int32_t { kStageDevelopment = 0, kStageAlpha = 1, kStageBeta = 2, kStageFinal = 3 };

struct AppVersion {
  int32_t major = 1;
  int32_t minor = 0;
  int32_t bug = 0;
  int32_t stage = kStageFinal;
  int32_t nonRelease = 0;
};

// This build's numbers.
AppVersion appVersion();

// "v" major "." minor bug suffix, with no point between minor and bug
// (1, 2, 3 give "v1.23"). Suffix: final stage "f" and the non-release
// version when that is above 0, else nothing; beta "b" and it; any other
// stage "a" and it.
std::string formatAppVersion(const AppVersion& v);

// formatAppVersion(appVersion()).
std::string gmGetAppVersionString();

}  // namespace torvek
