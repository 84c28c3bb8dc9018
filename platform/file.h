#pragma once
// Files of the shared data folder, opened the three ways the sharing protocol between tills knows:
//
//   shared read   read access; others may read and write
//   write-locked  read and write; others may only read
//   exclusive     read and write; others may not open the file at all
//
// Share modes are open-file-description locks, so two tills in one process exclude each other as
// two processes do, and a till that dies releases its locks with its descriptors. A shared open
// takes a read lock on a marker byte far past any data, a write-locked open a write lock on the
// data range, an exclusive open both: shared opens never block a writer, writers exclude each
// other, and an exclusive open fails while anyone has the file open.
//
// Paths are Windows-1252 texts like every text of the program; names are looked up without regard
// to case in their folder and a new file gets the spelling the program uses.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/lock_deadline.h"
#include "platform/system_error_text.h"

namespace platform {

enum class Share { DenyNone, DenyWrite, DenyAll };
enum class Access { Read, ReadWrite };
// AsSpelt creates a missing file too, at the name exactly as given, looking for no other case of
// it: for a work file whose name its maker alone gives (and has made sure no case of stands in
// the folder), where a search through a large folder for the absent name would cost.
enum class Create { No, IfMissing, AsSpelt };

struct OpenFailure {
    enum class Kind { SharingConflict, Missing, NoPermission, NotRegularFile, DiskFull, Other };
    Kind kind = Kind::Other;
    int error = 0;  // errno
    std::string path;
};

class FileError : public std::runtime_error {
  public:
    FileError(const std::string& what, OpenFailure failure)
        : std::runtime_error(what), failure_(std::move(failure)) {}
    const OpenFailure& failure() const { return failure_; }
    bool isSharingConflict() const { return failure_.kind == OpenFailure::Kind::SharingConflict; }

  private:
    OpenFailure failure_;
};

class File;

// Told of every change to a file it guards before the change is made, so that it can keep what
// the change overwrites (the write bracket's rollback journal), or keep the change itself back to
// make it later: the file's reads and length then show what it holds. A guard that throws stops
// the change: the file is left as it was.
class ChangeGuard {
  public:
    // True when the guard has taken the write into its keeping; false lets it through.
    virtual bool beforeWrite(const File& file, int64_t offset, std::span<const char> bytes) = 0;
    virtual bool beforeTruncate(const File& file, int64_t length) = 0;
    // Reads of a file whose changes the guard holds: the count read, with the held changes laid
    // over what the disk has; nullopt when it holds none of the file.
    virtual std::optional<std::size_t> readHeld(const File& file, int64_t offset,
                                                std::span<char> buffer) const = 0;
    virtual std::optional<int64_t> heldLength(const File& file) const = 0;

  protected:
    ~ChangeGuard() = default;
};

class File {
  public:
    // Opens path; a read-write open creates a missing file empty, a read open only when asked to.
    // A symbolic link at the name is never followed: the open fails naming it (NotRegularFile).
    // Throws FileError.
    static File open(const std::string& path, Access access, Share share,
                     Create create = Create::No);
    static File openSharedRead(const std::string& path) {
        return open(path, Access::Read, Share::DenyNone);
    }
    static File openWriteLocked(const std::string& path) {
        return open(path, Access::ReadWrite, Share::DenyWrite);
    }
    static File openExclusive(const std::string& path) {
        return open(path, Access::ReadWrite, Share::DenyAll);
    }
    // Opens write-locked, waiting while others hold the file write-locked, at most `limit` (zero:
    // asked once without waiting), or until `deadline`. The wait is the lock's alone: nothing is
    // written into the file, and waiters are served in no promised order. A missing file is
    // created. Nothing when the lock has not come in time. Throws FileError for every other
    // failure.
    static std::optional<File> openWriteLockedWithin(const std::string& path,
                                                     std::chrono::milliseconds limit);
    static std::optional<File> openWriteLockedBy(const std::string& path,
                                                 const LockDeadline& deadline);

