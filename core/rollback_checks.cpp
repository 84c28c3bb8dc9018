#include "core/rollback_checks.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>
#include <utility>

#include "core/data_subfolders.h"
#include "core/rollback_journal.h"
#include "core/writer_lock.h"
#include "platform/confined_path.h"
#include "platform/text.h"

namespace core::rollback_internal {

using platform::FileError;
using platform::OpenFailure;
using namespace platform::literals;

namespace {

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

}  // namespace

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

namespace {

// Whether `path` is `name` in `folder`, the name's case aside (the names are looked up so).
bool isNameIn(const std::string& path, const std::string& folder, const std::string& name) {
    return folderOf(path) == folder &&
           platform::upperCase(path.substr(folder.size())) == platform::upperCase(name);
}

// A till lock's name: DALMO., the two characters of a till id, H.
bool isTillLockIn(const std::string& path, const std::string& folder) {
    if (folderOf(path) != folder) return false;
    const std::string name = platform::upperCase(path.substr(folder.size()));
    return name.size() == 9 && name.starts_with("DALMO.") && name.back() == 'H';
}

}  // namespace

void checkHeldNames(const std::string& folder, const std::vector<std::string>& ownFolders,
                    const std::vector<Entry>& entries) {
    std::vector<std::string> folders = ownFolders;
    folders.push_back(folder);
    const std::string writerLock = WriterLock::path("");
    const auto check = [&](const std::string& name, bool inPlace) {
        const std::string path = pathOf(folder, name);
        for (const std::string& held : folders) {
            if (held.empty() || held.back() != '/') continue;
            for (const std::string& own :
                 {std::string(kRollbackJournalName), std::string(kOwnJournalName), writerLock}) {
                if (isNameIn(path, held, own)) {
                    throw JournalDamage{"se nimeää muutettavaksi tiedoston "_w + path +
                                        ", jonka palautus itse pitää auki"_w};
                }
            }
            if (!inPlace && isTillLockIn(path, held)) {
                throw JournalDamage{"se nimeää kassan lukitustiedoston "_w + path +
                                    " muuten kuin muutettavaksi paikallaan"_w};
            }
        }
    };
    for (const Entry& entry : entries) {
        if (entry.kind == Kind::Ticket || entry.kind == Kind::Commit ||
            entry.kind == Kind::Settled) {
            continue;
        }
        // A length that removes the file is no change in place.
        check(entry.name, (entry.kind == Kind::Length && entry.position != kDidNotExist) ||
                              entry.kind == Kind::Bytes);
        if (entry.kind == Kind::Rename || entry.kind == Kind::Linked) check(entry.data, false);
    }
}

bool neverMade(const std::string& path, int64_t length) {
    if (platform::fileExists(path)) return false;
    return length == kDidNotExist ||
           !platform::folderExists(path.substr(0, path.find_last_of('/') + 1));
}

void checkPlaces(const std::string& folder, const std::vector<Entry>& entries, bool rollingBack) {
    const JournalDamage outside{"se nimeää kohdan, jota tiedostossa ei voi olla"_w};
    std::map<std::string, int64_t> lengths;
    std::map<std::string, std::vector<std::pair<int64_t, int64_t>>> kept;
    for (const Entry& entry : entries) {
        if ((entry.kind == Kind::Append || entry.kind == Kind::Owed) &&
            (entry.position < 0 ||
             entry.position > kFurthestPlace - static_cast<int64_t>(entry.data.size()))) {
            throw outside;
        }
        if ((entry.kind == Kind::OwedMade || entry.kind == Kind::Unmade) &&
            (entry.position & ~(kMakeFolder | kWritten)) != 0) {
            throw outside;
        }
        if (entry.kind == Kind::Length) {
            if (entry.position < kDidNotExist || entry.position > kFurthestPlace) throw outside;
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

void checkKinds(const std::string& folder, const std::vector<Entry>& entries) {
    const auto check = [&folder](const std::string& name) {
        const std::string path = pathOf(folder, name);
        if (const auto found = platform::notPlainFileAt(path)) {
            throw JournalDamage{"sen tiedostoksi nimeämällä nimellä "_w + path + " on " +
                                platform::notPlainFileName(*found)};
        }
    };
    // A file the bracket gave a second name keeps two until the journal is done with it.
    std::set<std::string> secondNamed;
    for (const Entry& entry : entries) {
        if (entry.kind == Kind::Linked) secondNamed.insert(pathOf(folder, entry.name));
    }
    for (const Entry& entry : entries) {
        if (entry.kind == Kind::Ticket || entry.kind == Kind::Commit ||
            entry.kind == Kind::Settled ||
            (entry.kind == Kind::Length && entry.position == kDidNotExist)) {
            continue;
        }
        check(entry.name);
        if (entry.kind == Kind::Rename || entry.kind == Kind::Linked) check(entry.data);
        // What a commit renames into its place is a file of the bracket's own making: another
        // file's name there would move that file into the data set.
        const std::string from = pathOf(folder, entry.name);
        if (entry.kind == Kind::Rename && !secondNamed.contains(from) &&
            platform::hasOtherNamesAt(from)) {
            throw JournalDamage{"sen siirrettäväksi nimeämällä nimellä "_w + from + " on " +
                                platform::notPlainFileName(platform::NotPlainFile::HardLinked)};
        }
        // A second name holds the old file alone once the new one took its place, or the file
        // itself until then: a file with any other name would be moved into the data set.
        const std::string second = pathOf(folder, entry.data);
        if (entry.kind == Kind::Linked && platform::hasOtherNamesAt(second) &&
            !platform::onlyOtherNameIs(second, from)) {
            throw JournalDamage{"sen palautettavaksi nimeämällä nimellä "_w + second + " on " +
                                platform::notPlainFileName(platform::NotPlainFile::HardLinked)};
        }
    }
}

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

[[noreturn]] void failRecovery(const std::string& folder, const FileError& error, bool committed) {
    if (committed) {
        throw FileError("Kesken jääneen muutoksen viimeistely tietokansiossa "_w + folder +
                            " ei onnistunut (" + error.what() +
                            "). Muutos on kirjattu muutoskirjanpitoon, ja se viimeistellään, kun "
                            "levy toimii"_w,
                        error.failure());
    }
    throw FileError("Kesken jääneen muutoksen palautus tietokansiossa "_w + folder +
                        " ei onnistunut (" + error.what() + ")",
                    error.failure());
}

}  // namespace core::rollback_internal
