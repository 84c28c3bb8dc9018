#pragma once
// The rollback journal that makes an outermost write-mode bracket all or nothing.
//
// While a bracket is open, every file of the till's file table (and every side file the bracket
// asks for) is guarded: before a change overwrites bytes the file had when the bracket first
// touched it, those bytes are appended to DALMO.UND in the data folder, together with the file's
// length at that moment, and the journal is forced to disk before the change is made. Bytes past
// that length need no copy: cutting the file back to it undoes them. Renames and deletes of side
// files are kept in the journal as pending and carried out at the commit.
//
// The changes to the file table's files are held back in memory (their reads see them) until the
// bracket writes them out, at its end, before it lets the files go, or with the first flush of
// the journal that a change of a side file or a name needs: then one flush of the journal covers
// them all, instead of one for each change. Side files are changed at once.
//
// The commit point is one durable step: a commit mark written at the journal's end and forced to
// disk, after every guarded file has been flushed. Before it the bracket is taken back from what
// the journal holds; from it on the change stands, and what fails after it (the pending renames,
// the journal's emptying) is told as work not done, never as a change not stored. A mark that is
// written but cannot be forced is taken off again and the bracket rolled back; one that cannot be
// taken off either stands, for every till reads it, and the commit is told as not confirmed by
// the disk. The emptied file stays for the next bracket. A journal that holds a commit mark was
// committed and only its pending renames and deletes may be left to do. Any other journal with
// entries was left by a till that died inside its bracket; the next bracket (or the start of the
// program, which opens one when the journal is not empty) rolls it back under the writer lock
// before anything else: old bytes put back, files cut to their lengths, files the bracket created
// removed. A torn or garbled tail protects nothing: each entry carries a checksum and the first
// entry that fails it ends the journal, and no change was made before its entry was wholly on disk.
//
// A side file replaced by a rename keeps its old content in the file itself: before the rename it
// gets a second name, DALMO.U01, DALMO.U02 ... in the data folder, and the journal notes the pair.
// The new file never writes into the old one, so a rollback needs only to rename the second name
// back. The entry is on disk before the name is made, and the name before the rename, so a
// rollback that finds no second name knows the target untouched. A commit that made such names
// writes its mark before removing them, so that a till dying among the removals rolls forward.
//
// The till that owns the journal holds it write-locked while its bracket is open, also while a
// print inside the bracket lets the data files go: another till finds it locked and waits, and
// never rolls back a living till's work.
//
// Work that may only follow the commit, on files that programs outside the system take away (a
// mail file, a label job), is recorded in the journal as intent inside the bracket. A new file is
// written whole under a work name before the commit mark and renamed into place after it, as the
// pending renames are; an append to a file that has content names the file's length before it and
// is done after the mark. A till that dies before the work is done leaves a committed journal,
// and whoever finishes it does the work: a rename whose work name is gone was done, an append
// finds its bytes there or cuts back what a torn write left. An append that cannot be made (a
// full disk) is owed: written after the journal's entries with a Settled entry, which ends what
// the bracket had to do. The journal then holds nothing but that: every bracket tries it again as
// it begins (recover), as a start does, until it is made; one that finds it still owed keeps it
// before its own entries, and owes after it its own work on the same files. A new file that
// cannot be written under its work name before the mark is owed whole, its content in the journal
// with the mark; one that cannot be renamed into place is owed with its work file. An owed file is
// made in two steps, each noted in the journal before the next: written under its work name, then
// renamed; so it is made once, also when its reader takes it away at once. A delete at the commit
// that fails (a file held open elsewhere, a failing disk) is owed as the appends are, with what
// tells the file from one made later under its name: a late retry deletes that file only.
// A rollback or recovery finds no noted file nor its folder where a till died before making them,
// or a power cut took them away: it treats them as never made.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/finished_change.h"
#include "core/held_changes.h"
#include "platform/file.h"
#include "platform/flush_group.h"

namespace core {

inline constexpr const char* kRollbackJournalName = "DALMO.UND";
// The journal of what a bracket does in the till's own folders, kept in one of them (see
// core/bracket_journals.h).
inline constexpr const char* kOwnJournalName = "DALMO.UNK";

class RollbackJournal : public platform::ChangeGuard {
  public:
    // An open file of the caller's by its path, or null: a rollback writes through the caller's
    // own descriptors where the caller holds the file, so that its locks do not stand in the way.
    using OpenFileLookup = std::function<platform::File*(const std::string& path)>;

