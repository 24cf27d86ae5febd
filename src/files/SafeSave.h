#pragma once
// The one way this program replaces a file on disk. Data goes into a
// temporary file beside the target; every write, the flush and the close are
// checked; only then does a rename put the new file in place. A failure at
// any step leaves the old file as it was and is reported to the caller.
//
// The new file keeps what the old one had: its mode, its owner and group,
// its ACL and every other extended attribute, given to the temporary file
// before the rename. Where the system does not let this user give the new
// file all of that (an ordinary user saving another user's file in a shared
// folder), the old file is written in place instead, so that who may read
// it does not change; so is a file with more than one name (hard links),
// so that every name keeps leading to the one file. Its bytes are first
// copied beside it to a file of their own (the saver's alone), flushed and
// only then named "NAME.kept-XXXXXXXX"; then the file is truncated, written
// and flushed, and only then is the copy removed. A crash or a failed write in
// between leaves the old bytes whole in that copy; a failed write puts them
// back into the file when it can, and says where they are when it cannot.
// While it is written the file is locked (SaveLock.h), and a save that
// replaces a file takes the same lock while it does, so two saves never mix
// their bytes, and a save in place is never told done while another save
// took its file from the name. A save that meets another's lock, or finds
// the file changed since it began, writes nothing and says so; so does a
// save in place that finds, once its bytes are durable, that another file
// stands at the name (its old bytes go back into the file it wrote).
//
// What is kept of the old file is read from the file judged when the save
// began, through a descriptor of its own: a link or another file put at its
// name meanwhile gives it nothing.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/FileDescriptor.h"

namespace torvek {

class RegularFile;
struct SaveTarget;
enum class SaveLock;

// EachFile makes every commit durable: the data is flushed (fsync) before
// the rename, and the folder after it, so that neither the new contents nor
// the new name can be lost in a crash; the right choice for a document.
// Deferred leaves the flushing to the system, for tools that write thousands
// of files they can make again from their source (the archive extractions):
// a crash soon after such a run may lose some of its files, and running the
// tool again makes them anew. Either way the rename keeps a failed save from
// ever destroying the old file.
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
  // Set when the file was written in place, the write failed part way and
  // the old bytes could not be put back: the file is incomplete, and its old
  // contents are whole in this copy beside it.
  std::string keptCopy;

  // The file written in place was replaced at its name during the save
  // (kReplacedMeanwhile), once its new bytes were written, and its old
  // bytes could not be put back: the file at the name is the other one, as
  // whoever put it there wrote it, and only keptCopy holds the old bytes.
  bool overtaken() const;
  // The reason, with what became of the file when it is incomplete:
  // "<reason>; the file is incomplete, its old contents are kept in '<copy>'";
  // when overtaken: "<reason>: another file stands at its name now, and the
  // file the save wrote could not get its old contents back; they are kept
  // in '<copy>'".
  std::string text() const;
};

// The calls on which a save's durability rests, in one place so that a test
// can record which files are flushed and when each is put in place. Each
// returns what the system call returns (0, or -1 with errno set).
class SaveCalls {
 public:
  virtual ~SaveCalls() = default;
  // fsync of the temporary file path, open as fd.
  virtual int flush(int fd, const std::string& path);
  // Moves from to to; with mayReplace false it fails (EEXIST) rather than
  // replace a file that is there.
  virtual int rename(const std::string& from, const std::string& to, bool mayReplace);
  // Gives the file at from the second name to (not following a link at
  // from); fails (EEXIST) when something is at to.
  virtual int link(const std::string& from, const std::string& to);
  // fsync of a folder whose entries a rename changed.
  virtual int flushFolder(const std::string& folder);
  // fchown of the temporary file open as fd, to the owner and group of the
  // file it replaces (uid -1 keeps the owner).
  virtual int changeOwner(int fd, uid_t uid, gid_t gid);
};
SaveCalls& saveCalls();
// nullptr: the system's own calls again.
void setSaveCalls(SaveCalls* calls);

