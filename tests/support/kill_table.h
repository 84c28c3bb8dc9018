#pragma once
// An operation killed at every change it makes, clean and torn: after each kill a fresh start
// must find the data folder holding the whole operation or nothing of it, byte for byte, with no
// message to the user. An operation made of several write brackets (a sale and then its
// receipt's own record) may also be found as it stood between two of them.
//
//     const KillTable table = killAtEveryChange(folder, restart, [&] { commit(); });
//     EXPECT_EQ(table.broken, 0) << table.describe();
//
// The operation runs in forked children (runCutShortAt), so the calling process's till keeps its
// state; its files must be closed before each run (the child inherits them with their locks).

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// Every file of a folder by name, with its bytes; with `subfolders` also those of its subfolders,
// named by their path inside it ("upload/backup/TA000042.0EM").
using FolderBytes = std::map<std::string, std::string>;
FolderBytes folderBytes(const std::string& folder, bool subfolders = false);
// Puts the folder back as it was: changed and added files rewritten or removed.
void restoreFolder(const std::string& folder, const FolderBytes& bytes, bool subfolders = false);

struct KillTable {
    int points = 0;  // kill points tried: changes times the two ways of dying, or flushes
    int broken = 0;  // points after which the fresh start found neither state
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
