#include "core/rollback_journal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/damaged_data_file.h"
#include "core/data_subfolders.h"
#include "core/outside_file_work.h"
#include "platform/confined_path.h"
#include "platform/hard_link.h"
#include "platform/text.h"

namespace core {

using platform::File;
using platform::FileError;
using platform::OpenFailure;
using namespace platform::literals;

// The journal's entries have a name outside the anonymous namespace: the commit's steps, members
// of the journal, hand them on.
namespace rollback_entries {

// Linked: a file (name) kept whole under a second name (data) until the commit. Append: bytes
// (data) appended after the commit to a file (name) of the length (position) before them. Owed:
// such an append that a committed bracket could not make. OwedMade: a file (name) to be made whole
// with its content (data) that a committed bracket could not make; its position holds the flags
// below. The Owed and OwedMade entries before a Settled one are all that is left to do of the
// brackets before it. Unmade: in a bracket, a file to be made whole after the commit that could
// not be written under its work name before it, noted as an OwedMade entry is. OwedDelete: a file
// (name) to be deleted that a committed bracket could not delete, while it is the file whose
// identity (data) it was then; with no identity, whatever the owed work before it on the file left.
enum class Kind : uint8_t {
    Length = 1,
    Bytes = 2,
    Rename = 3,
    Delete = 4,
    Commit = 5,
    Linked = 6,
    Append = 7,
    Ticket = 8,
    Owed = 9,
    Settled = 10,
    OwedMade = 11,
    Unmade = 12,
    OwedDelete = 13
};

struct Entry {
    Kind kind = Kind::Length;
    std::string name;
    int64_t position = 0;
    std::string data;
    std::size_t end = 0;  // where the entry ends in the journal, when read from it
};

}  // namespace rollback_entries

namespace {

using rollback_entries::Entry;
using rollback_entries::Kind;

// Each entry: magic, kind, name, position, data, checksum of all that comes before it.
constexpr uint32_t kMagic = 0x31444E55;  // "UND1"
// An owed file's folder is made first when missing.
constexpr int64_t kMakeFolder = 1;
// The owed file is written whole under its work name, and only its rename is left. A pass that
// writes it renames it only once the journal says so: its work name gone then tells the rename
// done, and the file is never made twice, also when its reader has taken it away meanwhile.
constexpr int64_t kWritten = 2;
// A file the bracket created: its length entry carries this, and a rollback removes it.
constexpr int64_t kDidNotExist = -1;

uint64_t checksum(const char* bytes, std::size_t size) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::size_t n = 0; n < size; ++n) {
        hash ^= static_cast<unsigned char>(bytes[n]);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

template <class T>
void put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

template <class T>
bool take(const std::string& in, std::size_t& at, T& value) {
    if (in.size() - at < sizeof(T)) return false;
    std::memcpy(&value, in.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
}

bool takeText(const std::string& in, std::size_t& at, std::string& text) {
    uint32_t size = 0;
    if (!take(in, at, size) || in.size() - at < size) return false;
    text.assign(in, at, size);
    at += size;
    return true;
}

void appendEntry(std::string& out, const Entry& entry) {
    const std::size_t start = out.size();
    put(out, kMagic);
    put(out, static_cast<uint8_t>(entry.kind));
    put(out, static_cast<uint32_t>(entry.name.size()));
    out += entry.name;
    put(out, entry.position);
    put(out, static_cast<uint32_t>(entry.data.size()));
    out += entry.data;
    put(out, checksum(out.data() + start, out.size() - start));
}

// The whole entries from the start, up to the first one torn or garbled.
std::vector<Entry> readEntries(const std::string& bytes) {
    std::vector<Entry> entries;
    std::size_t at = 0;
    for (;;) {
        const std::size_t start = at;
        uint32_t magic = 0;
        uint8_t kind = 0;
        uint64_t check = 0;
        Entry entry;
        if (!take(bytes, at, magic) || magic != kMagic || !take(bytes, at, kind) ||
            !takeText(bytes, at, entry.name) || !take(bytes, at, entry.position) ||
            !takeText(bytes, at, entry.data)) {
            break;
        }
        const std::size_t end = at;
        if (!take(bytes, at, check) || check != checksum(bytes.data() + start, end - start) ||
            kind < static_cast<uint8_t>(Kind::Length) ||
            kind > static_cast<uint8_t>(Kind::OwedDelete)) {
            break;
        }
        entry.kind = static_cast<Kind>(kind);
        entry.end = at;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// A journal as read: the appends that the brackets settled in it still owe, and the entries of
// the bracket after them (all of it when none was settled). Owed entries in that bracket are a
// settling cut short, and its own appends say the same.
struct Journal {
    std::vector<Entry> all;
    std::vector<Entry> owed;
    std::vector<Entry> bracket;
    std::size_t settledEnd = 0;  // where the bracket's entries begin
};

Journal splitJournal(std::vector<Entry> entries) {
    Journal journal;
    const auto isSettled = [](const Entry& entry) { return entry.kind == Kind::Settled; };
    const auto settled = std::find_if(entries.rbegin(), entries.rend(), isSettled);
    if (settled != entries.rend()) {
        const auto last = std::prev(settled.base());
        const auto previous = std::find_if(std::next(settled), entries.rend(), isSettled);
        for (auto entry = previous.base(); entry != last; ++entry) {
            if (entry->kind == Kind::Owed || entry->kind == Kind::OwedMade ||
                entry->kind == Kind::OwedDelete) {
                journal.owed.push_back(*entry);
            }
        }
        journal.settledEnd = last->end;
        journal.bracket.assign(std::next(last), entries.end());
    } else {
        journal.bracket = entries;
    }
    journal.all = std::move(entries);
    return journal;
}

std::string pathOf(const std::string& folder, const std::string& name) {
    return !name.empty() && name.front() == '/' ? name : folder + name;
}

// The journal is in the shared folder, where anyone may leave one with a checksum that holds:
// before any of it is carried out, every name must lead to a file of the data folder (or of the
// till's own work folder, which the journal names in full) and every place must be one its file
// had. What was found otherwise is thrown, to set the journal aside.
struct JournalDamage {
    std::string finding;
};

bool confinedName(const std::string& folder, const std::vector<std::string>& ownFolders,
                  const std::string& name) {
    if (!name.starts_with('/') && platform::confinedPath(folder, name, kDataSubfolders))
        return true;
    // An own folder may lie inside the data folder, and its names then come relative.
    const std::string full = pathOf(folder, name);
    return std::any_of(ownFolders.begin(), ownFolders.end(), [&](const std::string& own) {
        return !own.empty() && own.back() == '/' && full.starts_with(own) &&
               platform::confinedPath(own, full.substr(own.size()), kDataSubfolders).has_value();
    });
}

void checkNames(const std::string& folder, const std::vector<std::string>& ownFolders,
                const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        const bool twoNames = entry.kind == Kind::Rename || entry.kind == Kind::Linked;
        // A ticket names no file to change; it is only looked for (see ticketShows).
        if (entry.kind == Kind::Ticket) continue;
        // A file of the data folder's tree that the bracket was to make and never made (its
        // folder missing: a work folder inside the data folder that is gone) leaves nothing to
        // remove. A name that leads out of the folder is damage whether or not it is there.
        if (entry.kind == Kind::Length && entry.position == kDidNotExist &&
            !entry.name.starts_with('/') && entry.name.find("..") == std::string::npos &&
            !platform::fileExists(pathOf(folder, entry.name))) {
            continue;
        }
        const bool named = entry.kind != Kind::Commit && entry.kind != Kind::Settled;
        if ((named && !confinedName(folder, ownFolders, entry.name)) ||
            (twoNames && !confinedName(folder, ownFolders, entry.data))) {
            throw JournalDamage{"se nimeää tiedoston, joka ei ole tietokansiossa"_w};
        }
    }
}

// A file the journal notes that is not there while its folder is not either, or that the bracket
// was to make and that is not there: never made (a till may die before it makes the folder of a
// file it noted, and a power cut may take a new folder away). Nothing of it is put back or
// removed.
bool neverMade(const std::string& path, int64_t length) {
    if (platform::fileExists(path)) return false;
    return length == kDidNotExist ||
           !platform::folderExists(path.substr(0, path.find_last_of('/') + 1));
}

// A length must be one a file can have (or the mark of a file the bracket created), and kept
// bytes must lie inside the length their file had. A rollback must not make a file longer than it
// is unless the kept bytes fill all that it adds: only a bracket that cut the file kept them so.
void checkPlaces(const std::string& folder, const std::vector<Entry>& entries, bool rollingBack) {
    const JournalDamage outside{"se nimeää kohdan, jota tiedostossa ei voi olla"_w};
    std::map<std::string, int64_t> lengths;
    std::map<std::string, std::vector<std::pair<int64_t, int64_t>>> kept;
    for (const Entry& entry : entries) {
        if ((entry.kind == Kind::Append || entry.kind == Kind::Owed) && entry.position < 0)
            throw outside;
        if ((entry.kind == Kind::OwedMade || entry.kind == Kind::Unmade) &&
            (entry.position & ~(kMakeFolder | kWritten)) != 0) {
            throw outside;
        }
        if (entry.kind == Kind::Length) {
            if (entry.position < kDidNotExist) throw outside;
            lengths.try_emplace(entry.name, entry.position);
        } else if (entry.kind == Kind::Bytes) {
            const auto length = lengths.find(entry.name);
            if (length == lengths.end() || entry.position < 0 ||
                entry.position > length->second - static_cast<int64_t>(entry.data.size())) {
                throw outside;
            }
            kept[entry.name].emplace_back(entry.position,
                                          entry.position + static_cast<int64_t>(entry.data.size()));
        }
    }
    if (!rollingBack) return;
    std::map<std::string, std::string> secondNames;
    for (const Entry& entry : entries) {
        if (entry.kind == Kind::Linked) secondNames.try_emplace(entry.name, entry.data);
    }
    for (const auto& [name, length] : lengths) {
        if (neverMade(pathOf(folder, name), length)) continue;
        const auto second = secondNames.find(name);
        const std::string onDisk =
            second != secondNames.end() && platform::fileExists(pathOf(folder, second->second))
                ? pathOf(folder, second->second)
                : pathOf(folder, name);
        int64_t filled = std::max<int64_t>(platform::fileLength(onDisk), 0);
        auto& ranges = kept[name];
        std::sort(ranges.begin(), ranges.end());
        for (const auto& [from, to] : ranges) {
            if (from <= filled) filled = std::max(filled, to);
        }
        if (filled < length) throw outside;
    }
}

// Every name the journal gives a file holds a plain file or nothing: a folder, a pipe, a device or
// a link there would fail the journal at every try, and keep every till from starting. A file the
// bracket was to make is no plain file there when it never made it (its open failed on what stood
// there): nothing of it is undone (see neverMade).
void checkKinds(const std::string& folder, const std::vector<Entry>& entries) {
    const auto check = [&folder](const std::string& name) {
        const std::string path = pathOf(folder, name);
        if (const auto found = platform::notPlainFileAt(path)) {
            throw JournalDamage{"sen tiedostoksi nimeämällä nimellä "_w + path + " on " +
                                platform::notPlainFileName(*found)};
        }
    };
    for (const Entry& entry : entries) {
        if (entry.kind == Kind::Ticket || entry.kind == Kind::Commit ||
            entry.kind == Kind::Settled ||
            (entry.kind == Kind::Length && entry.position == kDidNotExist)) {
            continue;
        }
        check(entry.name);
        if (entry.kind == Kind::Rename || entry.kind == Kind::Linked) check(entry.data);
    }
}

// Whether trying the journal at `journalPath` again may carry it out: not while a name it gives a
// file is taken by what is no file of its own, leads through a file or a folder that is not there,
// or is one no file can have. A folder found missing while the journal itself is gone too is a
// lost connection to the folder, which may come back.
bool retryMayCarryOut(const FileError& error, const std::string& journalPath) {
    const OpenFailure::Kind kind = error.failure().kind;
    if (kind == OpenFailure::Kind::NotRegularFile) return false;
    if (kind == OpenFailure::Kind::Missing) return !platform::fileExistsAsSpelt(journalPath);
    const int cause = error.failure().error;
    return cause != ENAMETOOLONG && cause != EINVAL && cause != EEXIST && cause != ENOTEMPTY;
}

std::string journalSetAsideState() {
    return "Kesken jääneen muutoksen tiedostoja ei palautettu eikä muutosta viety loppuun: "
           "tiedostot jäivät siihen tilaan, johon muutos jäi. Tarkista viimeisimmät tapahtumat; "
           "kassan käynnistystarkistus tarkistaa hakemistot kirjautumisen yhteydessä."_w;
}

[[noreturn]] void failRecovery(const std::string& folder, const FileError& error) {
    throw FileError("Kesken jääneen muutoksen palautus tietokansiossa "_w + folder +
                        " ei onnistunut (" + error.what() + ")",
                    error.failure());
}

// The name a journal in `folder` gives a file: short inside the folder, in full outside it.
std::string relativeName(const std::string& folder, const std::string& path) {
    return path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : path;
}

std::string folderOf(const std::string& path) {
    return path.substr(0, path.find_last_of('/') + 1);
}

// Makes the folder of `path` when missing, its name made to last. Quietly: a folder that cannot be
// made fails the write that follows.
void makeFolderOf(const std::string& path) {
    const std::string folder = path.substr(0, path.find_last_of('/'));
    if (platform::makeFolder(folder)) platform::flushFolder(folderOf(folder));
}

std::string toldOf(const std::string& path) {
    return " Tiedostoa " + path;
}

// Work to do after a commit, as the journal notes it when it is owed.
Entry owedEntry(const std::string& folder, const RollbackJournal::Appended& work) {
    const std::string name = relativeName(folder, work.path);
    if (work.deletion) return {Kind::OwedDelete, name, 0, work.bytes};
    if (!work.whole) return {Kind::Owed, name, work.length, work.bytes};
    return {Kind::OwedMade, name,
            (work.makeFolder ? kMakeFolder : 0) | (work.written ? kWritten : 0), work.bytes};
}

std::string readIfThere(const std::string& path) {
    return platform::fileExists(path) ? File::openSharedRead(path).readAll() : std::string();
}

// What a file holds after work to do after a commit, given what it held before: a file owed whole
// and written holds what its work name holds, until renamed.
std::string contentAfter(const RollbackJournal::Appended& work, std::string before) {
    if (work.deletion)
        return work.bytes.empty() || identityOf(work.path) == work.bytes ? std::string() : before;
    if (!work.whole) return before + work.bytes;
    if (!work.written) return work.bytes;
    const std::string written = workNameOf(work.path);
    return platform::fileExists(written) ? readIfThere(written) : before;
}

// Whether trying the work again may cure its failure. A link or folder in the file's place is
// never followed, and a folder that the work may not make stays missing until someone makes it:
// the user is told once, and nothing stays owed to it.
bool curable(const FileError& error, bool folderMayBeMade) {
    const OpenFailure::Kind kind = error.failure().kind;
    return kind != OpenFailure::Kind::NotRegularFile &&
           (folderMayBeMade || kind != OpenFailure::Kind::Missing);
}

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
        platform::flushFolder(folderOf(path));
        // The content lives in the work file from now on.
        finished.owed.push_back({Kind::OwedMade, entry.name, entry.position | kWritten, {}});
        finished.written = true;
    } catch (const FileError& error) {
        platform::deleteFile(work);
        const bool kept = curable(error, makeFolder);
        finished.failed.push_back({finished.tell(path), error.what(), kept, true});
        if (kept) finished.owed.push_back(entry);
    }
    // What follows for the file waits for the rename.
    failing.insert(path);
}

// A delete of a committed bracket: one that fails is told and owed, with what tells the file from
// one made later under its name. A file that cannot even be looked at is told, not owed: no retry
// could tell it.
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
        if (!identity.empty()) finished.owed.push_back({Kind::OwedDelete, name, 0, identity});
    }
}

