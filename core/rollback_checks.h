#pragma once
// The checks of a journal found in the shared folder before any of it is carried out: every name
// leads to a file of the data folder (or of the till's own folders), every place is one its file
// can have had, every name holds a plain file or nothing. And what a recovery that fails or finds
// damage tells.
// Internal to the rollback journal's own files and their tests.

#include <cstdint>
#include <string>
#include <vector>

#include "core/rollback_entries.h"
#include "platform/file.h"

namespace core::rollback_internal {

// The journal is in the shared folder, where anyone may leave one with a checksum that holds:
// before any of it is carried out, every name must lead to a file of the data folder (or of the
// till's own work folder, which the journal names in full) and every place must be one its file
// had. What was found otherwise is thrown, to set the journal aside.
struct JournalDamage {
    std::string finding;
};

// Throws JournalDamage when a name of `entries` leads out of `folder` and of `ownFolders`.
void checkNames(const std::string& folder, const std::vector<std::string>& ownFolders,
                const std::vector<Entry>& entries);
// No bracket changes the files that recovery itself stands on: either journal and the writer
// lock, in `folder` or any of `ownFolders`, and a till lock (the till's pointer record, which a
// bracket changes in place) in any other way than in place. A recovery carrying such an entry out
// would meet its own hold of the file, and no wait would ever let it in. Throws JournalDamage.
void checkHeldNames(const std::string& folder, const std::vector<std::string>& ownFolders,
                    const std::vector<Entry>& entries);
// No file of the folder has bytes past the share modes' data range (platform/file.h): a length or
// a place beyond it is no place its file had.
inline constexpr int64_t kFurthestPlace = int64_t{1} << 50;
// A file the journal notes that is not there while its folder is not either, or that the bracket
// was to make and that is not there: never made (a till may die before it makes the folder of a
// file it noted, and a power cut may take a new folder away). Nothing of it is put back or
// removed.
bool neverMade(const std::string& path, int64_t length);
// A length must be one a file can have (or the mark of a file the bracket created), and kept
// bytes must lie inside the length their file had. A rollback must not make a file longer than it
// is unless the kept bytes fill all that it adds: only a bracket that cut the file kept them so.
// Throws JournalDamage otherwise; the lengths on the disk are looked at only when `rollingBack`.
void checkPlaces(const std::string& folder, const std::vector<Entry>& entries, bool rollingBack);
// Every name the journal gives a file holds a plain file or nothing: a folder, a pipe, a device or
// a link there would fail the journal at every try, and keep every till from starting. A file the
// bracket was to make is no plain file there when it never made it (its open failed on what stood
// there): nothing of it is undone (see neverMade).
void checkKinds(const std::string& folder, const std::vector<Entry>& entries);
// Whether trying the journal at `journalPath` again may carry it out: not while a name it gives a
// file is taken by what is no file of its own, leads through a file or a folder that is not there,
// or is one no file can have. A folder found missing while the journal itself is gone too is a
// lost connection to the folder, which may come back.
bool retryMayCarryOut(const platform::FileError& error, const std::string& journalPath);
// What the user is told of the files when a journal is set aside.
std::string journalSetAsideState();
// Throws the error of a rollback or recovery in `folder` that could not be completed. A bracket
// that had `committed` is finished forward by its recovery, and the words say so, never that it
// is being taken back.
[[noreturn]] void failRecovery(const std::string& folder, const platform::FileError& error,
                               bool committed);

}  // namespace core::rollback_internal
