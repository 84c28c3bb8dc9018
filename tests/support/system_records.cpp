/*
 * Builds a set of system records carrying one mark, writes them out as a single file, and gathers
 * the marks back from records a till holds. A test can mark two folders differently and compare
 * the gathered marks with the expected ones. The field marked in each record must be the same one
 * in building and gathering.
 */
#include "tests/support/system_records.h"

#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"

namespace testing_support {

SystemRecords markedSystemRecords(const std::string& tillId, const std::string& dataPath,
                                  const std::string& mark) {
    SystemRecords records;
    records.control.currencyName = mark;
    records.store.storeId = "01";
    records.store.tillId = tillId;
    records.store.dataPath = dataPath;
    records.store.companyName = mark;
    records.receipt.receiptTextLines = mark;
    records.bank.merchantId = mark;
    records.invoice.phone = mark;
    return records;
}

void writeSystemRecords(const std::string& folder, const SystemRecords& records) {
    // The records are joined with no separator, so their order here alone decides which is record
    // 1 and which is record 5.
    writeBytes(folder + "DALMO.000", bytesOf(records.control) + bytesOf(records.store) +
                                         bytesOf(records.receipt) + bytesOf(records.bank) +
                                         bytesOf(records.invoice));
}

RecordMarks marksOf(const core::ControlRecord& control, const core::StoreRecord& store,
                    const core::ReceiptSettingsRecord& receipt,
                    const core::BankSettingsRecord& bank,
                    const core::InvoiceSettingsRecord& invoice) {
    // Trimmed so that blanks padding a stored field do not make an equal mark compare as
    // different.
    return {control.currencyName.trimmed(), store.companyName.trimmed(),
            receipt.receiptTextLines.trimmed(), bank.merchantId.trimmed(), invoice.phone.trimmed()};
}

}  // namespace testing_support
