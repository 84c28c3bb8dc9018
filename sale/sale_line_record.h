#pragma once
// One line of the sale being rung up: in memory while the sale is open, and in its 119-byte file
// form in the sale rebuild's work file and in the order base.

#include <cstdint>

#include "platform/currency.h"
#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace sale {

using platform::Currency;
using platform::FixedString;

struct SaleLineRecord {
    FixedString<13> itemCode;  // blank on a free-text line
    FixedString<36> lineText;
    Currency quantity;
    Currency unitPrice;  // VAT included
    FixedString<3> unit;
    Currency lineTotal;  // element 0 of the sale: the running total of the sale
    Currency listPrice;
    float discountPercent = 0;
    int16_t vatPercent = 0;
    int32_t benefitKeyRecord = 0;  // the customer benefit that priced the line, else "D*"
    int16_t warrantyMonths = 0;
    int32_t classKeyRecord = 0;
    int32_t supplierKeyRecord = 0;
    FixedString<15> noteText;  // first line of the product's notes

    static constexpr std::size_t kSize = 119;
    template <class V>
    constexpr void fields(V& v) {
        v(itemCode), v(lineText), v(quantity), v(unitPrice), v(unit), v(lineTotal), v(listPrice),
            v(discountPercent), v(vatPercent), v(benefitKeyRecord), v(warrantyMonths),
            v(classKeyRecord), v(supplierKeyRecord), v(noteText);
    }
};
static_assert(platform::checkRecordSize<SaleLineRecord>());

}  // namespace sale
