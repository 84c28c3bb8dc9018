/*
 * Saves changes to stored products and looks up how a product stood at an earlier time. A change
 * is compared with the record on file; an essential one leaves a journal event and an archived
 * copy before the current record is replaced, any other just replaces it. Lookups follow the links
 * those writes leave, from the current record back through the archive. The two writers refuse to
 * run outside the write-mode bracket, and both stamp their records with the till's transaction
 * time.
 */
#include "products/product_versions.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/file_table.h"
#include "core/journal.h"
#include "core/record_files.h"
#include "core/till.h"

namespace products {

namespace {

// The last moment of a day: a version that became current during the day was valid on it.
constexpr double kEndOfDay = 0.99999;

void requireWriteMode(const core::Till& till, const char* operation) {
    // Outside the bracket another till may be writing the same files.
    if (till.writeModeDepth < 1) {
        throw std::logic_error(std::string(operation) + " needs the write-mode bracket");
    }
}

// A missing record throws here, before writeProductVersion has appended anything to the journal or
// the archive.
ProductRecord readStored(const core::Till& till, int32_t recordNumber) {
    const platform::File& items = till.files.at(core::kItemSlot);
    const auto stored = core::readRecord<ProductRecord>(items, recordNumber);
    if (!stored) {
        throw std::runtime_error(items.path() + ": tuotetta ei ole tietueessa " +
                                 std::to_string(recordNumber));
    }
    return *stored;
}

}  // namespace

bool isEssentialChange(const ProductRecord& stored, const ProductRecord& changed) {
    return stored.groupKeyRecord != changed.groupKeyRecord ||
           stored.classKeyRecord != changed.classKeyRecord || stored.name != changed.name ||
           stored.unit != changed.unit || stored.alertLimit != changed.alertLimit ||
           stored.salesPrice != changed.salesPrice || stored.secondPrice != changed.secondPrice ||
           stored.vatPercent != changed.vatPercent;
}

// An empty file gives 1, so no record is numbered 0 and a previousVersion of 0 ends the chain.
int32_t nextProductRecordNumber(const platform::File& itemsOrVersions) {
    return core::recordCount(itemsOrVersions, ProductRecord::kSize) + 1;
}

ProductRecord writeProductChange(core::Till& till, int32_t recordNumber, ProductRecord changed) {
    requireWriteMode(till, "writeProductChange");
    // The comparison is with the record as it is on file now, not with a copy the caller read
    // earlier.
    if (isEssentialChange(readStored(till, recordNumber), changed)) {
        return writeProductVersion(till, recordNumber, changed);
    }
    changed.lastTouchedAt = till.transactionTime;
    core::writeRecord(till.files.at(core::kItemSlot), recordNumber, changed);
    return changed;
}

ProductRecord writeProductVersion(core::Till& till, int32_t recordNumber, ProductRecord changed) {
    requireWriteMode(till, "writeProductVersion");
    const double time = till.transactionTime;
    ProductRecord archived = readStored(till, recordNumber);
    // The event takes the product's latest event as its link, so the number returned here has to
    // go into the new record for the next event to link to.
    const int32_t event = core::appendItemEvent(till, core::LogRecordType::ItemChanged,
                                                archived.code.view(), archived.lastLogRecord, time);
    // The old version is kept before the current record is overwritten, so that a write cut
    // short leaves at worst an unreferenced copy in DALMO.003.
    platform::File& versions = till.files.at(core::kItemHistorySlot);
    const int32_t versionNumber = nextProductRecordNumber(versions);
    archived.inventoryDate = time;
    archived.lastTouchedAt = time;
    core::writeRecord(versions, versionNumber, archived);

    changed.previousVersion = versionNumber;
    changed.validFrom = time;
    changed.lastLogRecord = event;
    changed.lastTouchedAt = time;
    core::writeRecord(till.files.at(core::kItemSlot), recordNumber, changed);
    return changed;
}

ProductRecord productVersionAt(const core::Till& till, const ProductRecord& current,
                               double moment) {
    const platform::File& versions = till.files.at(core::kItemHistorySlot);
    // A version from 45,002.5 is passed over for the moment 45,002.0 but kept for 45,002.5 itself,
    // since the test is strictly later.
    return walkVersionsBack(
               current, core::recordCount(versions, ProductRecord::kSize),
               [moment](const ProductRecord& version) { return version.validFrom > moment; },
               [&versions](int32_t number) {
                   return core::readRecord<ProductRecord>(versions, number);
               })
        .reached;
}

ProductRecord productVersionOn(const core::Till& till, const ProductRecord& current, double day) {
    // Day 45,002.0 is looked up as 45,002.99999, which a version opened at 45,002.5 covers.
    return productVersionAt(till, current, std::floor(day) + kEndOfDay);
}

}  // namespace products
