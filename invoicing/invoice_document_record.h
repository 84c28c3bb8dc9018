#pragma once
// The invoice document file: records of 84 characters from record 1, with no line ends, each text
// cut at 84 and padded with blanks; the record count is the length / 84. Records 1 to 30 are the
// header (title, number, reference, dates, customer, shop), 31 on the print lines in printing
// order up to the end of the file. The print job, the stored documents and the e-invoice copies
// all have this form, and the print companion reads it too.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace invoicing {

inline constexpr std::size_t kDocumentRecordSize = 84;
inline constexpr int32_t kDocumentHeaderRecords = 30;
inline constexpr int32_t kFirstPrintLineRecord = kDocumentHeaderRecords + 1;

// Header records that other parts read by number.
namespace document_record {
inline constexpr int32_t kTitle = 1;
inline constexpr int32_t kNumber = 2;
inline constexpr int32_t kReferenceNumber = 3;
inline constexpr int32_t kInvoiceDate = 4;
inline constexpr int32_t kCustomerReference = 5;
inline constexpr int32_t kDeliveryText = 6;
inline constexpr int32_t kPaymentTerms = 7;
inline constexpr int32_t kDueDate = 8;
inline constexpr int32_t kOverdueInterest = 9;
inline constexpr int32_t kTotalText = 10;
inline constexpr int32_t kInvoiceRemark = 11;
inline constexpr int32_t kLineCount = 12;
inline constexpr int32_t kCustomerCode = 13;  // without the key's type letter
inline constexpr int32_t kFirstAddressLine = 14;
inline constexpr int32_t kLastAddressLine = 20;
inline constexpr int32_t kSellerName = 21;
inline constexpr int32_t kStoreHeaderLine = 22;
inline constexpr int32_t kLastStoreHeaderLine = 24;
inline constexpr int32_t kBusinessId = 25;
inline constexpr int32_t kPhone = 26;
inline constexpr int32_t kFax = 27;
inline constexpr int32_t kBankConnection1 = 28;
inline constexpr int32_t kBankConnection2 = 29;
inline constexpr int32_t kEInvoiceAddress = 30;
}  // namespace document_record

// The text as one record: cut at 84, padded with blanks to 84.
inline std::string documentRecord(std::string_view text) {
    std::string record(text.substr(0, kDocumentRecordSize));
    record.resize(kDocumentRecordSize, ' ');
    return record;
}

// The records of a document file's bytes; a part record at the end is no record.
inline std::vector<std::string> documentRecords(std::string_view bytes) {
    std::vector<std::string> records;
    records.reserve(bytes.size() / kDocumentRecordSize);
    for (std::size_t at = 0; at + kDocumentRecordSize <= bytes.size(); at += kDocumentRecordSize)
        records.emplace_back(bytes.substr(at, kDocumentRecordSize));
    return records;
}

}  // namespace invoicing
