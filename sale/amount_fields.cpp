/*
 * Ties the list price, discount, sales price and quantity boxes of a sale line together. Key
 * presses filter what may be typed, key downs walk from box to box, and leaving a price box checks
 * its amount and updates what depends on it. Because the checks run on losing the focus, a
 * setFocus here can end with a message and the focus back in the box just left. The amounts live
 * in the boxes' text and are parsed anew at each step, until enterSaleLine takes the line.
 */
#include "sale/amount_fields.h"

#include <cstdint>
#include <initializer_list>

#include "core/amount_format.h"
#include "core/messages.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/discount_percent.h"
#include "sale/field_value.h"
#include "sale/line_field.h"
#include "sale/margin_percent.h"
#include "sale/sale_line_checks.h"
#include "sale/sale_line_entry.h"
#include "sale/sale_window.h"

namespace sale {

using platform::Currency;

namespace {

constexpr int16_t kHelpListPrice = 4;
constexpr int16_t kHelpDiscount = 5;
constexpr int16_t kHelpPrice = 6;
constexpr int16_t kHelpQuantity = 7;

// "?" as a key code, which the fields leave to the edit control with the search keys.
constexpr int kKeyCode63 = 63;
// Ctrl+B types character 2: the quantity's "enter at once", like Tab.
constexpr int kCharEnterAtOnce = 2;

enum class Field { ListPrice, Discount, Price, Quantity };

// The keys that neither walk the fields nor replace the content.
bool leftAlone(Field field, int keyCode) {
    switch (keyCode) {
        case 0:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyCapital:
        case ui::kKeyLess:
        case ui::kKeyGreater:
        case kKeyCode63:
        case ui::kKeyLessGreater:
            return true;
        case ui::kKeyEnd:
            return true;
        case ui::kKeyLeft:
            return field != Field::Discount;
        case ui::kKeyPageUp:
        case ui::kKeyPageDown:
        case ui::kKeyHome:
            return field != Field::Price;
        default:
            return false;
    }
}

// The limit is the control record's maxPrice times 100, compared without the sign: with maxPrice
// 50, both 5000 and -5000 pass and 5000.01 does not.
bool beyondPriceLimit(const core::Till& till, Currency amount) {
    const Currency limit = scaled(till.controlRecord.maxPrice, 100, 1);
    return platform::magnitude(amount) > limit;
}

// list price x (100 - discount) / 100.
Currency discounted(Currency listPrice, Currency discount) {
    // The discount and the whole are both in raw currency units, so fractions of a percent count.
    // A list price of 80 with a discount of 25 gives 80 x 75 / 100 = 60; a discount of 100 gives
    // zero.
    constexpr int64_t kWhole = 100 * Currency::kScale;
    return scaled(listPrice, kWhole - discount.raw(), kWhole);
}

void showPrice(core::Till& till, SaleWindow& w, Currency price) {
    w.Mhinta.setText(core::formatUnitPrice(till, price));
}

class AmountFields {
  public:
    AmountFields(core::Till& till, SaleWindow& w) : till_(till), w_(w) {}

    void wire() const {
        wireField(w_.ovhtxt, Field::ListPrice, kHelpListPrice);
        wireField(w_.ale, Field::Discount, kHelpDiscount);
        wireField(w_.Mhinta, Field::Price, kHelpPrice);
        wireField(w_.Mkpl, Field::Quantity, kHelpQuantity);
    }

  private:
    void wireField(ui::TextBox& box, Field field, int16_t help) const {
        // Each handler holds its own copy of this object, since the one in wireAmountFields is a
        // temporary that ends with the call. The copy carries only references, so the till and the
        // window must outlive the handlers.
        box.onGotFocus = [self = *this, &box, field, help] {
            enterLineField(self.till_, box, FirstKey::Replaces, help);
            self.gotFocus(field);
        };
        box.onLostFocus = [self = *this, &box, field] {
            leaveLineField(self.till_, box);
            self.lostFocus(field);
        };
        box.onKeyDown = [self = *this, &box, field](int& keyCode, int& shift) {
            self.keyDown(box, field, keyCode, shift);
        };
        box.onKeyPress = [self = *this, field](int& keyAscii) { self.keyPress(field, keyAscii); };
    }

