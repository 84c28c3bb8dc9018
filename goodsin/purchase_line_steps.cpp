// What the keys of a goods-receipt line lead to beyond moving on: the checks before the net
// price and the total let go, the product labels, the pricing and inventory dialogs, the serial
// numbers and the posting of the line (goodsin/purchase_line_fields.h).

#include <cmath>
#include <cstdint>
#include <string>

#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/field_value.h"
#include "core/messages.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "devices/label_printer.h"
#include "goodsin/goods_receipt_posting.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/inventory_dialog.h"
#include "goodsin/pricing_dialog.h"
#include "goodsin/purchase_line_fields.h"
#include "goodsin/purchase_price.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "products/serial_number_dialogs.h"
#include "search/search_state.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace goodsin {

using namespace platform::literals;

namespace {

using platform::Currency;

constexpr int kStepQuantity = 0;
constexpr int kStepNetPrice = 1;
constexpr int kStepTotal = 2;
constexpr int kStepUnitPrice = 3;
constexpr int kStepAnnualDiscount = 4;
constexpr int kStepPostingTrigger = 5;
constexpr int kStepPurchaseDiscount = 6;
constexpr int kStepVat = 7;
constexpr int kStepVatLabel = 6;

Currency stepValue(const ui::TextBox& field) {
    return core::amountValue(field.text());
}

bool noSupplierOnNotice(const std::string& supplierCode) {
    const std::string code = platform::trimRight(supplierCode);
    return code.empty() || code == "*";
}

}  // namespace

void PurchaseLineFields::netPriceEntered() {
    ui::TextBox& net = w_.osto[kStepNetPrice];
    if (platform::magnitude(stepValue(net)) > till_.controlRecord.maxPrice) {
        core::showMessage(till_, core::Message::purchasePriceTooLarge);
        net.setText("");
        return;
    }
    w_.osto[kStepQuantity].setFocus();
}

// As many labels as the quantity, at the sales price, or without VAT where the shop prices its
// shelves so ("KateInfo" "ZUDARA").
void PurchaseLineFields::printLabels() {
    if (till_.registry.get("Argox", "Portti", "").empty()) return;
    std::string price = till_.goodsin.line.salesPriceText;
    if (till_.registry.get("Asiakas", "KateInfo", "") == "ZUDARA") {
        const auto vat = static_cast<int64_t>(std::nearbyint(w_.lineVatPercent()));
        if (vat != -100) {
            price = core::formatUnitPrice(
                till_, platform::scaled(core::amountValue(price), 100, 100 + vat));
        }
    }
    devices::printProductLabel(till_, platform::trim(w_.Tkoodi2.text()), w_.TNIMI2.text(), price,
                               w_.mpanot.text(), w_.osto[kStepQuantity].text());
}

void PurchaseLineFields::totalEntered() {
    if (till_.installationVariant == "ZUZEDIZ") {
        if (noSupplierOnNotice(w_.akoodi2.text())) {
            till_.boxes.show(" Tyhjään noutoilmoitukseen ei saa ottaa tavaraa "_w,
                             ui::kOkOnly + ui::kIconExclamation, " Huomautus");
            return;
        }
        if (core::amountValue(till_.goodsin.line.salesPriceText) == Currency() &&
            stepValue(w_.osto[kStepQuantity]) != Currency()) {
            const int answer = till_.boxes.show(
                " Tältä tuotteelta puuttuu myyntihinta. Oletko "_w + till_.lineSeparator +
                    " varma, että voit ottaa tavaran vastaan ?"_w,
                ui::kYesNo + ui::kDefaultButton2 + ui::kIconQuestion, " Kysymys");
            if (answer != ui::kAnswerYes) {
                w_.osto[kStepQuantity].setFocus();
                return;
            }
        }
    }
    if (platform::magnitude(stepValue(w_.osto[kStepTotal])) > till_.controlRecord.maxLineAmount) {
        core::showMessage(till_, core::Message::lineNetTotalTooLarge);
        w_.osto[kStepNetPrice].setFocus();
        return;
    }
    w_.osto[kStepPostingTrigger].setVisible(true);
    w_.osto[kStepPostingTrigger].setFocus();
}

void PurchaseLineFields::openPricing() {
    w_.laskey();
    PricingDialog& pricing = till_.app->form<PricingDialog>(till_);
    pricing.fill({w_.osto[kStepUnitPrice].text(), w_.osto[kStepPurchaseDiscount].text(),
                  w_.osto[kStepAnnualDiscount].text(), w_.osto[kStepVat].text()},
                 till_.goodsin.line.salesPriceText);
    showPricingDialog(till_);
    w_.osto[kStepNetPrice].setFocus();
}

void PurchaseLineFields::openInventory() {
    ui::TextBox& quantity = w_.osto[kStepQuantity];
    if (quantity.text().find('/') != std::string::npos) return;
    if (stepValue(quantity) > till_.controlRecord.maxQuantity) quantity.setText("");
    InventoryDialog& inventory = till_.app->form<InventoryDialog>(till_);
    const std::string counted = core::formatAmount(till_.goodsin.line.stockCounted, 100);
    inventory.inv[0].setText(counted);
    inventory.inv[1].setText(quantity.text());
    inventory.inv[2].setText(counted);
    inventory.showModal();
    quantity.setFocus();
}

// The serial numbers come with the quantity: the dialog counts them, and its way out says where
// the line goes on. The quantity field entered again while the dialog closes only ends the step.
void PurchaseLineFields::enterSerialQuantity() {
    auto& serials = till_.app->form<products::GoodsReceiptSerialDialog>(till_);
    if (!serials.callerValue.empty()) {
        serials.callerValue.clear();
        return;
    }
    ui::TextBox& quantity = w_.osto[kStepQuantity];
    serials.callerValue = quantity.text();
    serials.productCode = platform::trim(w_.Tkoodi2.text());
    w_.Tkoodi2.setEnabled(false);
    core::colourForFocus(quantity, true);
    serials.showModal();
    const std::string& count = serials.counted.count;
    quantity.setText(count == "0" ? "0.00" : count);
    core::colourForFocus(quantity, false);
    if (serials.counted.exit == products::SerialBoxExit::Up) {
        w_.osto[kStepNetPrice].setFocus();
    } else if (serials.counted.exit == products::SerialBoxExit::Down) {
        w_.osto[kStepTotal].setFocus();
    }
    w_.Tkoodi2.setEnabled(true);
    serials.callerValue.clear();
}

// osto(5) got the focus: the line is posted in one write bracket; one that could not be stored
// stays open on its total. After a taken line a code with
// a size or colour suffix proposes the next one of section "Matrix".
void PurchaseLineFields::postLine() {
    const std::string code = platform::trim(w_.Tkoodi2.text());
    const std::size_t dash = code.find('-');
    till_.search.searchPickPending = 0;
    const bool taken = postGoodsReceiptLineStored(till_);
    w_.osto[kStepPostingTrigger].setVisible(false);
    if (!taken || dash == std::string::npos || dash + 1 >= code.size()) return;
    const std::string next = till_.registry.get("Matrix", code.substr(dash + 1), "");
    if (!next.empty()) w_.Tkoodi2.setText(code.substr(0, dash + 1) + next);
}

}  // namespace goodsin