// Moves from to to unless something is there (false, errno EEXIST), through
// saveCalls(); false with errno set when it fails otherwise. Where a rename
// cannot refuse to replace (NFS, SMB, most FUSE file systems), to is made a
// second name of the file (which fails at once where the name is taken, so
// nothing made there meanwhile is ever replaced), and from is then removed.
// A file system without links either (vboxsf, some FUSE ones) has the name
// made first, empty and only where it is free, and from moved over that.
bool renameToFreeName(const std::string& from, const std::string& to);

// Why a save wrote nothing: another save or program holds the file's lock
// (SaveLock.h); the file changed since the save looked at it (its length or
// the time of its last write); another file stands at its name now, or, for
// a save in place, once the new bytes were written.
inline constexpr char kLockedByAnother[] = "the file is locked by another program, which may be saving it too";
// The same for a read lock, which a save in place meets.
inline constexpr char kLockedForReading[] =
    "the file is locked by another program that is reading it (or saving it too)";
// Why a save in place wrote nothing: another program holds a lease on the
// file (fcntl F_SETLEASE), which the save's opening of it for writing
// broke: the system asks that program to let go, and does not wait for it.
inline constexpr char kLeasedByAnother[] =
    "another program holds a lease on the file (it is told before anyone else opens it); it has been asked to let "
    "the file go, so the save may succeed when tried again in a moment";
// Why a save in place wrote nothing: the file is on an overlay file system,
// which gave the name a copy of the file of its own when the save opened it
// for writing, and the save writes only the file it began with.
inline constexpr char kCopiedByOverlay[] =
    "the file is on an overlay file system, which made a new copy of it when the save opened it for writing; a "
    "save tried again writes that copy";
inline constexpr char kCopiedByOverlayOfTwoNames[] =
    "the file is on an overlay file system, which gave this name a new copy of the file when the save opened it "
    "for writing; its other names may still lead to the old one";
inline constexpr char kChangedMeanwhile[] =
    "the file was changed during the save, by another program or another save of it";
inline constexpr char kReplacedMeanwhile[] = "the file was replaced during the save";
// Why a save in place of a file the saver may write but not read wrote
// nothing: of a file of more than one name, or of one whose owner, group or
// attributes a new file cannot be given.
inline constexpr char kUnreadableOfTwoNames[] =
    "the file has more than one name, so it is written in place, and its old contents, which are copied aside "
    "first, may not be read";
inline constexpr char kUnreadableOfAnother[] =
    "a new file cannot be given its owner, group or attributes, so it is written in place, and its old contents, "
    "which are copied aside first, may not be read";

class SafeSave {
 public:
  // A file that is new (or takes the place of a link that leads to no file)
  // is made with newFilePermissions under the umask; one that replaces a
  // file keeps that file's permissions, owner, group and attributes. A FIFO
  // or device at the target, or at the end of its link, is not replaced:
  // the save fails ("Not a regular file"). Nor is what could not be looked
  // at (SaveTarget::lookError): the save fails with the system's reason.
  explicit SafeSave(std::string targetPath, SyncMode mode = SyncMode::EachFile, unsigned newFilePermissions = 0666);
  // The same for a target the caller judged already (saveTargetOf), for a
  // test of its own (WriteRefusal.h) that the save should not repeat.
  explicit SafeSave(SaveTarget target, SyncMode mode = SyncMode::EachFile, unsigned newFilePermissions = 0666);
  ~SafeSave();  // discards the temporary file unless commit() succeeded
  SafeSave(const SafeSave&) = delete;
  SafeSave& operator=(const SafeSave&) = delete;

  // False once anything failed; later writes are ignored.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // The step that failed first; None while ok().
  SaveStep failedStep() const { return failedStep_; }
  // The failure as a whole; error() is its text().
  SaveFailure failure() const { return {failedStep_, reason_, keptCopy_}; }
  // The set-user-ID and set-group-ID bits (S_ISUID, S_ISGID) the file had
  // and has no more after a save in place: the system clears them when a
  // file is written by anyone but the superuser (the set-group-ID bit only
  // where the file may be run by its group or the writer is outside it),
  // and only the file's owner may set them again, the set-group-ID bit as a
  // member of the file's group; the save does when it may. For the caller to
  // tell, though the save was done, and as well when it failed after the
  // file was written into (its old bytes put back).
  unsigned clearedBits() const { return clearedBits_; }
  const std::string& targetPath() const { return target_; }
  // Something was at the target when the save began: a commit replaces it.
  bool replacesFile() const { return replaces_; }