    // Zero is shown differently by field: 0.00 in the list price, an empty box in the discount and
    // the quantity. The sales price stays as it is.
    void gotFocus(Field field) const {
        switch (field) {
            case Field::ListPrice:
                if (amountValue(w_.ovhtxt.text()) == Currency{}) w_.ovhtxt.setText("0.00");
                break;
            case Field::Discount:
                if (amountValue(w_.ale.text()) == Currency{}) w_.ale.setText("");
                break;
            case Field::Price:
                break;
            case Field::Quantity: {
                const Currency quantity = amountValue(w_.Mkpl.text());
                w_.Mkpl.setText(quantity == Currency{} ? "" : core::formatAmount(quantity, 100));
                warnLowMargin(till_);
                break;
            }
        }
    }

    void lostFocus(Field field) const {
        // The quantity only gets reformatted, so it needs no dialog test. The price fields stop at
        // a flag of -1, before any check that could show a message or move the focus.
        if (field == Field::Quantity) {
            // An emptied field stays empty: the line entry leaves it so.
            if (!platform::trim(w_.Mkpl.text()).empty())
                w_.Mkpl.setText(core::formatAmount(amountValue(w_.Mkpl.text()), 100));
            return;
        }
        if (till_.dialogOpenFlag == -1) return;
        switch (field) {
            case Field::ListPrice:
                leaveListPrice();
                break;
            case Field::Discount:
                leaveDiscount();
                break;
            case Field::Price:
                leavePrice();
                break;
            case Field::Quantity:
                break;
        }
    }

    void leaveListPrice() const {
        const Currency listPrice = amountValue(w_.ovhtxt.text());
        const Currency given = amountValue(w_.givenListPrice());
        // A given list price other than zero is fixed; zero leaves the box free. With 12.50 given
        // and 13.00 typed, the message comes, 12.50 is put back and the sales price is left
        // untouched.
        if (listPrice != given && given != Currency{}) {
            core::showMessage(till_, core::Message::listPriceNotChangeable);
            w_.ovhtxt.setText(w_.givenListPrice());
            w_.ovhtxt.setFocus();
            return;
        }
        if (beyondPriceLimit(till_, listPrice)) {
            core::showMessage(till_, core::Message::listPriceTooLarge);
            w_.ovhtxt.setFocus();
            return;
        }
        w_.ovhtxt.setText(core::formatUnitPrice(till_, listPrice));
        // Rebuilt on each accepted leave, even when the list price is unchanged, so the sales
        // price follows the list price and the discount standing in its box.
        showPrice(till_, w_, discounted(listPrice, amountValue(w_.ale.text())));
        computeDiscountPercent(till_);
        till_.replaceOnFirstKey = core::TypeOver::None;
    }

    void leaveDiscount() const {
        const Currency discount = amountValue(w_.ale.text());
        const Currency listPrice = amountValue(w_.ovhtxt.text());
        // Exactly 100 is accepted and makes the price zero. A discount without a list price sends
        // the cashier back to the list price, because there is nothing to take it from.
        if (discount > Currency::fromUnits(100)) {
            core::showMessage(till_, core::Message::discountOverHundred);
            w_.ale.setFocus();
        } else if (discount != Currency{} && listPrice == Currency{}) {
            core::showMessage(till_, core::Message::discountNeedsListPrice);
            w_.ovhtxt.setFocus();
        } else if (discount != Currency{}) {
            showPrice(till_, w_, discounted(listPrice, discount));
            computeDiscountPercent(till_);
        } else {
            showPrice(till_, w_, listPrice);
            w_.ale.setText("");
        }
    }

    void leavePrice() const {
        const Currency price = amountValue(w_.Mhinta.text());
        if (beyondPriceLimit(till_, price)) {
            core::showMessage(till_, core::Message::salesPriceTooLarge);
            w_.Mhinta.setFocus();
            return;
        }
        if (price != Currency{}) showPrice(till_, w_, price);
        if (till_.registry.get("Asiakas", "KateInfo", "") != "Ei") showMarginPercent(till_);
    }

