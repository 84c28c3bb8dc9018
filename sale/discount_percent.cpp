/*
 * Reads both prices from the sale window's fields and writes the discount back there, leaving
 * early on a zero price, which also keeps zero from being the divisor.
 */
#include "sale/discount_percent.h"

#include "core/amount_format.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/field_value.h"
#include "sale/sale_window.h"

namespace sale {

using platform::Currency;

void computeDiscountPercent(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    const Currency price = amountValue(w.Mhinta.text());
    const Currency listPrice = amountValue(w.ovhtxt.text());
    if (price == Currency{} || listPrice == Currency{}) return;
    const Currency percent = percentOf(listPrice - price, listPrice);
    const bool always = till.registry.get("Kuitit", "Alennus", "Aina") == "Aina";
    const bool shown = amountValue(w.ale.text()) != Currency{};
    // Price 10.00 against list price 12.50 gives 20. The second case does not test the sign.
    if (always ? percent > Currency{} : shown) {
        w.ale.setText(core::formatDiscountPercent(till, percent));
    }
}

}  // namespace sale
