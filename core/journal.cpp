#include "core/journal.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/damaged_data_file.h"
#include "core/record_files.h"
#include "core/text_lines.h"
#include "core/writer_lock.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "platform/work_name.h"
#include "ui/message_box.h"

namespace core {

using platform::Currency;
using namespace platform::literals;

namespace {

// Inside the bracket the slot already holds the journal write-locked; outside it (the purge mark)
// the shared handle is replaced by a write-locked one for the time of the append, once a till
// that is writing has finished.
platform::File& journalForAppend(Till& till) {
    if (!till.files.isOpen(kJournalSlot) ||
        till.files.at(kJournalSlot).access() != platform::Access::ReadWrite) {
        till.files.close(kJournalSlot);
        till.files.put(kJournalSlot, openWriteLockedWaiting(
                                         till, till.dataFolder + coreFileName(till, kJournalSlot)));
    }
    return till.files.at(kJournalSlot);
}

// A last record cut short (a write that never ended, a copy cut off, bytes lost at the end) is no
// record to count, and the append takes its place; but what it held is kept first, under a name
// of its own beside the journal, and named, so that no byte of it is lost unseen. Inside the
// bracket the kept file follows the bracket: a rollback, which puts the torn bytes back, removes
// it again.
void keepTornLastRecord(Till& till, const platform::File& journal, int32_t count) {
    const int64_t whole = static_cast<int64_t>(count) * LogRecord::kSize;
    const int64_t torn = journal.size() - whole;
    if (torn <= 0) return;
    std::string bytes(static_cast<std::size_t>(torn), '\0');
    bytes.resize(journal.readAt(whole, bytes));
    const std::string aside = platform::firstFreeName(journal.path(), ".VAJAA");
    if (till.writeModeDepth > 0) {
        replaceWithBracket(till, aside, bytes);
    } else {
        replaceTextFile(till, aside, bytes);
    }
    const std::string told = "Tapahtumatiedoston "_w + journal.path() +
                             " viimeinen tietue oli vajaa (" + std::to_string(bytes.size()) +
                             " tavua tietueen 104:stä), joten se on vioittunut. Sen tavut "
                             "säilytettiin tiedostossa "_w +
                             aside + ", ja tietueen paikalle kirjoitettiin uusi tapahtuma.";
    runAfterCommit(till, [told](Till& stored) {
        stored.boxes.show(told, ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
    });
}

template <class R>
int32_t appendToJournal(Till& till, R& record) {
    auto& journal = journalForAppend(till);
    const int32_t n = recordCount(journal, R::kSize) + 1;
    keepTornLastRecord(till, journal, n - 1);
    // Another till's clock may run ahead of ours. Times that never decrease are what the date
    // search relies on. An empty journal (a damaged data set) has nothing to compare with, and a
    // time that cannot be (bytes written over the record) is not carried: it would spoil every
    // later record of every till, and the record itself is named as damaged where it is read.
    if (const auto previous = readRecord<LogRecord>(journal, n - 1);
        previous && isPossibleTime(previous->eventTime, till.clock.now()) &&
        previous->eventTime > record.eventTime) {
        record.eventTime = previous->eventTime;
    }
    // The pointers are read first: a till that cannot keep them stores no record either, which
    // its caller, told of the failure, would not know to be there.
    TillPointerRecord pointers = readTillPointers(till);
    writeRecord(journal, n, record);
    pointers.lastLogRecord = Currency::fromUnits(n);
    writeTillPointers(till, pointers);
    return n;
}

// Outside the bracket the write lock is given back at once, whether the append succeeded or not:
// held on, it would keep every other till out of its next bracket until this till happened to
// reopen its read set.
template <class R>
int32_t appendJournalRecord(Till& till, R& record) {
    if (till.writeModeDepth > 0) return appendToJournal(till, record);
    int32_t n = 0;
    try {
        n = appendToJournal(till, record);
    } catch (...) {
        till.files.close(kJournalSlot);
        throw;
    }
    till.files.close(kJournalSlot);
    till.files.put(kJournalSlot, platform::File::openSharedRead(till.dataFolder +
                                                                coreFileName(till, kJournalSlot)));
    return n;
}

}  // namespace

namespace {

// A pointer names a record of the journal by its number. One that no record number can be (bytes
// written over the lock file) leads nowhere, as 0 does, before anything counts with it.
Currency recordPointer(Currency read) {
    const int64_t raw = read.raw();
    const bool recordNumber = raw >= 0 && raw % Currency::kScale == 0 &&
                              raw / Currency::kScale <= std::numeric_limits<int32_t>::max();
    return recordNumber ? read : Currency{};
}

}  // namespace

TillPointerRecord readTillPointers(Till& till) {
    if (hasTillId(till)) {
        if (const auto read = readRecord<TillPointerRecord>(till.files.at(kTillLockSlot), 1)) {
            till.tillPointers = {recordPointer(read->lastLogRecord),
                                 recordPointer(read->baseLogRecord)};
        }
    }
    return till.tillPointers;
}

void writeTillPointers(Till& till, const TillPointerRecord& pointers) {
    if (hasTillId(till)) writeRecord(till.files.at(kTillLockSlot), 1, pointers);
    till.tillPointers = pointers;
}

int32_t appendLogRecord(Till& till, LogRecord& record) {
    return appendJournalRecord(till, record);
}

int32_t appendLogTextRecord(Till& till, LogTextRecord& record) {
    return appendJournalRecord(till, record);
}

int32_t appendItemEvent(Till& till, LogRecordType type, std::string_view itemKey,
                        int32_t previousEvent, double time) {
    LogRecord record;
    record.setType(type);
    record.voucherNumber = "000000";
    record.lineNumber = "000";
    record.eventTime = time;
    record.storeId = till.storeRecord.storeId;
    record.tillId = till.storeRecord.tillId;
    record.userCode = till.signIn.sellerCode;
    record.keyRecordNumber = 0;
    record.itemCode = itemKey;
    record.productChainLink = previousEvent;
    return appendLogRecord(till, record);
}

int32_t logRecordCount(const Till& till) {
    return recordCount(till.files.at(kJournalSlot), LogRecord::kSize);
}

namespace {

// How long a reader waits at a time for the writer lock of a till that finishes a dead till's
// bracket, and how many times, before it tells the lock held.
constexpr std::chrono::milliseconds kRecoveryWait{1000};
constexpr int kRecoveryTurns = 30;

// The length the last committed bracket left the journal file. A till finishing a dead till's
// bracket holds the rollback journal to itself, under the writer lock, for the moment it takes:
// the reader waits for that lock and reads the journal holding it, never leaving its pass on the
// other till's hold. Let go before the read, the lock could pass to a till finishing the next
// dead bracket, and with tills stopped often one does. A journal still held while the reader
// holds the writer lock is held by no till's bracket, and that is passed on.
std::optional<int64_t> committedLength(const Till& till, const std::string& path) {
    try {
        return RollbackJournal::lengthAtStart(till.dataFolder, path);
    } catch (const platform::FileError& error) {
        if (!error.isSharingConflict()) throw;
    }
    // The till's own hold of the writer lock outside a bracket keeps every finishing out already.
    if (till.files.isOpen(kWriterLockSlot))
        return RollbackJournal::lengthAtStart(till.dataFolder, path);
    const std::string writerLock = WriterLock::path(till.dataFolder);
    for (int turn = 1;; ++turn) {
        const std::optional<platform::File> held = WriterLock::take(till.dataFolder, kRecoveryWait);
        if (held) return RollbackJournal::lengthAtStart(till.dataFolder, path);
        if (turn == kRecoveryTurns) {
            throw platform::FileError(
                "Tiedostoa "_w + writerLock + " ei voi avata: toinen kassa käyttää sitä yhä "_w +
                    std::to_string(kRecoveryTurns) + " sekunnin odotuksen jälkeen"_w,
                platform::OpenFailure{platform::OpenFailure::Kind::SharingConflict, 0, writerLock});
        }
    }
}

}  // namespace

int32_t committedLogRecordCount(const Till& till) {
    const platform::File& journal = till.files.at(kJournalSlot);
    // The length first: a bracket that starts after it cannot have grown it.
    const int64_t length = journal.size();
    if (till.writeModeDepth > 0) return static_cast<int32_t>(length / LogRecord::kSize);
    const std::optional<int64_t> committed = committedLength(till, journal.path());
    return static_cast<int32_t>((committed ? std::min(length, *committed) : length) /
                                LogRecord::kSize);
}

int32_t findFirstLogRecordOfDate(Till& till, double day) {
    const auto& journal = till.files.at(kJournalSlot);
    int32_t lo = 1;
    int32_t hi = recordCount(journal, LogRecord::kSize);
    if (hi < 1) return 1;
    int32_t mid = 1;
    double lastReadTime = 0;
    while (hi >= lo) {
        mid = lo + (hi - lo) / 2;
        const auto record = readRecord<LogRecord>(journal, mid);
        if (!record) throw std::runtime_error("DALMO.004 lyheni kesken haun");
        lastReadTime = record->eventTime;
        if (platform::wholeDay(lastReadTime) < day) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return platform::wholeDay(lastReadTime) < day ? mid + 1 : mid;
}

void appendPurgeMark(Till& till) {
    const auto base = static_cast<int32_t>(readTillPointers(till).baseLogRecord.roundedUnits());
    LogRecord mark;
    if (const auto event = readRecord<LogRecord>(till.files.at(kJournalSlot), base)) {
        mark = *event;
    } else {
        // The session event is gone (a damaged journal): the mark still names this till.
        mark.storeId = till.storeRecord.storeId.view();
        mark.tillId = till.storeRecord.tillId.view();
        mark.userCode = till.signIn.sellerCode;
    }
    mark.setType(LogRecordType::PurgeMark);
    mark.eventTime = till.clock.now();
    mark.productChainLink = 0;
    appendLogRecord(till, mark);
}

void resetSeriesAfterPurge(ControlRecord& control, double now) {
    control.lastChangeTime = now;
    control.voucherSeries = 0;
    control.purchaseVoucherSeries = 0;
    control.inventoryVoucherSeries = 0;
    control.accountEventSeries = 0;
    control.externalInvoiceSeries = 0;
    control.cardBatchSeries = 0;
    control.batchRangeLast = 0;
    control.batchRangeFirst = 1;
    control.lastCounterChangeTime = now;
}

void resetCountersAfterPurge(Till& till) {
    auto& system = till.files.at(kSystemSlot);
    ControlRecord control = readRecord<ControlRecord>(system, 1).value_or(till.controlRecord);
    resetSeriesAfterPurge(control, till.clock.now());
    writeTillPointers(till, TillPointerRecord{Currency::fromUnits(1), Currency::fromUnits(1)});
    writeRecord(system, 1, control);
    till.controlRecord = control;
}

}  // namespace core
