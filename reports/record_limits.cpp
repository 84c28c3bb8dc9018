/*
 * Answers one yes-or-no question about the journal record in till.reports.selectionLogRecord,
 * which must be loaded before the call. testReportLimit hands the code to passes, which looks for
 * a tick under the record's own key, compares store and till, or applies a detail rule. The
 * supplier, group and class tests may first replace till.reports.selectionProduct with the
 * record's product. The answer comes back as a type letter, not as a bool.
 */
#include "reports/record_limits.h"

#include <string>

#include "core/till.h"
#include "customers/key_info_group.h"
#include "platform/text.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_limits.h"
#include "reports/report_product.h"
#include "reports/reports_state.h"
#include "reports/selection_totals.h"

namespace reports {

namespace {

bool ticked(core::Till& till, const std::string& key) {
    return engine::rlux(till, key) == "X";
}

// The reference is to the shared selectionProduct, so the next call overwrites what an earlier one
// returned.
const products::ProductRecord& productOfRecord(core::Till& till) {
    loadProductForReport(till, till.reports.selectionLogRecord.itemCode.view());
    return till.reports.selectionProduct;
}

// The supplier dimensions take the supplier of the record's product, or the record's own key.
int32_t supplierOfRecord(core::Till& till) {
    if (till.reports.supplierFromProduct == 1) return productOfRecord(till).supplierKeyRecord;
    return till.reports.selectionLogRecord.keyRecordNumber;
}

// Joined without a separator, so a prefix may end inside the store or run on into the till.
std::string storeAndTill(const core::LogRecord& record) {
    return record.storeId.str() + record.tillId.str();
}

// Kinds of closing records and money movements that the delivery-note modes leave out: invoices
// and sales on account.
bool isInvoiceOrAccountKind(int16_t kind) {
    return kind == 2 || kind == -2 || kind == 3 || kind == 5 || kind == 6;
}

// Movements are judged by accountEventKind, types A and N by attribute, and other types pass. Code
// 97 keeps kind 1, code 98 the other kinds and code 96 both: an A record with attribute 1 passes
// 96 and 97 but fails 98, and one with attribute 3 fails all three.
bool passesDetailRule(core::Till& till, int16_t code) {
    const core::LogRecord& r = till.reports.selectionLogRecord;
    const char type = r.recordType.view()[0];
    if (platform::upperChar(type) == 'M') {
        if (r.accountEventKind == 3 || r.accountEventKind == 6) return false;
        if (code == kDetailRuleBase + 2) return r.accountEventKind == 1;
        if (code == kDetailRuleBase + 3) return r.accountEventKind != 1;
        return true;
    }
    if (type != 'A' && type != 'N') return true;
    // Counted before the kind is tested, so a record dropped just below is still in the day
    // totals.
    countDetailRulePayment(till.reportEngine.dayTotals, r);
    if (isInvoiceOrAccountKind(r.attribute)) return false;
    if (code == kDetailRuleBase + 2) return r.attribute == 1;
    if (code == kDetailRuleBase + 3) return r.attribute != 1;
    return true;
}

bool passes(core::Till& till, int16_t code) {
    const core::LogRecord& r = till.reports.selectionLogRecord;
    switch (code) {
        case 0:
            return ticked(till, "M" + std::string(10, '\x01') + r.userCode.trimmed());
        case 1:
            return ticked(till, engine::limitKey('A', r.keyRecordNumber));
        case 2:
            return ticked(till, engine::limitKey('H', supplierOfRecord(till)));
        case 3:
            return ticked(till, engine::limitKey('R', productOfRecord(till).groupKeyRecord));
        case 4:
            return ticked(till, engine::limitKey('S', productOfRecord(till).classKeyRecord));
        case 5:
            return ticked(till, "T" + r.itemCode.trimmed());
        case 6:
            return platform::upperChar(r.recordType.view()[0]) == 'M' &&
                   ticked(till, engine::limitKey('D', r.extra));
        case 7:
            // A record without a customer fails here, before any group is looked up.
            return r.keyRecordNumber > 0 &&
                   ticked(till, engine::limitKey(
                                    'C', customers::getKeyInfoGroup(till, r.keyRecordNumber)));
        case 8: {
            const int32_t supplier = supplierOfRecord(till);
            // Without a supplier the group is 0, which is still looked up, so such a record passes
            // if group 0 is ticked.
            const int32_t group = supplier > 0 ? customers::getKeyInfoGroup(till, supplier) : 0;
            return ticked(till, engine::limitKey('G', group));
        }
        case kTillPrefixRule: {
            const std::string& prefix = till.reports.reportTillPrefix;
            return platform::left(storeAndTill(r), static_cast<long>(prefix.size())) == prefix;
        }
        case kDetailRuleBase + 1:
        case kDetailRuleBase + 2:
        case kDetailRuleBase + 3:
            return passesDetailRule(till, code);
        case kOwnTillRule:
            return storeAndTill(r) ==
                   till.storeRecord.storeId.str() + till.storeRecord.tillId.str();
        default:
            return false;
    }
}

}  // namespace

char testReportLimit(core::Till& till, int16_t code) {
    const bool pass = passes(till, code);
    // The letter is read from the record itself, so one already marked as failed keeps that mark
    // even when this test passes.
    return pass ? till.reports.selectionLogRecord.recordType.view()[0] : kFailedRecordType;
}

}  // namespace reports
