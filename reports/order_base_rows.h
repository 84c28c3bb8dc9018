#pragma once
// The rows of the order base: how a supplier's order book record or an item line of a stored
// customer order or offer becomes a SaleLineRecord of DALMO.tmp. The record's unit field carries
// the seller and benefitKeyRecord the party (customer or supplier), not a unit and a benefit.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "goodsin/order_book_record.h"
#include "sale/sale_line_record.h"

namespace reports {

// The supplier of an order book file: the value of the eight characters in front of the
// extension, 0 when the name holds no number there.
int32_t orderBookSupplier(std::string_view fileName);

// The row of an order book record: the id's 15 stored characters as the line text, the price as
// the unit price, the supplier as the party; the unit field left as zero bytes.
sale::SaleLineRecord orderBookRow(const goodsin::OrderBookRecord& record, int32_t supplier);

// Where the header text of a stored document begins: orders at column 54, offers at 49; both
// take as many characters as the header's first "@" lies past column 54.
enum class StoredDocumentKind { order, offer };

// What line 1 of a stored order or offer gives every item line.
struct StoredDocumentHeader {
    std::string text;                 // empty when the header has no "@" at or past column 54
    std::string seller;               // from " @MY = ", else "SYS"
    std::optional<int32_t> customer;  // from " @AS = "; nothing sends the row to the key "A*"
};
StoredDocumentHeader readStoredDocumentHeader(std::string_view line, StoredDocumentKind kind);

// The row of an item line (columns 1-13 not blank), nothing for any other line. The unit price is
// the total over the quantity (0 for quantity 0), the line total the total without VAT.
std::optional<sale::SaleLineRecord> storedDocumentRow(std::string_view line,
                                                      const StoredDocumentHeader& header,
                                                      int32_t party);

}  // namespace reports
