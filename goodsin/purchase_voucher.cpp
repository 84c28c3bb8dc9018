// The purchase voucher's text: its head, written when the first product of a delivery is found,
// and its view in the receipt picture. The goods lines and the closing block follow from the
// posting; the print closes the voucher (devices/goods_receipt_print.h).

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/amount_format.h"
#include "core/till.h"
#include "customers/payment_terms.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "platform/text.h"

namespace goodsin {

using namespace platform::literals;

namespace {

// The picture's height in voucher lines.
constexpr int kVoucherViewRows = 22;
constexpr std::size_t kVoucherWidth = 38;

}  // namespace

void GoodsReceiptWindow::ostots(core::Till& till) {
    ostlista.clear();
    ostlista.addItem(customers::isCashPurchaseTerm(till)
                         ? " ********* KÄTEISOSTOKUITTI ********* "_w
                         : " ************ OSTOKUITTI ************ ");
    const std::string blankLine(kVoucherWidth, ' ');
    ostlista.addItem(blankLine);
    ostlista.addItem(core::centreReceiptLine(till.shopHeader1));
    for (const std::string* header : {&till.shopHeader2, &till.shopHeader3}) {
        if (!platform::trim(*header).empty()) ostlista.addItem(core::centreReceiptLine(*header));
    }
    ostlista.addItem(blankLine);
    ostlista.addItem(" TUOTE     HINTAERITTELY     YHTEENSÄ "_w);
    ostlista.addItem(" " + std::string(kVoucherWidth - 2, '-') + " ");
    ostnayta(0, 0);
}

void GoodsReceiptWindow::ostnayta(int16_t offset, int16_t keep) {
    if (keep < 1) {
        ostkuitti.cls();
    } else {
        // The new lines, all of the full width, cover the old ones.
        ostkuitti.setCurrentX(0);
        ostkuitti.setCurrentY(0);
    }
    const int count = ostlista.listCount();
    const int first = std::max(0, count + offset - kVoucherViewRows);
    for (int index = first; index < count; ++index) ostkuitti.print(ostlista.list(index));
}

bool GoodsReceiptWindow::voucherHasLines(const core::Till& till) const {
    return till.goodsin.goodsReceiptLineCount != 0;
}

platform::Currency GoodsReceiptWindow::voucherValue(const core::Till& till) const {
    return till.goodsin.goodsReceiptValue;
}

void GoodsReceiptWindow::endVoucherNumber(core::Till& till) {
    till.goodsin.purchaseVoucherNumber = 0;
    till.goodsin.supplierLinePosted = false;
}

void GoodsReceiptWindow::endVoucherLines(core::Till& till) {
    till.goodsin.goodsReceiptLineCount = 0;
}

}  // namespace goodsin
