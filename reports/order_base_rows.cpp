/*
 * Turns supplier order book records and the lines of stored orders and offers into SaleLineRecord
 * rows. A stored document is read in two steps: its first line gives a StoredDocumentHeader, which
 * storedDocumentRow then copies into the row of each item line. The party is passed in separately,
 * because the header's customer can be empty and the caller must settle it first. Columns count
 * from 1, as platform::mid does.
 */
#include "reports/order_base_rows.h"

#include <algorithm>

#include "platform/text.h"

namespace reports {

namespace {

constexpr long kOrderBaseHeaderEnd = 54;  // the header text ends in front of the first "@" past it
constexpr long kTagValueOffset = 6;       // " @MY = ABC": the value six characters after "@"

// A blank or unreadable column counts as zero, so a damaged line still gives a row.
platform::Currency orderBaseColumnAmount(std::string_view line, long start, long count) {
    return platform::Currency::parse(platform::mid(line, start, count))
        .value_or(platform::Currency{});
}

// Gives a column counted from 1, with 0 for a missing tag. An "@" at index 63 is column 64, so its
// value starts at column 70.
long tagValueStart(std::string_view line, std::string_view tag) {
    const auto at = line.find(tag);
    return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1 + kTagValueOffset;
}

}  // namespace

int32_t orderBookSupplier(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    const std::string_view stem = fileName.substr(0, dot);
    // The min keeps the start from wrapping below zero when the stem is shorter than eight
    // characters, as in "12.0TT".
    const std::string_view digits =
        stem.substr(stem.size() - std::min<std::size_t>(8, stem.size()));
    return static_cast<int32_t>(platform::leadingNumber(digits));
}

sale::SaleLineRecord orderBookRow(const goodsin::OrderBookRecord& record, int32_t supplier) {
    sale::SaleLineRecord row;
    row.itemCode = record.itemCode;
    row.lineText = record.orderId.view();
    row.quantity = record.quantity;
    row.unitPrice = record.price;
    std::fill_n(row.unit.data(), row.unit.size(), '\0');
    row.benefitKeyRecord = supplier;
    return row;
}

StoredDocumentHeader readStoredDocumentHeader(std::string_view line, StoredDocumentKind kind) {
    StoredDocumentHeader header;
    const auto firstAt = line.find('@');
    if (firstAt != std::string_view::npos) {
        // An "@" in column 64 gives 64 - 54 = 10 characters. Zero or less leaves the text empty.
        const long length = static_cast<long>(firstAt) + 1 - kOrderBaseHeaderEnd;
        const long start = kind == StoredDocumentKind::order ? kOrderBaseHeaderEnd : 49;
        if (length > 0) header.text = platform::trimRight(platform::mid(line, start, length));
    }
    const long seller = tagValueStart(line, "@MY");
    header.seller = seller > 0 ? platform::mid(line, seller, 3) : "SYS";
    const long customer = tagValueStart(line, "@AS");
    if (customer > 0) {
        header.customer =
            static_cast<int32_t>(platform::leadingNumber(platform::mid(line, customer, 6)));
    }
    return header;
}

std::optional<sale::SaleLineRecord> storedDocumentRow(std::string_view line,
                                                      const StoredDocumentHeader& header,
                                                      int32_t party) {
    const std::string code = platform::left(line, 13);
    if (platform::trim(code).empty()) return std::nullopt;
    const platform::Currency quantity = orderBaseColumnAmount(line, 51, 8);
    const platform::Currency total = orderBaseColumnAmount(line, 85, 11);
    const auto vat = static_cast<int16_t>(orderBaseColumnAmount(line, 97, 2).roundedUnits());
    sale::SaleLineRecord row;
    row.itemCode = code;
    row.lineText = header.text;
    row.quantity = quantity;
    // Quantity 0 must be caught before the division.
    row.unitPrice = quantity == platform::Currency{} ? platform::Currency{}
                                                     : platform::quotient(total, quantity);
    row.unit = header.seller;
    row.lineTotal = platform::netOfVat(total, int64_t{vat});
    row.vatPercent = vat;
    row.benefitKeyRecord = party;
    return row;
}

}  // namespace reports
