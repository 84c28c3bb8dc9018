/*
 * Lists persons by walking the item index from entry 1 to its end and reading the item record
 * behind each key that is a person's. A person is printed when the limit mark is "X", which the
 * sellers box may decide anew for each one. The mark, the progress count and the report text all
 * live in the till's shared report engine state.
 */
#include "reports/personnel_listing.h"

#include <optional>
#include <string>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/index_entry.h"
#include "core/record_files.h"
#include "core/record_reader.h"
#include "core/till.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_limits.h"
#include "reports/engine/report_progress.h"
#include "reports/engine/report_text.h"
#include "reports/reports_state.h"
#include "users/person_record.h"

namespace reports {

namespace {

constexpr int kSellersBox = 0;

// The person's line: code, name and the rights, cut at the report's width, which leaves the last
// right without its trailing blanks.
std::string personLine(const users::PersonRecord& person) {
    std::string text =
        person.code() + std::string(4, ' ') + person.personName.str() + std::string(8, ' ');
    for (int right = 0; right < users::kAccessRightCount; ++right) {
        text += core::formatYesNo(person.rights[static_cast<users::AccessRight>(right)]);
    }
    // In the test's data, 40 characters come before the rights and eight rights of 8 make 104, cut
    // here to 98.
    text.resize(engine::kReportLineWidth);
    return text;
}

}  // namespace

void runPersonnelListing(core::Till& till) {
    auto& run = till.reportEngine.run;
    engine::ListingBuffers& listing = till.reportEngine.listing;
    const bool sellersTicked = till.reportEngine.limitBoxStates[kSellersBox] != 0;
    // Set once before the loop: with the sellers box unticked nothing changes it, so every person
    // read is printed.
    listing.limitMark = "X";
    // All index entries count, since the loop advances the progress for products and unreadable
    // records too.
    run.progressExpected = run.itemIndexCount;
    core::RecordReader<core::IndexEntryRecord> entries(till.files.at(core::kItemIndexSlot), 1,
                                                       run.itemIndexCount);
    core::IndexEntryRecord entry;
    int32_t position = 0;
    while (entries.next(entry, position)) {
        if (users::isPersonKey(entry.key.view())) {
            const std::optional<users::PersonRecord> person = core::readRecord<users::PersonRecord>(
                till.files.at(core::kItemSlot), entry.recordNumber);
            if (person) {
                listing.listingPerson = *person;
                if (sellersTicked) {
                    listing.limitMark = engine::rlux(
                        till, "M" + std::string(10, users::kPersonKeyMark) + person->code());
                }
                if (listing.limitMark == "X") engine::writeReportLine(till, personLine(*person));
            }
        }
        if (!engine::advanceProgress(till)) return;
    }
    engine::writeReportLine(till, run.blankLine);
    engine::writeReportLine(till, run.ruleLine);
}

}  // namespace reports
