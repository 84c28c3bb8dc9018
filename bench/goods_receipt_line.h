#pragma once
// The goods receipt line the benchmarks post: the window as it stands when Enter is pressed on
// the line's total.

#include <string>

#include "core/field_value.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"

namespace bench {

// Product `code` bought 3 at 2.50, the stock counted at `counted` in the inventory dialog.
inline void fillReceiptLine(core::Till& till, goodsin::GoodsReceiptWindow& w,
                            const std::string& code, const char* counted = "7") {
    w.Tkoodi2.setText(code);
    w.TNIMI2.setText("TUOTE");
    w.showSalesPrice("5.00");
    till.goodsin.line.stockFound = platform::Currency();
    w.showStockCounted(core::amountValue(counted));
    w.osto[0].setText("3");
    w.osto[1].setText("2.50");
    w.osto[2].setText("7.50");
    till.goodsin.line.vatPerUnit = core::amountValue("0.6");
}

}  // namespace bench
