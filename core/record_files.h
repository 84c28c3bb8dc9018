#pragma once
// The core record files of a data set, their fixed slots, and the write-mode bracket by which
// any number of tills read while one at a time writes.
//
// Outside a change the read set is open for shared reading. Every change runs between
// enterWriteMode and leaveWriteMode: the outermost enter takes the global writer lock DALMO.RWL and
// opens the data files write-locked; the outermost leave closes and flushes them, releases the lock
// and reopens the read set. The bracket nests through Till::writeModeDepth. A till that waits for
// another till's change tells its user by the wait notice (core/wait_notice.h) after a few
// seconds; the notice goes away by itself when the wait ends.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/till.h"
#include "platform/file.h"

namespace core {

// Slots of the core files.
inline constexpr int kItemIndexSlot = 1;    // DALMO.001, 18-byte index entries
inline constexpr int kItemSlot = 2;         // DALMO.002, 356-byte item records
inline constexpr int kItemHistorySlot = 3;  // DALMO.003, earlier item versions
inline constexpr int kJournalSlot = 4;      // DALMO.004, 104-byte journal records
inline constexpr int kKeySlot = 5;          // DALMO.005, 43-byte key records
inline constexpr int kSystemSlot = 6;       // DALMO.000, 192-byte system records
inline constexpr int kKeyIndexSlot = 7;     // DALMO.006, key records sorted by key
inline constexpr int kTillLockSlot = 8;     // DALMO.<till>H, 16-byte till pointer record
inline constexpr int kKeyInfoSlot = 15;     // DALMO.014, 316-byte key information records
inline constexpr int kWriterLockSlot = 17;  // DALMO.RWL, the global writer lock

// The folders of this till that its brackets change beside the data folder: its work folder,
// the label program's folder that a goods receipt's label jobs go to after the commit (the folder
// of the label setting, which begins the jobs' names), and the
// program folder, whose print spool a document printed inside a bracket goes into.
std::vector<std::string> ownFolders(const Till& till);
// Whether a bracket that a till died in left a journal to finish: the shared one with entries, or
// this till's own, even an empty one (which only the bracket finishing it removes).
bool bracketLeft(const Till& till);

// File name of a core slot ("DALMO.001"); the till lock's name depends on the till id.
std::string coreFileName(const Till& till, int slot);
std::string tillLockName(const Till& till);
bool hasTillId(const Till& till);

// A rename or delete of a file outside the record store that belongs to the change being made:
// inside a bracket it is done when the bracket commits (and never when it is rolled back),
// outside one at once. A rename replaces a file of the new name.
void renameWithBracket(Till& till, const std::string& from, const std::string& to);
// `consequence`: what the file left standing means, told with a delete that fails at the commit
// (in one box with the failure and whether the delete waits), so that the caller tells no more.
void deleteWithBracket(Till& till, const std::string& path, std::string consequence = {});
// Opens a file of the data folder outside the file table write-locked, creating it when missing:
// its changes inside a bracket are rolled back with the bracket's, and a file the bracket creates
// is removed again.
platform::File openWithBracket(Till& till, const std::string& path);
// Replaces a text file of the data folder outside the file table whole, at once: written under a
// temporary name and renamed over the old one, so that another till reading it finds the old
// content or the new, never a part; empty content deletes it. Inside a bracket the old content
// goes into the rollback journal first, so that a rollback puts it back and a later step of the
// same bracket reads what this one wrote. Throws platform::FileError.
void replaceWithBracket(Till& till, const std::string& path, std::string_view content);
// The same for a large file, which `fill` writes into the temporary file from offset 0 in as
// many pieces as it likes, so that it never needs to be held whole in memory. The temporary is
// renamed over the file when the bracket commits, so that the file keeps its old content for
// every reader until then and nothing of it needs copying into the rollback journal. Nothing
// written leaves an empty file.
void replaceAtCommitWithBracket(Till& till, const std::string& path,
                                const std::function<void(platform::File&)>& fill);
// Appends to such a file, creating it when missing; a rollback cuts it back.
void appendWithBracket(Till& till, const std::string& path, std::string_view content);
// Work on files that programs outside the system take away, which no rollback can reach: inside
// a bracket it waits until the outermost bracket has committed and is then done in the order
// given (dropped when the bracket is rolled back or abandoned); outside one it is done at once.
void runAfterCommit(Till& till, std::function<void(Till&)> work);
// Files left for programs outside the system, which may take them away at any moment: inside a
// bracket recorded in its journal as intent and written once it commits, by this till or, should
// it die first, by the next bracket or start, exactly once; outside one in a bracket of its own,
// so that its journal keeps the work that fails until it is done. `path` then holds
// `content`, or has `bytes` appended; a new file appears whole under its name. `told` begins the
// box shown when it cannot be written (" Tarratiedostoa " and the path); with `makeFolder` a
// missing folder of the file is made first.
void replaceAfterCommit(Till& till, const std::string& path, std::string content, std::string told,
                        bool makeFolder = false);
void appendAfterCommit(Till& till, const std::string& path, std::string bytes, std::string told,
                       bool makeFolder = false);
// What such a file will hold once the bracket's work after the commit is done (now, outside one).
// Throws platform::FileError.
std::string contentAfterCommit(const Till& till, const std::string& path);

// mode 0: close every file, open the read set. mode 5: close slots 1 to 8 and 15 (minimised
// window, menu, login screen). mode 6: reopen them, only when mode 5 closed them.
void manageDataFiles(Till& till, int mode);

// The user was told that the data folder refuses a change and chose not to try again: the
// operation that needed the bracket is given up, and the program goes on.
class WriteDeclined : public platform::FileError {
  public:
    using platform::FileError::FileError;
};

// Takes the writer lock and opens the write set. A failure that waiting will not cure asks Retry
// or Cancel; Cancel throws WriteDeclined, the till left outside the bracket.
void enterWriteMode(Till& till);
void leaveWriteMode(Till& till);
// Ends the whole bracket, however deep, without its changes: what it wrote is rolled back. When
// the rollback cannot be completed the journal stays for the next bracket or start, the files
// are closed and the error is thrown.
void abandonWriteMode(Till& till);
// After printing inside a bracket: the data files write-locked again, DALMO.RWL not retaken.
void reopenWriteSet(Till& till);
// Opens a file write-locked for a change made outside the bracket (a journal append), waiting as
// the bracket does while another till's bracket holds it.
platform::File openWriteLockedWaiting(Till& till, const std::string& path);
// Outside a bracket: reopens the indexes and registers so that other tills' appends are seen.
void refreshReadSet(Till& till);
// Opens the till lock exclusively in its slot; a till id already in use ends the program.
void openTillLock(Till& till);

// 2 blank name, 1 exists and not empty, 0 empty or missing, 5 unopenable. An empty file is
// deleted only while this till can hold it exclusively: one that another till holds open (about
// to write its first record) stays and counts as present and empty.
int16_t probeDataFile(Till& till, const std::string& name);
// 0 when the report text DALMO.txt of the work folder can be opened write-locked (a missing one
// is created), else 1: message 126 when another till holds it, the failure's own text otherwise.
int16_t isReportFileBusy(Till& till);
// Waits until the invoice print companion has released DAL03.TEE (message 133 every 6 seconds),
// then deletes DAL03.DAT. Past Till::companionWaitSeconds the user is asked whether to wait on,
// as for any companion: false when the answer is no (DAL03.DAT then stays). A failure that
// waiting will not cure (a missing work folder, no permission) is shown naming the file, with
// Retry and Cancel; Cancel ends the program, as for the data files.
bool waitForCompanionRelease(Till& till);
void deleteFileQuietly(Till& till, const std::string& path);
// Makes a folder unless it is there (or cannot be made); one made is flushed into its parent, and
// a failure of that flush is thrown as platform::FileError.
void makeDirectoryQuietly(const std::string& path);

}  // namespace core
