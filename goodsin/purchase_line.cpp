// A purchase line's prices recomputed from the one the user changed. Each step reads the field
// before it as shown, with two decimals, so the fields always add up as the voucher prints them;
// a price gone forward and then backward may thus move by a cent.

#include <cstddef>
#include <string>

#include "core/amount_format.h"
#include "core/field_value.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/purchase_price.h"

namespace goodsin {

namespace {

using platform::Currency;

// The labels ova(4) to ova(6) of the percents, by GoodsReceiptWindow::LinePercent.
constexpr int kPercentLabels[] = {4, 5, 6};

Currency purchaseFieldValue(const ui::TextBox& field) {
    return core::amountValue(field.text());
}

void showPurchaseAmount(ui::TextBox& field, Currency amount) {
    field.setText(core::formatTwoDecimals(amount));
}

}  // namespace

void GoodsReceiptWindow::showLinePercent(LinePercent percent, const std::string& shown) {
    const auto which = static_cast<std::size_t>(percent);
    ova[kPercentLabels[which]].setCaption(shown);
    linePercents_[which] = labelPercent(shown);
}

void GoodsReceiptWindow::recalculatePurchaseLine() {
    const auto [purchasePercent, annualPercent, vatPercent] = linePercents_;
    const Currency unitPrice = purchaseFieldValue(osto[3]);
    showPurchaseAmount(osto[6], percentOfPrice(unitPrice, purchasePercent));
    const Currency afterPurchase = unitPrice - purchaseFieldValue(osto[6]);
    showPurchaseAmount(osto[4], percentOfPrice(afterPurchase, annualPercent));
    const Currency taxed = afterPurchase - purchaseFieldValue(osto[4]);
    const Currency vat = vatInside(taxed, vatPercent);
    showPurchaseAmount(osto[7], vat);
    till_.goodsin.line.vatPerUnit = vat;
    const Currency net = taxed - purchaseFieldValue(osto[7]);
    showPurchaseAmount(osto[1], net);
    showPurchaseAmount(osto[2], times(net, purchaseFieldValue(osto[0])));
}

float GoodsReceiptWindow::lineVatPercent() const {
    return linePercents_[static_cast<std::size_t>(LinePercent::Vat)];
}

void GoodsReceiptWindow::laskey() {
    const auto [purchasePercent, annualPercent, vatPercent] = linePercents_;
    const Currency net = purchaseFieldValue(osto[1]);
    showPurchaseAmount(osto[7], percentOfPrice(net, vatPercent));
    till_.goodsin.line.vatPerUnit = core::amountValue(vatOfNetText(net, vatPercent));
    const Currency taxed = net + purchaseFieldValue(osto[7]);
    showPurchaseAmount(osto[4], discountLeaving(taxed, annualPercent));
    const Currency beforeAnnual = taxed + purchaseFieldValue(osto[4]);
    showPurchaseAmount(osto[6], discountLeaving(beforeAnnual, purchasePercent));
    showPurchaseAmount(osto[3], net + purchaseFieldValue(osto[7]) + purchaseFieldValue(osto[4]) +
                                    purchaseFieldValue(osto[6]));
    showPurchaseAmount(osto[2], times(purchaseFieldValue(osto[0]), net));
}

}  // namespace goodsin