  // Permission bits the new file has in any case, on top of those it keeps
  // from the file it replaces (or gets under the umask when it is new).
  void addPermissions(unsigned bits) { addedPermissions_ = bits; }

  bool write(const void* data, size_t size);
  bool write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }
  // Appends size bytes of source from offset on, copied by the system from
  // file to file where it can (they never pass through this program), else
  // read and written. False when source cannot be read or ends first (ok()
  // stays true: the caller decides), or when writing fails (as write()).
  bool writeFrom(RegularFile& source, uint64_t offset, uint64_t size);
  // Bytes written so far.
  uint64_t size() const { return written_ + buffer_.size(); }
  // Overwrites bytes already written, from offset on (offset + size at most
  // size()): a table filled in once what it describes has been written.
  bool writeAt(uint64_t offset, std::string_view bytes);

  // Flushes, closes and renames over the target (or writes into it, see
  // above). True only when the target now holds exactly what was written.
  bool commit();
  // Gives up: removes the temporary file, leaves the target alone.
  void discard();

 private:
  friend class SaveBatch;
  // The steps of commit(). The data and the permissions go to the open
  // temporary file:
  bool finishData();
  bool flushData();
  bool closeData();
  // The rename over the target, under the file's lock (SaveLock.h); on
  // failure errno tells why. A lock held by another, and a save that writes
  // in place instead, say why themselves.
  bool putInPlace(bool mayReplace);
  // What a save that put its file in place leaves to do: the leftovers and
  // the folder.
  void placed();
  // Gives the temporary file the replaced file's owner, group and extended
  // attributes (the ACL among them): false when the system refuses any of
  // it, so that the file must be written in place.
  bool takeOldOwnerAndAttributes();
  // The in-place write of the data held in the temporary file.
  bool writeInPlace();
  // After a write into the file open as fd: gives it the added permission
  // bits, and back the set-id bits the system cleared where this user may,
  // noting those it may not (clearedBits). False, with errno set, when the
  // added bits could not be given.
  bool settleMode(int fd, unsigned added);
  // Letters and digits no other program can guess, for a file's name.
  static std::string randomSuffix();

  bool writeAll(const char* bytes, size_t size);
  bool flushBuffer();
  void fail(SaveStep step, const std::string& what);
  // The same for the system's error (an errno), in the save's words
  // (saveErrorReason).
  void fail(SaveStep step, int error);
  // Why a lock another holds (heldByAnother) stops the save.
  static const char* lockedReason(SaveLock lock);

  std::string target_;
  std::string tempPath_;
  SyncMode mode_;
  bool replaces_ = false;
  // The file replaced, as found when the save began; nothing when the file
  // is new.
  std::optional<struct stat> old_;
  // That file, open until what is kept of it is taken (SaveTarget::file).
  FileDescriptor judged_;
  bool judgedPlaceOnly_ = false;
  // The old file is written into rather than replaced.
  bool inPlace_ = false;
  unsigned addedPermissions_ = 0;
  bool flushed_ = false;  // the data is durable
  int fd_ = -1;
  uint64_t written_ = 0;  // to the file, not counting the buffer
  bool committed_ = false;
  std::string buffer_;
  std::string error_;   // the failure's text()
  std::string reason_;  // the failure's reason
  std::string keptCopy_;
  SaveStep failedStep_ = SaveStep::None;
  unsigned clearedBits_ = 0;
};

// A run of saves that puts many files in place (a folder conversion, an
// archive extraction). Each save that succeeds tidies its folder: it removes
// the temporary files that earlier saves of the same file left behind when
// they were killed, and, when its data was flushed, flushes the folder so
// that the rename is durable too. On its own a save does that at once; while
// a scope lives, the saves of this thread leave it to the scope, which does
// it once per folder when it ends (finish() or its destructor): one listing
// and at most one flush per folder instead of one per file.
//
// A folder flush that fails is not reported: the new file is in place and
// reads back whole, the old one is gone either way, and some file systems
// cannot flush a folder at all. A crash could then bring back the old file,
// which is what an unflushed rename risked before.
//
// A leftover is removed only when it is a regular file named exactly as a
// temporary file of the same target and was last written longer ago than
// kLeftoverAgeSeconds: a younger one may belong to a save of another program
// still under way, whose rename would then fail (and say so; its old file
// stays). A link or folder of such a name is left alone.
//
// A Deferred save's folder is tidied but not flushed: its data is not
// durable, and a durable name for it would save nothing.
class SaveFolderScope {
 public:
  SaveFolderScope();
  ~SaveFolderScope();
  SaveFolderScope(const SaveFolderScope&) = delete;
  SaveFolderScope& operator=(const SaveFolderScope&) = delete;

