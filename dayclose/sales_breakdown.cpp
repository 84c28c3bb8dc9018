/*
 * Walks the selected journal lines once and moves their amounts onto finer accounts. The kind
 * decides the route: special-customer entries and invoice settlements are posted line by line,
 * while class and group sales gather in the engine's aggregate and are posted after the whole
 * pass. Both routes work on the engine's shared journal record, so a line has to be read into it
 * before it is posted.
 */
#include "dayclose/sales_breakdown.h"

#include <cstdlib>
#include <string>

#include "core/log_record.h"
#include "core/till.h"
#include "customers/key_info_group.h"
#include "dayclose/account_table.h"
#include "dayclose/bookkeeping_settings.h"
#include "dayclose/key_name.h"
#include "dayclose/selection_pass.h"
#include "dayclose/special_customer_accounts.h"
#include "dayclose/special_customer_postings.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "reports/engine/aggregation.h"
#include "reports/engine/product_history.h"
#include "reports/engine/report_engine_state.h"
#include "reports/pass_progress.h"

namespace dayclose {

namespace {

// An invoice or a sales-account sale without the receivables ledger: to its group's account.
void postInvoiceSettlement(core::Till& till) {
    const auto& record = till.reportEngine.journalLogRecord;
    const int32_t customer = record.keyRecordNumber;
    const auto amount = record.amount4;
    const std::string groupName = keyNameByNumber(till, customers::getKeyInfoGroup(till, customer));
    const std::string customerName = keyNameByNumber(till, customer);
    // The first account gains the amount and the second loses it, so a settlement of 100.00 leaves
    // +100.00 on the group's account and -100.00 on Laskutilitys.
    postDoubleEntry(till, invoiceSettlementAccount(groupName, customerName), "Laskutilitys",
                    amount);
}

void postLine(core::Till& till, BreakdownKind kind) {
    auto& engine = till.reportEngine;
    // Upper-casing makes an 'm' line count as a product sale just like an 'M' line.
    const char type = platform::upperChar(engine.journalLogRecord.recordType.view()[0]);
    switch (kind) {
        case BreakdownKind::specialCustomer:
            postSpecialCustomerEntry(till, type);
            return;
        case BreakdownKind::productClass:
        case BreakdownKind::productGroup:
            if (type != 'M') return;
            // The product has to be loaded first, because its class or group record number becomes
            // the aggregate key.
            reports::engine::loadProductForLogRecord(till);
            reports::engine::addToAggregate(
                till,
                aggregateKeyOf(kind == BreakdownKind::productClass
                                   ? engine.journalProduct.classKeyRecord
                                   : engine.journalProduct.groupKeyRecord),
                1, platform::Currency());
            return;
        case BreakdownKind::invoiceSettlements:
            // Either sign of 2 qualifies: of three settlements with attributes 2, 1 and -2, the
            // first and the last are posted.
            if (type == 'A' && std::abs(engine.journalLogRecord.attribute) == 2) {
                postInvoiceSettlement(till);
            }
            return;
    }
}

// The totals per class or group, credited from the last key to the first.
void postAggregates(core::Till& till, bool grossVatAccounting) {
    auto& engine = till.reportEngine;
    for (int32_t position = engine.aggregateKeyCount(); position >= 1; --position) {
        if (!reports::engine::readAggregateEntry(till, position)) continue;
        const auto& totals = engine.currentAggregate;
        const auto amount = grossVatAccounting ? totals.grossValue : totals.netValue;
        const auto key = static_cast<int32_t>(platform::leadingNumber(totals.aggregateKey.view()));
        postDoubleEntry(till, kProductSales, platform::trim(keyNameByNumber(till, key)),
                        roundToCents(amount));
    }
}

}  // namespace

PostingRun postSalesBreakdown(core::Till& till, BreakdownKind kind) {
    // Stays open until the function returns, because the totals gathered in the pass are read back
    // only in postAggregates.
    AggregationScope aggregation(till);
    const BookkeepingSettings settings = readBookkeepingSettings(till);
    // The flag is the setting turned round, and it must be set before the first product is loaded.
    till.reportEngine.historyLookupOff = settings.productHistory ? 0 : 1;

    SelectionReader selection(till.workFolder + "DALMOTAP.TMP");
    // The day close goes through to its end: no window events, no cancel.
    const bool dayClose = till.currentModule == 'A' || till.currentModule == 'B';
    reports::PassProgress progress(
        till, true, kLineRowsHelp, selection.count(),
        dayClose ? reports::PassEvents::withheld : reports::PassEvents::letThrough);

    int32_t number = 0;
    while (selection.next(number)) {
        // A number that yields no record posts nothing but still counts as a step, since the
        // progress total is the selection's full count.
        if (readSelectedLogRecord(till, number)) postLine(till, kind);
        if (!progress.step()) {
            // Leaving here skips postAggregates, so a cancelled class or group run has posted
            // nothing.
            reports::leaveCancelledPass(till);
            return PostingRun::cancelled;
        }
    }
    if (kind == BreakdownKind::productClass || kind == BreakdownKind::productGroup) {
        postAggregates(till, settings.grossVatAccounting);
    }
    return PostingRun::completed;
}

}  // namespace dayclose
