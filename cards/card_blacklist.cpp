/*
 * Turns the bank's delivered files into a new card list at login, or tells how stale the present
 * list is. The control runs from importCardBlacklist through one write-mode bracket: work files
 * are cleared, the bank's files are joined into one collection, the collection is read into the
 * increments, and these are merged into the list. The result travels back as one signed number, a
 * sequence number when loaded and a negative state otherwise, from which the status lines and the
 * message are chosen. Record 4 of the system file is written last, after the merge, so a refusal
 * returns with the stored sequence untouched.
 */
#include "cards/card_blacklist.h"

#include <optional>
#include <vector>

#include "cards/blacklist_files.h"
#include "cards/blacklist_increments.h"
#include "cards/blacklist_merges.h"
#include "cards/blacklist_source.h"
#include "cards/cards_state.h"
#include "cards/settlement_batch.h"
#include "core/data_subfolders.h"
#include "core/messages.h"
#include "core/progress_window.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "platform/confined_path.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"
#include "ui/application.h"

namespace cards {

using namespace platform::literals;

namespace {

// These three continue below the refusals -1 to -4, which share the same number as states.
// blacklistStatusLines tells the two groups apart by the bound -4, so a new state must fall on the
// right side of it.
constexpr int16_t kNoCardListed = -7;
constexpr int16_t kWeekOld = -6;
constexpr int16_t kDayOld = -5;
// The import ended without anything to say: nothing new and the list is fresh.
constexpr int16_t kQuietEnd = -100;
// An empty list is its two end records of 23 bytes, 46 in all; one listed card makes it 69.
constexpr int64_t kShortestListedBytes = 50;
// Limits a read, not a line: a line cut by the end of a chunk waits in `pending` for the next.
constexpr std::size_t kBankFileChunk = 1 << 16;

// A state of 0 or more is the loaded sequence number, so the quiet default has to lie outside both
// the sequences and the refusals.
struct BlacklistOutcome {
    int16_t state = kQuietEnd;
    bool headerRead = false;
};

std::string listPath(const core::Till& till) {
    return till.dataFolder + "DALMO.012";
}

// Three digits, as the settings record and the status line carry them: 7 gives "007", and of a
// longer number the last three digits remain.
std::string sequenceText(int sequence) {
    std::string digits = std::to_string(sequence);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits.substr(digits.size() - 3);
}

// The bank's files of the setting in the order they are taken: the file of that name, then those
// of that name with an extension, by name. The program's own files are never the bank's.
// The setting comes from a record of the shared folder: a name that leads out of it, or a file
// that is a symbolic link, is no bank file.
std::vector<std::string> bankFiles(const core::Till& till, const std::string& name) {
    std::vector<std::string> files;
    const auto confined = [&](const std::string& file) {
        return platform::confinedPath(till.dataFolder, file, core::kDataSubfolders).has_value();
    };
    if (!confined(name)) return files;
    const std::string bare = platform::resolvePath(till.dataFolder + name);
    if (platform::fileExists(bare)) files.push_back(bare);
    // The dot belongs to the stem, so with the setting "SULKU" the file "SULKUX.001" does not
    // match. Both sides are in upper case, so "sulku.002" does.
    const std::string stem = platform::upperCase(name) + ".";
    // Nothing is sorted here: the order in which the files are joined is the order listFolder
    // gives, and a block split over several files depends on it.
    for (const std::string& file : platform::listFolder(till.dataFolder, "*")) {
        const std::string upper = platform::upperCase(file);
        if (upper.size() > stem.size() && upper.starts_with(stem) && !upper.starts_with("DALMO.") &&
            confined(file)) {
            files.push_back(till.dataFolder + file);
        }
    }
    return files;
}

// Appends the lines of `source` to the collection, each ended by CR LF.
void appendBankLines(platform::File& collection, int64_t& size, const std::string& source) {
    // Each pass moves the complete lines of `pending` to `out` and keeps the unfinished rest.
    // Chunks "ab\r\ncd" and "e\n" thus give "ab\r\n" and then "cde\r\n". `size` is both the place
    // of the next write and the running total, so a second source goes on where the first ended.
    const platform::File file = platform::File::openSharedRead(source);
    std::string pending;
    std::string out;
    int64_t offset = 0;
    std::vector<char> chunk(kBankFileChunk);
    for (;;) {
        const std::size_t got = file.readAt(offset, chunk);
        offset += static_cast<int64_t>(got);
        pending.append(chunk.data(), got);
        std::size_t at = 0;
        for (std::size_t end = pending.find('\n'); end != std::string::npos;
             end = pending.find('\n', at)) {
            std::size_t length = end - at;
            // The CR is dropped here because CR LF is added to every line, whether the bank ended
            // it with LF or CR LF. The length test keeps an empty line from looking at the byte
            // before its own start.
            if (length > 0 && pending[end - 1] == '\r') --length;
            out.append(pending, at, length);
            out += "\r\n";
            at = end + 1;
        }
        pending.erase(0, at);
        if (got == 0) break;
        collection.writeAt(size, out);
        size += static_cast<int64_t>(out.size());
        out.clear();
    }
    // A last line without a line end is still a line. Without this step the first line of the next
    // file would not be kept apart from it, or the line would be lost.
    if (!pending.empty()) {
        if (pending.back() == '\r') pending.pop_back();
        out += pending + "\r\n";
    }
    collection.writeAt(size, out);
    size += static_cast<int64_t>(out.size());
}

// The work files of an import; the merged list DALMO.tm6 too unless it is to take the list's
// place at the commit.
void deleteBlacklistWorkFiles(const core::Till& till, bool withMergedList = true) {
    for (const char* name : {"DALMO.tm7", "DALMO.tm8"}) {
        platform::deleteFile(platform::resolvePath(till.dataFolder + name));
    }
    if (withMergedList) {
        platform::deleteFile(platform::resolvePath(till.dataFolder + "DALMO.tm6"));
    }
    platform::deleteFile(platform::resolvePath(till.workFolder + "DALMO.vro"));
}

// Record 4 as stored in the system file; the till's own copy serves when the read gives none.
core::BankSettingsRecord storedBankSettings(core::Till& till) {
    const auto stored =
        core::readRecord<core::BankSettingsRecord>(till.files.at(core::kSystemSlot), 4);
    return stored ? *stored : till.bankSettings;
}

// The record goes to the file whole, but only the two blacklist fields reach the till's copy,
// whose other settings stay as they were.
void storeBankSettings(core::Till& till, core::BankSettingsRecord bank) {
    core::writeRecord(till.files.at(core::kSystemSlot), 4, bank);
    till.bankSettings.blacklistSequence = bank.blacklistSequence;
    till.bankSettings.blacklistDate = bank.blacklistDate;
}

// Null for a till that runs without an application, so callers test the pointer before each use.
core::ProgressWindow* progressWindow(core::Till& till) {
    return till.app != nullptr ? &till.app->form<core::ProgressWindow>() : nullptr;
}

// The bank's files named `name` appended to the collection at `collectedPath` and deleted; the
// bytes collected.
int64_t collectBankFiles(core::Till& till, const std::string& name,
                         const std::string& collectedPath) {
    const std::vector<std::string> sources = bankFiles(till, name);
    int64_t collected = 0;
    if (sources.empty()) return collected;
    platform::File collection =
        platform::File::open(collectedPath, platform::Access::ReadWrite, platform::Share::DenyWrite,
                             platform::Create::IfMissing);
    for (const std::string& source : sources) {
        appendBankLines(collection, collected, source);
        // Deleted through the bracket, so the removal belongs to the same unit of work as the list
        // made from the file.
        core::deleteWithBracket(till, source);
    }
    return collected;
}

// With nothing new from the bank: how old the list is. An increment kept a day or more is
// dropped.
int16_t ageOfUnchangedList(core::Till& till, const core::BankSettingsRecord& bank,
                           int32_t todayNumber, BlacklistIncrements& increments) {
    // Tested before the age: an empty list loaded today is still reported as having no card.
    if (platform::fileLength(platform::resolvePath(listPath(till))) < kShortestListedBytes)
        return kNoCardListed;
    // With a load 8 days back the state is a week old and the increments stay; 2 to 7 days back it
    // is a day old and they go; 0 or 1 day back ends quietly.
    if (todayNumber - bank.blacklistDate > 7) return kWeekOld;
    if (todayNumber - bank.blacklistDate > 1) {
        increments.discard(till);
        return kDayOld;
    }
    return BlacklistOutcome{}.state;
}

// The increments merged into the list through DALMO.tm6 and DALMO.tm7, the progress going on
// from where the reading left it.
void mergeIntoList(core::Till& till, BlacklistIncrements& increments,
                   core::ProgressWindow* progress, int64_t mergedRecords) {
    const std::string merged = till.dataFolder + "DALMO.tm6";
    // Both work files are noted in the journal before the merge writes them, so that an
    // interrupted import can be rolled back without leaving them.
    till.rollbackJournal.beforeCreate(platform::resolvePath(merged));
    till.rollbackJournal.beforeCreate(platform::resolvePath(till.dataFolder + "DALMO.tm7"));
    int base = 0;
    if (progress != nullptr) {
        // The merge continues the same bar: with the reading stopped at 40 and 10 merged records,
        // the maximum becomes 50 and the next step is 41.
        base = progress->bar.value();
        progress->bar.setMax(static_cast<int>(mergedRecords) + base);
    }
    int readRecords = base;
    mergeBlacklistIncrements(increments.currentFiles(), merged, till.dataFolder + "DALMO.tm7", [&] {
        if (progress != nullptr) progress->step(++readRecords);
    });
    increments.commit(till);
    // The new list is complete under its own name before it takes the place of DALMO.012.
    core::renameWithBracket(till, merged, listPath(till));
}

// Everything between the collection and the bank settings record, inside the bracket.
BlacklistOutcome runBlacklistImport(core::Till& till, const std::string& name) {
    const double today = till.clock.now();
    const int32_t todayNumber = platform::wholeDay(today);
    core::BankSettingsRecord bank = storedBankSettings(till);
    const int storedSequence =
        static_cast<int>(platform::leadingNumber(bank.blacklistSequence.str()));
    BlacklistOutcome outcome;

    // The collection is written from offset 0 into a file created only if missing, so a leftover
    // DALMO.vro has to go first.
    deleteBlacklistWorkFiles(till);
    const std::string collectedPath = till.workFolder + "DALMO.vro";
    const int64_t collected = collectBankFiles(till, name, collectedPath);

    BlacklistIncrements increments(till.dataFolder);
    if (collected == 0) {
        // Bank files that are all empty still create a collection of no bytes, so it is removed
        // here too.
        platform::deleteFile(platform::resolvePath(collectedPath));
        outcome.state = ageOfUnchangedList(till, bank, todayNumber, increments);
        return outcome;
    }

    {
        // The inner block closes this handle before readBlacklistLines gets the file by its path.
        const platform::File collection = platform::File::openSharedRead(collectedPath);
        std::array<char, 1> type{};
        // Only the first byte decides: a collection beginning with a full-list header drops the
        // old increments before any block is read, so blocks the new list lacks do not survive in
        // the merge.
        if (collection.readAt(0, type) == 1 && type[0] == '0') increments.dropAll();
    }
    core::ProgressWindow* progress = progressWindow(till);
    if (progress != nullptr) {
        progress->start("Sulkulistalla olevien maksukorttien luku", 0);
        // A card line is 11 characters and CR LF, 13 bytes, so 1300 bytes count as about 100
        // lines. Doubled to 200, the bar is near its half when the reading ends.
        progress->bar.setMax(static_cast<int>(collected / 13 * 2));
    }
    const BlacklistReading reading =
        readBlacklistLines(till, collectedPath, increments, storedSequence,
                           blacklistCalendar(today), [progress](int64_t lines) {
                               if (progress != nullptr) progress->step(static_cast<int>(lines));
                           });
    outcome.headerRead = reading.headerRead;
    // A refusal is returned, not thrown, so the caller still commits the bracket: the deletions of
    // the bank's files and of the increments hold, while the list and record 4 have not been
    // touched.
    if (reading.refusal != BlacklistRefusal::none) {
        outcome.state = static_cast<int16_t>(reading.refusal);
        increments.discard(till);
        deleteBlacklistWorkFiles(till);
        return outcome;
    }
    outcome.state = static_cast<int16_t>(reading.sequence);

    mergeIntoList(till, increments, progress, reading.mergedRecords);
    bank.blacklistSequence = sequenceText(reading.sequence);
    bank.blacklistDate = todayNumber;
    storeBankSettings(till, bank);
    deleteBlacklistWorkFiles(till, false);
    return outcome;
}

// True when the program is installed and no settlement batch file lies in the data folder. An
// empty batch name counts as no batch.
bool paysByEmvTerminalProgram(core::Till& till) {
    std::string folder = till.registry.get("Asiakas", "EMV", till.programFolder);
    if (!folder.ends_with('/')) folder += '/';
    if (!platform::fileExists(platform::resolvePath(folder + "EmvCard.Exe"))) return false;
    const std::string batch = composeBatchFileName(till);
    return batch.empty() || !platform::fileExists(platform::resolvePath(till.dataFolder + batch));
}

// Loaded states of 0 or more also reach the default and show nothing; the quiet end returns in
// importCardBlacklist before this call.
void tellBlacklistOutcome(core::Till& till, int16_t state) {
    switch (state) {
        case kNoCardListed:
            if (!paysByEmvTerminalProgram(till))
                core::showMessage(till, core::Message::blacklistMissing);
            return;
        case kWeekOld:
            core::showMessage(till, core::Message::blacklistOverAWeekOld);
            return;
        case kDayOld:
            core::showMessage(till, core::Message::blacklistOverADayOld);
            return;
        case static_cast<int16_t>(BlacklistRefusal::outOfDate):
            core::showMessage(till, core::Message::blacklistUpdateTooOld);
            return;
        case static_cast<int16_t>(BlacklistRefusal::outOfSequence):
            core::showMessage(till, core::Message::blacklistUpdateOutOfOrder);
            return;
        case static_cast<int16_t>(BlacklistRefusal::missingIncrement):
            core::showMessage(till, core::Message::blacklistUpdateNotMatching);
            return;
        default:
            // A count that differs (-4) is told by the status lines alone.
            return;
    }
}

}  // namespace

BlacklistStatusLines blacklistStatusLines(int16_t state, bool headerRead) {
    const std::string advice = " Ohje .. : Nouda uusin sulkutiedosto  ";
    if (state >= 0) {
        return {{" Varo .. : "_w + (headerRead ? "Päivitys"_w : "Varokanta") + " versio " +
                     sequenceText(state) + " / OK",
                 ""},
                false};
    }
    // The order of the tests matters: states from 0 up have already returned, so this takes -4 to
    // -1 and leaves -7 to -5 for the outdated text.
    if (state >= -4) return {{" Varo .. : Tarjottu väärää versiota "_w, advice}, true};
    return {{" Varo .. : Sulkulista on vanhentunut ", advice}, true};
}

void importCardBlacklist(core::Till& till) {
    const std::string name = platform::trimRight(till.bankSettings.blacklistFile.str());
    if (platform::trim(name).empty()) {
        const int64_t length = platform::fileLength(platform::resolvePath(listPath(till)));
        // With no bank file set, a list longer than its two end records is emptied; one already
        // empty is not rewritten at each login.
        if (length > 2 * static_cast<int64_t>(kBlacklistEntryLength)) resetCardBlacklist(till);
        return;
    }
    core::WriteModeScope bracket(till);
    const BlacklistOutcome outcome = runBlacklistImport(till, name);
    bracket.commit();
    if (outcome.state == kQuietEnd) return;
    const BlacklistStatusLines status = blacklistStatusLines(outcome.state, outcome.headerRead);
    till.cards.blacklistStatusLines[0] = status.lines[0];
    // After a load the second line keeps its earlier text.
    if (status.secondSet) till.cards.blacklistStatusLines[1] = status.lines[1];
    tellBlacklistOutcome(till, outcome.state);
}

void resetCardBlacklist(core::Till& till) {
    core::WriteModeScope bracket(till);
    core::replaceWithBracket(
        till, listPath(till),
        blacklistEntryBytes(lowestBlacklistEnd()) + blacklistEntryBytes(highestBlacklistEnd()));
    core::BankSettingsRecord bank = storedBankSettings(till);
    bank.blacklistSequence = "000";
    storeBankSettings(till, bank);
    bracket.commit();
}

}  // namespace cards
