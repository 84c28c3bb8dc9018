/*
 * Sums the open sale's lines into element 0 of saleLines and passes that figure to the payment and
 * the window. Showing the total only reads element 0, so after a line changes it must be summed
 * again first, or the old amount is shown.
 */
#include "sale/sale_totals.h"

#include <string>

#include "core/amount_format.h"
#include "core/till.h"
#include "sale/cash_rounding.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace sale {

void openSale(core::Till& till, SaleWindow& w) {
    SaleState& sale = till.sale;
    sale.saleLineCount = 0;
    // Drops the previous voucher's lines too, so documents that print from them must be done by
    // now.
    sale.saleLines.assign(1, SaleLineRecord{});
    sale.saleLines[0].lineTotal = Currency{};
    sale.saleVatTotals.fill(Currency{});
    till.transactionTime = till.clock.now();
    setVoucherTotals(till, "0.00", "0.00");
    w.myyots(till, 0);
}

// Two lines of 10.00 and 5.00 at 24 percent leave 15.00 in element 0 and in saleVatTotals[24].
void sumSaleLines(core::Till& till) {
    SaleState& sale = till.sale;
    Currency total;
    sale.saleVatTotals.fill(Currency{});
    for (int16_t n = 1; n <= sale.saleLineCount; ++n) {
        const SaleLineRecord& line = sale.line(n);
        total += line.lineTotal;
        // The entry admits no line outside 0 to 100 percent.
        if (line.vatPercent >= 0 && line.vatPercent < static_cast<int>(sale.saleVatTotals.size()))
            sale.saleVatTotals[static_cast<std::size_t>(line.vatPercent)] += line.lineTotal;
    }
    sale.line(0).lineTotal = total;
}

void showSaleTotal(core::Till& till, SaleWindow& w) {
    const std::string total = core::formatTwoDecimals(till.sale.line(0).lineTotal);
    setExactTotal(till, total);
    w.Annettu[2].setText(total);
    // Only the amount to pay is rounded; the payment's exact total and Annettu(2) keep the cents.
    setTotalToPay(till, roundToFiveCents(total));
}

}  // namespace sale
