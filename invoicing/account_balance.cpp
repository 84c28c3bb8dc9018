/*
 * Turns a typed customer code into a register key, reads that key's record afresh from the file
 * and returns its amount, leaving the record in the till for the caller.
 */
#include "invoicing/account_balance.h"

#include <cstdio>

#include "core/key_register.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"

namespace invoicing {

using platform::Currency;

std::string pendingInvoiceLinesPath(const core::Till& till, int32_t keyRecordNumber) {
    char digits[16];
    // Padded to at least six digits: record 42 gives K000042.0KL, and a longer number is kept
    // whole, not cut.
    std::snprintf(digits, sizeof digits, "%06d", keyRecordNumber);
    return till.dataFolder + "K" + digits + ".0KL";
}

Currency getCustomerAccountBalance(core::Till& till, const std::string& customerCode) {
    // The key as the register keeps it: trailing blanks dropped, a lone type letter its header.
    std::string key = platform::trimRight("A" + customerCode);
    if (key.size() == 1) key += '*';
    // A successful lookup leaves the record number in till.keyProbe, which the read below uses.
    if (core::findKeyIndexPosition(till, key) <= 0) return Currency{};
    const auto record = core::readRecord<core::KeyRecord>(till.files.at(core::kKeySlot),
                                                          till.keyProbe.recordNumber);
    if (!record) return Currency{};
    till.keyRecord = *record;
    if (record->amount == Currency{} &&
        platform::fileExists(pendingInvoiceLinesPath(till, record->recordNumber))) {
        return Currency::fromRaw(1);
    }
    return record->amount;
}

}  // namespace invoicing
