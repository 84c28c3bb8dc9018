#pragma once
// One row of a supplier's order book `<supplier record number as 8 digits>.0TT` in the data
// folder: a product on order, its quantity and price, and the order's id (the week code YYWW the
// order was placed for, optionally followed by a mark).

#include <cstdint>

#include "platform/currency.h"
#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace goodsin {

struct OrderBookRecord {
    platform::FixedString<13> itemCode;
    platform::Currency quantity;
    platform::Currency price;
    platform::FixedString<15> orderId;

    static constexpr std::size_t kSize = 44;
    template <class V>
    constexpr void fields(V& v) {
        v(itemCode), v(quantity), v(price), v(orderId);
    }
};
static_assert(platform::checkRecordSize<OrderBookRecord>());

}  // namespace goodsin
