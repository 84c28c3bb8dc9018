#include "core/rollback_journal.h"

#include <algorithm>
#include <cstdio>

#include "core/outside_file_work.h"
#include "core/rollback_checks.h"
#include "core/rollback_entries.h"
#include "core/rollback_finish.h"
#include "core/rollback_owed_work.h"
#include "platform/hard_link.h"

namespace core {

using platform::File;
using namespace rollback_internal;

namespace {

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

}  // namespace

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

void RollbackJournal::begin(const std::string& folder, std::vector<std::string> ownFolders,
                            const char* name, OpenFileLookup heldFiles) {
    end();
    leftOnlyTicket_ = false;
    folder_ = folder;
    journalName_ = name;
    heldFiles_ = std::move(heldFiles);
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
            // An owed length is the journal's, read back: past the furthest place a file has,
            // its recovery sets the journal aside, and the sum here must not overflow first.
            length = earlier.whole || earlier.deletion
                         ? static_cast<int64_t>(contentAfter(earlier, readIfThere(path)).size())
                         : std::min(earlier.length, kFurthestPlace) +
                               static_cast<int64_t>(earlier.bytes.size());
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
    writeEntries();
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

void RollbackJournal::openJournal() {
    if (file_) return;
    file_.emplace(File::open(folder_ + journalName_, platform::Access::ReadWrite,
                             platform::Share::DenyWrite, platform::Create::IfMissing));
    // What the journal holds before its settled end is owed work that stays with it.
    fileLength_ = settledEnd_;
    if (file_->size() != fileLength_) file_->truncate(fileLength_);
    // The journal's name must outlast a power cut as surely as its content.
    if (file_->createdByOpen()) platform::flushFolder(folder_);
}

void RollbackJournal::writeOut() {
    // A change that must wait for its entries (a side file's, a name's) takes the held changes
    // along: their entries ride on the same flush, and the leave has only later ones to write.
    if (active_ && heldFiles_ && !held_.empty()) {
        writeHeld(heldFiles_);
        return;
    }
    writeEntries();
}

void RollbackJournal::writeEntries() {
    if (unwritten_.empty()) return;
    openJournal();
    file_->writeAt(fileLength_, unwritten_);
    file_->sync();
    fileLength_ += static_cast<int64_t>(unwritten_.size());
    unwritten_.clear();
}

void RollbackJournal::end() {
    active_ = false;
    heldFiles_ = nullptr;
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
    markUnconfirmed_.reset();
}

std::string RollbackJournal::nameOf(const std::string& path) const {
    return path.compare(0, folder_.size(), folder_) == 0 ? path.substr(folder_.size()) : path;
}

}  // namespace core
