#pragma once
// The switch of a purge of old data. The purge rewrites every data file of the set, far more than
// the write bracket's rollback journal should hold, so it never changes a data file while it
// works: it builds each new file under a work name beside the old ones and only reads the old
// ones. The purge file DALMO.PRG, written before the first work file, names the work files; a run
// killed before its commit leaves them named there, and whoever finishes the purge file removes
// them with it, leaving the set as the run found it.
//
// The commit point is the purge file's replacement by the switch list: every replacement of a data
// file by its work file, every deletion and every in-place change (the control record, the till's
// pointers, a journal record), each safe to do again. The list is written under a temporary name,
// forced to disk and renamed over the purge file, and the folder is forced to disk before the
// first step. A switch cut short is completed by the next till that takes the writer lock, before
// anything else, so the folder is found either as the run found it or wholly purged.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/work_name.h"

namespace core {

inline constexpr const char* kPurgeFileName = "DALMO.PRG";
// The names a purge builds its new files under, as patterns with "?" and "*": a purge file is
// taken only when every work file it names is one of these, and no other file of the data set
// is ever removed as a work file or moved over a data file by it.
inline constexpr const char* kPurgeWorkPatterns[] = {"DALMO.TM?", "*.1KL", "*.1ET",
                                                     "*.1BT",     "*.1BX", "*.1TT"};
// Whether `name` (in the data folder or one of its subfolders) is a purge's work name.
bool isPurgeWorkName(const std::string& name);

// One change of the switch list.
struct PurgeSwitchStep {
    enum class Kind : char { Replace = 'R', Delete = 'D', Write = 'W' };
    Kind kind = Kind::Replace;
    std::string name;    // the file replaced, deleted or written (a name in the data folder)
    std::string from;    // Replace: the work file that takes its place
    int64_t offset = 0;  // Write: where the bytes go
    std::string bytes;   // Write: the bytes
    // The proof, taken by PurgeSwitch::commit (core/purge_step_proof.h). Replace and Delete: the
    // state of `name` as the run read it; Write: the bytes `bytes` are written over as it read
    // them (fewer where the file ended).
    std::string before;
    std::string after;  // Replace: the state of `from` as the run made it

    static PurgeSwitchStep replace(std::string name, std::string workName);
    static PurgeSwitchStep erase(std::string name);
    static PurgeSwitchStep write(std::string name, int64_t offset, std::string bytes);
};

// The purge file of one run, from its start to its switch. Its destructor removes the work files
// of a run that did not reach its commit.
class PurgeSwitch {
  public:
    // Writes the purge file naming the work files and forces it and the folder to disk. What
    // stands at the switch list's draft name that is no plain file is moved aside first, for the
    // caller to tell (draftCleared). Throws platform::FileError (nothing then left behind).
    PurgeSwitch(std::string folder, std::vector<std::string> workNames);
    PurgeSwitch(const PurgeSwitch&) = delete;
    PurgeSwitch& operator=(const PurgeSwitch&) = delete;
    ~PurgeSwitch();

    // Forces the work files to disk (each at its name as spelt, as the run made it; a name it
    // never wrote is passed), takes the proof of every step from the files as they stand, makes
    // the switch list the purge file (the commit point), then carries it out. A list that the
    // next start would not carry out (a name outside the folder, a file changed twice) is never
    // committed. Throws platform::FileError: before the commit point the run is undone as if it
    // had not started; after it the list stays for the next start to complete.
    // `openFile` gives a file the caller holds open (its own till lock), or null.
    void commit(const std::vector<PurgeSwitchStep>& steps,
                const std::function<platform::File*(const std::string& path)>& openFile);
    // Removes the work files and the purge file: the run ends without a change.
    void abandon();
    // Whether commit() passed its commit point: the purge is made, whatever failed after it.
    bool committed() const { return committed_; }
    // What the constructor moved aside from the draft's name, if anything.
    const std::optional<platform::WorkNameCleared>& draftCleared() const { return draftCleared_; }

  private:
    std::string folder_;
    std::vector<std::string> workNames_;
    bool finished_ = false;
    bool committed_ = false;
    std::optional<platform::WorkNameCleared> draftCleared_;
};

// Finishes what a run left in `folder`: a switch list is carried out to its end, a run without
// one loses its work files. Returns whether there was anything. Needs the writer lock; throws
// platform::FileError when a step fails (the purge file then stays for the next try). A purge file
// naming a file outside the folder, or a place its file cannot have, is carried out in no part:
// it is set aside and core::DamagedDataFile thrown. So is one that names as a work file what is
// no purge's work name, writes into another file than the control record or a till's pointers,
// or changes a file twice; a list cut short or with a line no list has; a list of the program's
// earlier version, which carries no proof; and a list any of whose files stands neither as its
// run read it nor as it made it (core/purge_step_proof.h): one put back after its purge once the
// data set has gone on, or while another purge builds its work files, or made up by hand. A list
// whose every step is found made only goes. Its writes and deletions go before its replacements.
bool finishLeftPurge(const std::string& folder,
                     const std::function<platform::File*(const std::string& path)>& openFile);

// Whether the folder holds a purge file: a purge is running or was cut short there.
bool purgeFilePresent(const std::string& folder);
// Whether the folder's purge file is a switch list, the commit point passed: the next till to
// take the writer lock completes the purge. A purge file of a run stopped before its commit (its
// work files left because the disk would not delete them) is not: that run changed nothing.
bool purgeSwitchCommitted(const std::string& folder);

}  // namespace core
