/*
 * Recomputes the margin display from what the sale window's fields hold at the moment of the call,
 * so both prices must be filled in first.
 */
#include "sale/margin_percent.h"

#include "core/amount_format.h"
#include "core/till.h"
#include "sale/field_value.h"
#include "sale/sale_window.h"

namespace sale {

using platform::Currency;

void showMarginPercent(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    const Currency price = amountValue(w.Mhinta.text());
    const Currency purchasePrice = w.shownComparisonPrice();
    const bool shown = price != Currency{} && purchasePrice != Currency{};
    for (int i = 0; i < 2; ++i) {
        w.Labvalsum[i].setVisible(shown);
        w.Labvalvrt[i].setVisible(shown);
    }
    if (shown) {
        // The share is of the selling price, so 10 against a purchase price of 6 gives 40; the
        // zero check above also protects this divisor.
        w.Labvalsum[0].setCaption(
            " " + core::formatWithPattern(percentOf(price - purchasePrice, price), "0.0"));
    }
}

}  // namespace sale
