/*
 * Posts one collective invoice as a single journal record and links it to the customer's key. The
 * voucher and invoice numbers are drawn first, then the key is found, changed and written to both
 * key files, and the record is appended last. Its record number is worked out from the count taken
 * at the start, so nothing else may append in between.
 */
#include "invoicing/collective_invoice_posting.h"

#include <cstdio>

#include "core/journal.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/till.h"

namespace invoicing {

namespace {

constexpr int16_t kVoucherSeries = 1;
constexpr int16_t kAccountEventSeries = 5;
constexpr int16_t kExternalInvoiceSeries = 6;
constexpr int16_t kInternalInvoiceSeries = 7;
// Stored as it is for an external invoice and negated for an internal one: 2 or -2.
constexpr int16_t kExternalInvoiceAttribute = 2;
constexpr int16_t kAccountEventOfInvoice = -1;

// Pads with zeros but does not cut: 42 in width 5 gives "00042", while 123456 stays "123456".
std::string collectiveSeriesDigits(int32_t number, int width) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%0*d", width, number);
    return digits;
}

}  // namespace

PostedCollectiveInvoice postCollectiveInvoice(core::Till& till, platform::Currency amount,
                                              const std::string& customerName, bool internal) {
    const int32_t journalCount = core::logRecordCount(till);
    core::LogRecord record;
    record.recordType = std::string(1, static_cast<char>(core::LogRecordType::VoucherClose));
    record.voucherNumber =
        collectiveSeriesDigits(core::advanceNumberSeries(till, kVoucherSeries, 1), 6);
    record.lineNumber = "001";
    record.eventTime = till.transactionTime;
    record.storeId = till.storeRecord.storeId;
    record.tillId = till.storeRecord.tillId;
    record.userCode = till.signIn.sellerCode;

    const std::string prefix =
        till.registry.get("Asiakas", internal ? "Laskusarja sis" : "Laskusarja ulk", "");
    const int32_t invoiceNumber = core::advanceNumberSeries(
        till, internal ? kInternalInvoiceSeries : kExternalInvoiceSeries, 1);
    PostedCollectiveInvoice posted;
    posted.invoiceNumberText = prefix + collectiveSeriesDigits(invoiceNumber, 5);

    // Sets till.keyRecord and the two positions that the writes below use, so no other key lookup
    // may come in between.
    core::findOrCreateKeyRecord(till, "A" + customerName);
    core::KeyRecord key = till.keyRecord;
    record.keyRecordNumber = key.recordNumber;
    // The number is split over two fields: "K01-00001" gives "K01-00" in documentText and "001"
    // here. The size test matters because substr(6) throws on a shorter text such as "00001".
    record.itemCode = posted.invoiceNumberText.size() > 6 ? posted.invoiceNumberText.substr(6) : "";
    record.amount2 = amount;
    record.amount4 = amount;
    record.amount5 = amount;
    record.documentText = posted.invoiceNumberText.substr(0, 6);
    // Has to be read before the key's head is replaced below, or the chain would lose the
    // customer's earlier events.
    record.link = key.lastEventRecord;
    if (till.registry.get("Asiakas", "Reskontra", "On") == "On") {
        // The minus marks an invoice that left the balance alone: with 40 records in the journal
        // the head becomes -41, in the other mode 41.
        key.lastEventRecord = -(journalCount + 1);
    } else {
        // The record keeps the balance from before the invoice, so it is taken before the sum. The
        // cut drops parts of a cent: 10.005 + 5.00 gives 15.00.
        record.amount1 = key.amount;
        key.amount = platform::cutToCents(key.amount + amount);
        record.attribute = internal ? -kExternalInvoiceAttribute : kExternalInvoiceAttribute;
        record.accountEventKind = kAccountEventOfInvoice;
        key.lastEventRecord = journalCount + 1;
    }
    core::writeRecord(till.files.at(core::kKeyIndexSlot), till.lastKeyIndexPosition, key);
    core::writeRecord(till.files.at(core::kKeySlot), till.lastKeyRecordNumber, key);
    till.keyRecord = key;

    record.productChainLink = core::advanceNumberSeries(till, kAccountEventSeries, 1);
    posted.journalRecord = core::appendLogRecord(till, record);
    return posted;
}

}  // namespace invoicing
