#pragma once
// A sales price set at goods receipt from the purchase price (the pricing dialog cdhin) becomes
// the product's price at once, as a new version of the product: a "V" event linked to the
// product's latest one, the stored record kept in DALMO.003, and the current record with the new
// price valid from now. All of it in one write bracket, told as what the disk holds when a file
// fails (core/told_change.h).

#include <string_view>

#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace products {

enum class SalesPriceChange {
    Stored,
    // The code is no longer in the register: message 3 was shown, nothing written.
    ProductGone,
    // The disk took nothing of it: the user was told, the product held is as before the change.
    NotStored,
};

// Gives the product `code` (the goods receipt's code field cfost.Tkoodi2) the sales price `price`
// (what cfost.Mhinta shows, to four decimals); the current record keeps its inventory date.
SalesPriceChange changeSalesPriceFromPurchase(core::Till& till, std::string_view code,
                                              platform::Currency price);

}  // namespace products
