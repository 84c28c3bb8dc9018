/*
 * Finds the product that belongs to a journal line, as it was at the time of the line. Current
 * records come from the engine's snapshot, loaded at construction; when the current version is
 * newer than the line, the chain of previousVersion numbers is followed through the history file,
 * held in memory. The prefetch methods ask for the same data some lines ahead and do not change
 * what the load methods return.
 */
#include "reports/engine/journal_products.h"

#include <algorithm>
#include <span>

#include "core/file_table.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/prefetch.h"
#include "platform/record_codec.h"
#include "reports/engine/journal_pass.h"
#include "reports/engine/product_history.h"
#include "reports/engine/product_snapshot.h"
#include "reports/engine/report_engine_state.h"

namespace reports::engine {

namespace {

// The reference member is bound in the initialiser list, so the loading is done here, before
// anything can read the snapshot.
ProductSnapshot& loadedSnapshot(core::Till& till) {
    till.reportEngine.productSnapshot.load(till);
    return till.reportEngine.productSnapshot;
}

}  // namespace

JournalProducts::JournalProducts(core::Till& till) : till_(till), snapshot_(loadedSnapshot(till)) {}

bool JournalProducts::current(const platform::FixedString<13>& code,
                              products::ProductRecord& product) const {
    return snapshot_.read(code, product);
}

bool JournalProducts::currentName(const platform::FixedString<13>& code,
                                  platform::FixedString<25>& name) const {
    const ProductSnapshot::NameEntry* const entry = snapshot_.nameEntry(code);
    if (entry == nullptr) return false;
    name = entry->name;
    return true;
}

// Each distance uses what the one before it brought in: first the place of the code, then the
// product's bytes, and last those bytes are decoded to find the earlier version a walk would reach
// first.
void JournalProducts::prefetch(const core::LogRecord& line, int distance) {
    switch (distance) {
        case kFarAhead:
            snapshot_.prefetchPlace(line.itemCode);
            break;
        case kNearAhead:
            snapshot_.prefetchBytes(line.itemCode);
            break;
        default: {
            const auto bytes = snapshot_.storedBytes(line.itemCode);
            // Nothing more to fetch when the register lacks the code or its current version
            // already fits the line.
            if (bytes.empty() || !walksBack(line, bytes)) return;
            const auto earlier = versionBytes(
                platform::decodeField<&products::ProductRecord::previousVersion>(bytes));
            if (earlier) platform::prefetchMemory(*earlier);
        }
    }
}

// The nearest distance has no work here, as a name needs no step after its entry.
void JournalProducts::prefetchName(const core::LogRecord& line, int distance) const {
    if (distance == kFarAhead) {
        snapshot_.prefetchPlace(line.itemCode);
    } else if (distance == kNearAhead) {
        snapshot_.prefetchNameEntry(line.itemCode);
    }
}

bool JournalProducts::walksBack(const core::LogRecord& line, std::span<const char> bytes) const {
    return walksBack(line, platform::decodeField<&products::ProductRecord::validFrom>(bytes));
}

// The comparison is strict: a version valid from day 200 serves a line at exactly 200, and only a
// line before that walks back. Lines older than kHistoryStartDay keep the current version.
bool JournalProducts::walksBack(const core::LogRecord& line, double validFrom) const {
    return line.eventTime >= kHistoryStartDay && till_.reportEngine.historyLookupOff != 1 &&
           validFrom > line.eventTime;
}

void JournalProducts::loadForLogRecord(core::Till& till) {
    loadForLine(till, till.reportEngine.journalLogRecord, till.reportEngine.journalProduct);
}

void JournalProducts::loadForLine(core::Till& till, const core::LogRecord& line,
                                  products::ProductRecord& product) {
    std::span<const char> bytes = snapshot_.storedBytes(line.itemCode);
    if (bytes.empty()) {
        useMissingProduct(till, line.itemCode.str(), product);
        return;
    }
    // Most lines come after their product's last change: nothing to walk. A walk goes by the
    // stored versions' two fields it tests, and only the version it reaches is decoded.
    if (walksBack(line, bytes)) {
        const double moment = line.eventTime;
        // Steps back while the version in hand became valid after the line. With versions from
        // days 300, 200 and 100, a line at 250 passes 300 and stops at 200. The bytes then point
        // into the history in memory instead of the snapshot.
        bytes = products::walkVersionsBackBy(
                    bytes, versionCount(),
                    [](std::span<const char> version) {
                        return platform::decodeField<&products::ProductRecord::previousVersion>(
                            version);
                    },
                    [moment](std::span<const char> version) {
                        return platform::decodeField<&products::ProductRecord::validFrom>(version) >
                               moment;
                    },
                    [this](int32_t number) { return versionBytes(number); })
                    .reached;
    }
    platform::decodeRecordInto(bytes, product);
}

void JournalProducts::loadNameForLine(core::Till& till, const core::LogRecord& line,
                                      products::ProductRecord& product) {
    loadNameForLine(till, line, product, snapshot_.nameEntry(line.itemCode));
}

const ProductSnapshot::NameEntry* JournalProducts::nameEntry(
    const platform::FixedString<13>& code) const {
    return snapshot_.nameEntry(code);
}

void JournalProducts::loadNameForLine(core::Till& till, const core::LogRecord& line,
                                      products::ProductRecord& product,
                                      const ProductSnapshot::NameEntry* entry) {
    if (entry == nullptr) {
        useMissingProduct(till, line.itemCode.str(), product);
        return;
    }
    // The entry holds the current name alone, so a line from before the last change goes through
    // the full load to get the name of its time.
    if (walksBack(line, entry->validFrom)) {
        loadForLine(till, line, product);
        return;
    }
    // A caller that reuses the record must not read other fields after this, as they may belong to
    // an earlier line.
    product.code = entry->code;
    product.name = entry->name;
}

// Here the test is "at or after", unlike in walksBack: for a change at 200 the version valid from
// 200 is itself the new one and must be stepped past to reach the one before.
products::VersionStep JournalProducts::aroundChange(const products::ProductRecord& current,
                                                    double eventTime) {
    return products::walkVersionsBack(
        current, versionCount(),
        [eventTime](const products::ProductRecord& v) { return v.validFrom >= eventTime; },
        [this](int32_t number) { return version(number); });
}

// Reads the history file on first use. The flag, not the size, tells that it was read, so an empty
// file is not read again. The buffer is not resized later, which keeps the spans handed out valid.
int32_t JournalProducts::versionCount() {
    if (!versionsRead_) {
        const platform::File& file = till_.files.at(core::kItemHistorySlot);
        versions_.resize(static_cast<std::size_t>(std::max<int64_t>(file.size(), 0)));
        // Shrinks the buffer to the bytes really read, so a short read leaves no false versions at
        // the end.
        versions_.resize(file.readAt(0, versions_));
        versionsRead_ = true;
    }
    // The division drops an incomplete last record.
    return static_cast<int32_t>(versions_.size() / products::ProductRecord::kSize);
}

// Versions are numbered from 1, so number 3 starts after two whole records. Numbers outside the
// file give nothing, and asking for the count first makes sure the file has been read.
std::optional<std::span<const char>> JournalProducts::versionBytes(int32_t number) {
    if (number < 1 || number > versionCount()) return std::nullopt;
    const std::size_t offset =
        static_cast<std::size_t>(number - 1) * products::ProductRecord::kSize;
    return std::span<const char>(versions_.data() + offset, products::ProductRecord::kSize);
}

std::optional<products::ProductRecord> JournalProducts::version(int32_t number) {
    const auto bytes = versionBytes(number);
    if (!bytes) return std::nullopt;
    products::ProductRecord record;
    platform::decodeRecordInto(*bytes, record);
    return record;
}

}  // namespace reports::engine
