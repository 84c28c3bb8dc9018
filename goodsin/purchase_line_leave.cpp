// Leaving a field of a goods-receipt line's prices and quantity: the line worked through again
// from the field changed, the limits checked, and the booking of a chosen order row decided
// (goodsin/purchase_line_fields.h).

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/field_value.h"
#include "core/messages.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/purchase_line_fields.h"
#include "goodsin/purchase_price.h"
#include "platform/currency.h"
#include "ui/message_box.h"

namespace goodsin {

using namespace platform::literals;

namespace {

using platform::Currency;

constexpr int kLeftQuantity = 0;
constexpr int kLeftNetPrice = 1;
constexpr int kLeftTotal = 2;
constexpr int kLeftUnitPrice = 3;
constexpr int kLeftAnnualDiscount = 4;
constexpr int kLeftPurchaseDiscount = 6;
constexpr int kLeftVat = 7;
constexpr int kLeftQuantityArrow = 1;
constexpr int kLeftNetPriceArrow = 0;
const Currency kWholePercent = Currency::fromUnits(100);

Currency valueOf(const ui::TextBox& field) {
    return core::amountValue(field.text());
}

std::string percentLabel(Currency percent) {
    return core::formatAmount(percent, 100) + " %";
}

}  // namespace

void PurchaseLineFields::lostFocus(int index) {
    ui::TextBox& field = w_.osto[index];
    core::colourForFocus(field, false);
    // A dialog of the window's hot keys holds the focus for a while: the checks wait for it.
    if (till_.dialogOpenFlag == -1) return;
    till_.replaceOnFirstKey = core::TypeOver::None;
    if (index == kLeftQuantity) w_.Nuoli[kLeftQuantityArrow].setVisible(false);
    if (index == kLeftNetPrice) w_.Nuoli[kLeftNetPriceArrow].setVisible(false);
    const Currency value = valueOf(field);
    if (value == Currency()) field.setText("0.00");
    const std::string& onEntry = w_.lineFieldsOnEntry[static_cast<std::size_t>(index)];
    if (value == core::amountValue(onEntry) && !till_.goodsin.line.orderRow) return;
    switch (index) {
        case kLeftQuantity:
            leaveQuantity();
            return;
        case kLeftNetPrice:
            leaveNetPrice();
            return;
        case kLeftTotal:
            leaveTotal();
            return;
        case kLeftUnitPrice:
            if (platform::magnitude(value) > till_.controlRecord.maxPrice) {
                refuse(index, core::Message::purchasePriceTooLarge);
            } else {
                w_.recalculatePurchaseLine();
            }
            return;
        case kLeftPurchaseDiscount:
        case kLeftAnnualDiscount:
            leaveDiscount(index);
            return;
        case kLeftVat:
            leaveVat();
            return;
        default:
            return;
    }
}

// The quantity makes the total; "5/123" is worked with as 5 and shown as typed.
void PurchaseLineFields::leaveQuantity() {
    ui::TextBox& quantity = w_.osto[kLeftQuantity];
    if (till_.goodsin.line.orderRow) decideOrderRowBooking(*till_.goodsin.line.orderRow);
    const std::string typed = quantity.text();
    w_.lineFieldsOnEntry[kLeftQuantity] = typed;
    const Currency value = valueOf(quantity);
    if (platform::magnitude(value) > till_.controlRecord.maxStockValue) {
        refuse(kLeftQuantity, core::Message::purchaseQuantityTooLarge);
        return;
    }
    quantity.setText(core::formatAmount(value, 100));
    w_.osto[kLeftTotal].setText(
        core::formatTwoDecimals(platform::times(value, valueOf(w_.osto[kLeftNetPrice]))));
    w_.laskey();
    if (typed.find('/') != std::string::npos) quantity.setText(typed);
    till_.goodsin.line.orderRow.reset();
}

void PurchaseLineFields::leaveNetPrice() {
    ui::TextBox& net = w_.osto[kLeftNetPrice];
    net.setText(core::formatTwoDecimals(valueOf(net)));
    w_.osto[kLeftTotal].setText(
        core::formatTwoDecimals(platform::times(valueOf(w_.osto[kLeftQuantity]), valueOf(net))));
    w_.laskey();
}

// The total makes the net price; a negative total is a return of goods.
void PurchaseLineFields::leaveTotal() {
    ui::TextBox& total = w_.osto[kLeftTotal];
    ui::TextBox& quantity = w_.osto[kLeftQuantity];
    const Currency amount = valueOf(total);
    Currency count = valueOf(quantity);
    if (count == Currency()) {
        total.setText("0.00");
        return;
    }
    total.setText(core::formatTwoDecimals(amount));
    if (amount < Currency()) {
        count = -platform::magnitude(count);
        quantity.setText(core::formatAmount(count, 100));
    }
    w_.osto[kLeftNetPrice].setText(core::formatTwoDecimals(platform::quotient(amount, count)));
    w_.laskey();
}

// "10+5" takes 10 % and then 5 % of the rest: the label shows 14.5 %.
void PurchaseLineFields::leaveDiscount(int index) {
    const Currency percent = chainedDiscount(w_.osto[index].text());
    if (percent >= kWholePercent) {
        refuse(index, core::Message::percentTooLarge);
        return;
    }
    w_.showLinePercent(index == kLeftPurchaseDiscount ? GoodsReceiptWindow::LinePercent::Purchase
                                                      : GoodsReceiptWindow::LinePercent::Annual,
                       percentLabel(percent));
    w_.recalculatePurchaseLine();
}

void PurchaseLineFields::leaveVat() {
    const Currency percent = valueOf(w_.osto[kLeftVat]);
    if (percent >= kWholePercent) {
        refuse(kLeftVat, core::Message::percentTooLarge);
        return;
    }
    w_.showLinePercent(GoodsReceiptWindow::LinePercent::Vat, percentLabel(percent));
    w_.recalculatePurchaseLine();
}

// A value beyond its limit is typed again.
void PurchaseLineFields::refuse(int index, core::Message message) {
    core::showMessage(till_, message);
    w_.osto[index].setText("");
    w_.osto[index].setFocus();
}

// The delivery of a chosen order row: the whole row, more, a quantity with its own order id or a
// delivery declared final settles the row ("0/" and the id); less leaves the rest open. Only
// decided here: the posting of the line books it, so that a line given up changes no order
// book. The ordered quantity the row was chosen with is the base, also after a refused leave
// emptied the field.
void PurchaseLineFields::decideOrderRowBooking(ChosenOrderRow& row) {
    const ui::TextBox& quantity = w_.osto[kLeftQuantity];
    const Currency received = valueOf(quantity);
    bool final =
        row.settled || quantity.text().find('/') != std::string::npos || received >= row.ordered;
    if (!final) {
        final = till_.boxes.show(" Onko kyseessä lopputoimitus ?"_w, ui::kYesNo + ui::kIconQuestion,
                                 " Kysymys ") == ui::kAnswerYes;
    }
    if (final) row.settled = true;
    const std::string rest = final ? "0" : core::formatAmount(row.ordered - received, 100);
    till_.goodsin.pendingOrderBooking = rest + "/" + row.orderId;
}

}  // namespace goodsin
