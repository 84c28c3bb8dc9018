/*
 * Composes the journal record of one stock correction from the product as it stood before and the
 * newly counted figures, and draws the number such a record carries. Composing only reads its
 * arguments, so the number has to be taken first and handed in, and storing the record is left to
 * the caller.
 */
#include "goodsin/inventory_log_line.h"

#include <cstdio>
#include <string>

#include "core/number_series.h"
#include "core/till.h"

namespace goodsin {

namespace {

// The widths in the formats are minimums: 42 under "%06d" gives "000042", while 1234567 keeps its
// seven digits. The buffer has room for the longest int32_t with its sign.
std::string inventoryDigits(const char* format, int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

}  // namespace

core::LogRecord makeInventoryLogRecord(const core::Till& till,
                                       const products::ProductRecord& before,
                                       platform::Currency countedStock,
                                       platform::Currency valuationPrice, int32_t voucherNumber,
                                       int32_t lineNumber) {
    core::LogRecord record;
    record.setType(core::LogRecordType::InventoryLine);
    record.voucherNumber = inventoryDigits("%06d", voucherNumber);
    record.lineNumber = inventoryDigits("%03d", lineNumber);
    record.eventTime = till.transactionTime;
    record.storeId = till.storeRecord.storeId.view();
    record.tillId = till.storeRecord.tillId.view();
    record.userCode = till.signIn.sellerCode;
    record.itemCode = before.code.view();
    // New stock value less old: 10 counted at 2.00 against 8 stored at 1.50 gives 20.00 - 12.00 =
    // 8.00. A loss of value comes out negative.
    record.amount1 = platform::times(countedStock, valuationPrice) -
                     platform::times(before.stockQuantity, before.averagePrice);
    record.amount2 = valuationPrice;
    record.amount3 = countedStock;
    record.amount4 = before.stockQuantity;
    record.amount5 = before.averagePrice;
    // Links back to the product's record so far. `before` is const, so its own lastLogRecord is
    // not moved on here.
    record.productChainLink = before.lastLogRecord;
    return record;
}

int32_t takeInventoryVoucherNumber(core::Till& till) {
    return core::advanceNumberSeries(till, kInventoryVoucherSeries, 1);
}

}  // namespace goodsin