    // Single-byte write locks of the caller's own beside the share modes, from this byte on, which
    // no share mode's range reaches: for a protocol between tills kept in locks alone. Like every
    // lock here they belong to this open file and go with it. A byte below is a programming error
    // (std::logic_error).
    static constexpr int64_t kFirstFreeLockByte = (int64_t{1} << 50) + 1;
    // False when another open file holds the byte. Throws FileError when the system refuses.
    bool tryLockByte(int64_t byte) const;
    // Waits for the byte until `deadline`: false when it passed first. Throws FileError when the
    // system refuses.
    bool lockByteBy(int64_t byte, const LockDeadline& deadline) const;
    void unlockByte(int64_t byte) const;

    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();
    // Another descriptor of the same open file, for reading by position on another thread while
    // this one may be closed or replaced. It shares the file's locks: closing it releases none.
    // Throws FileError.
    File duplicate() const;

    // Reads up to buffer.size() bytes at offset; returns the count read (short at the end).
    std::size_t readAt(int64_t offset, std::span<char> buffer) const;
    // One read request at offset: a count short of buffer.size() may be the end of the file or
    // only what the system gave at once, so a caller must not take it for the file's end. For
    // looking at the start of many small files, where one request usually brings the whole file.
    std::size_t peekAt(int64_t offset, std::span<char> buffer) const;
    // Number of readAt calls on this open file, for measuring how much a search reads.
    uint64_t readCount() const { return reads_; }
    // Writes all bytes at offset; throws FileError when the file is not writable or the disk fails
    // (the bytes written before the failure stay).
    void writeAt(int64_t offset, std::span<const char> bytes);
    int64_t size() const;
    void truncate(int64_t length);
    // Forces what was written to the disk; throws FileError when the system reports that it could
    // not be stored (a full or failing disk found only now).
    void sync() const;
    // Asks the system to begin writing out what was written, and returns without waiting for it:
    // several files begun so are on their way together before the first sync waits. Only sync
    // makes the bytes lasting. Throws FileError when the system refuses at once (a disk that has
    // failed, a file system stopped after a disk error).
    void beginFlush() const;
    // Whether this open file has been written or truncated since it was opened or last forced to
    // disk (changes its guard still holds back count as written): a file only read, or one whose
    // changes are all on the disk, needs no flush.
    bool written() const { return written_; }
    // Whole content as bytes (for small text files).
    std::string readAll() const;
    // Refuses a file that has names besides this one (a hard link laid at the name), as a write
    // open does: for a file read only to be sent on whole, such as a spool to its printer, whose
    // bytes must be the folder's own. Throws FileError.
    void refuseOtherNames() const;
    // The file as it is on disk, past what a guard holds back: for the guard itself.
    std::size_t readStored(int64_t offset, std::span<char> buffer) const;
    int64_t storedSize() const;
    void writeStored(int64_t offset, std::span<const char> bytes);
    void truncateStored(int64_t length);

    const std::string& path() const { return path_; }
    // Whether the open itself created the file, which did not exist before.
    bool createdByOpen() const { return created_; }
    // Changes through this open file are first told to the guard; null: none. `hold`: the guard
    // may keep them back to make them later.
    void guardChanges(ChangeGuard* guard, bool hold = false) {
        guard_ = guard;
        held_ = hold;
    }
    ChangeGuard* guard() const { return guard_; }
    bool changesMayBeHeld() const { return held_; }
    Access access() const { return access_; }
    Share share() const { return share_; }
    int descriptor() const { return fd_; }

