/*
 * Builds the text pieces and looks up the party for lines about a voucher. The party lives in
 * shared listing state: readListingParty fills it, and the two functions after it only format what
 * is there. A caller therefore has to read the party of a record before asking for its columns or
 * name.
 */
#include "reports/voucher_lines.h"

#include <optional>

#include "core/key_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "reports/engine/register_lines.h"
#include "reports/engine/report_engine_state.h"
#include "reports/reports_state.h"

namespace reports {

bool isReadCardKind(int16_t kind) {
    switch (kind) {
        case 9:
        case 10:
        case 19:
        case 20:
        case 29:
        case 30:
        case 39:
            return true;
        default:
            return false;
    }
}

std::string voucherMark(const core::LogRecord& record) {
    std::string mark = "M";
    mark += record.voucherNumber.view();
    return mark;
}

std::string methodText(const core::LogRecord& record) {
    return record.documentText.str() + record.itemCode.str();
}

void readListingParty(core::Till& till, int32_t keyRecordNumber) {
    core::KeyRecord& key = till.reportEngine.listing.listingKeyRecord;
    // A run names the same party voucher after voucher: it is read again only when it changes.
    if (keyRecordNumber > 0 && key.recordNumber == keyRecordNumber) return;
    // The key in place is already empty, so there is nothing to clear.
    if (keyRecordNumber <= 0 && key.recordNumber == 0 && key.key.isBlank() &&
        key.passiveFlag.isBlank() && key.amount == platform::Currency{} && key.lastEventRecord == 0)
        return;
    std::optional<core::KeyRecord> found;
    if (keyRecordNumber > 0) {
        found = core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot), keyRecordNumber);
    }
    // A number that could not be read also ends in an empty key, so the party of the voucher
    // before never stays for this one.
    key = found.value_or(core::KeyRecord{});
}

std::string formatPaymentPartyColumns(core::Till& till) {
    return engine::formatRegisterPartyColumns(till);
}

std::string listingKeyName13(const core::Till& till) {
    return std::string(till.reportEngine.listing.listingKeyRecord.key.view().substr(1, 13));
}

}  // namespace reports
