#pragma once
// The work owed after a commit, done from the journal: appends, files made whole in two noted steps
// (written under their work names, then renamed), deletes told from a file made later under the
// same name; what fails is told and owed on, with every later work on its file.
// Internal to the rollback journal's own files and their tests.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/rollback_entries.h"
#include "core/rollback_journal.h"
#include "platform/file.h"

namespace core::rollback_internal {

// Makes the folder of `path` when missing, its name made to last. Quietly: a folder that cannot be
// made fails the write that follows.
void makeFolderOf(const std::string& path);
// The beginning of the text telling the user of a file whose work failed.
std::string toldOf(const std::string& path);
// Work to do after a commit, as the journal notes it when it is owed.
Entry owedEntry(const std::string& folder, const RollbackJournal::Appended& work);
// What `path` holds, or nothing when it is not there.
std::string readIfThere(const std::string& path);
// What a file holds after work to do after a commit, given what it held before: a file owed whole
// and written holds what its work name holds, until renamed.
std::string contentAfter(const RollbackJournal::Appended& work, std::string before);
// Whether trying the work again may cure its failure. A link or folder in the file's place is
// never followed, and a folder that the work may not make stays missing until someone makes it:
// the user is told once, and nothing stays owed to it.
bool curable(const platform::FileError& error, bool folderMayBeMade);

// What finishing a journal left: the work that failed, for the user, and the work still owed.
// `written` tells that a file owed whole was written under its work name: its rename waits until
// the journal says so (see kWritten).
struct Finished {
    std::vector<RollbackJournal::FailedWork> failed;
    std::vector<Entry> owed;
    bool written = false;
    // The beginning of the text telling the user of a file's failure, where its work gave one.
    std::map<std::string, std::string> told;

    std::string tell(const std::string& path) const {
        const auto found = told.find(path);
        return found == told.end() ? toldOf(path) : found->second;
    }
};

// A delete of a committed bracket: one that fails is told and owed, with what tells the file from
// one made later under its name. A file that cannot even be looked at is told, not owed: no retry
// could tell it.
void oweFailedDelete(const std::string& path, const std::string& name, Finished& finished);
// Does the owed work in order: appends, and files made whole (a step of each a pass). Work that
// fails (a full disk) is told and owed on, to be done by the next bracket or start; so is every
// later work on its file (or on a file of `failing`, whose owed work waits), which done first
// would take the earlier one's place (appendAtLength takes a file shorter than its length for one
// its reader took away).
void doOwed(const std::string& folder, const std::vector<Entry>& work, Finished& finished,
            std::set<std::string> failing = {});

}  // namespace core::rollback_internal