// Does the owed work in order: appends, and files made whole (a step of each a pass). Work that
// fails (a full disk) is told and owed on, to be done by the next bracket or start; so is every
// later work on its file (or on a file of `failing`, whose owed work waits), which done first
// would take the earlier one's place (appendAtLength takes a file shorter than its length for one
// its reader took away).
void doOwed(const std::string& folder, const std::vector<Entry>& work, Finished& finished,
            std::set<std::string> failing = {}) {
    for (const Entry& entry : work) {
        const std::string path = pathOf(folder, entry.name);
        if (failing.contains(path)) {
            finished.owed.push_back(entry);
        } else if (entry.kind == Kind::OwedMade) {
            makeOwed(path, entry, finished, failing);
        } else if (entry.kind == Kind::OwedDelete && entry.data.empty()) {
            // The work owed before it on the file is done in this pass: what is there is its.
            const std::size_t failed = finished.failed.size();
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

// A file the journal changes: the caller's own open file of the path, so that its locks do not
// stand in the way, or else one opened for the journal.
struct Changed {
    File* file = nullptr;
    std::optional<File> own;

    File& open(const std::string& path, const RollbackJournal::OpenFileLookup& lookup,
               platform::Create create) {
        if (file == nullptr) {
            file = lookup ? lookup(platform::resolvePath(path)) : nullptr;
            if (file == nullptr) {
                own.emplace(File::open(path, platform::Access::ReadWrite,
                                       platform::Share::DenyWrite, create));
                file = &*own;
            }
        }
        return *file;
    }
};

// A file being put back, and the length it is cut back to.
struct Restored : Changed {
    int64_t length = kDidNotExist;
};

void rollBackEntries(const std::string& folder, const std::vector<Entry>& entries,
                     const RollbackJournal::OpenFileLookup& lookup) {
    // First, so that the bytes kept of a replaced file's earlier changes go into the old file.
    restoreLinked(folder, entries);
    std::map<std::string, Restored> files;
    std::set<std::string> neverMadeNames;
    const auto restored = [&](const std::string& name) -> Restored& {
        Restored& r = files[name];
        r.open(pathOf(folder, name), lookup, platform::Create::IfMissing);
        return r;
    };
    for (const Entry& entry : entries) {
        if (entry.kind != Kind::Length || files.contains(entry.name) ||
            neverMadeNames.contains(entry.name)) {
            continue;
        }
        if (neverMade(pathOf(folder, entry.name), entry.position)) {
            neverMadeNames.insert(entry.name);
        } else {
            restored(entry.name).length = entry.position;
        }
    }
    // Latest first, so that where two copies overlap the older one stays.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->kind == Kind::Bytes && !neverMadeNames.contains(entry->name))
            restored(entry->name).file->writeAt(entry->position, entry->data);
    }
    for (auto& [name, r] : files) {
        r.file->truncate(std::max<int64_t>(r.length, 0));
        r.file->sync();
    }
    for (auto& [name, r] : files) {
        if (r.length == kDidNotExist) platform::deleteFile(pathOf(folder, name));
    }
}

void flushFolders(const std::set<std::string>& folders) {
    for (const std::string& folder : folders) platform::flushFolder(folder);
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

bool hasCommitMark(const std::vector<Entry>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const Entry& e) { return e.kind == Kind::Commit; });
}

// The folders of `folders` that are there made to last; one that is not was never made.
void flushFoldersThere(const std::set<std::string>& folders) {
    for (const std::string& folder : folders) {
        if (platform::folderExists(folder)) platform::flushFolder(folder);
    }
}

// Rolled back or forward (forward when `committed`), the appends owed before the bracket made,
// and the names so changed made to last before the journal that covers them is emptied or
// settled.
Finished finish(const std::string& folder, const std::vector<std::string>& ownFolders,
                const Journal& journal, const RollbackJournal::OpenFileLookup& lookup,
                bool committed) {
    const auto& entries = journal.bracket;
    checkNames(folder, ownFolders, journal.all);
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

// Whether one held run has all that the file has of [offset, offset + size): a read of it then
// needs no bytes from the disk.
bool heldWhole(const HeldChanges& held, int64_t offset, std::size_t size) {
    const int64_t end = std::min(offset + static_cast<int64_t>(size), held.length());
    if (end <= offset) return true;
    auto run = held.runs().upper_bound(offset);
    if (run == held.runs().begin()) return false;
    --run;
    return run->first + static_cast<int64_t>(run->second.size()) >= end;
}

// Whether the file is there under the very name the journal knows it by (its spelling on disk).
bool stillNamed(const std::string& path) {
    return platform::fileExistsAsSpelt(path);
}

// Once the journal's work is done: emptied, and the emptying made to last unless `force` is off.
// The file itself stays for the next bracket, which so spares the flushes of creating and removing
// a name.
void clearJournal(File& journal, bool force = true) {
    journal.truncateStored(0);
    if (force) journal.sync();
}

// Where the last whole entry read ends.
int64_t endOfEntries(const Journal& found) {
    return found.all.empty() ? 0 : static_cast<int64_t>(found.all.back().end);
}

// Once the journal's work is done but for work still owed: it is written after its last whole
// entry (at `end`), with a Settled entry after it, so that a till dying meanwhile finds the
// journal as it was. A journal that held nothing but it, all still owed, stays as it is. One that
// cannot take it (a full disk) stays as it was too: finished again, it gives the same. Returns
// where the journal's entries end now, or the error that kept it as it was.
struct Settling {
    int64_t end = 0;
    std::optional<std::string> error;
};

Settling settleJournal(File& journal, const Journal& found, const std::vector<Entry>& owed,
                       int64_t end) {
    if (owed.empty()) {
        clearJournal(journal);
        return {};
    }
    const auto same = [](const Entry& a, const Entry& b) {
        return a.kind == b.kind && a.name == b.name && a.position == b.position && a.data == b.data;
    };
    if (found.bracket.empty() &&
        std::equal(owed.begin(), owed.end(), found.owed.begin(), found.owed.end(), same)) {
        return {end, {}};
    }
    std::string bytes;
    for (const Entry& entry : owed) appendEntry(bytes, entry);
    appendEntry(bytes, {Kind::Settled, {}, 0, {}});
    const int64_t settled = end + static_cast<int64_t>(bytes.size());
    try {
        journal.writeAt(end, bytes);
        if (journal.size() > settled) journal.truncate(settled);
        journal.sync();
        return {settled, {}};
    } catch (const FileError& error) {
        try {
            journal.truncate(end);
        } catch (const FileError&) {
            // A torn tail ends the journal where it was: its checksum fails.
        }
        return {end, error.what()};
    }
}

// Settles the journal with the work still owed. While a pass has written files owed whole under
// their work names, the journal says so before the next pass renames them into place and does the
// work that waited for them. A journal that cannot say so leaves them to be written again.
void settleOwed(File& journal, const std::string& folder, const Journal& found,
                Finished& finished) {
    Journal settled = found;
    int64_t end = endOfEntries(found);
    for (;;) {
        const Settling settling = settleJournal(journal, settled, finished.owed, end);
        if (!finished.written) return;
        if (settling.error) {
            for (const Entry& entry : finished.owed) {
                if (entry.kind == Kind::OwedMade && (entry.position & kWritten) != 0)
                    finished.failed.push_back(
                        {toldOf(pathOf(folder, entry.name)), *settling.error, true, true});
            }
            return;
        }
        end = settling.end;
        settled = Journal{};
        settled.owed = finished.owed;
        Finished next;
        doOwed(folder, finished.owed, next);
        finished.failed.insert(finished.failed.end(), next.failed.begin(), next.failed.end());
        finished.owed = std::move(next.owed);
        finished.written = next.written;
    }
}

}  // namespace

namespace {

// The journal `name` of `folder` finished, when it has entries: rolled forward when `committed`
// finds the bracket committed, else back.
std::vector<RollbackJournal::FailedWork> recoverJournal(
    const std::string& folder, const char* name, const RollbackJournal::OpenFileLookup& lookup,
    const std::vector<std::string>& ownFolders,
    const std::function<bool(const std::vector<Entry>&)>& committed) {
    const std::string path = folder + name;
    setAsideUnlessPlainFile(path, journalSetAsideState());
    if (platform::fileLength(path) <= 0) return {};
    // Exclusive: a living till holds its journal write-locked, and this open then fails as a
    // sharing conflict.
    File journal = File::openExclusive(path);
    try {
        const Journal found = splitJournal(readEntries(journal.readAll()));
        Finished finished = finish(folder, ownFolders, found, lookup, committed(found.bracket));
        settleOwed(journal, folder, found, finished);
        return std::move(finished.failed);
    } catch (const FileError& error) {
        if (retryMayCarryOut(error, journal.path())) failRecovery(folder, error);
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
    const std::vector<std::string>& ownFolders) {
    return recoverJournal(folder, kRollbackJournalName, lookup, ownFolders, hasCommitMark);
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

void RollbackJournal::noteTicket(const std::string& name) {
    if (!active_) return;
    const std::size_t before = unwritten_.size();
    appendEntry(unwritten_, {Kind::Ticket, name, 0, {}});
    ticketEntrySize_ = static_cast<int64_t>(unwritten_.size() - before);
    ticketNoted_ = true;
}

bool RollbackJournal::hasEntries() const {
    return !unwritten_.empty() || fileLength_ > 0;
}

void RollbackJournal::prepareCommit() {
    if (!active_ || prepared_) return;
    writeHeld({});
    flushBeforeCommitPoint({});
    writeMadeFiles();
    writeOut();
    prepared_ = true;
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

void RollbackJournal::begin(const std::string& folder, std::vector<std::string> ownFolders,
                            const char* name) {
    end();
    leftOnlyTicket_ = false;
    folder_ = folder;
    journalName_ = name;
    ownFolders_ = std::move(ownFolders);
    active_ = true;
    loadOwed();
}

void RollbackJournal::loadOwed() {
    // The start of the bracket finished the journal: what it holds now is the work that earlier
    // brackets still owe, which this one keeps and does at its commit.
    const std::string journal = folder_ + journalName_;
    if (platform::fileLength(journal) <= 0) return;
    const Journal found = splitJournal(readEntries(File::openSharedRead(journal).readAll()));
    for (const Entry& entry : found.owed) {
        const std::string path = pathOf(folder_, entry.name);
        if (entry.kind == Kind::OwedMade) {
            owed_.push_back({path, 0, entry.data, toldOf(path), true,
                             (entry.position & kMakeFolder) != 0,
                             (entry.position & kWritten) != 0});
        } else if (entry.kind == Kind::OwedDelete) {
            owed_.push_back({path, 0, entry.data, toldOf(path), false, false, false, true});
        } else {
            owed_.push_back({path, entry.position, entry.data, toldOf(path)});
        }
    }
    settledEnd_ = static_cast<int64_t>(found.settledEnd);
}

void RollbackJournal::guard(File& file) {
    if (file.access() == platform::Access::ReadWrite) file.guardChanges(this);
}

void RollbackJournal::beforeCreate(const std::string& path, bool staysEmpty) {
    if (!active_) return;
    if (staysEmpty) madeEmpty_.insert(path);
    noteCreation(path);
    writeOut();
}

void RollbackJournal::keepWhole(const File& file) {
    if (!active_) return;
    Touched& touched = touch(file);
    keepOldBytes(file, touched, 0, touched.originalLength);
    writeOut();
}

void RollbackJournal::beforeAppend(const File& file) {
    if (active_) touch(file);
}

void RollbackJournal::beforeReplace(const std::string& target, const std::string& temporary) {
    if (!active_) return;
    if (!platform::fileExists(temporary)) noteCreation(temporary);
    if (platform::fileExists(target)) {
        const File old = File::openSharedRead(target);
        Touched& touched = touch(old);
        if (!keepByLink(old, touched)) keepOldBytes(old, touched, 0, touched.originalLength);
    } else {
        noteCreation(target);
    }
    writeOut();
}

bool RollbackJournal::keepByLink(const File& file, Touched& touched) {
    if (touched.linked) return true;
    constexpr std::size_t kMostSecondNames = 99;
    if (!touched.existed || touched.originalLength == 0 || linksRefused_ ||
        linked_.size() >= kMostSecondNames) {
        return false;
    }
    char name[16];
    std::snprintf(name, sizeof name, "DALMO.U%02zu", linked_.size() + 1);
    const std::string second = folder_ + name;
    // The entry first: a rollback that finds no second name then knows the file untouched.
    appendEntry(unwritten_, {Kind::Linked, nameOf(file.path()), 0, name});
    writeOut();
    bool made = platform::linkFile(file.path(), second);
    // One that a failed removal left behind names no file of this bracket.
    if (!made && platform::fileExists(second)) {
        platform::deleteFile(second);
        made = platform::linkFile(file.path(), second);
    }
    if (!made) {
        linksRefused_ = true;
        return false;
    }
    // The second name lasts before the rename over the first one can.
    platform::flushFolder(folder_);
    touched.linked = true;
    // The old file is kept whole: later changes of the new one need no copies.
    touched.saved.assign(1, {0, touched.originalLength});
    linked_.push_back(second);
    return true;
}

void RollbackJournal::noteCreation(const std::string& path) {
    if (touched_.contains(path)) return;
    Touched& touched = touched_[path];
    touched.originalLength = 0;
    touched.existed = false;
    appendEntry(unwritten_, {Kind::Length, nameOf(path), kDidNotExist, {}});
}

void RollbackJournal::afterNameChange(const std::string& path) {
    if (active_) {
        renamedIn_.insert(folderOf(path));
    } else {
        platform::flushFolder(folderOf(path));
    }
}

void RollbackJournal::renameAtCommit(const std::string& from, const std::string& to) {
    // Refused now, while the bracket can still be undone: past the commit mark the rename could
    // neither be made nor left undone.
    platform::refuseLinkOnTheWay(from, platform::FileStep::Rename);
    platform::refuseLinkOnTheWay(to, platform::FileStep::Rename);
    pending_.emplace_back(from, to);
    appendEntry(unwritten_, {Kind::Rename, nameOf(from), 0, nameOf(to)});
}

void RollbackJournal::deleteAtCommit(const std::string& path, std::string consequence) {
    platform::refuseLinkOnTheWay(path, platform::FileStep::Delete);
    pending_.emplace_back(path, std::string());
    if (!consequence.empty()) consequences_[path] = std::move(consequence);
    appendEntry(unwritten_, {Kind::Delete, nameOf(path), 0, {}});
}

void RollbackJournal::replaceAtCommit(const std::string& path, std::string content,
                                      std::string told, bool makeFolder) {
    const auto [made, added] = made_.try_emplace(path);
    made->second = {std::move(content), std::move(told), makeFolder};
    if (!added) return;
    // The work name is new to the bracket whatever an earlier death left under it: a rollback
    // removes it, the commit renames it into place.
    const std::string work = workNameOf(path);
    noteCreation(work);
    renameAtCommit(work, path);
}

void RollbackJournal::appendAtCommit(const std::string& path, std::string bytes, std::string told,
                                     bool makeFolder) {
    if (const auto made = made_.find(path); made != made_.end()) {
        made->second.content += bytes;
        return;
    }
    // After the work owed and the appends made before it: the file's length now has none of
    // them yet.
    int64_t length = -1;
    for (const auto* appends : {&owed_, &appended_}) {
        for (const Appended& earlier : *appends) {
            if (earlier.path != path) continue;
            length = earlier.whole || earlier.deletion
                         ? static_cast<int64_t>(contentAfter(earlier, readIfThere(path)).size())
                         : earlier.length + static_cast<int64_t>(earlier.bytes.size());
        }
    }
    if (length < 0) length = std::max<int64_t>(platform::fileLength(path), 0);
    // An empty file is as good as none: it is made whole, so that none is ever seen half made.
    if (length == 0) {
        replaceAtCommit(path, std::move(bytes), std::move(told), makeFolder);
        return;
    }
    appendEntry(unwritten_, {Kind::Append, nameOf(path), length, bytes});
    appended_.push_back({path, length, std::move(bytes), std::move(told)});
}

std::string RollbackJournal::contentAtCommit(const std::string& path) const {
    if (const auto made = made_.find(path); made != made_.end()) return made->second.content;
    std::string content = readIfThere(path);
    for (const auto* appends : {&owed_, &appended_}) {
        for (const Appended& appended : *appends) {
            if (appended.path == path) content = contentAfter(appended, std::move(content));
        }
    }
    return content;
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

bool RollbackJournal::beforeWrite(const File& file, int64_t offset, std::span<const char> bytes) {
    if (!active_) return false;
    if (file.changesMayBeHeld()) {
        hold(file).write(offset, bytes);
        return true;
    }
    Touched& touched = touch(file);
    keepOldBytes(file, touched, offset, offset + static_cast<int64_t>(bytes.size()));
    writeOut();
    return false;
}

bool RollbackJournal::beforeTruncate(const File& file, int64_t length) {
    if (!active_) return false;
    if (file.changesMayBeHeld()) {
        hold(file).truncate(length);
        return true;
    }
    Touched& touched = touch(file);
    keepOldBytes(file, touched, length, touched.originalLength);
    writeOut();
    return false;
}

std::optional<std::size_t> RollbackJournal::readHeld(const File& file, int64_t offset,
                                                     std::span<char> buffer) const {
    const HeldChanges* held = heldOf(file);
    if (held == nullptr) return std::nullopt;
    // What the held changes hold whole needs nothing from the disk.
    if (heldWhole(*held, offset, buffer.size())) return held->overlay(offset, buffer, 0);
    return held->overlay(offset, buffer, file.readStored(offset, buffer));
}

std::optional<int64_t> RollbackJournal::heldLength(const File& file) const {
    const HeldChanges* held = heldOf(file);
    if (held == nullptr) return std::nullopt;
    return held->length();
}

const HeldChanges* RollbackJournal::heldOf(const File& file) const {
    if (!active_ || held_.empty()) return nullptr;
    const auto found = held_.find(file.path());
    return found == held_.end() ? nullptr : &found->second;
}

HeldChanges& RollbackJournal::hold(const File& file) {
    auto found = held_.find(file.path());
    if (found == held_.end()) {
        // The length entry goes with the first write-out; taken now, while the file that knows
        // whether its open created it is at hand.
        touch(file);
        found = held_.emplace(file.path(), HeldChanges(file.storedSize())).first;
    }
    return found->second;
}

void RollbackJournal::writeHeld(const OpenFileLookup& lookup) {
    if (!active_ || held_.empty()) return;
    std::map<std::string, Changed> targets;
    for (const auto& [path, held] : held_) {
        File& file = targets[path].open(path, lookup, platform::Create::No);
        Touched& touched = touch(file);
        for (const auto& [offset, bytes] : held.runs())
            keepOldBytes(file, touched, offset, offset + static_cast<int64_t>(bytes.size()));
        keepOldBytes(file, touched, held.cutAt(), touched.originalLength);
    }
    writeOut();
    const auto held = std::move(held_);
    held_.clear();
    for (const auto& [path, changes] : held) {
        File& file = *targets[path].file;
        if (changes.cutAt() < file.storedSize()) file.truncateStored(changes.cutAt());
        for (const auto& [offset, bytes] : changes.runs()) file.writeStored(offset, bytes);
        if (file.storedSize() != changes.length()) file.truncateStored(changes.length());
    }
}

RollbackJournal::Touched& RollbackJournal::touch(const File& file) {
    const auto [found, added] = touched_.try_emplace(file.path());
    Touched& touched = found->second;
    if (added) {
        touched.originalLength = file.storedSize();
        touched.existed = !(file.createdByOpen() && touched.originalLength == 0);
        appendEntry(unwritten_, {Kind::Length,
                                 nameOf(file.path()),
                                 touched.existed ? touched.originalLength : kDidNotExist,
                                 {}});
    }
    return touched;
}

void RollbackJournal::keepOldBytes(const File& file, Touched& touched, int64_t from, int64_t to) {
    to = std::min(to, touched.originalLength);
    if (from >= to) return;
    const auto copy = [&](int64_t first, int64_t last) {
        std::string bytes(static_cast<std::size_t>(last - first), '\0');
        bytes.resize(file.readStored(first, bytes));
        appendEntry(unwritten_, {Kind::Bytes, nameOf(file.path()), first, bytes});
    };
    // The copied ranges are kept sorted and apart (touching ones joined); only the gaps between
    // them are copied. The search starts at the first range reaching `from`, so a bracket that
    // changes thousands of scattered records does not go through all the earlier ones each time.
    auto& saved = touched.saved;
    const auto reaching = std::lower_bound(
        saved.begin(), saved.end(), from,
        [](const std::pair<int64_t, int64_t>& range, int64_t at) { return range.second < at; });
    int64_t at = from;
    for (auto range = reaching; range != saved.end() && range->first < to && at < to; ++range) {
        if (range->first > at) copy(at, range->first);
        at = std::max(at, range->second);
    }
    if (at < to) copy(at, to);

    // The ranges from `reaching` on that overlap or touch [from, to) become one.
    auto joined = reaching;
    std::pair<int64_t, int64_t> whole(from, to);
    while (joined != saved.end() && joined->first <= to) {
        whole.first = std::min(whole.first, joined->first);
        whole.second = std::max(whole.second, joined->second);
        ++joined;
    }
    if (joined == reaching) {
        saved.insert(reaching, whole);
    } else {
        *reaching = whole;
        saved.erase(std::next(reaching), joined);
    }
}

void RollbackJournal::writeOut() {
    if (unwritten_.empty()) return;
    if (!file_) {
        file_.emplace(File::open(folder_ + journalName_, platform::Access::ReadWrite,
                                 platform::Share::DenyWrite, platform::Create::IfMissing));
        // What the journal holds before its settled end is owed work that stays with it.
        fileLength_ = settledEnd_;
        if (file_->size() != fileLength_) file_->truncate(fileLength_);
        // The journal's name must outlast a power cut as surely as its content.
        if (file_->createdByOpen()) platform::flushFolder(folder_);
    }
    file_->writeAt(fileLength_, unwritten_);
    file_->sync();
    fileLength_ += static_cast<int64_t>(unwritten_.size());
    unwritten_.clear();
}

std::vector<RollbackJournal::FailedWork> RollbackJournal::commit(
    const std::vector<std::string>& flushed) {
    leftOnlyTicket_ = false;
    if (!active_) return {};
    // Held changes of files let go before the leave: written only now, so flushed only now. A
    // failure up to the commit point leaves the bracket open, for the caller to roll it back.
    if (!prepared_) {
        const bool late = !held_.empty();
        writeHeld({});
        flushBeforeCommitPoint(late ? std::vector<std::string>{} : flushed);
    }
    // The files made for after the commit are written past the guard, under their work names.
    active_ = false;
    try {
        if (!prepared_) writeMadeFiles();
        // Work recorded but not yet on disk (a bracket that wrote nothing else) goes there first.
        if (!file_ && (!pending_.empty() || !appended_.empty())) writeOut();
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
    auto failed = std::move(failed_);
    end();
    return failed;
}

void RollbackJournal::tellFinishingFailed(const std::string& cause) {
    FailedWork failed{folder_ + journalName_, cause};
    failed.finishing = true;
    failed_.push_back(std::move(failed));
}

void RollbackJournal::flushBeforeCommitPoint(const std::vector<std::string>& flushed) {
    if (!file_) return;
    std::set<std::string> named = renamedIn_;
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
            platform::flushFile(path);
        }
        if (!touched.existed) named.insert(folderOf(path));
    }
    flushFolders(named);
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
            // committed, and so it is, the disk not having confirmed it.
            fileLength_ += static_cast<int64_t>(marked.size());
            tellFinishingFailed(error.what());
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
    clearJournal(*file_, !nothingPending || appended);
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
    try {
        const Journal found = splitJournal(readEntries(file_->readAll()));
        // What owed work fails again stays owed; the bracket that follows tells it.
        Finished finished =
            finish(folder_, ownFolders_, found, lookup, hasCommitMark(found.bracket));
        settleOwed(*file_, folder_, found, finished);
    } catch (const FileError& error) {
        const std::string folder = folder_;
        end();
        failRecovery(folder, error);
    } catch (const JournalDamage& damage) {
        const std::string path = file_->path();
        end();
        throw setAsideDamaged(path, damage.finding, journalSetAsideState());
    }
    end();
}

void RollbackJournal::end() {
    active_ = false;
    touched_.clear();
    held_.clear();
    unwritten_.clear();
    pending_.clear();
    consequences_.clear();
    linked_.clear();
    renamedIn_.clear();
    madeEmpty_.clear();
    ticketNoted_ = false;
    ticketEntrySize_ = 0;
    linksRefused_ = false;
    made_.clear();
    unmade_.clear();
    appended_.clear();
    owed_.clear();
    settledEnd_ = 0;
    failed_.clear();
    file_.reset();
    fileLength_ = 0;
    prepared_ = false;
}

std::string RollbackJournal::nameOf(const std::string& path) const {
    return path.compare(0, folder_.size(), folder_) == 0 ? path.substr(folder_.size()) : path;
}

}  // namespace core
