#pragma once
// The per-key totals of a report or a day-close breakdown: one 109-byte record per key in the
// aggregation work file DALMOtuo.tmp of the work folder, numbered in the order the keys first
// appeared. Its index DALMOtuo.key holds core::IndexEntryRecords in ascending key order.

#include <cstdint>

#include "platform/currency.h"
#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace reports::engine {

struct AggregateRecord {
    platform::FixedString<13> aggregateKey;
    int32_t voucherCount = 0;  // vouchers whose first aggregated line fell on this key
    int32_t rowCount = 0;      // sum of the weights of the lines added
    platform::Currency quantity;
    platform::Currency netValue;        // line values without VAT
    platform::Currency costedNetValue;  // the same, of lines that carry a purchase price
    platform::Currency costedQuantity;  // quantities of lines that carry a purchase price
    platform::Currency costValue;       // purchase price x quantity
    platform::Currency listValue;       // list price x quantity
    platform::Currency grossValue;      // unit price x quantity
    platform::Currency extraValue;      // what the caller passed along
    platform::Currency stockValue;
    platform::Currency purchaseQuantity;
    platform::Currency purchasePrice;

    static constexpr std::size_t kSize = 109;
    template <class V>
    constexpr void fields(V& v) {
        v(aggregateKey), v(voucherCount), v(rowCount), v(quantity), v(netValue), v(costedNetValue),
            v(costedQuantity), v(costValue), v(listValue), v(grossValue), v(extraValue),
            v(stockValue), v(purchaseQuantity), v(purchasePrice);
    }
};
static_assert(platform::checkRecordSize<AggregateRecord>());

}  // namespace reports::engine