    // Work after the commit that could not be done: the beginning of the text telling the user
    // (naming the file) and the cause; `kept` when the journal keeps it, to be done by the next
    // bracket or start.
    struct FailedWork {
        std::string told;
        std::string cause;
        bool kept = false;
        bool whole = false;     // a file to be made whole, not an append
        bool deletion = false;  // a file to be deleted
        // What the file left standing means to the change that deleted it, told with it.
        std::string consequence{};
        // Not work on a file but the bracket's own finishing past its commit point (the journal
        // emptied or settled, the folders of its names flushed): the change is stored, the disk
        // did not confirm the rest. `told` names the journal.
        bool finishing = false;
        // With `finishing`: the commit mark was written but the disk did not confirm it, and the
        // journal still holds it. Every till reads the change as stored while the machine runs,
        // and the next bracket or start finishes it; a power cut before that may take it back.
        bool unconfirmed = false;
    };
    // An append to a file outside the record store after the commit: the file's length before it.
    // Or, owed `whole`, the file made whole with `bytes`, `written` when they wait under its work
    // name for the rename, its folder made first with `makeFolder`. Or, owed as a `deletion`, the
    // file deleted, while it is the one whose identity `bytes` holds (core::identityOf).
    struct Appended {
        std::string path;
        int64_t length = 0;
        std::string bytes;
        std::string told;
        bool whole = false;
        bool makeFolder = false;
        bool written = false;
        bool deletion = false;
    };

    RollbackJournal() = default;
    RollbackJournal(const RollbackJournal&) = delete;
    RollbackJournal& operator=(const RollbackJournal&) = delete;

    // Finishes a journal that a dead till left in `folder`: rolled back, or rolled forward when it
    // was committed. Nothing to do without one. Throws platform::FileError with
    // isSharingConflict() while a living till holds it, and FileError when the rollback cannot
    // be completed (the journal then stays for the next try).
    // A journal naming a file outside `folder` (or outside `ownFolders`, the folders of this till
    // that the journal names in full: its work folder and its label folder) or a
    // place its file cannot have is carried out in no part: it is set aside and
    // core::DamagedDataFile thrown. The work after a commit that a dead till left undone is done,
    // and what of it failed is returned for the user. An append that fails (a full disk) stays in
    // the journal, settled: the brackets and starts after try it again until it is made, once.
    // A committed bracket finished so is described in `finished`, when given.
    static std::vector<FailedWork> recover(const std::string& folder, const OpenFileLookup& lookup,
                                           const std::vector<std::string>& ownFolders = {},
                                           FinishedChange* finished = nullptr);

    // Finishes the journal of a till's own folders that the till itself left in `folder` when it
    // died: rolled forward when it holds a commit mark or a ticket that `ticketStands` finds (the
    // shared part of its bracket committed), else rolled back. As recover otherwise.
    using TicketLookup = std::function<bool(const std::string& name)>;
    static std::vector<FailedWork> recoverOwn(const std::string& folder,
                                              const OpenFileLookup& lookup,
                                              const std::vector<std::string>& ownFolders,
                                              const TicketLookup& ticketStands);
    // Inside the bracket, before its first change: the name of the file whose presence after the
    // shared part of the bracket tells that it committed. The ticket stands for the commit mark,
    // which the bracket so spares: the commit cuts the journal back to the ticket's entry, and
    // only then may the ticket go (see leftOnlyItsTicket).
    void noteTicket(const std::string& name);
    // Whether the bracket has recorded anything.
    bool hasEntries() const;
    // Whether the last commit left the journal holding nothing but its ticket's entry, all its
    // work done: the ticket may go, and then the journal.
    bool leftOnlyItsTicket() const { return leftOnlyTicket_; }
    // All of the bracket's commit up to its commit point but the point itself: the files flushed,
    // the files for after the commit made under their work names, the journal on disk. Throws
    // platform::FileError; the bracket then stays open for the caller's rollback.
    void prepareCommit();

    // The length `path` had when the bracket whose journal lies in `folder` first changed it: the
    // end the last committed bracket left. None when no bracket is open there or it has not
    // changed the file (or has committed). Throws platform::FileError.
    static std::optional<int64_t> lengthAtStart(const std::string& folder, const std::string& path);

    // Whether the journal `name` in `folder` holds a bracket not finished (a living till's open
    // one or a dead till's), not only appends still owed, which no reader waits for. Throws
    // platform::FileError.
    static bool leftUnfinished(const std::string& folder, const char* name = kRollbackJournalName);

