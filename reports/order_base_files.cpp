/*
 * Turns one file into sale line rows, keeping file order. An order book is read whole, cut into
 * fixed-size records and filtered by week, while a stored document has its header parsed once and
 * applied to the lines after it.
 */
#include "reports/order_base_files.h"

#include <span>

#include "platform/file.h"
#include "platform/record_codec.h"

namespace reports {

std::vector<sale::SaleLineRecord> orderBookFileRows(const std::string& path,
                                                    const WeekRange& weeks) {
    const std::string bytes = platform::File::openSharedRead(path).readAll();
    const int32_t supplier = orderBookSupplier(path);
    constexpr std::size_t kRecord = goodsin::OrderBookRecord::kSize;
    std::vector<sale::SaleLineRecord> rows;
    goodsin::OrderBookRecord record;
    // The bound drops a torn tail: 150 bytes hold three records of 44, and the last 18 bytes are
    // not decoded.
    for (std::size_t at = 0; at + kRecord <= bytes.size(); at += kRecord) {
        platform::decodeRecordInto(std::span<const char>(bytes.data() + at, kRecord), record);
        if (orderIdInWeeks(record.orderId.view(), weeks)) {
            rows.push_back(orderBookRow(record, supplier));
        }
    }
    return rows;
}

std::vector<sale::SaleLineRecord> storedDocumentFileRows(const std::vector<std::string>& lines,
                                                         StoredDocumentKind kind,
                                                         int32_t headerKeyParty) {
    std::vector<sale::SaleLineRecord> rows;
    if (lines.empty()) return rows;
    const StoredDocumentHeader header = readStoredDocumentHeader(lines.front(), kind);
    const int32_t party = header.customer.value_or(headerKeyParty);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Lines that yield no item row, such as free text, are skipped.
        if (auto row = storedDocumentRow(lines[i], header, party)) rows.push_back(*row);
    }
    return rows;
}

}  // namespace reports
