#include "core/bracket_journals.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <utility>

#include "core/data_subfolders.h"
#include "core/outside_file_work.h"
#include "core/record_files.h"
#include "platform/file.h"
#include "platform/link_free_path.h"
#include "platform/system_error_text.h"
#include "platform/text.h"

namespace core {

using platform::File;
using platform::FileError;
using namespace platform::literals;

namespace {

constexpr std::string_view kTicketStem = "DALMO.K";
constexpr std::size_t kTicketDigits = 16;

std::string newTicketName() {
    std::random_device source;
    const uint64_t number = (uint64_t{source()} << 32) ^ source();
    char digits[kTicketDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llX", static_cast<unsigned long long>(number));
    return std::string(kTicketStem) + digits;
}

// Whether `path` lies in `folder` or below it (both spelt as the program spells them).
bool inside(const std::string& folder, const std::string& path) {
    return !folder.empty() && path.size() >= folder.size() &&
           platform::upperCase(path.substr(0, folder.size())) == platform::upperCase(folder);
}

// The own journal shares its folder with files that other programs take away (the label
// jobs): emptied, it is removed. One that a power cut brings back is empty, and so finished.
void removeEmptyOwnJournal(const std::string& folder) {
    if (platform::fileLength(folder + kOwnJournalName) == 0)
        platform::deleteFile(folder + kOwnJournalName);
}

// Tickets whose own journal is finished: nothing stands on them any more. True when none is left.
// The removals are made to last before the caller removes the journal that names them: the two
// folders keep no order between them over a power cut, and a ticket that came back without its
// journal would stay for good, nothing naming it.
// `stayed`, when given, tells why the first that stays could not be removed.
bool removeTickets(const std::string& dataFolder, const std::vector<std::string>& tickets,
                   std::string* stayed = nullptr) {
    bool gone = true;
    bool removed = false;
    for (const std::string& ticket : tickets) {
        if (platform::deleteFile(dataFolder + ticket)) {
            removed = true;
        } else if (const int error = errno; platform::fileExists(dataFolder + ticket)) {
            if (gone && stayed != nullptr)
                *stayed = platform::systemErrorText(error, platform::FileStep::Delete,
                                                    dataFolder + ticket);
            gone = false;
        }
    }
    if (removed) platform::flushFolder(dataFolder);
    return gone;
}

// Once the own journal in `folder` holds no bracket to finish (emptied, or holding only work still
// owed, which no ticket decides), its tickets tell nothing more and go, and then an emptied
// journal. A ticket that stays (a lost change) keeps an emptied journal from going: the journal's
// next finish comes to it again.
void removeFinishedTickets(const std::string& dataFolder, const std::string& folder,
                           const std::vector<std::string>& tickets) {
    if (RollbackJournal::leftUnfinished(folder, kOwnJournalName)) return;
    if (removeTickets(dataFolder, tickets)) removeEmptyOwnJournal(folder);
}

// The folders the own journal may name: the own ones, and the data folder for the removal of
// its ticket, which it does once it has its commit mark.
std::vector<std::string> withDataFolder(std::vector<std::string> ownFolders,
                                        const std::string& dataFolder) {
    ownFolders.push_back(dataFolder);
    return ownFolders;
}

}  // namespace

std::optional<std::string> ownJournalFolder(const std::string& dataFolder,
                                            const std::vector<std::string>& ownFolders) {
    // One in the data folder itself or a subfolder of its own holds shared files.
    for (const std::string& own : ownFolders) {
        if (!own.empty() && own.back() == '/' && !isSharedPath(dataFolder, own + "x") &&
            platform::folderExists(own)) {
            return own;
        }
    }
    return std::nullopt;
}

bool isSharedPath(const std::string& dataFolder, const std::string& path) {
    if (!inside(dataFolder, path)) return false;
    const std::string name = path.substr(dataFolder.size());
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) return true;
    const std::string under = platform::upperCase(name.substr(0, slash));
    return std::any_of(kDataSubfolders.begin(), kDataSubfolders.end(),
                       [&](std::string_view sub) { return platform::upperCase(sub) == under; });
}

bool isTicketName(const std::string& name) {
    return name.size() == kTicketStem.size() + kTicketDigits && name.starts_with(kTicketStem) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kTicketStem.size()), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

std::vector<BracketJournals::FailedWork> BracketJournals::recover(
    const std::string& dataFolder, const OpenFileLookup& lookup,
    const std::vector<std::string>& ownFolders, FinishedChange* finished) {
    // Anyone who can write the data folder may have laid links in it, also at its subfolders.
    platform::refuseLinksBelow(dataFolder);
    auto failed = RollbackJournal::recover(dataFolder, lookup, {}, finished);
    const std::optional<std::string> folder = ownJournalFolder(dataFolder, ownFolders);
    if (!folder) return failed;
    std::vector<std::string> tickets;
    auto own = RollbackJournal::recoverOwn(
        *folder, lookup, withDataFolder(ownFolders, dataFolder), [&](const std::string& name) {
            const bool stands = isTicketName(name) && platform::fileExists(dataFolder + name);
            if (stands) tickets.push_back(name);
            return stands;
        });
    removeFinishedTickets(dataFolder, *folder, tickets);
    failed.insert(failed.end(), own.begin(), own.end());
    return failed;
}

void BracketJournals::begin(const std::string& dataFolder,
                            const std::vector<std::string>& ownFolders,
                            const OpenFileLookup& heldFiles) {
    dataFolder_ = dataFolder;
    platform::refuseLinksBelow(dataFolder);
    ownFolder_ = ownJournalFolder(dataFolder, ownFolders);
    shared_.begin(dataFolder, {}, kRollbackJournalName, heldFiles);
    own_.drop();
    loose_.clear();
    if (ownFolder_) {
        own_.begin(*ownFolder_, withDataFolder(ownFolders, dataFolder), kOwnJournalName, heldFiles);
        ticket_ = newTicketName();
    }
}

RollbackJournal& BracketJournals::journalFor(const std::string& path) {
    if (!ownFolder_ || !own_.active() || isSharedPath(dataFolder_, path)) return shared_;
    if (!own_.hasEntries()) own_.noteTicket(ticket_);
    return own_;
}

const RollbackJournal& BracketJournals::journalFor(const std::string& path) const {
    if (!ownFolder_ || !own_.active() || isSharedPath(dataFolder_, path)) return shared_;
    return own_;
}

void BracketJournals::guard(File& file) {
    journalFor(file.path()).guard(file);
}

void BracketJournals::beforeCreate(const std::string& path) {
    journalFor(path).beforeCreate(path);
}

void BracketJournals::keepWhole(const File& file) {
    journalFor(file.path()).keepWhole(file);
}

void BracketJournals::beforeAppend(const File& file) {
    journalFor(file.path()).beforeAppend(file);
}

void BracketJournals::beforeReplace(const std::string& target, const std::string& temporary) {
    journalFor(target).beforeReplace(target, temporary);
}

void BracketJournals::writeHeld(const OpenFileLookup& lookup) {
    shared_.writeHeld(lookup);
    own_.writeHeld(lookup);
}

void BracketJournals::afterNameChange(const std::string& path) {
    journalFor(path).afterNameChange(path);
}

void BracketJournals::renameAtCommit(const std::string& from, const std::string& to) {
    // A rename between a shared and an own folder is the own journal's: the shared one never
    // names an own folder.
    const bool own = !isSharedPath(dataFolder_, from) || !isSharedPath(dataFolder_, to);
    (own ? journalFor(isSharedPath(dataFolder_, to) ? from : to) : shared_)
        .renameAtCommit(from, to);
}

void BracketJournals::deleteAtCommit(const std::string& path, std::string consequence) {
    journalFor(path).deleteAtCommit(path, std::move(consequence));
}

bool BracketJournals::loose(const std::string& path) const {
    return shared_.active() && !ownFolder_ && !isSharedPath(dataFolder_, path);
}

void BracketJournals::replaceAtCommit(const std::string& path, std::string content,
                                      std::string told, bool makeFolder) {
    if (loose(path)) {
        loose_[path] = {std::move(content), std::move(told), makeFolder, false};
        return;
    }
    journalFor(path).replaceAtCommit(path, std::move(content), std::move(told), makeFolder);
}

void BracketJournals::appendAtCommit(const std::string& path, std::string bytes, std::string told,
                                     bool makeFolder) {
    if (loose(path)) {
        const auto [work, added] =
            loose_.try_emplace(path, Loose{{}, std::move(told), makeFolder, true});
        work->second.content += bytes;
        return;
    }
    journalFor(path).appendAtCommit(path, std::move(bytes), std::move(told), makeFolder);
}

std::string BracketJournals::contentAtCommit(const std::string& path) const {
    const auto work = loose_.find(path);
    if (work == loose_.end()) return journalFor(path).contentAtCommit(path);
    if (!work->second.append || !platform::fileExists(path)) return work->second.content;
    return File::openSharedRead(path).readAll() + work->second.content;
}

void BracketJournals::doLooseWork(std::vector<FailedWork>& failed) {
    const auto work = std::move(loose_);
    loose_.clear();
    for (const auto& [path, done] : work) {
        const std::string folder = path.substr(0, path.find_last_of('/') + 1);
        try {
            if (done.makeFolder) makeDirectoryQuietly(folder);
            const int64_t length = platform::fileLength(path);
            if (done.append && length > 0) {
                appendAtLength(path, length, done.content);
                continue;
            }
            writeWorkFile(path, done.content);
            platform::renameFile(workNameOf(path), path);
            platform::flushFolder(folder);
        } catch (const FileError& error) {
            platform::deleteFile(workNameOf(path));
            failed.push_back({done.told, error.what()});
        }
    }
}

std::vector<BracketJournals::FailedWork> BracketJournals::commit(
    const std::vector<std::string>& flushed) {
    platform::FlushGroup none;
    return commit(none, flushed);
}

std::vector<BracketJournals::FailedWork> BracketJournals::commit(
    platform::FlushGroup& written, const std::vector<std::string>& flushed) {
    // Without a shared bracket the caller's files are flushed at once, before anything is
    // decided: a failure then is one before any commit point.
    if (!shared_.active()) written.run();
    const bool ownWork = own_.active() && own_.hasEntries();
    if (ownWork) {
        const std::string ticket = dataFolder_ + ticket_;
        own_.prepareCommit();
        shared_.beforeCreate(ticket, true);
        (void)File::open(ticket, platform::Access::ReadWrite, platform::Share::DenyNone,
                         platform::Create::IfMissing);
    }
    std::vector<FailedWork> failed;
    try {
        failed = shared_.commit(written, flushed);
    } catch (...) {
        // Up to the commit point the caller rolls both parts back; past it the change stands,
        // and so does the own part.
        if (shared_.active()) throw;
        if (ownWork) {
            try {
                (void)own_.commit();
                (void)removeTicketAndOwnJournal();
            } catch (const FileError&) {
                own_.drop();
            }
        }
        throw;
    }
    doLooseWork(failed);
    if (!ownWork) {
        own_.drop();
        return failed;
    }
    try {
        auto own = own_.commit();
        failed.insert(failed.end(), own.begin(), own.end());
        if (auto stays = removeTicketAndOwnJournal()) failed.push_back(std::move(*stays));
    } catch (const FileError& error) {
        // The change is stored; the own journal and its ticket stay, and this till's next bracket
        // or start finishes the own part.
        own_.drop();
        failed.push_back({" Kassan oman kansion " + *ownFolder_ + " tiedostoja", error.what()});
    }
    return failed;
}

std::optional<BracketJournals::FailedWork> BracketJournals::removeTicketAndOwnJournal() {
    // The journal's removal needs no flush: one that a power cut brings back names the ticket
    // alone, and whoever finds it removes the ticket and the journal again. So does the next
    // bracket or start when the ticket stays (a lost change): the journal stays with it, naming it.
    // The ticket's removal is made to last first (removeTickets), or the journal could go without
    // it.
    if (own_.leftOnlyItsTicket()) {
        std::string stayed;
        if (removeTickets(dataFolder_, {ticket_}, &stayed)) {
            platform::deleteFile(*ownFolder_ + kOwnJournalName);
            return std::nullopt;
        }
        // The change is stored; the disk did not take the finishing, which the next bracket or
        // start makes.
        FailedWork failed{*ownFolder_ + kOwnJournalName, stayed};
        failed.finishing = true;
        return failed;
    }
    // Settled with work still owed, the journal no longer names its ticket.
    removeFinishedTickets(dataFolder_, *ownFolder_, {ticket_});
    return std::nullopt;
}

void BracketJournals::rollBack(const OpenFileLookup& lookup) {
    loose_.clear();
    try {
        shared_.rollBack(lookup);
    } catch (...) {
        own_.drop();
        throw;
    }
    const bool ownWork = own_.active() && own_.hasEntries();
    own_.rollBack(lookup);
    if (ownWork) removeEmptyOwnJournal(*ownFolder_);
}

}  // namespace core
