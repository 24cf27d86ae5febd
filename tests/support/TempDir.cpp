/*
 * Makes a unique folder under the system's temporary folder with mkdtemp and removes it
 * recursively when the object goes, ignoring errors; free helpers write, age, read and list files
 * with streams and std::filesystem.
 */
#include "support/TempDir.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace torvek::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "torvek-test-XXXXXX").string();
  // mkdtemp rewrites the six X's in place, so it needs a writable, null-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!::mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
  path_ = name.data();
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(std::string_view name) const { return path_ + "/" + std::string(name); }

void writeFile(const std::string& path, std::string_view bytes) {
  // trunc replaces earlier contents; a file that cannot be opened is not reported.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void writeHourOldFile(const std::string& path, std::string_view bytes) {
  writeFile(path, bytes);
  makeHourOld(path);
}

void makeHourOld(const std::string& path) {
  // Uses file_time_type's own clock, which is the one last_write_time takes.
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // directory_iterator gives no set order, hence the sort.
  std::sort(names.begin(), names.end());
  return names;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file leaves the stream failed, so the range is empty and the result is "".
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace torvek::test
