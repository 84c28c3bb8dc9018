// The pricing dialog cdhin of the goods receipt (goodsin/pricing_dialog.h).

#include "goodsin/pricing_dialog.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/field_value.h"
#include "core/main_window.h"
#include "core/messages.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "platform/currency.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "products/sales_price_change.h"
#include "search/search_openers.h"
#include "ui/key_codes.h"

namespace goodsin {

using namespace platform::literals;

namespace {

using platform::Currency;

// These numbers index os, Ch and figures_ alike, so a box, its amount label and its figure share
// one index. The order matters: lessTickedDeductions takes off boxes 1 up to a given one, which
// works because VAT comes after both discounts.
constexpr int kPricingTaxedPrice = 0;
constexpr int kPricingPurchaseDiscount = 1;
constexpr int kPricingAnnualDiscount = 2;
constexpr int kPricingVat = 3;
constexpr int kPricingBase = 4;
constexpr int16_t kPricingBoxHelp = 125;
constexpr int16_t kPricingFactorHelp = 113;
constexpr int16_t kPricingPriceHelp = 114;
constexpr int kPricingFieldLength = 9;
constexpr int kPricingDeleteChar = 127;
// The confirm refuses a price above this many times ControlRecord::maxPrice.
constexpr int64_t kPricingLimitTimes = 100;
// The highest margin a price can be set from: 99.9 %.
constexpr Currency kHighestPricingMargin = Currency::fromRaw(999'000);
// Beyond this a computed price would not fit an amount: it stays at this end instead.
constexpr double kLargestPricingPrice = 9.0e13;

Currency pricingValue(const std::string& text) {
    return core::amountValue(text);
}

// A price computed in floating point becomes an amount, a half going to the even neighbour; a
// result too large for an amount (or none at all) stays at the end of the range, which the
// confirm then refuses.
Currency pricingAmount(double value) {
    // Tested first because a comparison with NaN is false: it would slip past the range check into
    // the conversion.
    if (std::isnan(value)) return Currency();
    if (std::fabs(value) > kLargestPricingPrice) {
        return Currency::fromDoubleHalfEven(value > 0 ? kLargestPricingPrice
                                                      : -kLargestPricingPrice);
    }
    return Currency::fromDoubleHalfEven(value);
}

// The general number format: every significant digit, "." as the decimal point ("2", "1.6",
// "2.08329545454545").
std::string generalNumber(double value) {
    char text[32];
    // Adding 0.0 turns a negative zero into plain zero; a price of 0 divided by a negative base
    // would otherwise show as "-0".
    std::snprintf(text, sizeof text, "%.15g", value + 0.0);
    return text;
}

// A margin held as a Single, shown "0.0" (a half away from zero).
std::string marginText(float margin) {
    // Counts in tenths and then scales up to raw units: 37.25 gives 372.5, rounded to 373, which
    // is shown as 37.3.
    const auto tenths = static_cast<int64_t>(std::llround(static_cast<double>(margin) * 10));
    return core::formatWithPattern(Currency::fromRaw(tenths * (Currency::kScale / 10)), "0.0");
}

// Search keys count as Enter in these fields, so they too set the price and move on, or confirm
// when pressed in the price field.
bool confirmsOrMovesOn(int keyCode) {
    return keyCode == ui::kKeyReturn || keyCode == ui::kKeyDown || search::isSearchKey(keyCode);
}

// Keys that never toggle a box: one the window's hot keys took, Tab (which moves the focus) and
// the modifier keys pressed before the key they modify.
bool leavesBoxAlone(int keyCode) {
    return keyCode == 0 || keyCode == ui::kKeyTab || ui::isModifierKey(keyCode);
}

}  // namespace

PricingDialog::PricingDialog(ui::Application& app, core::Till& till)
    : Form(app, "cdhin"), till_(till) {
    onLoad = [this] { core::centreOnMainWindow(*this); };
    // Every opening starts at the sales price.
    onActivate = [this] { mhinta.setFocus(); };
    Ch.onGotFocus = [this](int) { core::showFieldHelp(till_, kPricingBoxHelp); };
    Ch.onKeyDown = [this](int index, int& keyCode, int& shift) {
        boxKeyDown(index, keyCode, shift);
    };
    Ch.onClick = [this](int) { recalculatePricingBase(); };
    // The handlers capture which by value, since the loop variable is gone by the time they run.
    for (const Field which : {Field::Multiplier, Field::Margin, Field::Price}) {
        ui::TextBox& box = field(which);
        box.onGotFocus = [this, which] { enterField(which); };
        box.onLostFocus = [this, which] { leaveField(which); };
        box.onKeyDown = [this, which](int& keyCode, int& shift) { keyDown(which, keyCode, shift); };
        box.onKeyPress = [](int& keyAscii) { keyPress(keyAscii); };
    }
}

// Also zeroes the figures and the set price, so anything fill stored before a design run is lost
// by it.
void PricingDialog::design() {
    figures_ = {};
    priceSet_ = Currency();
    setCaption("Tuotehinnoittelu");
    setBorderStyle(ui::kBorderFixedDialog);
    setControlBox(false);
    // Matters for the size alone, as onLoad centres the window afterwards.
    move(0, 0, 5160, 3960);
    constexpr int kCaptionLeft = 180;
    constexpr int kCaptionWidth = 2700;
    constexpr int kValueLeft = 3000;
    // Wide enough for a multiplier of fifteen digits.
    constexpr int kValueWidth = 1800;
    constexpr int kRowHeight = 285;
    const auto amountRow = [&](ui::Label& amount, int top) {
        amount.move(kValueLeft, top, kValueWidth, kRowHeight);
        amount.setAlignment(ui::kAlignRight);
    };
    Label1[0].setCaption("Verollinen ostohinta");
    Label1[0].move(kCaptionLeft, 240, kCaptionWidth, kRowHeight);
    amountRow(os[kPricingTaxedPrice], 240);
    const char* const deductions[] = {"Vähennä ostoalennus"_utf8, "Vähennä vuosialennus"_utf8,
                                      "Vähennä arvonlisävero"_utf8};
    // Rows stand at 600, 960 and 1320. The captions start at 0 but the boxes at 1, hence index -
    // 1. All boxes start ticked, so the first base is the taxed price less both discounts and the
    // VAT.
    for (int index = kPricingPurchaseDiscount; index <= kPricingVat; ++index) {
        const int top = 240 + 360 * index;
        Ch[index].setCaption(platform::w(deductions[index - 1]));
        Ch[index].move(kCaptionLeft, top, kCaptionWidth, kRowHeight);
        Ch[index].setValue(ui::kChecked);
        amountRow(os[index], top);
    }
    Label1[1].setCaption(platform::w("Hinnoittelulähtökohta"));
    Label1[1].move(kCaptionLeft, 1740, kCaptionWidth, kRowHeight);
    amountRow(os[kPricingBase], 1740);
    os[kPricingBase].setFontBold(true);
    const char* const captions[] = {"Hinnoittelukerroin", "Kateprosentti",
                                    "Verollinen myyntihinta"};
    int top = 2220;
    for (const Field which : {Field::Multiplier, Field::Margin, Field::Price}) {
        // The numeric value of Field picks both the caption and the label, so the enumerators must
        // keep the order of captions.
        const int index = static_cast<int>(which);
        Label1[2 + index].setCaption(captions[index]);
        Label1[2 + index].move(kCaptionLeft, top, kCaptionWidth, kRowHeight);
        ui::TextBox& box = field(which);
        box.move(kValueLeft, top - 30, kValueWidth, 315);
        box.setMaxLength(kPricingFieldLength);
        box.setAlignment(ui::kAlignRight);
        top += 420;
    }
}

ui::TextBox& PricingDialog::field(Field which) {
    switch (which) {
        case Field::Multiplier:
            return kerroin;
        case Field::Margin:
            return Kate;
        case Field::Price:
            break;
    }
    return mhinta;
}

// Return walks down the boxes and from the last one into the multiplier. Any other key that
// leavesBoxAlone does not exempt toggles the box, not just the space bar.
void PricingDialog::boxKeyDown(int index, int& keyCode, int& shift) {
    if (leavesBoxAlone(keyCode)) return;
    // Read before swallowKey, which receives keyCode by reference and may change it.
    const bool next = keyCode == ui::kKeyReturn;
    core::swallowKey(keyCode, shift);
    if (!next) {
        Ch[index].setValue(Ch[index].value() == ui::kChecked ? ui::kUnchecked : ui::kChecked);
    } else if (index < kPricingVat) {
        Ch[index + 1].setFocus();
    } else {
        kerroin.setFocus();
    }
}

// Entering a field recomputes the multiplier from priceSet_ and the margin from the price shown. A
// factor typed but left without Enter, Down or Up is therefore replaced here, as it never reached
// priceSet_.
void PricingDialog::enterField(Field which) {
    ui::TextBox& box = field(which);
    core::colourForFocus(box, true);
    box.setSelStart(0);
    till_.replaceOnFirstKey = core::TypeOver::Entered;
    core::showFieldHelp(till_, which == Field::Price ? kPricingPriceHelp : kPricingFactorHelp);
    recalculatePricingBase();
}

// Tidies the text but sets no price; that is left to step. A typed margin is thus overwritten at
// once by the one that follows from the price.
void PricingDialog::leaveField(Field which) {
    ui::TextBox& box = field(which);
    core::colourForFocus(box, false);
    switch (which) {
        case Field::Multiplier:
            box.setText(generalNumber(platform::leadingDecimal(box.text())));
            break;
        case Field::Margin:
            box.setText(core::formatWithPattern(pricingValue(box.text()), "0.0"));
            break;
        case Field::Price:
            box.setText(core::formatUnitPrice(till_, pricingValue(box.text())));
            // Returns before the margin is refreshed. Entering the next text field does that
            // through recalculatePricingBase, unless the base is zero.
            return;
    }
    // The margin shown always follows the price shown.
    showPricingMargin();
}

// The order of the tests matters: typeOver comes last so that keys which move, confirm or clear do
// not reach it. Each of those is swallowed as well, so the box does not act on it a second time.
void PricingDialog::keyDown(Field which, int& keyCode, int& shift) {
    if (core::isPassingFieldKey(keyCode)) return;
    ui::TextBox& box = field(which);
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            // Clears the text alone; priceSet_ keeps the last price set.
            box.setText("");
            return;
        case ui::kKeyUp:
            core::swallowKey(keyCode, shift);
            step(which, false);
            return;
        default:
            break;
    }
    if (confirmsOrMovesOn(keyCode)) {
        core::swallowKey(keyCode, shift);
        step(which, true);
        return;
    }
    core::typeOver(till_, box);
}

void PricingDialog::keyPress(int& keyAscii) {
    // Converted before the filter, which knows the point alone, so either key gives a decimal
    // point. A minus sign is not let through, so no negative value can be typed.
    if (keyAscii == ',') keyAscii = '.';
    const bool passes = platform::isDigit(static_cast<char>(keyAscii)) || keyAscii == '.' ||
                        keyAscii == ui::kKeyBack || keyAscii == kPricingDeleteChar;
    if (!passes) keyAscii = 0;
}

void PricingDialog::step(Field which, bool forward) {
    switch (which) {
        case Field::Multiplier:
            // The price must be set before the focus moves: enterField of the next field works the
            // multiplier out from priceSet_ and would otherwise bring back the old one.
            priceFromMultiplier();
            if (forward) {
                Kate.setFocus();
            } else {
                Ch[kPricingVat].setFocus();
            }
            return;
        case Field::Margin:
            priceFromMargin();
            if (forward) {
                mhinta.setFocus();
            } else {
                kerroin.setFocus();
            }
            return;
        case Field::Price:
            break;
    }
    if (forward) {
        confirmPrice();
        return;
    }
    // Stores the typed price in priceSet_ before going back, so that the multiplier shown on
    // entering the margin field belongs to it.
    setPrice(core::formatTwoDecimals(pricingValue(mhinta.text())));
    Kate.setFocus();
}

// Takes the taxed price and the three deductions as text, in the order of the index constants; the
// deductions are amounts, not percentages. The base and multiplier are not worked out here but
// when a field is entered, which onActivate brings about by focusing the price.
void PricingDialog::fill(const std::array<std::string, 4>& figures, const std::string& salesPrice) {
    for (int label = kPricingTaxedPrice; label <= kPricingVat; ++label) {
        const std::string& figure = figures[static_cast<std::size_t>(label)];
        os[label].setCaption(figure);
        // Parsed from the very text shown, so the calculation agrees with what the user sees.
        figures_[static_cast<std::size_t>(label)] = pricingValue(figure);
    }
    setPrice(salesPrice);
}

// Keeps the two copies of the price together: the multiplier is derived from priceSet_, the margin
// from the text of mhinta.
void PricingDialog::setPrice(const std::string& price) {
    priceSet_ = pricingValue(price);
    mhinta.setText(price);
}

// With a taxed price of 124.00, discounts of 10.00 and 5.00, VAT of 21.00 and all boxes ticked,
// the result is 88.00 up to the VAT box and 109.00 up to the annual discount.
Currency PricingDialog::lessTickedDeductions(int lastBox) const {
    Currency left = figures_[kPricingTaxedPrice];
    for (int index = kPricingPurchaseDiscount; index <= lastBox; ++index) {
        if (Ch[index].value() == ui::kChecked) left -= figures_[static_cast<std::size_t>(index)];
    }
    return left;
}

void PricingDialog::recalculatePricingBase() {
    const Currency base = lessTickedDeductions(kPricingVat);
    const std::string shownBase = core::formatTwoDecimals(base);
    os[kPricingBase].setCaption(shownBase);
    // The base is kept as shown, in two decimals, so priceFromMultiplier multiplies the figure on
    // the screen. The division below uses the unrounded one.
    figures_[kPricingBase] = pricingValue(shownBase);
    // A zero base cannot be divided by: the multiplier shows 0 and the margin stays as it was.
    if (base == Currency()) {
        kerroin.setText("0");
        return;
    }
    // A price of 183.33 on a base of 88.00 gives 2.08329545454545.
    kerroin.setText(generalNumber(priceSet_.toDouble() / base.toDouble()));
    showPricingMargin();
}

void PricingDialog::showPricingMargin() {
    const Currency price = pricingValue(mhinta.text());
    // Raw 100 is 0.01. A smaller price has no meaningful margin, and zero would be a division by
    // zero.
    if (price < Currency::fromRaw(100)) {
        Kate.setText("");
        return;
    }
    // Price and cost both carry the VAT: only the discounts come off the taxed purchase price.
    const Currency cost = lessTickedDeductions(kPricingAnnualDiscount);
    // With a price of 183.33 and a cost of 109.00 this is 100 x 74.33 / 183.33, shown as 40.5. A
    // price below cost gives a negative margin, which is shown as blank, and so is one above 100,
    // which takes a negative cost.
    const auto margin = static_cast<float>(100.0 * (price - cost).toDouble() / price.toDouble());
    Kate.setText(margin < 0 || margin > 100 ? std::string() : marginText(margin));
}

// The price is rounded to cents, so the multiplier shown afterwards can differ from the one typed:
// 88.00 x 2.0833 = 183.3304 is set as 183.33, which reads back as 2.08329545454545.
void PricingDialog::priceFromMultiplier() {
    const double factor = platform::leadingDecimal(kerroin.text());
    setPrice(core::formatTwoDecimals(pricingAmount(figures_[kPricingBase].toDouble() * factor)));
}

void PricingDialog::priceFromMargin() {
    const Currency margin = pricingValue(Kate.text());
    // At 100 the divisor below would be zero, hence the upper limit. A refused margin leaves the
    // price untouched, and step still moves the focus.
    if (margin < Currency() || margin > kHighestPricingMargin) {
        Kate.setText("");
        return;
    }
    const Currency cost = lessTickedDeductions(kPricingAnnualDiscount);
    // cost / ((100 - margin) / 100), on the exact amounts.
    const Currency hundred = Currency::fromUnits(100);
    // A cost of 109.00 at a margin of 50 gives 109.00 x 100 / 50 = 218.00. Both factors are raw
    // values of the same scale, so the scale cancels out.
    setPrice(
        core::formatTwoDecimals(platform::scaled(cost, hundred.raw(), (hundred - margin).raw())));
}

// Closes the dialog unless the price is too large or could not be stored. With a maxPrice of
// 1000.00 the limit is 100000.00, and a price of exactly that still passes.
void PricingDialog::confirmPrice() {
    const Currency price = pricingValue(mhinta.text());
    if (price >
        platform::times(till_.controlRecord.maxPrice, Currency::fromUnits(kPricingLimitTimes))) {
        core::showMessage(till_, core::Message::priceTooLarge);
        return;
    }
    GoodsReceiptWindow& window = till_.app->form<GoodsReceiptWindow>(till_);
    const std::string shown = core::formatUnitPrice(till_, price);
    const std::string before = till_.goodsin.line.salesPriceText;
    // Compared as formatted text, so a price that looks the same as the line's closes the dialog
    // without storing anything.
    if (shown != before) {
        // The line shows the new price only once it is stored: a box about it shows what the
        // disk holds behind it.
        const products::SalesPriceChange change = products::changeSalesPriceFromPurchase(
            till_, window.Tkoodi2.text(), pricingValue(shown));
        if (change == products::SalesPriceChange::Stored) window.showSalesPrice(shown);
        // Not stored, the dialog stays with the price typed: Enter here stores it again.
        if (change == products::SalesPriceChange::NotStored) {
            mhinta.setFocus();
            return;
        }
    }
    unload();
}

// Passes no figures itself: the dialog shows what fill has put into it.
void showPricingDialog(core::Till& till) {
    till.app->form<PricingDialog>(till).showModal();
}

}  // namespace goodsin
