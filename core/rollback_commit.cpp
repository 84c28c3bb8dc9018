// The bracket's commit: everything up to the commit point (the files flushed, the files for after
// the commit written under their work names), the commit mark forced to disk, and the work after
// it (pending renames, deletes and appends done, second names removed), the journal then emptied
// or settled with what is still owed.

#include <algorithm>
#include <set>

#include "core/outside_file_work.h"
#include "core/rollback_entries.h"
#include "core/rollback_finish.h"
#include "core/rollback_journal.h"
#include "core/rollback_owed_work.h"
#include "core/rollback_settling.h"
#include "platform/flush_group.h"

namespace core {

using platform::FileError;
using namespace rollback_internal;

namespace {

// Whether the file is there under the very name the journal knows it by (its spelling on disk).
bool stillNamed(const std::string& path) {
    return platform::fileExistsAsSpelt(path);
}

}  // namespace

void RollbackJournal::prepareCommit() {
    if (!active_ || prepared_) return;
    writeHeld({});
    platform::FlushGroup group;
    flushBeforeCommitPoint(group, {});
    writeMadeFiles();
    writeOut();
    prepared_ = true;
}

void RollbackJournal::writeMadeFiles() {
    if (made_.empty()) return;
    // The work names' creation entries are on disk before the names are.
    writeOut();
    std::set<std::string> waiting;
    for (const Appended& owed : owed_) waiting.insert(owed.path);
    std::set<std::string> folders;
    for (const auto& [path, made] : made_) {
        // Work that earlier brackets owe on the file comes first: this one is owed after it.
        if (waiting.contains(path)) {
            oweMade(path, made);
            continue;
        }
        try {
            if (made.makeFolder) makeFolderOf(path);
            writeWorkFile(path, made.content);
            folders.insert(folderOf(path));
        } catch (const FileError& error) {
            // Its rename must not take what a failed write left; the content goes into the
            // journal with the commit mark, to be made by the next bracket or start.
            platform::deleteFile(workNameOf(path));
            const bool kept = curable(error, made.makeFolder);
            failed_.push_back({made.told, error.what(), kept, true});
            if (kept) oweMade(path, made);
        }
    }
    // The work names last before the commit mark that renames them into place.
    flushFolders(folders);
}

void RollbackJournal::oweMade(const std::string& path, const Made& made) {
    appendEntry(unwritten_,
                {Kind::Unmade, nameOf(path), made.makeFolder ? kMakeFolder : 0, made.content});
    unmade_.push_back(path);
}

std::vector<RollbackJournal::FailedWork> RollbackJournal::commit(
    const std::vector<std::string>& flushed) {
    platform::FlushGroup none;
    return commit(none, flushed);
}

std::vector<RollbackJournal::FailedWork> RollbackJournal::commit(
    platform::FlushGroup& written, const std::vector<std::string>& flushed) {
    leftOnlyTicket_ = false;
    if (!active_) {
        written.run();
        return {};
    }
    // Held changes of files let go before the leave: written only now, so flushed only now. A
    // failure up to the commit point leaves the bracket open, for the caller to roll it back.
    if (!prepared_) {
        const bool late = !held_.empty();
        writeHeld({});
        flushBeforeCommitPoint(written, late ? std::vector<std::string>{} : flushed);
    } else {
        written.run();
    }
    // The files made for after the commit are written past the guard, under their work names.
    active_ = false;
    try {
        if (!prepared_) writeMadeFiles();
        // Work recorded but not yet on disk (a bracket that wrote nothing else) goes there with
        // the mark, in one flush: nothing it guards was changed, so nothing waits for it to be
        // on the disk first. A mark torn off, or entries before it, leave a journal without its
        // mark, and the rollback of a bracket that changed nothing.
        if (!file_ && (!pending_.empty() || !appended_.empty())) {
            if (ticketNoted_) {
                writeOut();
            } else {
                openJournal();
            }
        }
        writeCommitMark();
    } catch (...) {
        active_ = true;
        throw;
    }
    // Decided: the change stands, whatever fails from here on.
    ++commits_;
    try {
        finishCommit();
    } catch (const FileError& error) {
        // The journal stays on disk with its mark, unlocked: the next bracket or start finishes
        // the change forward.
        tellFinishingFailed(error.what());
    } catch (...) {
        end();
        throw;
    }
    if (markUnconfirmed_) tellMarkUnconfirmed();
    auto failed = std::move(failed_);
    end();
    return failed;
}

void RollbackJournal::tellMarkUnconfirmed() {
    // A journal still holding the mark leaves the change unconfirmed until it is finished; one
    // emptied on the disk has made the change last, and only its finishing is told.
    const auto left = std::find_if(failed_.begin(), failed_.end(),
                                   [](const FailedWork& work) { return work.finishing; });
    const bool stillMarked = left != failed_.end();
    std::erase_if(failed_, [](const FailedWork& work) { return work.finishing; });
    tellFinishingFailed(*markUnconfirmed_);
    failed_.back().unconfirmed = stillMarked;
}

void RollbackJournal::tellFinishingFailed(const std::string& cause) {
    FailedWork failed{folder_ + journalName_, cause};
    failed.finishing = true;
    failed_.push_back(std::move(failed));
}

void RollbackJournal::flushBeforeCommitPoint(platform::FlushGroup& group,
                                             const std::vector<std::string>& flushed) {
    if (!file_) {
        group.run();
        return;
    }
    std::set<std::string> named = renamedIn_;
    // Side by side with the caller's: each is covered by the journal already on the disk, and the
    // commit mark waits for them all.
    for (const auto& [path, touched] : touched_) {
        const bool flushedByCaller =
            std::find(flushed.begin(), flushed.end(), path) != flushed.end();
        // A file the bracket deleted has nothing to flush; looking for it under another case
        // would read through the whole folder. The caller flushed its files through their
        // descriptors, so they are there.
        if (!flushedByCaller && !stillNamed(path)) continue;
        // A work file made for after the commit is flushed when made; an empty one made as a
        // marker has nothing but its name, which its folder's flush keeps.
        if (!flushedByCaller && !madeEmpty_.contains(path) &&
            !(path.ends_with('~') && made_.contains(path.substr(0, path.size() - 1)))) {
            group.addFile(path);
        }
        if (!touched.existed) named.insert(folderOf(path));
    }
    for (const std::string& folder : named) group.addFolder(folder);
    group.run();
}

bool RollbackJournal::writeCommitMark() {
    // A ticket stands for the mark as long as it stands, which is until the journal is emptied.
    if (!file_ || ticketNoted_) return false;
    // Entries noted since the last write-out (files owed whole) go with the mark.
    appendEntry(unwritten_, {Kind::Commit, {}, 0, {}});
    const std::string marked = std::move(unwritten_);
    unwritten_.clear();
    bool written = false;
    try {
        file_->writeAt(fileLength_, marked);
        written = true;
        file_->sync();
    } catch (const FileError& error) {
        // Not known to be on the disk: taken off, so that what every till reads is the bracket
        // without its mark, and the rollback that follows is one. A torn write fails its
        // checksum and marks nothing.
        try {
            file_->truncateStored(fileLength_);
        } catch (const FileError&) {
            if (!written) throw error;
            // Whole in the journal and not to be taken off: every till reads the change as
            // committed, but a power cut may still take the mark away. Only the journal's emptying
            // forced to disk after the work makes it last (emptyJournalAfterCommit).
            fileLength_ += static_cast<int64_t>(marked.size());
            markUnconfirmed_ = error.what();
            return true;
        }
        throw;
    }
    fileLength_ += static_cast<int64_t>(marked.size());
    return true;
}

// What the commit's work leaves as it goes: the work still owed, the files whose owed work the
// bracket's work on them must wait for, and the folders whose names changed.
struct RollbackJournal::CommitWork {
    std::vector<Entry> stillOwed;
    std::set<std::string> waiting;
    std::set<std::string> named;
};

void RollbackJournal::finishCommit() {
    const auto pending = std::move(pending_);
    CommitWork work = workOwedBeforeCommit();
    for (const auto& [from, to] : pending) {
        work.named.insert(folderOf(from));
        if (to.empty()) {
            carryOutDelete(from, work);
        } else {
            carryOutRename(from, to, work);
        }
    }
    carryOutAppends(work);
    for (const std::string& second : linked_) {
        platform::deleteFile(second);
        work.named.insert(folderOf(second));
    }
    // Past the commit point the change is stored: a folder that cannot be flushed leaves the
    // journal with its mark, and the next bracket or start makes these names again where needed
    // and flushes them once more.
    flushFolders(work.named);
    if (!file_) return;
    if (!work.stillOwed.empty()) {
        // Not settled, the committed journal stays whole, and whoever finishes it makes them.
        const Settling settled = settleJournal(*file_, {}, work.stillOwed, fileLength_);
        if (settled.error) tellFinishingFailed(*settled.error);
        return;
    }
    emptyJournalAfterCommit(pending.empty());
}

RollbackJournal::CommitWork RollbackJournal::workOwedBeforeCommit() const {
    // The work earlier brackets owe was tried as this bracket began (recover): it stays owed,
    // and so does the work of this bracket on a file of theirs, which must follow it, and the
    // files this bracket could not write under their work names.
    CommitWork work;
    if (file_) {
        for (const Appended& owed : owed_) {
            work.stillOwed.push_back(owedEntry(folder_, owed));
            work.waiting.insert(owed.path);
        }
    }
    for (const std::string& path : unmade_) {
        const Made& made = made_.at(path);
        work.stillOwed.push_back(
            {Kind::OwedMade, nameOf(path), made.makeFolder ? kMakeFolder : 0, made.content});
        work.waiting.insert(path);
    }
    return work;
}

void RollbackJournal::carryOutDelete(const std::string& from, CommitWork& work) {
    if (work.waiting.contains(from)) {
        // Work owed on the file by earlier brackets comes first: the delete follows it, on
        // whatever that work leaves.
        work.stillOwed.push_back({Kind::OwedDelete, nameOf(from), 0, {}});
        return;
    }
    Finished deleted;
    oweFailedDelete(from, nameOf(from), deleted);
    if (const auto said = consequences_.find(from); said != consequences_.end()) {
        for (FailedWork& failed : deleted.failed) failed.consequence = said->second;
    }
    failed_.insert(failed_.end(), deleted.failed.begin(), deleted.failed.end());
    work.stillOwed.insert(work.stillOwed.end(), deleted.owed.begin(), deleted.owed.end());
}

void RollbackJournal::carryOutRename(const std::string& from, const std::string& to,
                                     CommitWork& work) {
    const auto made = made_.find(to);
    const bool madeFile = made != made_.end() && workNameOf(to) == from;
    if (!platform::fileExists(from) || (madeFile && work.waiting.contains(to))) return;
    work.named.insert(folderOf(to));
    try {
        platform::renameFile(from, to);
    } catch (const FileError& error) {
        if (!madeFile) throw;
        // Written whole, it waits under its work name for the next bracket or start.
        const bool kept = curable(error, true) && file_;
        failed_.push_back({made->second.told, error.what(), kept, true});
        if (kept) {
            work.stillOwed.push_back({Kind::OwedMade, nameOf(to), kWritten, {}});
        } else {
            platform::deleteFile(from);
        }
    }
}

void RollbackJournal::carryOutAppends(CommitWork& work) {
    Finished finished;
    std::vector<Entry> appends;
    for (const Appended& appended : appended_) {
        // An append to a file that is there changes no name: only a file made anew needs its
        // folder flushed.
        if (!platform::fileExists(appended.path)) work.named.insert(folderOf(appended.path));
        appends.push_back(owedEntry(folder_, appended));
        finished.told.try_emplace(appended.path, appended.told);
    }
    doOwed(folder_, appends, finished, std::move(work.waiting));
    failed_.insert(failed_.end(), finished.failed.begin(), finished.failed.end());
    work.stillOwed.insert(work.stillOwed.end(), finished.owed.begin(), finished.owed.end());
}

void RollbackJournal::emptyJournalAfterCommit(bool nothingPending) {
    const bool appended = !appended_.empty() || !owed_.empty() || !unmade_.empty();
    if (ticketNoted_ && settledEnd_ == 0) {
        // Cut back to the ticket's entry, which names the ticket for its removal and so no
        // longer stands for a mark: found again, such a journal has nothing to do either way.
        file_->truncateStored(ticketEntrySize_);
        file_->sync();
        leftOnlyTicket_ = true;
        return;
    }
    // A committed journal with nothing to redo but removing second names, found again after a
    // power cut, only finishes its bracket forward once more (no second name is made before the
    // next bracket's journal is on disk): its emptying need not be forced. Renames, deletes and
    // appends are not redone so late, when a file of their names may have come anew or been
    // taken away.
    // Nor its mark's, unless the disk refused to confirm the mark: the emptying on the disk is
    // then what makes the change last.
    clearJournal(*file_, !nothingPending || appended || markUnconfirmed_.has_value());
}

}  // namespace core
