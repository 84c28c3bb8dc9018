#include "goodsin/goods_receipt_posting.h"

#include <cstdint>
#include <string>

#include "core/field_value.h"
#include "core/messages.h"
#include "core/stand_in_call.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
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
    ++till.goodsin.goodsReceiptLineCount;
    w.akoodi2.setTag("T");
    w.Tkoodi2.setText("");
    for (int index = 0; index <= 2; ++index) w.osto[index].setText("");
    w.Tkoodi2.setFocus();
    return true;
}

}  // namespace goodsin
