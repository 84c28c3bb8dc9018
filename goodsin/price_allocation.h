#pragma once
// The purchase-price allocation "Ostohinnan jyvitys" of the supplier state dialog: a supplier's
// purchase amount spread over the products received from it, in proportion to their sales value,
// each product's share becoming its average purchase price with an inventory line "I" in the
// journal.
//
// The received quantities are summed from the supplier's journal chain (its goods-in lines "H" and
// "h", a return counting negative) into a table in product code order, and the sales value is
// summed, both outside the write bracket; then one bracket writes every line and product, all or
// nothing. A product whose class key contains "OSTO" (a product without a class counts as one) and
// that has an average price keeps it, though its sales value counts in the total; a product with
// no positive quantity or sales price is left out. No remainder is carried from one product to the
// next.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/log_record.h"
#include "core/till.h"
#include "platform/currency.h"
#include "products/product_record.h"

namespace goodsin {

struct ReceivedQuantity {
    std::string code;  // 13 characters, as the journal holds it
    platform::Currency quantity;
};

// The quantities received from the supplier (the key "H" + code), summed per product in ascending
// code order. The walk starts at the key's chain head and stops at link 1 or below, at a link past
// the journal, and after as many steps as the journal has records.
std::vector<ReceivedQuantity> gatherReceivedQuantities(core::Till& till, std::string_view supplier);

// The new average purchase price of a product of quantity q and sales price s whose share of the
// purchase amount P is q x s / total: P x s / total, less the VAT, in whole cents. Each step
// rounds a half to the even neighbour.
platform::Currency allocatedAveragePrice(platform::Currency purchase, platform::Currency quantity,
                                         platform::Currency salesPrice, platform::Currency total,
                                         int16_t vatPercent);

enum class AllocationOutcome { Allocated, NoSalesValue };

// The allocation of `purchase` over the supplier's products. NoSalesValue, with nothing written,
// when the received products have no positive sales value.
AllocationOutcome allocatePurchasePrice(core::Till& till, std::string_view supplier,
                                        platform::Currency purchase);

}  // namespace goodsin