    // Starts guarding for an outermost bracket on `folder`; files of the till's `ownFolders` (see
    // recover) are named in full.
    // `name` is the journal's file in `folder`. With `heldFiles` (the caller's open files, as
    // writeHeld takes them) every flush of the journal inside the bracket writes out the changes
    // held so far with it: one flush then covers them and the change that asked for it.
    void begin(const std::string& folder, std::vector<std::string> ownFolders = {},
               const char* name = kRollbackJournalName, OpenFileLookup heldFiles = {});
    // Lets the bracket go unfinished, its journal as it is on disk for the next bracket or start.
    void drop() { end(); }
    bool active() const { return active_; }
    // Guards a file opened for writing while the bracket is open; read-only files are left alone.
    void guard(platform::File& file);
    // Before a file that does not exist is created inside the bracket: a rollback removes it.
    // `staysEmpty`: it is made and left empty (a marker), and its folder's flush alone keeps it.
    void beforeCreate(const std::string& path, bool staysEmpty = false);
    // Before a side file is replaced or deleted at once: a rollback puts back all it holds now.
    void keepWhole(const platform::File& file);
    // Before bytes are appended to a guarded file: its length now goes into the journal with the
    // next flush, which comes before the append at the latest.
    void beforeAppend(const platform::File& file);
    // Before `target` is replaced by renaming `temporary` over it: a rollback puts back all the
    // target holds now (or removes it when it is new) and removes the temporary when it is new.
    // One flush of the journal covers both. The old target is kept under a second name of its
    // own (a hard link, see below) where the file system allows, else copied into the journal.
    // The caller renames the temporary over the target, flushes the folder and writes no more
    // through a file of the target opened before the rename.
    void beforeReplace(const std::string& target, const std::string& temporary);

    // Writes the held changes: what they overwrite into the journal, the journal to disk, then
    // the changes through the caller's open files (or files opened for it). Throws
    // platform::FileError; what was written is then rolled back with the bracket.
    void writeHeld(const OpenFileLookup& lookup);

    // After a name was made, changed or removed at once (a rename over a replaced file): inside
    // the bracket its folder is flushed once before the commit, outside one at once.
    void afterNameChange(const std::string& path);

    // Inside the bracket: done at the commit. The journal records them before the commit mark.
    void renameAtCommit(const std::string& from, const std::string& to);
    // `consequence`, when given, tells the user what the file left standing means should the
    // delete fail at the commit.
    void deleteAtCommit(const std::string& path, std::string consequence = {});

    // Inside the bracket, for a file outside the record store: after the commit it holds
    // `content` (a new file made whole, or replacing the old one), or `bytes` appended to what it
    // holds then. `told` begins the text telling the user when it cannot be done; with
    // `makeFolder` the file's folder is made first when missing.
    void replaceAtCommit(const std::string& path, std::string content, std::string told,
                         bool makeFolder);
    void appendAtCommit(const std::string& path, std::string bytes, std::string told,
                        bool makeFolder);
    // What the file will hold once the bracket's work after the commit is done. Throws
    // platform::FileError when the file cannot be read.
    std::string contentAtCommit(const std::string& path) const;

    // The bracket's end: every guarded file flushed (but those the caller has just flushed) with
    // the folders of the names the bracket made, the files made for after the commit written under
    // their work names, the commit mark forced to disk, the pending renames, deletes and appends
    // done and their folders flushed, the journal emptied. Throws platform::FileError when the
    // change cannot be stored up to and with its mark: the bracket then stays open for the
    // caller's rollback. From the mark on it throws nothing: the change is stored, and a step
    // after it that fails (a folder not flushed, the journal not emptied) leaves the journal with
    // its mark for the next bracket or start to finish, and is returned with the work after the
    // commit that could not be done.
    std::vector<FailedWork> commit(const std::vector<std::string>& flushed = {});
    // The same, with the caller's files still to be flushed in `written` (named in `flushed`):
    // flushed side by side with the bracket's own, before the mark.
    std::vector<FailedWork> commit(platform::FlushGroup& written,
                                   const std::vector<std::string>& flushed);
    // How many brackets have passed their commit point: a caller whose leave failed learns
    // from it whether its change is stored (it then stands, whatever failed after).
    uint64_t commitCount() const { return commits_; }
    // Puts back what the bracket changed and empties the journal. On failure the journal stays,
    // guarding stops and the error is thrown: the next bracket or start completes the rollback.
    // A journal found damaged is set aside as by recover.
    void rollBack(const OpenFileLookup& lookup);

    bool beforeWrite(const platform::File& file, int64_t offset,
                     std::span<const char> bytes) override;
    bool beforeTruncate(const platform::File& file, int64_t length) override;
    std::optional<std::size_t> readHeld(const platform::File& file, int64_t offset,
                                        std::span<char> buffer) const override;
    std::optional<int64_t> heldLength(const platform::File& file) const override;

  private:
    struct Touched {
        int64_t originalLength = 0;
        bool existed = true;
        bool linked = false;                             // the old file kept under a second name
        std::vector<std::pair<int64_t, int64_t>> saved;  // [from, to) copied, in order
    };

