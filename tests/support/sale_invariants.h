#pragma once
// What holds after every entry into the current sale, checked the same way by every test of the
// sale: the running total and the VAT totals are the sums of the lines, the sale window shows the
// total (the payment's exact total, its total to pay to five cents, Annettu(2)), no line is
// selected, and the on-screen receipt starts one marked line ("*" last) for each sale line. For the
// tests of the sale folder only (header-only: the test support library does not link the sale).

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/amount_format.h"
#include "core/till.h"
#include "sale/cash_rounding.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace testing_support {

inline void expectSaleInvariants(core::Till& till, const std::string& step = "") {
    SCOPED_TRACE("after " + step);
    const sale::SaleState& sale = till.sale;
    ASSERT_GE(sale.saleLines.size(), static_cast<std::size_t>(sale.saleLineCount) + 1);
    platform::Currency total;
    std::array<platform::Currency, 101> perVat{};
    for (int n = 1; n <= sale.saleLineCount; ++n) {
        const sale::SaleLineRecord& line = sale.saleLines[static_cast<std::size_t>(n)];
        ASSERT_GE(line.vatPercent, 0);
        ASSERT_LE(line.vatPercent, 100);
        total += line.lineTotal;
        perVat[static_cast<std::size_t>(line.vatPercent)] += line.lineTotal;
    }
    EXPECT_EQ(sale.saleLines[0].lineTotal, total);
    EXPECT_EQ(sale.saleVatTotals, perVat);

    sale::SaleWindow& w = sale::saleWindow(till);
    const std::string exactTotal = core::formatTwoDecimals(till.sale.payment.exactTotal);
    EXPECT_EQ(exactTotal, core::formatTwoDecimals(total));
    EXPECT_EQ(w.Annettu[2].text(), exactTotal);
    EXPECT_EQ(core::formatTwoDecimals(till.sale.payment.totalToPay),
              sale::roundToFiveCents(exactTotal));
    EXPECT_EQ(w.keptFacts().selectedLine, sale.saleLineCount + 1);
    int marked = 0;
    for (int row = 0; row < w.myylista.listCount(); ++row) {
        if (w.myylista.list(row).ends_with("*")) ++marked;
    }
    EXPECT_EQ(marked, sale.saleLineCount);
}

}  // namespace testing_support
