#include "btd/BTDFiles.h"

#include "core/SafeSave.h"
#include "core/WriteRefusal.h"

namespace torvek {

bool btdWriteFile(const std::string& path, std::string_view bytes, std::string* error) {
  if (const auto refusal = fileWriteRefusal(path)) {
    if (error) *error = *refusal;
    return false;
  }
  return saveFileSafely(path, bytes, error);
}

}  // namespace torvek
