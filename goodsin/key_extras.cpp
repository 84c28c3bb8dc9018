/*
 * Keeps one extra record per key, matched by record number alone, and so appends without gaps.
 * Readers open the file shared and take no bracket; the two writers open it through a write
 * bracket and share one append routine, which fills the difference between the two record counts.
 * New records are dated by walking the key's journal chain back to its oldest event.
 */
#include "goodsin/key_extras.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/file_table.h"
#include "core/key_record.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/record_link.h"
#include "core/write_mode_scope.h"

namespace goodsin {

namespace {

constexpr const char* kKeyExtraFileName = "DALMO.018";

std::string keyExtraPath(const core::Till& till) {
    return platform::resolvePath(till.dataFolder + kKeyExtraFileName);
}

// Drops the time of day by rounding down: 45040.5 gives 45040.
int32_t wholeDay(double time) {
    return static_cast<int32_t>(std::floor(time));
}

// Inside the bracket, on the write set: the records the keys lack.
void appendMissingKeyExtras(core::Till& till, platform::File& extras) {
    // The counts take in whole records only, so with two whole records and a torn piece the first
    // number written is 3, right over the piece.
    const platform::File& keys = till.files.at(core::kKeySlot);
    const platform::File& journal = till.files.at(core::kJournalSlot);
    const int32_t keyCount = core::recordCount(keys, core::KeyRecord::kSize);
    const int32_t extraCount = core::recordCount(extras, KeyExtraRecord::kSize);
    if (extraCount >= keyCount) return;

    // The fallback day is read once for all keys; it is 0 when the journal has no record 1.
    const auto first = core::readRecord<core::LogRecord>(journal, 1);
    const int32_t firstDay = first ? wholeDay(first->eventTime) : 0;
    for (int32_t number = extraCount + 1; number <= keyCount; ++number) {
        const auto key = core::readRecord<core::KeyRecord>(keys, number);
        // A key that cannot be read gets head 0, which holds no chain and so leads to the fallback
        // day.
        const int32_t head = key ? core::linkedRecord(key->lastEventRecord) : 0;
        KeyExtraRecord extra;
        extra.state = "0";
        extra.createdDay = oldestChainDay(journal, head).value_or(firstDay);
        core::writeRecord(extras, number, extra);
    }
}

}  // namespace

std::optional<int32_t> oldestChainDay(const platform::File& journal, int32_t link) {
    const int32_t count = core::recordCount(journal, core::LogRecord::kSize);
    std::optional<int32_t> day;
    // Links lead from newer to older records, and `day` is overwritten at each step, so the last
    // one reached stands. With 40 records, a chain 40 -> 17 -> 0 gives the day of 17; a loop 40 ->
    // 17 -> 40 stops after 40 steps.
    for (int32_t steps = 0; link > 0 && link <= count && steps < count; ++steps) {
        const auto record = core::readRecord<core::LogRecord>(journal, link);
        if (!record) break;
        day = wholeDay(record->eventTime);
        link = core::linkedRecord(record->extra);
    }
    return day;
}

void topUpKeyExtras(core::Till& till) {
    const int32_t keyCount =
        core::recordCount(till.files.at(core::kKeySlot), core::KeyRecord::kSize);
    const std::string path = till.dataFolder + kKeyExtraFileName;
    int32_t extraCount = 0;
    // A file not there yet counts as empty. This first count is made outside the bracket, so a
    // complete file costs no write mode.
    if (platform::fileExists(path)) {
        extraCount = core::recordCount(platform::File::openSharedRead(path), KeyExtraRecord::kSize);
    }
    if (extraCount >= keyCount) return;
    // Counted again inside: another till may have topped the file up meanwhile.
    core::WriteModeScope bracket(till);
    platform::File extras = core::openWithBracket(till, keyExtraPath(till));
    appendMissingKeyExtras(till, extras);
    bracket.commit();
}

std::optional<KeyExtraRecord> readKeyExtra(const core::Till& till, int32_t keyRecordNumber) {
    const std::string path = till.dataFolder + kKeyExtraFileName;
    // Record numbers start at 1, so 0 and below have no place in the file.
    if (keyRecordNumber < 1 || !platform::fileExists(path)) return std::nullopt;
    return core::readRecord<KeyExtraRecord>(platform::File::openSharedRead(path), keyRecordNumber);
}

void changeKeyExtra(core::Till& till, int32_t keyRecordNumber,
                    const std::function<void(KeyExtraRecord&)>& change) {
    core::WriteModeScope bracket(till);
    platform::File extras = core::openWithBracket(till, keyExtraPath(till));
    auto stored = core::readRecord<KeyExtraRecord>(extras, keyRecordNumber);
    // The top-up fills every number up to the key count, not just the one asked for, since a gap
    // would shift the match with the keys.
    if (!stored) {
        appendMissingKeyExtras(till, extras);
        stored = core::readRecord<KeyExtraRecord>(extras, keyRecordNumber);
    }
    // Still nothing here means a number beyond the keys: `change` is not called, but records just
    // appended are committed all the same.
    if (stored) {
        change(*stored);
        core::writeRecord(extras, keyRecordNumber, *stored);
    }
    bracket.commit();
}

}  // namespace goodsin
