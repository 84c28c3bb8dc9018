/*
 * Adjusts single records in memory to fit the shortened files and decides which old keys stay.
 * Links are positions, lowered by the count of records cut off, and become 0 when their target
 * went; key numbers go through PurgeKeys, which is also given a fallback header key. Nothing here
 * remembers what was done, so the caller must renumber a record just once: a second run would
 * lower its links again.
 */
#include "admin/purge_records.h"

#include <cstdlib>

#include "core/till_marker.h"

namespace admin {

int32_t lowerKeepingSign(int32_t value, int32_t by) {
    // Widened to 64 bits first, as the absolute value of the smallest int32_t does not fit in 32.
    // Value -12 with 5 cut gives 7 and so -7; value 5 with 5 cut gives 0, the linked record being
    // among those cut.
    const int64_t lowered = std::llabs(int64_t{value}) - by;
    if (lowered <= 0) return 0;
    return static_cast<int32_t>(value < 0 ? -lowered : lowered);
}

int32_t lowerNotBelowZero(int32_t value, int32_t by) {
    const int64_t lowered = int64_t{value} - by;
    return lowered < 0 ? 0 : static_cast<int32_t>(lowered);
}

bool isPersonItem(std::string_view code) {
    return !code.empty() && code.front() == '\x01';
}

double raisedArchiveTime(double archiveTime) {
    return archiveTime < kEarliestArchiveDay ? double{kEarliestArchiveDay} : archiveTime;
}

void renumberProductVersion(products::ProductRecord& version, int32_t droppedVersions,
                            PurgeKeys& keys, double now) {
    version.groupKeyRecord = keys.translate(version.groupKeyRecord, "R*");
    version.classKeyRecord = keys.translate(version.classKeyRecord, "S*");
    version.supplierKeyRecord = keys.translate(version.supplierKeyRecord, "H*");
    // Counted in version records, not journal records: with 100 cut, link 100 becomes 0 and 101
    // becomes 1.
    version.previousVersion = lowerNotBelowZero(version.previousVersion, droppedVersions);
    version.lastTouchedAt = now;
}

void renumberPersonVersion(users::PersonRecord& version, int32_t droppedVersions, double now) {
    version.previousVersion = lowerNotBelowZero(version.previousVersion, droppedVersions);
    version.lastTouchedAt = now;
}

namespace {

// The header key a journal record's party number stands for when the old key file lacks it.
std::string_view partyHeaderOf(char type) {
    switch (type) {
        case 'M':
        case 'm':
        case 'A':
        case 'N':
            return "A*";
        case 'H':
        case 'h':
            return "H*";
        default:
            return "**";
    }
}

}  // namespace

void renumberJournalRecord(core::LogRecord& record, int32_t dropped, PurgeKeys& keys) {
    const char type = record.recordType.view()[0];
    const char upper = type >= 'a' && type <= 'z' ? static_cast<char>(type - 'a' + 'A') : type;
    // Leaves before the key number and product chain steps at the end too.
    if (upper == 'T' || upper == 'Q' || type == '!') return;
    if (upper == 'M') {
        // In an M record this field is a key number, unlike the B and H records below, where it is
        // lowered as a link.
        record.extra = record.extra == 0 ? keys.header("D*") : keys.translate(record.extra, "D*");
        record.link = lowerKeepingSign(record.link, dropped);
    } else if (type == 'A' || type == 'N') {
        record.link = lowerKeepingSign(record.link, dropped);
    } else if (type == 'B') {
        record.extra = lowerKeepingSign(record.extra, dropped);
        record.link = lowerKeepingSign(record.link, dropped);
    } else if (upper == 'H') {
        record.extra = lowerKeepingSign(record.extra, dropped);
    } else if (core::marksDayClosed(record) && record.keyRecordNumber != core::kOldDayClosedMark) {
        // The start of the day the log-out closed, a journal count: a day begun in what goes
        // begins with the new journal.
        record.extra = lowerNotBelowZero(record.extra, dropped);
    }
    // Zero and negative values are not translated as key numbers and stay as stored.
    if (record.keyRecordNumber > 0)
        record.keyRecordNumber = keys.translate(record.keyRecordNumber, partyHeaderOf(type));
    record.productChainLink = lowerNotBelowZero(record.productChainLink, dropped);
}

bool keyIsKept(const core::KeyRecord& key, const PurgeOptions& options, bool hasDocuments) {
    const bool eventsSurvive = key.lastEventRecord != 0;
    switch (key.key.view()[0]) {
        case 'A':
            // Once the accounts are zeroed, a balance, surviving events or documents no longer
            // hold a customer back; only the option decides.
            if (options.zeroAccounts) return !options.dropCustomers;
            return !options.dropCustomers || key.amount.raw() != 0 || eventsSurvive || hasDocuments;
        case 'H':
            return !options.dropSuppliers || eventsSurvive || hasDocuments;
        case 'R':
            return !options.dropGroups || eventsSurvive;
        case 'S':
            return !options.dropClasses || eventsSurvive;
        default:
            return !options.dropOtherKeys || eventsSurvive;
    }
}

}  // namespace admin
