#include "devices/sales_account_texts.h"

#include <string>

#include "core/amount_format.h"
#include "core/stand_in_call.h"
#include "core/till.h"
#include "devices/receipt_lines.h"
#include "devices/receipt_text.h"
#include "devices/sale_receipt_view.h"
#include "platform/text.h"
#include "ui/list_box.h"

namespace devices {

using namespace platform::literals;

void composeVoucherTotalPart(core::Till& till) {
    core::recordStandInCall(till, "composeReceiptText", std::to_string(receipt_text::kTotalPart));
    if (till.sale.paymentOnlyMode != 0) return;
    SaleReceiptView* sale = saleReceiptView(till, true);
    if (sale == nullptr || !sale->hasGoodsLines()) return;
    ui::ListBox& receipt = sale->receiptLines();
    receipt.addItem(std::string(kReceiptRule));
    const std::string currency =
        platform::lowerCase(platform::trimRight(till.controlRecord.currencyName.view()));
    receipt.addItem(" Yhteensä "_w + core::alignRight(currency, 15) +
                    core::formatAmount(till.sale.saleLines.at(0).lineTotal, 12) + " ");
    receipt.addItem(std::string(20, ' ') + std::string(17, '=') + " ");
    showSaleReceipt(till, 0, 0);
}

void composePurchaseTotalLine(core::Till& till) {
    core::recordStandInCall(till, "composeReceiptText",
                            std::to_string(receipt_text::kPurchaseTotal));
}

void composeAccountStatement(core::Till& till) {
    core::recordStandInCall(till, "composeReceiptText",
                            std::to_string(receipt_text::kAccountStatement));
}

}  // namespace devices
