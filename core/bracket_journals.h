#pragma once
// The two journals of one write-mode bracket.
//
// The journal in the shared data folder (DALMO.UND) names only files of that folder and its
// subfolders, so that whichever till finds it left by a dead one can roll it back whole: it holds
// nothing that lies in a till's own folders (its work folder, its label folder), which another
// till neither knows nor may touch.
//
// What the bracket does in the till's own folders (the invoice text, the label jobs) is kept in a
// second journal, DALMO.UNK, in the first own folder that is not a shared one, where only
// this till reads it. Only this till finishes it, at its next bracket or start, after the shared
// journal: rolled forward when the shared part committed, else back. Whether it committed is told
// by a ticket: an empty file of the data folder that the shared part creates inside its bracket
// (so that a rollback of the shared part removes it), named in the own journal before the own
// journal's first change. The own journal's commit follows the shared one; up to the shared commit
// point the own files are flushed and the files made for after the commit wait under their work
// names, so that rolling forward needs only the renames, deletes and appends. The ticket stands for
// the own part's commit mark, which it so spares: the own part's commit cuts its journal back to
// the ticket's entry, then removes the ticket and the journal; one found holding the ticket's
// entry alone has nothing to do, and its ticket is removed with it. An empty ticket needs no flush
// of its own: its folder's flush keeps its name.
//
// A till whose own folders all lie in the data folder has only the shared journal: its own files
// are shared files then. One with no own folder there at all has no place for its own journal:
// its work in an own folder (a label job) is done once the shared part has committed, and a
// failure is told, not kept. That folder was missing when the bracket began (else it would hold
// the own journal), and work whose folder is missing and may not be made is told, not kept, by
// the journal too.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/rollback_journal.h"

namespace core {

// The folder of the own journal: the first of `ownFolders` (each ending with "/") that is neither
// the data folder nor one of its subfolders that the program writes to; none without one.
std::optional<std::string> ownJournalFolder(const std::string& dataFolder,
                                            const std::vector<std::string>& ownFolders);
// Whether `path` (a full path) is a file of the data folder or of one of its subfolders that the
// program writes to, which the shared journal may name.
bool isSharedPath(const std::string& dataFolder, const std::string& path);
// Whether `name` is a ticket's name as BracketJournals gives it.
bool isTicketName(const std::string& name);

class BracketJournals {
  public:
    using FailedWork = RollbackJournal::FailedWork;
    using OpenFileLookup = RollbackJournal::OpenFileLookup;

    // The shared journal of `dataFolder` finished (see RollbackJournal::recover, which names only
    // files of the data folder), then the till's own journal: rolled forward when its ticket is
    // in the data folder, else back, and the ticket removed. Throws as RollbackJournal::recover.
    // A committed shared bracket finished so is described in `finished`, when given.
    static std::vector<FailedWork> recover(const std::string& dataFolder,
                                           const OpenFileLookup& lookup,
                                           const std::vector<std::string>& ownFolders,
                                           FinishedChange* finished = nullptr);

    // `heldFiles`: as RollbackJournal::begin.
    void begin(const std::string& dataFolder, const std::vector<std::string>& ownFolders,
               const OpenFileLookup& heldFiles = {});
    bool active() const { return shared_.active(); }
    // The guard of the file table's files, all of the data folder.
    platform::ChangeGuard& sharedGuard() { return shared_; }

    // As RollbackJournal's, each given to the journal of the file's folder.
    void guard(platform::File& file);
    void beforeCreate(const std::string& path);
    void keepWhole(const platform::File& file);
    void beforeAppend(const platform::File& file);
    void beforeReplace(const std::string& target, const std::string& temporary);
    void writeHeld(const OpenFileLookup& lookup);
    void afterNameChange(const std::string& path);
    void renameAtCommit(const std::string& from, const std::string& to);
    void deleteAtCommit(const std::string& path, std::string consequence = {});
    void replaceAtCommit(const std::string& path, std::string content, std::string told,
                         bool makeFolder);
    void appendAtCommit(const std::string& path, std::string bytes, std::string told,
                        bool makeFolder);
    std::string contentAtCommit(const std::string& path) const;

    // The own part made ready and its ticket created, the shared part committed, then the own
    // part. Throws as RollbackJournal::commit; when the shared part did commit, the own part is
    // committed before the error is passed on.
    std::vector<FailedWork> commit(const std::vector<std::string>& flushed = {});
    // The same, with the caller's files still to be flushed in `written` (named in `flushed`).
    std::vector<FailedWork> commit(platform::FlushGroup& written,
                                   const std::vector<std::string>& flushed);
    // How many brackets have passed the shared part's commit point: a caller whose leave failed
    // learns from it whether its change is stored.
    uint64_t commitCount() const { return shared_.commitCount(); }
    // Both parts rolled back, the shared first. When the shared part cannot be, the own journal
    // stays for the next bracket or start, which finds no ticket once the shared part is undone.
    void rollBack(const OpenFileLookup& lookup);

  private:
    // Work after the commit on a file of an own folder when the till has no own journal (its own
    // folders missing): done once the shared part has committed.
    struct Loose {
        std::string content;
        std::string told;
        bool makeFolder = false;
        bool append = false;
    };
    bool loose(const std::string& path) const;
    // Once the own part is committed, its ticket and then its journal removed; a ticket that
    // stays is work the user is told of.
    std::optional<FailedWork> removeTicketAndOwnJournal();
    void doLooseWork(std::vector<FailedWork>& failed);

    // The journal for a file of `path`: the own one for a file outside the shared folders, its
    // ticket noted first.
    RollbackJournal& journalFor(const std::string& path);
    const RollbackJournal& journalFor(const std::string& path) const;

    RollbackJournal shared_;
    RollbackJournal own_;
    std::string dataFolder_;
    std::optional<std::string> ownFolder_;
    std::string ticket_;
    std::map<std::string, Loose> loose_;
};

}  // namespace core
