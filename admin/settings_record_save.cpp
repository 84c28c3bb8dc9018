/*
 * Saves a till's settings records, divided between the shared system file and the till's own, and
 * adds each save to a history file. storeSettingsRecords leads: a trial run of the page's values
 * gives the split, the side files are opened, the shared file's newest records are merged under
 * the page's values, and record 1 is stamped and written before the others. It needs an open write
 * bracket, and the till's memory copies change only in a step queued for after the commit.
 */
#include "admin/settings_record_save.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "core/control_record.h"
#include "core/file_table.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"

namespace admin {

namespace {

constexpr const char* kSystemFileName = "DALMO.000";
constexpr const char* kHistoryFileName = "DALMO.016";
constexpr int64_t kSettingsRecordLength = 192;

SettingsRecords memoryCopies(const core::Till& till) {
    return {till.storeRecord, till.receiptSettings, till.bankSettings, till.invoiceSettings};
}

void appendHistory(platform::File& history, const core::ControlRecord& control,
                   const SettingsRecords& records) {
    // A torn group left by a dead save is written over: only whole records count.
    const int32_t last = static_cast<int32_t>(history.size() / kSettingsRecordLength);
    core::writeRecord(history, last + 1, control);
    core::writeRecord(history, last + 2, records.store);
    core::writeRecord(history, last + 3, records.receipt);
    core::writeRecord(history, last + 4, records.bank);
    core::writeRecord(history, last + 5, records.invoice);
}

// The records as the page stores them over what the files hold: the bank and invoice records
// read anew where they are shared, the blacklist's place as the shared file keeps it.
SettingsRecords recordsToStore(const core::Till& till, platform::File& shared,
                               const SettingsSplit& split,
                               const std::function<void(SettingsRecords&)>& applyPage) {
    SettingsRecords records = memoryCopies(till);
    // Read under either split, because the blacklist fields below come from the shared file even
    // when the till keeps its own record 4.
    const auto sharedBank = core::readRecord<core::BankSettingsRecord>(shared, 4);
    if (split.bankAndInvoice == SettingsFile::Shared) {
        // Memory may be older than another till's save; without the fresh copy, fields this page
        // does not set would be written back with old values. A record that cannot be read leaves
        // the memory copy in place.
        if (sharedBank) records.bank = *sharedBank;
        if (auto invoice = core::readRecord<core::InvoiceSettingsRecord>(shared, 5))
            records.invoice = *invoice;
    }
    // Must follow the fresh reads, which would otherwise overwrite the page's values, and precede
    // the blacklist fields, which the page may not change.
    applyPage(records);
    if (sharedBank) {
        records.bank.blacklistSequence = sharedBank->blacklistSequence;
        records.bank.blacklistDate = sharedBank->blacklistDate;
    }
    return records;
}

// Records 2 to 5, each to the file the split gives it.
void writeSettingsRecords(platform::File& shared, std::optional<platform::File>& own,
                          const SettingsSplit& split, const SettingsRecords& records) {
    // Dereferencing own relies on the caller having opened it. That is decided by storeAndReceipt
    // alone, which is enough because settingsSplit never gives Own for the bank pair with Shared
    // for the other.
    platform::File& identityFile = split.storeAndReceipt == SettingsFile::Own ? *own : shared;
    core::writeRecord(identityFile, 2, records.store);
    core::writeRecord(identityFile, 3, records.receipt);
    platform::File& detailsFile = split.bankAndInvoice == SettingsFile::Own ? *own : shared;
    core::writeRecord(detailsFile, 4, records.bank);
    core::writeRecord(detailsFile, 5, records.invoice);
}

void takeSavedSettings(core::Till& till, const core::ControlRecord& control,
                       const SettingsRecords& records, double now) {
    till.controlRecord = control;
    till.storeRecord = records.store;
    till.receiptSettings = records.receipt;
    till.bankSettings = records.bank;
    till.invoiceSettings = records.invoice;
    till.settingsLoadedTime = now;
}

}  // namespace

SettingsSplit settingsSplit(std::string_view dataFolder, std::string_view workFolder,
                            std::string_view tillId) {
    if (platform::upperCase(dataFolder) == platform::upperCase(workFolder))
        return {SettingsFile::Shared, SettingsFile::Shared};
    // With differing folders, id "2" keeps records 2 and 3 in the till's own file and shares 4 and
    // 5; id "0" keeps all four in its own.
    if (platform::leadingNumber(tillId) > 0) return {SettingsFile::Own, SettingsFile::Shared};
    return {SettingsFile::Own, SettingsFile::Own};
}

void storeSettingsRecords(core::Till& till,
                          const std::function<void(SettingsRecords&)>& applyPage) {
    if (till.writeModeDepth < 1)
        throw std::logic_error("storeSettingsRecords needs the write-mode bracket");
    // The split follows the till id the page is about to store.
    SettingsRecords trial = memoryCopies(till);
    // The callback runs here on a throwaway copy and again in recordsToStore, so it must bear
    // being called twice.
    applyPage(trial);
    const SettingsSplit split =
        settingsSplit(till.dataFolder, till.workFolder, trial.store.tillId.view());

    // Both side files are opened before anything is written.
    std::optional<platform::File> own;
    if (split.storeAndReceipt == SettingsFile::Own)
        own = core::openWithBracket(till, till.workFolder + kSystemFileName);
    platform::File history = core::openWithBracket(till, till.workFolder + kHistoryFileName);

    platform::File& shared = till.files.at(core::kSystemSlot);
    core::ControlRecord control =
        core::readRecord<core::ControlRecord>(shared, 1).value_or(till.controlRecord);
    const SettingsRecords records = recordsToStore(till, shared, split, applyPage);

    // One reading of the clock serves both stamps and, after the commit, settingsLoadedTime, so
    // this till's load time equals the change time it wrote.
    const double now = till.clock.now();
    control.lastChangeTime = now;
    control.settingsChangedTime = now;
    core::writeRecord(shared, 1, control);
    writeSettingsRecords(shared, own, split, records);
    appendHistory(history, control, records);
    // The memory copies follow the files only once they stand.
    core::runAfterCommit(till, [control, records, now](core::Till& stored) {
        takeSavedSettings(stored, control, records, now);
    });
}

}  // namespace admin
