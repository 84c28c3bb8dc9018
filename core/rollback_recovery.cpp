// Finishing a journal found: at a start or a bracket's beginning (recover, recoverOwn), or the
// bracket's own taken back (rollBack); and what a found journal tells readers outside a bracket.

#include <algorithm>
#include <functional>

#include "core/damaged_data_file.h"
#include "core/rollback_checks.h"
#include "core/rollback_entries.h"
#include "core/rollback_finish.h"
#include "core/rollback_journal.h"
#include "core/rollback_settling.h"
#include "platform/text.h"

namespace core {

using platform::File;
using platform::FileError;
using namespace platform::literals;
using namespace rollback_internal;

namespace {

// Whether the file at `path`, found held while the journal was carried out, is held by this till:
// the journal itself, or one of the till's own open files (which the recovery writes through, but
// not every open of it can, such as an append beside the till lock's exclusive hold). Another
// till's hold is let go when its bracket ends.
bool heldByThisTill(const std::string& path, const File& journal,
                    const RollbackJournal::OpenFileLookup& lookup) {
    const std::string found = platform::resolvePath(path);
    return found == platform::resolvePath(journal.path()) || (lookup && lookup(found) != nullptr);
}

// What the committed bracket wrote in the files of `folder` itself, read once it is finished: a
// stretch written in place as its old bytes' place, an append up to the file's end now (nothing
// else has written the file since the bracket's till stopped).
std::vector<ChangedPlace> placesWritten(const std::string& folder,
                                        const std::vector<Entry>& bracket) {
    std::vector<ChangedPlace> places;
    for (const Entry& entry : bracket) {
        if (entry.name.find('/') != std::string::npos) continue;
        if (entry.kind == Kind::Bytes) {
            places.push_back({entry.name, entry.position, static_cast<int64_t>(entry.data.size())});
        } else if (entry.kind == Kind::Length) {
            const int64_t from = std::max<int64_t>(entry.position, 0);
            const int64_t end = platform::fileLength(pathOf(folder, entry.name));
            if (end > from) places.push_back({entry.name, from, end - from});
        }
    }
    return places;
}

// The journal `name` of `folder` finished, when it has entries: rolled forward when `committed`
// finds the bracket committed, else back. A bracket rolled forward is described in `finished`
// when given.
std::vector<RollbackJournal::FailedWork> recoverJournal(
    const std::string& folder, const char* name, const RollbackJournal::OpenFileLookup& lookup,
    const std::vector<std::string>& ownFolders,
    const std::function<bool(const std::vector<Entry>&)>& committed,
    FinishedChange* finished = nullptr) {
    const std::string path = folder + name;
    setAsideUnlessPlainFile(path, journalSetAsideState());
    if (platform::fileLength(path) <= 0) return {};
    // Exclusive: a living till holds its journal write-locked, and this open then fails as a
    // sharing conflict.
    File journal = File::openExclusive(path);
    // A journal of work owed after commits, or of a committed bracket, holds stored changes only.
    bool stored = false;
    try {
        const Journal found = splitJournal(readEntries(journal.readAll()));
        const bool forward = committed(found.bracket);
        stored = forward || found.bracket.empty();
        Finished done = finish(folder, ownFolders, found, lookup, forward);
        settleOwed(journal, folder, found, done);
        if (forward && finished != nullptr) finished->places = placesWritten(folder, found.bracket);
        return std::move(done.failed);
    } catch (const FileError& error) {
        // A hold met on the way that is the recovery's own, or this till's, is one no wait
        // lets go: waited on, it would be met again at every try.
        if (error.isSharingConflict() && heldByThisTill(error.failure().path, journal, lookup)) {
            throw setAsideDamaged(journal.path(),
                                  "se nimeää tiedoston "_w + error.failure().path +
                                      ", jonka tämä kassa itse pitää auki"_w,
                                  journalSetAsideState(), true);
        }
        if (retryMayCarryOut(error, journal.path())) failRecovery(folder, error, stored);
        // Found only on the way: a part of it may have been carried out.
        throw setAsideDamaged(journal.path(),
                              "sitä ei voitu viedä loppuun eikä perua, eikä uusi yritys auta ("_w +
                                  error.what() + ")",
                              journalSetAsideState(), true);
    } catch (const JournalDamage& damage) {
        throw setAsideDamaged(journal.path(), damage.finding, journalSetAsideState());
    }
}

}  // namespace

std::vector<RollbackJournal::FailedWork> RollbackJournal::recover(
    const std::string& folder, const OpenFileLookup& lookup,
    const std::vector<std::string>& ownFolders, FinishedChange* finished) {
    return recoverJournal(folder, kRollbackJournalName, lookup, ownFolders, hasCommitMark,
                          finished);
}

std::vector<RollbackJournal::FailedWork> RollbackJournal::recoverOwn(
    const std::string& folder, const OpenFileLookup& lookup,
    const std::vector<std::string>& ownFolders, const TicketLookup& ticketStands) {
    return recoverJournal(
        folder, kOwnJournalName, lookup, ownFolders, [&](const std::vector<Entry>& entries) {
            // Every ticket is looked for, also beside a commit mark: whoever finishes the
            // journal learns so which tickets it may remove.
            const bool ticket = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
                return e.kind == Kind::Ticket && ticketStands(e.name);
            });
            return ticket || hasCommitMark(entries);
        });
}

std::optional<int64_t> RollbackJournal::lengthAtStart(const std::string& folder,
                                                      const std::string& path) {
    const std::string journal = folder + kRollbackJournalName;
    if (platform::fileLength(journal) <= 0) return std::nullopt;
    const std::string name =
        path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : path;
    std::optional<int64_t> length;
    for (const Entry& entry :
         splitJournal(readEntries(File::openSharedRead(journal).readAll())).bracket) {
        if (entry.kind == Kind::Commit) return std::nullopt;
        if (!length && entry.kind == Kind::Length && entry.name == name)
            length = std::max<int64_t>(entry.position, 0);
    }
    return length;
}

bool RollbackJournal::leftUnfinished(const std::string& folder, const char* name) {
    const std::string journal = folder + name;
    if (platform::fileLength(journal) <= 0) return false;
    try {
        return !splitJournal(readEntries(File::openSharedRead(journal).readAll())).bracket.empty();
    } catch (const FileError& error) {
        // A link or folder in the journal's place is the recovery's to set aside.
        if (error.failure().kind == platform::OpenFailure::Kind::NotRegularFile) return true;
        throw;
    }
}

void RollbackJournal::rollBack(const OpenFileLookup& lookup) {
    if (!active_) return;
    active_ = false;
    held_.clear();
    unwritten_.clear();
    if (!file_) {
        end();
        return;
    }
    bool stored = false;
    try {
        const Journal found = splitJournal(readEntries(file_->readAll()));
        stored = hasCommitMark(found.bracket);
        // What owed work fails again stays owed; the bracket that follows tells it.
        Finished finished = finish(folder_, ownFolders_, found, lookup, stored);
        settleOwed(*file_, folder_, found, finished);
    } catch (const FileError& error) {
        const std::string folder = folder_;
        end();
        failRecovery(folder, error, stored);
    } catch (const JournalDamage& damage) {
        const std::string path = file_->path();
        end();
        throw setAsideDamaged(path, damage.finding, journalSetAsideState());
    }
    end();
}

}  // namespace core