    void keyDown(ui::TextBox& box, Field field, int& keyCode, int& shift) const {
        if (leftAlone(field, keyCode)) {
            // Tab would walk the window's tab order; in the quantity it enters the line.
            if (keyCode == ui::kKeyTab) {
                swallowKey(keyCode, shift);
                if (field == Field::Quantity) enterAtOnce();
            }
            return;
        }
        const bool walks =
            keyCode == ui::kKeyReturn || keyCode == ui::kKeyDown || keyCode == ui::kKeyUp;
        // A key that may change the price empties the discount, which would no longer fit it. Keys
        // that walk, and Right, keep it. The test stands before lineFieldKeyDown, which can end
        // the handling by returning true.
        if (field == Field::Price && !walks && keyCode != ui::kKeyRight) w_.ale.setText("");
        if (lineFieldKeyDown(till_, box, keyCode, shift)) return;
        if (keyCode == ui::kKeyUp) {
            previous(field).setFocus();
        } else if (keyCode == ui::kKeyReturn || keyCode == ui::kKeyDown) {
            forward(field);
        }
    }

    ui::TextBox& previous(Field field) const {
        switch (field) {
            case Field::ListPrice:
                return w_.mpanot;
            case Field::Discount:
                return w_.ovhtxt;
            case Field::Price:
                return w_.ale;
            case Field::Quantity:
                break;
        }
        return w_.Mhinta;
    }

    void forward(Field field) const {
        switch (field) {
            case Field::ListPrice:
                // A zero list price skips the discount box, since leaveDiscount refuses a discount
                // without a list price; any discount left there is emptied first.
                if (amountValue(w_.ovhtxt.text()) != Currency{}) {
                    w_.ale.setFocus();
                } else {
                    w_.ale.setText("");
                    w_.Mhinta.setFocus();
                }
                break;
            case Field::Discount:
                w_.Mhinta.setFocus();
                break;
            case Field::Price:
                forwardFromPrice();
                break;
            case Field::Quantity: {
                const Currency quantity = amountValue(w_.Mkpl.text());
                const Currency limit = till_.controlRecord.maxQuantity;
                // The sign is ignored, so a negative quantity meets the same limit: at 999, both
                // 999 and -999 pass and -1000 is refused.
                if (platform::magnitude(quantity) > limit) {
                    core::showMessage(till_, core::Message::lineQuantityTooLarge);
                    return;
                }
                enterSaleLine(till_);
                break;
            }
        }
    }

    void forwardFromPrice() const {
        const Currency price = amountValue(w_.Mhinta.text());
        if (price == Currency{} && till_.controlRecord.zeroPriceFlag >= 1) {
            core::showMessage(till_, core::Message::zeroPriceRefused);
            return;
        }
        const Currency listPrice = amountValue(w_.ovhtxt.text());
        // This is a notice only: with a list price of 10 and a price of 12 the message is shown
        // and the focus still moves on. A zero list price gives no notice.
        if (listPrice != Currency{} && listPrice < price)
            core::showMessage(till_, core::Message::priceAboveListPrice);
        w_.Mkpl.setFocus();
    }

    // The line entered as it stands, past the quantity limit; the line entry then gives the
    // product code the focus (or, refusing the line, the quantity).
    void enterAtOnce() const { enterSaleLine(till_); }

    // Digits, Backspace, the point and the delete character pass, and a comma becomes a point. A
    // minus passes only in the quantity, so a price cannot be typed as negative.
    void keyPress(Field field, int& keyAscii) const {
        const bool digit = keyAscii >= '0' && keyAscii <= '9';
        if (digit || keyAscii == ui::kKeyBack || keyAscii == '.' || keyAscii == kCharDelete) return;
        if (keyAscii == ',') {
            keyAscii = '.';
            return;
        }
        if (field == Field::Quantity && keyAscii == '-') return;
        const bool enters =
            field == Field::Quantity && (keyAscii == kCharEnterAtOnce || keyAscii == ui::kKeyTab);
        // The character is dropped before the line is entered, because the entry moves the focus.
        keyAscii = 0;
        if (enters) enterAtOnce();
    }

    core::Till& till_;
    SaleWindow& w_;
};

}  // namespace

void wireAmountFields(core::Till& till, SaleWindow& w) {
    AmountFields(till, w).wire();
}

}  // namespace sale
