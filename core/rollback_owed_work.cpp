/*
 * Turns work noted after a commit into journal entries, works out what it leaves in a file, and
 * carries it out. doOwed takes the entries in order and hands each to a whole-file, delete or
 * append step. The steps add to one Finished, and a path whose work must wait joins the failing
 * set, so later entries on it are passed on. A new whole file takes at least two passes: the first
 * owes an entry whose mark lets a later one rename.
 */
#include "core/rollback_owed_work.h"

#include "core/outside_file_work.h"

namespace core::rollback_internal {

using platform::File;
using platform::FileError;
using platform::OpenFailure;

// The path needs a slash, or all of it is taken as the folder. For "a/b/c" the folder is "a/b",
// and its parent is flushed because the new name is stored there.
void makeFolderOf(const std::string& path) {
    const std::string folder = path.substr(0, path.find_last_of('/'));
    if (platform::makeFolder(folder)) platform::flushFolder(folderOf(folder));
}

std::string toldOf(const std::string& path) {
    return " Tiedostoa " + path;
}

Entry owedEntry(const std::string& folder, const RollbackJournal::Appended& work) {
    const std::string name = relativeName(folder, work.path);
    if (work.deletion) return {Kind::OwedDelete, name, 0, work.bytes};
    if (!work.whole) return {Kind::Owed, name, work.length, work.bytes};
    // The position field holds flag bits here, not an offset.
    return {Kind::OwedMade, name,
            (work.makeFolder ? kMakeFolder : 0) | (work.written ? kWritten : 0), work.bytes};
}

std::string readIfThere(const std::string& path) {
    return platform::fileExists(path) ? File::openSharedRead(path).readAll() : std::string();
}

std::string contentAfter(const RollbackJournal::Appended& work, std::string before) {
    // An empty identity matches whatever file is there; a file with another identity keeps its
    // content.
    if (work.deletion)
        return work.bytes.empty() || identityOf(work.path) == work.bytes ? std::string() : before;
    if (!work.whole) return before + work.bytes;
    if (!work.written) return work.bytes;
    // With no work file left the rename is done, so `before` already is the new content.
    const std::string written = workNameOf(work.path);
    return platform::fileExists(written) ? readIfThere(written) : before;
}

bool curable(const FileError& error, bool folderMayBeMade) {
    const OpenFailure::Kind kind = error.failure().kind;
    return kind != OpenFailure::Kind::NotRegularFile &&
           (folderMayBeMade || kind != OpenFailure::Kind::Missing);
}

namespace {

// An owed file made whole, one step a pass: written under its work name, or renamed into place.
void makeOwed(const std::string& path, const Entry& entry, Finished& finished,
              std::set<std::string>& failing) {
    const std::string work = workNameOf(path);
    if ((entry.position & kWritten) != 0) {
        // Gone: renamed by an earlier pass.
        if (!platform::fileExists(work)) return;
        try {
            platform::renameFile(work, path);
            platform::flushFolder(folderOf(path));
            return;
        } catch (const FileError& error) {
            // If not curable, the work file goes too, as no entry is left to name it, and later
            // work on the path still runs in this pass.
            const bool kept = curable(error, true);
            finished.failed.push_back({finished.tell(path), error.what(), kept, true});
            if (!kept) {
                platform::deleteFile(work);
                return;
            }
        }
        failing.insert(path);
        finished.owed.push_back(entry);
        return;
    }
    const bool makeFolder = (entry.position & kMakeFolder) != 0;
    try {
        if (makeFolder) makeFolderOf(path);
        writeWorkFile(path, entry.data);
        // Flushed before the entry is replaced: the new one carries no data, so the work file's
        // name must last by then.
        platform::flushFolder(folderOf(path));
        // The content lives in the work file from now on.
        finished.owed.push_back({Kind::OwedMade, entry.name, entry.position | kWritten, {}});
        finished.written = true;
    } catch (const FileError& error) {
        // An entry kept below still has its data, so the next pass can write the work file anew.
        platform::deleteFile(work);
        const bool kept = curable(error, makeFolder);
        finished.failed.push_back({finished.tell(path), error.what(), kept, true});
        if (kept) finished.owed.push_back(entry);
    }
    // What follows for the file waits for the rename.
    failing.insert(path);
}

}  // namespace

void oweFailedDelete(const std::string& path, const std::string& name, Finished& finished) {
    try {
        deleteOrFail(path);
    } catch (const FileError& error) {
        std::string identity;
        try {
            identity = identityOf(path);
        } catch (const FileError&) {
            // Told below, not kept.
        }
        finished.failed.push_back({toldOf(path), error.what(), !identity.empty(), false, true});
        // Not owed with an empty identity, which doOwed would read as a delete of whatever is
        // there.
        if (!identity.empty()) finished.owed.push_back({Kind::OwedDelete, name, 0, identity});
    }
}

void doOwed(const std::string& folder, const std::vector<Entry>& work, Finished& finished,
            std::set<std::string> failing) {
    for (const Entry& entry : work) {
        const std::string path = pathOf(folder, entry.name);
        if (failing.contains(path)) {
            // Say 50 bytes are owed at 100 and more at 150: if the first append fails, the second
            // would meet a file too short for it.
            finished.owed.push_back(entry);
        } else if (entry.kind == Kind::OwedMade) {
            makeOwed(path, entry, finished, failing);
        } else if (entry.kind == Kind::OwedDelete && entry.data.empty()) {
            // The work owed before it on the file is done in this pass: what is there is its.
            const std::size_t failed = finished.failed.size();
            // The failure is caught inside, so a longer failed list is what shows it here.
            oweFailedDelete(path, entry.name, finished);
            if (finished.failed.size() > failed) failing.insert(path);
            platform::flushFolder(folderOf(path));
        } else if (entry.kind == Kind::OwedDelete) {
            try {
                deleteIfSame(path, entry.data);
            } catch (const FileError& error) {
                finished.failed.push_back({finished.tell(path), error.what(), true, false, true});
                failing.insert(path);
                finished.owed.push_back(entry);
            }
        } else {
            try {
                appendAtLength(path, entry.position, entry.data);
            } catch (const FileError& error) {
                // An append that is not curable is told and dropped, and later entries on its path
                // are still tried.
                const bool kept = curable(error, true);
                finished.failed.push_back({finished.tell(path), error.what(), kept});
                if (kept) {
                    failing.insert(path);
                    finished.owed.push_back(entry);
                }
            }
        }
    }
}

}  // namespace core::rollback_internal
