#pragma once
// The goods-receipt line in hand as its steps hand it on: the found-item display fills it with the
// product as found, the line's fields, the pricing and the inventory dialog change it, and the
// posting decides by it. The window's labels only show it. A new line empties it.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/currency.h"

namespace goodsin {

// The supplier's open order row picked for the line when its product was found.
struct ChosenOrderRow {
    // The whole id, as the book holds it (the list shows only its first 13 characters).
    std::string orderId;
    // The quantity the row was picked with, the base of the row's rest.
    platform::Currency ordered;
    // The delivery settles the row: decided once, it stays so for the line.
    bool settled = false;
};

struct ReceiptLine {
    // The product's name as found (the name field may add notes to it) and its unit, lower case.
    std::string nameFound;
    std::string unit;
    // The sales price as Mhinta shows it: as found, or as the pricing dialog set it.
    std::string salesPriceText;
    // The stock as the line showed it when found, and as the inventory dialog counted it: the two
    // are the same until a count.
    platform::Currency stockFound;
    platform::Currency stockCounted;
    // The month of the next inventory ("YYYY-MM") as found and as the inventory dialog accepted
    // it, and its interval in days from the last inventory.
    std::string nextInventoryFound;
    std::string nextInventory;
    int16_t inventoryIntervalDays = 0;
    // The product came last from another supplier than the voucher's (the line's frame names it):
    // a quantity booked on an order row asks before the supplier changes.
    bool otherSupplier = false;
    // The VAT in the line's net price per unit, unrounded (osto(7) shows it to cents).
    platform::Currency vatPerUnit;
    // The order row picked for the line; none when the product had no open row or the quantity
    // was left since.
    std::optional<ChosenOrderRow> orderRow;

    // The inventory dialog changed the stock or the month of the next inventory.
    bool counted() const {
        return nextInventory != nextInventoryFound || stockCounted != stockFound;
    }
};

}  // namespace goodsin
