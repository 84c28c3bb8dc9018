/*
 * Handles the field pkoodi of the sale window, whose text ends up in the line name Tnimi. Return
 * or Down takes the text: exactly 54 characters are read as a bank bar code, which also sets the
 * price and enters the sale line, and any other length is added to the name. Whether the text is
 * taken or refused, the field is emptied and disabled afterwards.
 */
#include "sale/reference_code_field.h"

#include <cstdint>
#include <string>

#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/messages.h"
#include "core/reference_number.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/field_value.h"
#include "sale/line_field.h"
#include "sale/sale_line_entry.h"
#include "sale/sale_window.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace sale {

namespace {

constexpr std::size_t kBankBarCodeLength = 54;
// Positions count from 0: the amount is characters 15 to 22 and the reference follows at 23 to 42.
constexpr std::size_t kBarCodeAmountStart = 15;
constexpr std::size_t kBarCodeAmountLength = 8;
constexpr std::size_t kBarCodeReferenceStart = 23;
constexpr std::size_t kBarCodeReferenceLength = 20;
constexpr std::size_t kMostLineNameLength = 36;
// One cent in the amount's raw units.
constexpr int64_t kBarCodeRawPerCent = 100;

class ReferenceCodeField {
  public:
    ReferenceCodeField(core::Till& till, SaleWindow& w) : till_(till), w_(w) {}

    // Each handler holds its own copy of this object, because the one made in
    // wireReferenceCodeField is gone once wiring is done. The copies still refer to the till and
    // the window, which must outlive the handlers.
    void wire() const {
        w_.pkoodi.onGotFocus = [self = *this] { self.markName(true); };
        w_.pkoodi.onLostFocus = [self = *this] { self.markName(false); };
        w_.pkoodi.onKeyPress = [](int& keyAscii) {
            // Return is dealt with in onKeyDown, so its character is dropped here.
            if (keyAscii == ui::kKeyReturn) keyAscii = 0;
        };
        w_.pkoodi.onKeyDown = [self = *this](int& keyCode, int& shift) {
            self.keyDown(keyCode, shift);
        };
    }

  private:
    // The name is where the text goes: it shows the focus meanwhile.
    void markName(bool focused) const {
        w_.Tnimi.setBackColor(focused ? ui::kBlack : ui::kWhite);
        w_.Tnimi.setForeColor(focused ? ui::kWhite : ui::kBlack);
    }

    void keyDown(int& keyCode, int& shift) const {
        if (core::keepsContent(till_, keyCode)) return;
        switch (keyCode) {
            case ui::kKeyReturn:
            case ui::kKeyDown:
                if (w_.pkoodi.text().size() == kBankBarCodeLength) {
                    takeBankBarCode();
                } else {
                    appendToName();
                }
                return;
            case ui::kKeyEscape:
                swallowKey(keyCode, shift);
                return;
            case ui::kKeyUp:
                w_.ale.setFocus();
                return;
            default:
                return;
        }
    }

    void finishInput() const {
        w_.pkoodi.setText("");
        w_.setSerialAwaited(false);
        w_.pkoodi.setEnabled(false);
    }

    void refuse(core::Message message) const {
        core::showMessage(till_, message);
        // The focus moves away before finishInput disables the field that has it.
        w_.Tnimi.setFocus();
        finishInput();
    }

    void takeBankBarCode() const {
        const std::string code = w_.pkoodi.text();
        std::string reference =
            platform::trimLeft(code.substr(kBarCodeReferenceStart, kBarCodeReferenceLength));
        // Drops the padding zeros: "00000000000000001232" becomes "1232". A reference of zeros
        // alone becomes empty, as erase then runs to the end.
        reference.erase(0, reference.find_first_not_of('0'));
        if (reference.size() + platform::trimRight(w_.Tnimi.text()).size() > kMostLineNameLength) {
            refuse(core::Message::referenceDoesNotFit);
            return;
        }
        if (!core::isValidReferenceNumber(reference)) {
            refuse(core::Message::referenceNumberInvalid);
            return;
        }
        w_.Tnimi.setText(w_.storedLineName() + reference);
        w_.Mkpl.setText(till_.registry.get("Asiakas", "Mkpl", "1"));
        // The amount is in cents: "00001250" gives 1250, times 100 is raw 125000, which is 12.50.
        const int64_t cents = wholeValue(code.substr(kBarCodeAmountStart, kBarCodeAmountLength));
        w_.Mhinta.setText(
            core::formatUnitPrice(till_, platform::Currency::fromRaw(cents * kBarCodeRawPerCent)));
        enterSaleLine(till_);
        finishInput();
    }

    void appendToName() const {
        const std::string& name = w_.Tnimi.text();
        const std::string stored = w_.storedLineName();
        // With this setting, what stands in Tnimi after the stored name must be a valid reference
        // number; if nothing does, an empty text is tested.
        if (till_.registry.get("Asiakas", "Viitepalvelu", "") == "731") {
            const std::string typed =
                name.size() > stored.size() ? platform::trimLeft(name.substr(stored.size())) : "";
            if (!core::isValidReferenceNumber(typed)) {
                refuse(core::Message::referenceNumberInvalid);
                return;
            }
        }
        const std::string text = w_.pkoodi.text();
        if (platform::trim(text).size() + platform::trim(name).size() > kMostLineNameLength) {
            refuse(core::Message::referenceDoesNotFit);
            return;
        }
        w_.Tnimi.setText(stored + text);
        w_.pkoodi.setText("");
        w_.setSerialAwaited(false);
        const bool listPriced = amountValue(w_.ovhtxt.text()) != platform::Currency{};
        const bool discounted = amountValue(w_.ale.text()) != platform::Currency{};
        // The focus goes to the value still needed: a discount without a list price leads to
        // ovhtxt, otherwise a zero price leads to Mhinta, and a price already there leads to Mkpl.
        if (listPriced || !discounted) {
            if (amountValue(w_.Mhinta.text()) != platform::Currency{}) {
                w_.Mkpl.setFocus();
            } else {
                w_.Mhinta.setFocus();
            }
        } else {
            w_.ovhtxt.setFocus();
        }
        // Comes last, after the focus has moved to another field.
        w_.pkoodi.setEnabled(false);
    }

    core::Till& till_;
    SaleWindow& w_;
};

}  // namespace

void wireReferenceCodeField(core::Till& till, SaleWindow& w) {
    ReferenceCodeField(till, w).wire();
}

}  // namespace sale
