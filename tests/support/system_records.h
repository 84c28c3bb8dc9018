#pragma once
// The five system records of DALMO.000 written by hand into a folder, each marked so that a test
// can tell from which folder's DALMO.000 a till took each record.

#include <cstdint>
#include <string>

#include "core/control_record.h"
#include "core/settings_records.h"

namespace testing_support {

struct SystemRecords {
    core::ControlRecord control;
    core::StoreRecord store;
    core::ReceiptSettingsRecord receipt;
    core::BankSettingsRecord bank;
    core::InvoiceSettingsRecord invoice;
};

// Records of a till with this id and data path, marked with `mark` (at most 4 characters) in the
// control record's currency name (record 1), the company name (2), the receipt text (3), the
// merchant id (4) and the phone (5).
SystemRecords markedSystemRecords(const std::string& tillId, const std::string& dataPath,
                                  const std::string& mark);

// Writes them as records 1 to 5 of folder's DALMO.000, replacing the file.
void writeSystemRecords(const std::string& folder, const SystemRecords& records);

// The mark of each record as a till holds them: control, store, receipt, bank, invoice.
struct RecordMarks {
    std::string control, store, receipt, bank, invoice;
    bool operator==(const RecordMarks&) const = default;
};
RecordMarks marksOf(const core::ControlRecord& control, const core::StoreRecord& store,
                    const core::ReceiptSettingsRecord& receipt,
                    const core::BankSettingsRecord& bank,
                    const core::InvoiceSettingsRecord& invoice);

}  // namespace testing_support
