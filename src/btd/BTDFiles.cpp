/*
 * Writes a BTD file in two steps: the file is first tested by writeRefusal and then saved whole by
 * saveWholeFile, and the simple form reduces the outcome to a flag and a reason.
 */
#include "btd/BTDFiles.h"

#include "files/SaveTarget.h"
#include "files/WriteRefusal.h"

namespace torvek {

SaveOutcome btdWrite(const std::string& path, std::string_view bytes) {
  SaveTarget target = saveTargetOf(path);
  // A refusal ends the write before anything is written, reported as the failure at
  // SaveStep::Create.
  if (auto refusal = writeRefusal(target)) return {false, {SaveStep::Create, std::move(*refusal), {}}, 0};
  return saveWholeFile(std::move(target), bytes);
}

bool btdWriteFile(const std::string& path, std::string_view bytes, std::string* error) {
  const SaveOutcome outcome = btdWrite(path, bytes);
  // The reason is filled only on failure, and only when the caller passed somewhere to put it.
  if (!outcome.done && error) *error = outcome.failure.text();
  return outcome.done;
}

}  // namespace torvek
