#pragma once
// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes away; plus small file helpers for fixtures.

#include <string>
#include <string_view>
#include <vector>

namespace torvek::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name
  std::string file(std::string_view name) const;

 private:
  std::string path_;
};

void writeFile(const std::string& path, std::string_view bytes);
// The same, with the file's last write an hour ago: the leftover of a save
// that was killed long enough ago.
void writeHourOldFile(const std::string& path, std::string_view bytes);
// Sets the last write of what stands at path (a file or a folder) an hour
// back.
void makeHourOld(const std::string& path);
std::string readFile(const std::string& path);  // empty when missing
// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::string& folder);

}  // namespace torvek::test
