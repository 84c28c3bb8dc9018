#include "goodsin/goods_receipt_posting.h"

#include <cstdint>
#include <string>

#include "core/field_value.h"
#include "core/key_register.h"
#include "core/messages.h"
#include "core/stand_in_call.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/order_books.h"
#include "platform/text.h"
#include "ui/application.h"

namespace goodsin {

namespace {

constexpr int16_t kPurchaseLineTooLarge = 1;

}  // namespace

bool postGoodsReceiptLine(core::Till& till) {
    GoodsReceiptWindow& w = till.app->form<GoodsReceiptWindow>(till);
    const std::string quantityText = platform::trim(w.osto[0].text());
    core::recordStandInCall(till, "postGoodsReceiptLine",
                            platform::trim(w.Tkoodi2.text()) + " " + quantityText);
    const platform::Currency quantity = core::amountValue(quantityText);
    if (platform::magnitude(till.products.currentProduct.stockQuantity + quantity) >
        till.controlRecord.maxPurchaseLineAmount) {
        core::showMessage(till, kPurchaseLineTooLarge);
        w.osto[0].setFocus();
        return false;
    }
    std::string& booking = till.goodsin.pendingOrderBooking;
    if (!booking.empty()) {
        const int32_t supplier =
            core::findOrCreateKeyRecord(till, "H" + platform::trimRight(w.akoodi2.text()));
        updateSupplierOrderBook(till, supplier, platform::trim(w.Tkoodi2.text()), booking,
                                core::amountValue(w.osto[1].text()));
        booking.clear();
    }
    ++till.goodsin.goodsReceiptLineCount;
    w.akoodi2.setTag("T");
    w.Tkoodi2.setText("");
    for (int index = 0; index <= 2; ++index) w.osto[index].setText("");
    w.Tkoodi2.setFocus();
    return true;
}

}  // namespace goodsin
