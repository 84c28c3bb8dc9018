#pragma once
// The file work that follows a commit on files outside the record store that programs outside the
// system take away (mail files, label jobs): done by the committing till, or again by the next
// bracket or start when that till died before it was done. Each step may be done twice with the
// result of doing it once.

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Makes `path` hold `bytes` from `length` on. Bytes of an earlier try already there are written
// again in their place before the flush; a torn tail is cut back to `length` first. A file found
// shorter than `length` was taken away by its reader meanwhile: the bytes then go to the end of
// what is there, so that none is lost. True when the file was not there and the append made it:
// only then has its folder a new name to flush. Throws platform::FileError.
bool appendAtLength(const std::string& path, int64_t length, std::string_view bytes);

// The work name under which a file is made whole before it is renamed into place. "~" cannot
// end a name the program gives a file, so the work name is never another's.
std::string workNameOf(const std::string& path);

// Writes `content` under the work name of `path` and forces it to disk, ready for the rename.
// Throws platform::FileError.
void writeWorkFile(const std::string& path, std::string_view content);

// What tells the file now at `path` from one made later under its name: where it lies on the disk,
// its length, its last change and a digest of its bytes. Empty when no file is there. Throws
// platform::FileError when it cannot be read.
std::string identityOf(const std::string& path);

// Deletes `path` (nothing when it is gone already); the caller flushes its folder. Throws
// platform::FileError when the file stays.
void deleteOrFail(const std::string& path);

// Deletes `path` only while it is the file whose identity (identityOf) was taken: a file made
// anew under its name since, or changed since, is left alone. Its folder is flushed. Throws
// platform::FileError when the delete fails.
void deleteIfSame(const std::string& path, const std::string& identity);

}  // namespace core
