#pragma once
// An operation killed at every change it makes, clean and torn: after each kill a fresh start
// must find the data folder holding the whole operation or nothing of it, byte for byte, with no
// message to the user, and the data set sound (data_set_soundness.h). An operation made of several
// write brackets (a sale and then its receipt's own record) may also be found as it stood between
// two of them.
//
//     const KillTable table = killAtEveryChange(folder, restart, [&] { commit(); });
//     EXPECT_EQ(table.broken, 0) << table.describe();
//
// The operation runs once in a forked child (observeEveryChange), so the calling process's till
// keeps its state; its files must be closed before the run (the child inherits them with their
// locks).

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/file_calls.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

// Every file of a folder by name, with its bytes; with `subfolders` also those of its subfolders,
// named by their path inside it ("upload/backup/TA000042.0EM").
using FolderBytes = std::map<std::string, std::string>;
FolderBytes folderBytes(const std::string& folder, bool subfolders = false);
// Puts the folder back as it was: changed and added files rewritten or removed.
void restoreFolder(const std::string& folder, const FolderBytes& bytes, bool subfolders = false);

// Folders as they stood when kept, files of their subfolders too; restore() puts them back so,
// before each cut of a run whose files lie in more than one folder.
class KeptFolders {
  public:
    explicit KeptFolders(std::vector<std::string> folders) : folders_(std::move(folders)) {
        for (const std::string& folder : folders_) bytes_.push_back(folderBytes(folder, true));
    }
    void restore() const {
        for (std::size_t n = 0; n < folders_.size(); ++n)
            restoreFolder(folders_[n], bytes_[n], true);
    }

  private:
    std::vector<std::string> folders_;
    std::vector<FolderBytes> bytes_;
};

// The folder as a kill at each change of one run of `operation` leaves it, clean and torn, kept
// aside so that a test can put each state in place and start the till afresh on it: what
// runCutShortAt at that change would leave, from one child in place of one per point. A process
// killed there leaves nothing else behind: its locks and open files go with it. Files outside the
// folder are not kept, so an operation that changes one needs runCutShortAt.
class KilledStates {
  public:
    KilledStates(const std::string& folder, const std::function<void()>& operation,
                 bool subfolders = false);
    // The changes the operation made: the points worth a cut, 1 to changes().
    int changes() const { return changes_; }
    // The folder as a kill at the change left it; torn, with half the bytes of a write written (a
    // change other than a write is made whole or not at all: torn is killed there).
    FolderBytes at(int change, CutShort how) const;
    // Puts the folder in that state: files changed, added and removed.
    void put(int change, CutShort how) const {
        restoreFolder(folder_, at(change, how), subfolders_);
    }

  private:
    std::string folder_;
    bool subfolders_;
    TempFolder kept_;
    int changes_;
};

struct KillTable {
    int points = 0;  // kill points tried: changes times the two ways of dying, or flushes
    // Points after which the fresh start found neither state, or the data set unsound.
    int broken = 0;
    std::vector<std::string> brokenAt;
    std::string describe() const;
};

// `prepare` readies the till before each run (files closed, state set); `restart` is the fresh
// start after a kill, and returns false when it had to tell the user something. Only the files
// whose names `counts` accepts are compared (not, say, a receipt printed after the commit). With
// `subfolders` the files of the folder's subfolders are compared and restored too: the files
// outside the record store that an operation leaves for other programs.
KillTable killAtEveryChange(const std::string& folder, const std::function<void()>& prepare,
                            const std::function<void()>& operation,
                            const std::function<bool()>& restart,
                            const std::function<bool(const std::string&)>& counts,
                            bool subfolders = false);

// The same for power cuts: the operation stopped at every flush it makes and once after its end,
// each time with only what had reached the disk (cutPowerAt of file_calls.h, over the whole
// folder); after `restart` the counted files (with `subfolders`, also those of its subfolders) must
// be as before or as after, byte for byte, or as the operation stands between two of its brackets
// (killed at a flush with no journal open).
KillTable powerCutAtEveryFlush(const std::string& folder, const std::function<void()>& prepare,
                               const std::function<void()>& operation,
                               const std::function<bool()>& restart,
                               const std::function<bool(const std::string&)>& counts,
                               bool subfolders = false);

}  // namespace testing_support