  // Tidies every folder noted so far, each once; later saves are noted anew.
  void finish();

 private:
  friend class SafeSave;
  struct Folder {
    std::vector<std::string> names;  // the files put in place there
    bool flush = false;              // one of them had its data flushed
  };
  void note(const std::string& folder, const std::string& name, bool flush);
  std::vector<std::pair<std::string, Folder>> folders_;  // in the order first met
  SaveFolderScope* outer_;
};

// How long a temporary file must have gone unwritten before a later save of
// its target takes it for the leftover of a killed save.
inline constexpr int64_t kLeftoverAgeSeconds = 10 * 60;
// A temporary file of a save is named "." + the target's name + one of these
// marks + a random suffix of kTemporarySuffixLength letters and digits: the
// new data (kSavingMark), and a save in place's copy of the old bytes until
// it is whole (kKeepingMark). Both are leftovers when a save is killed.
inline constexpr char kSavingMark[] = ".saving-";
inline constexpr char kKeepingMark[] = ".keeping-";
inline constexpr size_t kTemporarySuffixLength = 8;

// The saves of one run of a tool that writes many files it makes from their
// sources (a folder conversion). A file that did not exist is put in place
// at once and not flushed: a crash soon after may lose it, and running the
// tool again makes it anew. A file that replaces one is held back until its
// data is durable, so the old file is never lost for a half-written new one;
// the flushes of the held files are made together, each before its rename,
// when enough are held or at finish(), not one file at a time. The batch is a
// SaveFolderScope of its own: finish() also tidies each folder once.
class SaveBatch {
 public:
  SaveBatch() = default;
  ~SaveBatch();  // what is still held is given up: the old files stay
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;

  // False, with the reason in *error, when the save failed already. True
  // says no more than that the file is written or held: finish() tells how
  // the held ones end.
  bool save(const std::string& path, std::string_view contents, std::string* error = nullptr);
  // The same for a target the caller judged already (saveTargetOf).
  bool save(SaveTarget target, std::string_view contents, std::string* error = nullptr);
  // Flushes and puts in place every held file. The saves that failed since
  // the last finish() among the held ones: path as given to save() and why.
  std::vector<std::pair<std::string, std::string>> finish();
  // The files, path as given to save(), whose set-id bits the system
  // cleared (SafeSave::clearedBits) since the last call, with those bits,
  // whether their saves were done or failed.
  std::vector<std::pair<std::string, unsigned>> takeClearedBits() { return std::exchange(clearedBits_, {}); }

 private:
  struct Held {
    std::string path;
    std::unique_ptr<SafeSave> save;
  };
  void flushHeld();
  // First: it ends after the held saves are given up.
  SaveFolderScope folders_;
  std::vector<Held> held_;
  std::vector<std::pair<std::string, std::string>> failures_;
  std::vector<std::pair<std::string, unsigned>> clearedBits_;
};

// What a whole-file save ended with.
struct SaveOutcome {
  bool done = false;
  SaveFailure failure;       // why not, when not done
  unsigned clearedBits = 0;  // SafeSave::clearedBits, done or not
};
// Writes a whole file through SafeSave, to a target the caller judged (and
// tested, WriteRefusal.h) already.
SaveOutcome saveWholeFile(SaveTarget target, std::string_view contents, SyncMode mode = SyncMode::EachFile);

// Writes a whole file through SafeSave.
bool saveFileSafely(const std::string& path, std::string_view contents, std::string* error = nullptr,
                    SyncMode mode = SyncMode::EachFile);
// The same, telling the step that failed with the reason.
bool saveFileSafely(const std::string& path, std::string_view contents, SaveFailure& failure,
                    SyncMode mode = SyncMode::EachFile);

}  // namespace torvek