    Touched& touch(const platform::File& file);
    HeldChanges& hold(const platform::File& file);
    // Records that `path` did not exist, unless the bracket touched it already; not yet flushed.
    void noteCreation(const std::string& path);
    const HeldChanges* heldOf(const platform::File& file) const;
    // Keeps the file as it is under a second name, before it is replaced by a rename: true when
    // it is so kept (also from an earlier replace of the bracket), false when the caller must
    // copy its bytes (a new file, or a file system without hard links).
    bool keepByLink(const platform::File& file, Touched& touched);
    // Copies the bytes of [from, to) that the file had at its first change and no entry holds yet.
    void keepOldBytes(const platform::File& file, Touched& touched, int64_t from, int64_t to);
    // Opens the journal's file for the bracket's entries, made when missing.
    void openJournal();
    // Writes the entries not yet on disk and forces them there; nothing when there are none. The
    // changes held back go with them where the bracket knows the caller's open files.
    void writeOut();
    // The entries alone.
    void writeEntries();
    // The files made after the commit written under their work names, their folders flushed,
    // before the commit mark.
    void writeMadeFiles();
    // Every guarded file and the folder of every name made inside the bracket on the disk.
    // The guarded files and the folders of the names made, in `group` with what it holds.
    void flushBeforeCommitPoint(platform::FlushGroup& group,
                                const std::vector<std::string>& flushed);
    // The commit point: the mark forced to disk. Throws platform::FileError when it is not there,
    // taken off again where it was written but not forced. False when the bracket has no journal
    // on disk to mark, or a ticket stands for the mark.
    bool writeCommitMark();
    // A step after the commit point failed: told, the journal left with its mark.
    void tellFinishingFailed(const std::string& cause);
    // The mark's flush failed: told as unconfirmed while the journal still holds the mark.
    void tellMarkUnconfirmed();
    // The renames, deletes and appends after the commit point, then the journal settled or
    // emptied.
    struct CommitWork;
    void finishCommit();
    CommitWork workOwedBeforeCommit() const;
    void carryOutDelete(const std::string& from, CommitWork& work);
    // A file made whole waits under its work name when it cannot be renamed into place.
    void carryOutRename(const std::string& from, const std::string& to, CommitWork& work);
    void carryOutAppends(CommitWork& work);
    // Nothing is owed: the journal is emptied, or cut back to its ticket. Throws
    // platform::FileError; the journal then keeps its mark.
    void emptyJournalAfterCommit(bool nothingPending);
    void end();
    std::string nameOf(const std::string& path) const;

    bool active_ = false;
    uint64_t commits_ = 0;
    std::string folder_;
    const char* journalName_ = kRollbackJournalName;
    std::vector<std::string> ownFolders_;
    std::map<std::string, Touched> touched_;
    std::map<std::string, HeldChanges> held_;
    // The caller's open files, through which held changes are written out with any flush of the
    // journal; none: only at the leave and when the files are let go.
    OpenFileLookup heldFiles_;
    std::string unwritten_;
    std::optional<platform::File> file_;
    int64_t fileLength_ = 0;
    // Renames (from, to) and deletes (from, empty) to carry out at the commit, in order.
    std::vector<std::pair<std::string, std::string>> pending_;
    // What a delete's file left standing means, by path, where its caller said.
    std::map<std::string, std::string> consequences_;
    // The second names of replaced files, removed at the commit.
    std::vector<std::string> linked_;
    // Folders whose names changed at once inside the bracket.
    std::set<std::string> renamedIn_;
    // Files made and left empty inside the bracket: no flush of their own.
    std::set<std::string> madeEmpty_;
    // A ticket noted: it, not a commit mark, tells that the bracket committed.
    bool ticketNoted_ = false;
    int64_t ticketEntrySize_ = 0;
    bool leftOnlyTicket_ = false;
    // The folder's file system has refused a second name: the bracket copies from then on.
    bool linksRefused_ = false;
    // prepareCommit has done its part of the commit.
    bool prepared_ = false;
    // The commit mark was written, but its flush failed and it could not be taken off: why.
    std::optional<std::string> markUnconfirmed_;

    // Files made whole after the commit, by path, and appends to files with content, in order.
    struct Made {
        std::string content;
        std::string told;
        bool makeFolder = false;
    };
    std::map<std::string, Made> made_;
    // Made files that could not be written under their work names, or wait for work owed on
    // them: owed whole, in the journal with the commit mark.
    void oweMade(const std::string& path, const Made& made);
    std::vector<std::string> unmade_;
    std::vector<Appended> appended_;
    // Appends that earlier brackets owe, found settled in the journal when the bracket began, and
    // where the journal's settled part ends: the bracket's entries follow it.
    void loadOwed();
    std::vector<Appended> owed_;
    int64_t settledEnd_ = 0;
    std::vector<FailedWork> failed_;
};

}  // namespace core
