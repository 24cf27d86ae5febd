#include "btd/BTDFiles.h"

#include "core/SafeSave.h"
#include "core/WriteRefusal.h"

namespace torvek {

std::optional<std::string> btdWriteRefusal(const std::string& path) { return fileWriteRefusal(path); }

bool btdWriteFile(const std::string& path, std::string_view bytes, std::string* error) {
  if (const auto refusal = btdWriteRefusal(path)) {
    if (error) *error = *refusal;
    return false;
  }
  return saveFileSafely(path, bytes, error);
}

}  // namespace torvek
