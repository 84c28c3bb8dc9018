#include "core/key_register.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/bisection_reader.h"
#include "core/journal.h"
#include "core/number_series.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/write_mode_scope.h"
#include "customers/key_info_record.h"
#include "platform/record_codec.h"

namespace core {

namespace {

using KeyText = platform::FixedString<kKeyLength>;

// While the purge runs the update counter stands at 1000 or more; keys it creates are not
// journaled.
constexpr int kPurgeCounterLimit = 100;
// The update counter marks a DALMO.006 rewrite in progress by this amount.
constexpr int16_t kKeyIndexRewrite = 6;

// Record n of a key file as read; a missing one is an error.
KeyRecord presentKey(const platform::File& file, const std::optional<KeyRecord>& record,
                     int32_t n) {
    if (!record) {
        throw std::runtime_error(file.path() + ": tietue " + std::to_string(n) + " puuttuu");
    }
    return *record;
}

KeyRecord readKey(const platform::File& file, int32_t n) {
    return presentKey(file, readRecord<KeyRecord>(file, n), n);
}

// Trailing blanks dropped; a type letter alone stands for its header key.
KeyText registerKey(std::string_view text) {
    std::string key = platform::trimRight(text);
    if (key.empty()) key = "**";
    if (key.size() == 1) key += '*';
    return KeyText(key);
}

struct IndexSearch {
    bool found = false;
    // Where the key is, or where it would be inserted.
    int32_t position = 1;
    // The last position read: where an insertion starts shifting (1 for an empty index).
    int32_t lastProbed = 1;
};

IndexSearch searchKeyIndex(Till& till, const KeyText& key, KeyRecord& probe) {
    const auto& index = till.files.at(kKeyIndexSlot);
    BisectionReader<KeyRecord> reader(index);
    IndexSearch search;
    int32_t lo = 1;
    int32_t hi = recordCount(index, KeyRecord::kSize);
    while (hi >= lo) {
        const int32_t mid = lo + (hi - lo) / 2;
        probe = presentKey(index, reader.probe(lo, hi, mid), mid);
        search.lastProbed = mid;
        if (probe.key == key) {
            search.found = true;
            search.position = mid;
            return search;
        }
        if (probe.key < key) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    search.position = lo;
    return search;
}

// The index copy of a found key is in till.keyRecord; the register's own record replaces it.
int32_t takeFoundKey(Till& till, int32_t indexPosition) {
    const int32_t number = till.keyRecord.recordNumber;
    till.keyRecord = readKey(till.files.at(kKeySlot), number);
    till.lastKeyRecordNumber = number;
    till.lastKeyIndexPosition = indexPosition;
    return number;
}

bool purgeRunning(Till& till) {
    if (const auto control = readRecord<ControlRecord>(till.files.at(kSystemSlot), 1)) {
        till.controlRecord = *control;
    }
    return std::abs(till.controlRecord.updateCounter) >= kPurgeCounterLimit;
}

void journalKeyCreation(Till& till, const KeyText& key, int32_t number) {
    LogRecord record;
    record.setType(LogRecordType::KeyEvent);
    record.voucherNumber = key.view().substr(0, 6);
    record.lineNumber = "000";
    record.eventTime = till.transactionTime;
    record.storeId = till.storeRecord.storeId.view();
    record.tillId = till.storeRecord.tillId.view();
    record.userCode = till.signIn.sellerCode;
    record.keyRecordNumber = number;
    appendLogRecord(till, record);
}

// Shifts every record with a greater key one place up, from `start` to the end, and returns where
// the new record went. The update counter is raised meanwhile, so that a rewrite cut short is
// found and repaired by the start-up check.
int32_t insertIntoKeyIndex(Till& till, const KeyRecord& created, int32_t start) {
    auto& index = till.files.at(kKeyIndexSlot);
    const int32_t count = recordCount(index, KeyRecord::kSize);
    KeyRecord carried = created;
    bool carryingNew = true;
    int32_t newPosition = count + 1;
    adjustUpdateCounter(till, kKeyIndexRewrite);
    for (int32_t i = start; i <= count; ++i) {
        const KeyRecord here = readKey(index, i);
        if (carried.key < here.key) {
            writeRecord(index, i, carried);
            if (carryingNew) newPosition = i;
            carryingNew = false;
            carried = here;
        }
    }
    writeRecord(index, count + 1, carried);
    adjustUpdateCounter(till, -kKeyIndexRewrite);
    return newPosition;
}

// Inside the bracket, with every other till's changes in view.
int32_t findOrCreateLocked(Till& till, const KeyText& key, bool supplier) {
    const IndexSearch search = searchKeyIndex(till, key, till.keyRecord);
    if (search.found) return takeFoundKey(till, search.position);

    auto& keys = till.files.at(kKeySlot);
    const int32_t number = recordCount(keys, KeyRecord::kSize) + 1;
    KeyRecord created;
    created.recordNumber = number;
    created.key = key;
    writeBlankKeyInfoRecord(till, number);
    if (purgeRunning(till)) {
        writeRecord(keys, number, created);
    } else {
        const int32_t creationRecord = logRecordCount(till) + 1;
        created.lastEventRecord = supplier ? -creationRecord : creationRecord;
        writeRecord(keys, number, created);
        journalKeyCreation(till, key, number);
    }
    const int32_t position = insertIntoKeyIndex(till, created, search.lastProbed);
    till.keyRecord = readKey(keys, number);
    till.lastKeyRecordNumber = number;
    till.lastKeyIndexPosition = position;
    return number;
}

// The position of the last key in DALMO.006. Another till may have inserted keys before it since
// it was found outside the bracket; the position is then looked up again rather than writing
// over another key's record.
int32_t currentIndexPosition(Till& till, const KeyText& key) {
    const auto& index = till.files.at(kKeyIndexSlot);
    if (const auto there = readRecord<KeyRecord>(index, till.lastKeyIndexPosition);
        there && there->recordNumber == till.lastKeyRecordNumber) {
        return till.lastKeyIndexPosition;
    }
    KeyRecord probe;
    const IndexSearch search = searchKeyIndex(till, key, probe);
    if (!search.found) {
        throw std::runtime_error("DALMO.006: avain " + key.trimmed() + " puuttuu");
    }
    return search.position;
}

// Changes the copy `record` read from record n and writes it back, unless the change left its
// bytes as they were (a key record reads and writes back byte for byte): a change that changes
// nothing (a group marked passive again) leaves the file unwritten and the bracket nothing to
// flush.
template <class Change>
void changeKeyCopy(platform::File& file, int32_t n, KeyRecord& record, Change change) {
    const auto before = platform::encodeRecord(record);
    change(record);
    if (platform::encodeRecord(record) != before) writeRecord(file, n, record);
}

template <class Change>
void changeLastKey(Till& till, Change change) {
    if (till.lastKeyRecordNumber < 1) throw std::logic_error("no key found or created yet");
    auto& keys = till.files.at(kKeySlot);
    KeyRecord record = readKey(keys, till.lastKeyRecordNumber);
    const int32_t position = currentIndexPosition(till, record.key);

    auto& index = till.files.at(kKeyIndexSlot);
    KeyRecord sorted = readKey(index, position);
    changeKeyCopy(index, position, sorted, change);
    changeKeyCopy(keys, till.lastKeyRecordNumber, record, change);
    till.keyRecord = record;
    till.lastKeyIndexPosition = position;
}

}  // namespace

int32_t findKeyIndexPosition(Till& till, std::string_view key) {
    const KeyText padded(key);
    IndexSearch search = searchKeyIndex(till, padded, till.keyProbe);
    if (!search.found) {
        // Keys another till added since the read set was opened.
        refreshReadSet(till);
        search = searchKeyIndex(till, padded, till.keyProbe);
    }
    return search.found ? search.position : -search.position;
}

int32_t findOrCreateKeyRecord(Till& till, std::string_view text) {
    const KeyText key = registerKey(text);
    if (const IndexSearch search = searchKeyIndex(till, key, till.keyRecord); search.found) {
        return takeFoundKey(till, search.position);
    }
    // Only a miss takes the writer lock; the second search under it sees a key that another till
    // created meanwhile, so no key is created twice.
    enterWriteMode(till);
    int32_t number = 0;
    try {
        number = findOrCreateLocked(till, key, !text.empty() && text.front() == 'H');
    } catch (const ProgramExit&) {
        throw;
    } catch (...) {
        // A key half made is no key: taken back, not stored.
        leaveBracketAfterFailure(till);
        throw;
    }
    leaveWriteMode(till);
    return number;
}

void setKeyRecordFlag(Till& till, std::string_view flag) {
    changeLastKey(till, [&](KeyRecord& record) { record.passiveFlag = flag; });
}

void setSupplierMemoLength(Till& till, std::string_view supplierCode, int16_t length) {
    findOrCreateKeyRecord(till, "H" + std::string(supplierCode));
    changeLastKey(
        till, [&](KeyRecord& record) { record.amount = platform::Currency::fromUnits(length); });
}

void ensureHeaderKeys(Till& till, int16_t mode) {
    if (mode != 9) throw std::invalid_argument("unknown header key mode " + std::to_string(mode));
    static constexpr std::array kHeaderKeys = {"**", "A*", "H*", "R*", "S*",
                                               "D*", "Y*", "C*", "G*"};
    for (const char* key : kHeaderKeys) findOrCreateKeyRecord(till, key);
}

std::string keyName(const Till& till, int32_t keyRecordNumber) {
    const auto record = readRecord<KeyRecord>(till.files.at(kKeySlot), keyRecordNumber);
    if (!record) return "";
    return platform::trimRight(record->key.view().substr(1));
}

std::string keyInfoFirstLine(const Till& till, int32_t keyRecordNumber) {
    const auto info =
        readRecord<customers::KeyInfoRecord>(till.files.at(kKeyInfoSlot), keyRecordNumber);
    return info ? keyInfoFirstLine(*info) : "";
}

std::string keyInfoFirstLine(const customers::KeyInfoRecord& info) {
    const std::string_view text = info.infoText.view();
    return platform::trimRight(text.substr(0, text.find("\r\n")));
}

void writeBlankKeyInfoRecord(Till& till, int32_t keyRecordNumber) {
    auto& info = till.files.at(kKeyInfoSlot);
    const customers::KeyInfoRecord blank;
    // Records missing before it (a damaged file) belong to keys that exist and are blank too.
    const int32_t first =
        std::min(recordCount(info, customers::KeyInfoRecord::kSize) + 1, keyRecordNumber);
    for (int32_t n = std::max(first, 1); n <= keyRecordNumber; ++n) writeRecord(info, n, blank);
}

}  // namespace core
