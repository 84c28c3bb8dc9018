#include "core/rollback_finish.h"

#include <algorithm>
#include <map>

#include "core/outside_file_work.h"
#include "core/rollback_checks.h"
#include "platform/flush_group.h"

namespace core::rollback_internal {

using platform::FileError;

namespace {

// The work owed of a bracket's entries, in order: its appends as owed ones.
std::vector<Entry> owedOf(const std::vector<Entry>& entries) {
    std::vector<Entry> owed;
    for (const Entry& entry : entries) {
        if (entry.kind == Kind::Append) {
            owed.push_back({Kind::Owed, entry.name, entry.position, entry.data});
        } else if (entry.kind == Kind::Unmade) {
            owed.push_back({Kind::OwedMade, entry.name, entry.position, entry.data});
        }
    }
    return owed;
}

// The renames and deletes of a committed bracket, the work owed before it and its own, and the
// second names of the files it replaced removed; each is skipped when already done. A file made
// for an outside program that cannot take its place is owed, its work file kept, or told and
// removed when trying again cannot help (a folder of its name).
Finished rollForward(const std::string& folder, const std::vector<Entry>& entries,
                     const std::vector<Entry>& owedBefore) {
    Finished finished;
    // A file the bracket could not write under its work name is owed whole; whatever its work
    // name holds is not known whole.
    std::set<std::string> unmade;
    for (const Entry& entry : entries) {
        if (entry.kind == Kind::Unmade) unmade.insert(pathOf(folder, entry.name));
    }
    for (const Entry& entry : entries) {
        if (entry.kind == Kind::Rename) {
            const std::string from = pathOf(folder, entry.name);
            const std::string to = pathOf(folder, entry.data);
            const bool made = from == workNameOf(to);
            if (!platform::fileExists(from) || (made && unmade.contains(to))) continue;
            try {
                platform::renameFile(from, to);
            } catch (const FileError& error) {
                if (!made) throw;
                const bool kept = curable(error, true);
                finished.failed.push_back({toldOf(to), error.what(), kept, true});
                if (kept) {
                    finished.owed.push_back({Kind::OwedMade, entry.data, kWritten, {}});
                } else {
                    platform::deleteFile(from);
                }
            }
        } else if (entry.kind == Kind::Delete) {
            oweFailedDelete(pathOf(folder, entry.name), entry.name, finished);
        }
    }
    std::vector<Entry> work = owedBefore;
    for (Entry& own : owedOf(entries)) work.push_back(std::move(own));
    std::set<std::string> failing;
    for (const Entry& owed : finished.owed) failing.insert(pathOf(folder, owed.name));
    doOwed(folder, work, finished, std::move(failing));
    for (const Entry& entry : entries) {
        if (entry.kind == Kind::Linked) platform::deleteFile(pathOf(folder, entry.data));
    }
    return finished;
}

// The files replaced inside the bracket get their old selves back from their second names. A
// second name not found was never made, and its file was not replaced. One made but not yet
// renamed over may name the file itself, which a rename then leaves as it was: it is removed.
void restoreLinked(const std::string& folder, const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        if (entry.kind != Kind::Linked) continue;
        const std::string second = pathOf(folder, entry.data);
        if (!platform::fileExists(second)) continue;
        platform::renameFile(second, pathOf(folder, entry.name));
        platform::deleteFile(second);
    }
}

// A file being put back, and the length it is cut back to.
struct Restored : Changed {
    int64_t length = kDidNotExist;
};

void rollBackEntries(const std::string& folder, const std::vector<Entry>& entries,
                     const RollbackJournal::OpenFileLookup& lookup) {
    // First, so that the bytes kept of a replaced file's earlier changes go into the old file.
    restoreLinked(folder, entries);
    // By the path found on the disk: two spellings of one name are one file, which a second open
    // of its own would find held by the first.
    std::map<std::string, Restored> files;
    std::set<std::string> neverMadeNames;
    const auto pathFound = [&folder](const std::string& name) {
        return platform::resolvePath(pathOf(folder, name));
    };
    const auto restored = [&](const std::string& path) -> Restored& {
        Restored& r = files[path];
        r.open(path, lookup, platform::Create::IfMissing);
        return r;
    };
    for (const Entry& entry : entries) {
        if (entry.kind != Kind::Length) continue;
        const std::string path = pathFound(entry.name);
        if (files.contains(path) || neverMadeNames.contains(path)) continue;
        if (neverMade(path, entry.position)) {
            neverMadeNames.insert(path);
        } else {
            restored(path).length = entry.position;
        }
    }
    // Latest first, so that where two copies overlap the older one stays.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->kind != Kind::Bytes) continue;
        const std::string path = pathFound(entry->name);
        if (!neverMadeNames.contains(path))
            restored(path).file->writeAt(entry->position, entry->data);
    }
    for (auto& [path, r] : files) {
        r.file->truncate(std::max<int64_t>(r.length, 0));
        r.file->sync();
    }
    for (auto& [path, r] : files) {
        if (r.length == kDidNotExist) platform::deleteFile(path);
    }
}

// The folders in which finishing the entries may make, rename or remove a name: also those whose
// changes a dead till made but no flush has yet made last.
std::set<std::string> foldersNamedIn(const std::string& folder, const std::vector<Entry>& entries) {
    std::set<std::string> folders;
    for (const Entry& entry : entries) {
        if (entry.kind == Kind::Commit || entry.kind == Kind::Bytes || entry.kind == Kind::Settled)
            continue;
        folders.insert(folderOf(pathOf(folder, entry.name)));
        if (entry.kind == Kind::Rename || entry.kind == Kind::Linked)
            folders.insert(folderOf(pathOf(folder, entry.data)));
    }
    return folders;
}

// The folders of `folders` that are there made to last; one that is not was never made.
void flushFoldersThere(const std::set<std::string>& folders) {
    for (const std::string& folder : folders) {
        if (platform::folderExists(folder)) platform::flushFolder(folder);
    }
}

}  // namespace

void flushFolders(const std::set<std::string>& folders) {
    // Side by side: the names changed in one folder wait for none of another's.
    platform::FlushGroup group;
    for (const std::string& folder : folders) group.addFolder(folder);
    group.run();
}

Finished finish(const std::string& folder, const std::vector<std::string>& ownFolders,
                const Journal& journal, const RollbackJournal::OpenFileLookup& lookup,
                bool committed) {
    const auto& entries = journal.bracket;
    checkNames(folder, ownFolders, journal.all);
    checkHeldNames(folder, ownFolders, journal.all);
    checkPlaces(folder, entries, !committed);
    checkPlaces(folder, journal.owed, false);
    checkKinds(folder, journal.all);
    Finished finished;
    if (committed) {
        finished = rollForward(folder, entries, journal.owed);
    } else {
        rollBackEntries(folder, entries, lookup);
        doOwed(folder, journal.owed, finished);
    }
    std::set<std::string> folders = foldersNamedIn(folder, entries);
    for (const std::string& owedFolder : foldersNamedIn(folder, journal.owed))
        folders.insert(owedFolder);
    flushFoldersThere(folders);
    return finished;
}

}  // namespace core::rollback_internal
