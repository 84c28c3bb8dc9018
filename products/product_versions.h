#pragma once
// The versions of a product. The current record in DALMO.002 points back to the version it
// replaced in DALMO.003, and each archived version to the one before it, so that a report can show
// a product as it was on a given day. Every writer of products changes a stored product through
// writeProductChange: a change of a field that history shows (isEssentialChange) archives the
// stored version and opens a new one; any other change is written in place.
//
// Both files are read by whole records: a torn last record (a write cut short) is not counted,
// and the next record appended there overwrites it.

#include <cstdint>
#include <utility>

#include "platform/file.h"
#include "products/product_record.h"

namespace core {
struct Till;
}  // namespace core

namespace products {

// True when the change from `stored` to `changed` touches a field that history shows: group,
// class, name, unit, alert limit, sales price, second price or VAT percent.
bool isEssentialChange(const ProductRecord& stored, const ProductRecord& changed);

// The number a record appended to the item file DALMO.002 or the version file DALMO.003 takes:
// the count of whole records + 1.
int32_t nextProductRecordNumber(const platform::File& itemsOrVersions);

// Writes `changed` over record `recordNumber` of DALMO.002 at the time of the operation in
// progress (Till::transactionTime), which also becomes its lastTouchedAt. An essential change
// against the record stored there goes through writeProductVersion; any other is written in
// place, with the validity, version and journal links as `changed` carries them. Returns the
// record as written. Needs the write-mode bracket.
ProductRecord writeProductChange(core::Till& till, int32_t recordNumber, ProductRecord changed);

// Opens a new version of the product stored as record `recordNumber` of DALMO.002: appends a "V"
// journal record linked to the product's latest event, appends the stored version to DALMO.003
// with inventoryDate and lastTouchedAt set to the time of the change, and writes `changed` in its
// place with previousVersion = that DALMO.003 record, validFrom and lastTouchedAt = the time of the
// change and lastLogRecord = the "V" record. Returns the record as written. Needs the write-mode
// bracket.
ProductRecord writeProductVersion(core::Till& till, int32_t recordNumber, ProductRecord changed);

// Where a walk back through a product's versions stopped: the version reached, and the one read
// just before it (the version that replaced it; `current` itself when the walk did not move).
template <class Version>
struct BasicVersionStep {
    Version reached;
    Version newer;
};
using VersionStep = BasicVersionStep<ProductRecord>;

// Walks back from `current` while `goesBack(version in hand)` holds, reading each earlier version
// with `readVersion(n)` (an optional version, none when the record is missing) from a version
// file of `versionCount` records; `previousOf(version)` is its link. A version may be a decoded
// record or its stored bytes, of which a long walk decodes only the two fields it tests. Versions
// are only ever appended, so each points to a record before its own: a link below 1, past the
// end, or not below the version read last is damage and ends the walk at the last good version,
// as does a missing record.
template <class Version, class PreviousOf, class GoesBack, class ReadVersion>
BasicVersionStep<Version> walkVersionsBackBy(const Version& current, int32_t versionCount,
                                             PreviousOf previousOf, GoesBack goesBack,
                                             ReadVersion readVersion) {
    BasicVersionStep<Version> step{current, current};
    int32_t linkLimit = versionCount;
    while (goesBack(step.reached)) {
        const int32_t previous = previousOf(step.reached);
        if (previous < 1 || previous > linkLimit) break;
        auto earlier = readVersion(previous);
        if (!earlier) break;
        step.newer = std::move(step.reached);
        step.reached = std::move(*earlier);
        linkLimit = previous - 1;
    }
    return step;
}

// The same over decoded records.
template <class GoesBack, class ReadVersion>
VersionStep walkVersionsBack(const ProductRecord& current, int32_t versionCount, GoesBack goesBack,
                             ReadVersion readVersion) {
    return walkVersionsBackBy(
        current, versionCount, [](const ProductRecord& v) { return v.previousVersion; }, goesBack,
        readVersion);
}

// The version of a product valid at `moment` (a day number with its time): walking back from
// `current` while a version's validFrom is later than the moment, the first that is not. A moment
// before the oldest version gives the oldest. A link that leads forward, to itself or past the end
// of DALMO.003 (a damaged chain) ends the walk at the last good version. Reads DALMO.003 in its
// slot.
ProductRecord productVersionAt(const core::Till& till, const ProductRecord& current, double moment);
// The version valid on `day` (its time of day is ignored): the one valid at the end of that day.
ProductRecord productVersionOn(const core::Till& till, const ProductRecord& current, double day);

}  // namespace products