  private:
    File(int fd, std::string path, Access access, Share share)
        : fd_(fd), path_(std::move(path)), access_(access), share_(share) {}
    int fd_ = -1;
    std::string path_;
    Access access_ = Access::Read;
    Share share_ = Share::DenyNone;
    mutable uint64_t reads_ = 0;
    mutable bool written_ = false;
    bool created_ = false;
    bool held_ = false;
    ChangeGuard* guard_ = nullptr;
};

// The actual path of a file: folder + name as it exists on disk, found without regard to the case
// of the name; when nothing matches, folder + name as given. `path` is folder and name joined.
std::string resolvePath(const std::string& path);
bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
// What stands at the name when it is no plain file (a folder, a pipe, a device, a link at the
// name or at a folder on its way below the data folder, never followed); none for a plain file or
// nothing. Only looked at: nothing is opened.
std::optional<NotPlainFile> notPlainFileAt(const std::string& path);
// Whether the plain file at the name has other names as well (a hard link), found the same way:
// a file the program made has one name, unless it gave it a second itself.
bool hasOtherNamesAt(const std::string& path);
// Whether the plain file at `second` has no name but itself and `first` (the same file under
// both): how a file that was given a second name of its own stands, and no other.
bool onlyOtherNameIs(const std::string& second, const std::string& first);
// Whether a file has exactly this name, no other case looked for: for names that are spelt as
// on disk, where a search through a large folder for a name usually absent would cost.
bool fileExistsAsSpelt(const std::string& path);
// Whether the folder holds no name at all (of any kind); false when it cannot be listed or is no
// folder (a link to one included).
bool folderIsEmpty(const std::string& path);
// Whether names may be added, changed and removed in the folder (it exists and is writable).
bool folderWritable(const std::string& folder);
// -1 when the file does not exist.
int64_t fileLength(const std::string& path);
// Names (not paths) of the files of a folder matching a pattern with "?" and "*", without regard
// to case, sorted by name without regard to case (Windows-1252 upper case; "kauppa" before
// "Varasto"). Folders are not listed unless `folders` is set (then only folders).
std::vector<std::string> listFolder(const std::string& folder, const std::string& pattern,
                                    bool folders = false);
// The same of every entry whatever its kind (a file, a folder, a link, whether it leads anywhere
// or not, a pipe or device), taken as it stands: for work names, where anything found is swept.
std::vector<std::string> listFolderEntries(const std::string& folder, const std::string& pattern);
// Up to buffer.size() bytes of the file at `path` from `offset` on, and the count read (short at
// its end): one open, read and close, for peeking at many small files of a folder just listed.
// The name is taken as it stands, and the file is read without a share lock, so a file that a
// till holds exclusively is read all the same: only for files that their writers never hold so.
// Throws FileError.
std::size_t peekFile(const std::string& path, int64_t offset, std::span<char> buffer);
// Below the data folder (see platform/link_free_path.h) no file is opened, made, renamed,
// deleted, flushed or listed through a link at any part of its path: such a path is refused (or
// found missing). The looks above (whether a file is there, its length) only look.
bool deleteFile(const std::string& path);
// Throws FileError for `step` on `path` when a folder on its way below the data folder is a link.
void refuseLinkOnTheWay(const std::string& path, FileStep step);
// Makes the folder; false when it cannot be or is there already.
bool makeFolder(const std::string& path);
// Gives the file `from` the name `to`, replacing a file of that name in one step: a reader sees
// the old file or the new one, never a part of either. A symbolic link at `from` is refused.
// Throws FileError.
void renameFile(const std::string& from, const std::string& to);
// Gives whatever entry has the name `from` (a file, a folder, a symbolic link as the link itself)
// the unused name `to`, spelt as given: for setting aside what is found in a file's place.
// Throws FileError.
void renameEntry(const std::string& from, const std::string& to);
// Forces the file's buffers to disk; nothing for a file that is not there. Throws FileError naming
// the file when the system reports that what was written could not be stored.
void flushFile(const std::string& path);
// Forces a folder's list of names to disk, so that a file created, renamed or deleted there stays
// so after a power cut; nothing for a folder that is not there or cannot be read. Throws
// FileError naming the folder when the names could not be stored.
void flushFolder(const std::string& path);
// A file or a folder opened only to be flushed, closed with this object: what flushFile and
// flushFolder open, for a flush made on another thread than the one that opened it
// (platform/flush_group.h).
class OpenedForFlush {
  public:
    // Nothing is opened when there is nothing at the name to flush, as flushFile and flushFolder
    // find it; their failures are thrown (FileError).
    static OpenedForFlush file(const std::string& path);
    static OpenedForFlush folder(const std::string& path);
    OpenedForFlush(OpenedForFlush&& other) noexcept;
    OpenedForFlush& operator=(OpenedForFlush&& other) noexcept;
    OpenedForFlush(const OpenedForFlush&) = delete;
    OpenedForFlush& operator=(const OpenedForFlush&) = delete;
    ~OpenedForFlush();

    // -1 when nothing was opened.
    int descriptor() const { return fd_; }
    // As File::beginFlush, and as flushFile or flushFolder: nothing when nothing was opened. Each
    // throws FileError.
    void beginFlush() const;
    void flush() const;

  private:
    OpenedForFlush(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int fd_ = -1;
    std::string path_;
};
// Native (UTF-8) form of a program path.
std::string nativePath(const std::string& path);

}  // namespace platform
