/*
 * Ends a line selection by resetting what marks it: the receipt's back colour, the recalled code
 * and the selected line number.
 */
#include "sale/line_selection_end.h"

#include <cstdint>
#include <string>

#include "core/till.h"
#include "devices/receipt_text.h"
#include "sale/sale_line_checks.h"
#include "sale/sale_window.h"

namespace sale {

namespace {

constexpr int16_t kViewOffset = 2;
constexpr int16_t kViewKeep = 1;

}  // namespace

bool lineSelected(const SaleWindow& w) {
    // Any colour but the line-entry one counts as selected, so setting that colour is what ends
    // the selection here.
    return w.myykuitti.backColor() != SaleWindow::kLineEntryColour;
}

void selectNoLine(core::Till& till, SaleWindow& w) {
    // With 3 sale lines this is 4, a number no line has.
    w.setSelectedLine(getSaleLineCount(till) + 1);
}

void showReceiptEndWithSubtotal(core::Till& till, SaleWindow& w) {
    w.myynayta(till, kViewOffset, kViewKeep);
    devices::composeReceiptText(till, devices::receipt_text::kSubtotal);
}

void endLineSelection(core::Till& till, SaleWindow& w) {
    w.myykuitti.setBackColor(SaleWindow::kLineEntryColour);
    w.setRecalledLineCode("");
    showReceiptEndWithSubtotal(till, w);
    selectNoLine(till, w);
}

}  // namespace sale
