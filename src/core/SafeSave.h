#pragma once
// The one way this program replaces a file on disk. Data goes into a
// temporary file beside the target; every write, the flush and the close are
// checked; only then does a rename put the new file in place. A failure at
// any step leaves the old file as it was and is reported to the caller.

#include <cstddef>
#include <string>
#include <string_view>

namespace torvek {

// EachFile makes every commit durable before the rename (fsync), the right
// choice for a document. Deferred leaves the flushing to the system, for
// tools that write thousands of files they can make again from their source
// (the archive extractions): a crash soon after such a run may lose some of
// its files, and running the tool again makes them anew. Either way the
// rename keeps a failed save from ever destroying the old file.
enum class SyncMode { EachFile, Deferred };

// The step of a save that failed, for a message that names it: making the
// temporary file, writing it (the data, its permissions, the flush to disk,
// the close), or putting it in place of the target.
enum class SaveStep { None, Create, Write, Replace };

// Why a save failed: the step and the system's reason ("No space left on
// device").
struct SaveFailure {
  SaveStep step = SaveStep::None;
  std::string reason;
};

class SafeSave {
 public:
  explicit SafeSave(std::string targetPath, SyncMode mode = SyncMode::EachFile);
  ~SafeSave();  // discards the temporary file unless commit() succeeded
  SafeSave(const SafeSave&) = delete;
  SafeSave& operator=(const SafeSave&) = delete;

  // False once anything failed; later writes are ignored.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // The step that failed first; None while ok().
  SaveStep failedStep() const { return failedStep_; }
  const std::string& targetPath() const { return target_; }

  bool write(const void* data, size_t size);
  bool write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }

  // Flushes, closes and renames over the target. True only when the target
  // now holds exactly what was written.
  bool commit();
  // Gives up: removes the temporary file, leaves the target alone.
  void discard();

 private:
  bool writeAll(const char* bytes, size_t size);
  bool flushBuffer();
  void fail(SaveStep step, const std::string& what);

  std::string target_;
  std::string tempPath_;
  SyncMode mode_;
  int fd_ = -1;
  bool committed_ = false;
  std::string buffer_;
  std::string error_;
  SaveStep failedStep_ = SaveStep::None;
};

// Writes a whole file through SafeSave.
bool saveFileSafely(const std::string& path, std::string_view contents, std::string* error = nullptr,
                    SyncMode mode = SyncMode::EachFile);
// The same, telling the step that failed with the reason.
bool saveFileSafely(const std::string& path, std::string_view contents, SaveFailure& failure,
                    SyncMode mode = SyncMode::EachFile);

}  // namespace torvek
