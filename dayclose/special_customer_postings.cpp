/*
 * Turns one record of the journal buffer into a double entry, with the kind choosing between a
 * sale line and a settlement. The buffer in the till is the only input: the day close posts the
 * record already there, while invoicing first fills it through `postSpecialCustomerInvoiceLine`.
 * Account names come from the customer's group and, for lines, the product's class.
 */
#include "dayclose/special_customer_postings.h"

#include <cstdlib>
#include <string>

#include "core/till.h"
#include "customers/key_info_group.h"
#include "dayclose/account_table.h"
#include "dayclose/key_name.h"
#include "dayclose/special_customer_accounts.h"
#include "platform/currency.h"
#include "reports/engine/product_history.h"
#include "reports/engine/report_engine_state.h"

namespace dayclose {

namespace {

constexpr char kInvoiceTotal = '\xA3';  // "£"

// The name of the group of the journal buffer's customer.
std::string customerGroupName(core::Till& till) {
    const auto customer = till.reportEngine.journalLogRecord.keyRecordNumber;
    return keyNameByNumber(till, customers::getKeyInfoGroup(till, customer));
}

void postLine(core::Till& till, const char* debitAccount) {
    // Must come first: the class name below is read from the product this loads.
    reports::engine::loadProductForLogRecord(till);
    const std::string groupName = customerGroupName(till);
    const std::string className =
        keyNameByNumber(till, till.reportEngine.journalProduct.classKeyRecord);
    const std::string code = till.registry.get("Asiakas", "VankilaKoodi", "2550211-461");
    const auto& line = till.reportEngine.journalLogRecord;
    // For a line, `attribute` is the VAT percent: 2 pieces at 6.20 with 24 % are 12.40, posted as
    // 10.00.
    postDoubleEntry(till, debitAccount, specialCustomerSalesAccount(groupName, code, className),
                    netOfVatInCents(line.amount2 * line.amount3, line.attribute));
}

void postSettlement(core::Till& till, const char* creditAccount) {
    const auto& record = till.reportEngine.journalLogRecord;
    // For a settlement the same field tells the kind of sale, and either sign passes.
    if (std::abs(record.attribute) != 2) return;
    const std::string groupName = customerGroupName(till);
    postDoubleEntry(till, specialCustomerReceivableAccount(groupName), creditAccount,
                    record.amount4);
}

}  // namespace

void postSpecialCustomerEntry(core::Till& till, char kind) {
    switch (kind) {
        case 'M':
            return postLine(till, "Tuotemyynnit");
        case '$':
            return postLine(till, "Myyntien alv");
        case 'A':
            return postSettlement(till, "Laskutilitys");
        case kInvoiceTotal:
            // Invoice lines debit this account without VAT and the total credits it with VAT:
            // 10.00 against 12.40 leaves 2.40 in credit.
            return postSettlement(till, "Myyntien alv");
        default:
            return;
    }
}

void postSpecialCustomerInvoiceLine(core::Till& till, std::string_view itemCode,
                                    int32_t keyRecordNumber, platform::Currency unitPrice,
                                    platform::Currency quantity, int16_t vatPercent, char kind,
                                    platform::Currency amount) {
    // Overwrites the shared buffer and does not restore it, so a caller still needing the previous
    // record must keep a copy.
    auto& record = till.reportEngine.journalLogRecord;
    record.itemCode = itemCode;
    record.keyRecordNumber = keyRecordNumber;
    record.amount2 = unitPrice;
    record.amount3 = quantity;
    record.attribute = vatPercent;
    record.amount4 = amount;
    postSpecialCustomerEntry(till, kind);
}

}  // namespace dayclose
