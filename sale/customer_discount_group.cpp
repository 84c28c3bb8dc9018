/*
 * Leads the cashier through the customer frame's discount box, group box and passive check box.
 * Going down, the order is discount, group, passive box, notes; going up it is reversed, and a
 * disabled group box is stepped over both ways. The discount and group boxes belong to one control
 * array, so their handlers tell them apart by index. A discount over 100 stops the way on, and so
 * does a group that is neither found nor created. Key-down for these two boxes arrives through
 * customerDiscountOrGroupKeyDown; the other events are wired here.
 */
#include "sale/customer_discount_group.h"

#include <string>

#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/messages.h"
#include "core/till.h"
#include "customers/party_text_keys.h"
#include "platform/text.h"
#include "sale/customer_frame.h"
#include "sale/field_value.h"
#include "sale/line_field.h"
#include "sale/sale_window.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace sale {

using namespace platform::literals;

namespace {

constexpr int kDiscountBox = 10;
constexpr int kGroupBox = 11;
constexpr int kPassiveBox = 0;
constexpr int kFocusCatcherUp = 1;
constexpr int kFocusCatcherDown = 2;
constexpr int kCustomerNotesBox = 1;
constexpr int16_t kHelpCustomerDiscount = 120;
constexpr int16_t kHelpCustomerGroup = 103;
constexpr int16_t kHelpPassiveCustomer = 49;
constexpr int kPassiveIgnoredKey1 = 1;
constexpr int kDiscountIgnoredKey2 = 2;

// Exactly 100 is accepted, 100.01 is not. The keys and the loss of focus use this same test, so
// they cannot disagree.
bool discountTooLarge(const SaleWindow& w) {
    return amountValue(w.aryhma[kDiscountBox].text()) > platform::Currency::fromUnits(100);
}

// The group where it can be changed, else the discount (or the passive box, going forward).
void focusGroupOr(SaleWindow& w, ui::Control& otherwise) {
    if (w.aryhma[kGroupBox].enabled()) {
        w.aryhma[kGroupBox].setFocus();
    } else {
        otherwise.setFocus();
    }
}

// Holds nothing but two references, so each handler can keep its own copy and the temporary object
// made for wiring may go. The till and the window must outlive the handlers.
class CustomerDiscountAndGroup {
  public:
    CustomerDiscountAndGroup(core::Till& till, SaleWindow& w) : till_(till), w_(w) {}

    void wire() const {
        w_.aryhma.onGotFocus = [self = *this](int index) { self.gotFocus(index); };
        w_.aryhma.onLostFocus = [self = *this](int index) { self.lostFocus(index); };
        w_.aryhma.onKeyPress = [self = *this](int index, int& keyAscii) {
            self.keyPress(index, keyAscii);
        };
        w_.Chkp.onGotFocus = [self = *this](int index) { self.boxGotFocus(index); };
        w_.Chkp.onKeyDown = [self = *this](int index, int& keyCode, int& shift) {
            if (index == kPassiveBox) self.passiveKeyDown(keyCode, shift);
        };
    }

    void keyDown(int index, int& keyCode, int& shift) const {
        ui::TextBox& box = w_.aryhma[index];
        // When groups may only be picked from the list, keepsContent is not asked, so that it
        // cannot hold back a key that should open the list.
        const bool groupFromList = index == kGroupBox && customerGroupsLocked(till_);
        if (!groupFromList && core::keepsContent(till_, keyCode)) return;
        switch (keyCode) {
            case 0:
            case kDiscountIgnoredKey2:
            case ui::kKeyTab:
            case ui::kKeyShift:
            case ui::kKeyCapital:
            case ui::kKeyEnd:
                return;
            case ui::kKeyReturn:
            case ui::kKeyDown:
                if (index == kDiscountBox) {
                    discountForward();
                } else {
                    groupForward();
                }
                return;
            case ui::kKeyUp:
                if (index == kGroupBox) {
                    w_.aryhma[kDiscountBox].setFocus();
                } else if (discountTooLarge(w_)) {
                    // Refused before the focus moves, so lostFocus does not run and show the same
                    // message again.
                    core::showMessage(till_, core::Message::discountOverHundred);
                } else {
                    w_.asrek[0].setFocus();
                }
                return;
            case ui::kKeyLess:
            case ui::kKeyGreater:
            case ui::kKeyLessGreater:
                // Searching is the group's; the discount has no list.
                if (index == kDiscountBox) return;
                break;
            default:
                break;
        }
        // Stands before the Esc step on purpose: with groups locked to the list, Esc opens the
        // list like a letter does, instead of emptying the group.
        if (groupFromList) {
            swallowKey(keyCode, shift);
            w_.openCustomerGroupList(0);
            return;
        }
        if (keyCode == ui::kKeyEscape) {
            swallowKey(keyCode, shift);
            box.setText("");
            return;
        }
        core::typeOver(till_, box);
    }

  private:
    void gotFocus(int index) const {
        ui::TextBox& box = w_.aryhma[index];
        box.setTabIndex(0);
        // The "*" makes room for typing; lostFocus writes it back into a group box left blank.
        if (platform::trim(box.text()) == "*") box.setText("");
        w_.showNoCustomerHeading();
        box.setSelStart(0);
        box.setBackColor(ui::kBlack);
        box.setForeColor(ui::kWhite);
        till_.replaceOnFirstKey = core::TypeOver::Entered;
        if (index == kDiscountBox) {
            core::showFieldHelp(till_, kHelpCustomerDiscount);
            return;
        }
        core::showFieldHelp(till_, kHelpCustomerGroup);
        w_.Nuoli[22].setVisible(true);
    }

    void lostFocus(int index) const {
        ui::TextBox& box = w_.aryhma[index];
        box.setBackColor(ui::kWhite);
        box.setForeColor(ui::kBlack);
        // Focus lost to an open dialog is not a real leaving. Without this return, a discount over
        // 100 would raise its message and pull the focus back from that dialog. The colours are
        // already reset by then.
        if (till_.dialogOpenFlag == -1) return;
        if (index == kDiscountBox) {
            if (discountTooLarge(w_)) {
                core::showMessage(till_, core::Message::discountOverHundred);
                // Returns with the text as typed, so that the cashier can correct it.
                box.setFocus();
                return;
            }
            // Brings the discount to two decimals: "5" becomes "5.00".
            box.setText(core::formatTwoDecimals(amountValue(box.text())));
            return;
        }
        if (platform::trim(box.text()).empty()) box.setText("*");
        w_.Nuoli[22].setVisible(false);
    }

    void keyPress(int index, int& keyAscii) const {
        customers::filterPartyDiscountOrGroupChar(keyAscii, w_.aryhma[index].text(),
                                                  index == kGroupBox, "%'");
    }

    // Shared by Enter and Down. With the group box disabled the next stop is the passive box.
    void discountForward() const {
        if (discountTooLarge(w_)) {
            core::showMessage(till_, core::Message::discountOverHundred);
            return;
        }
        focusGroupOr(w_, w_.Chkp[kPassiveBox]);
    }

    void groupForward() const {
        const std::string name = platform::trim(w_.aryhma[kGroupBox].text());
        // A blank group cannot be passed where groups are locked to the list: the list opens and
        // the focus goes no further.
        if (name.empty() && customerGroupsLocked(till_)) {
            w_.openCustomerGroupList(0);
            return;
        }
        // The key is "C" and the name, "VIP" giving "CVIP"; a blank name is passed as an empty
        // key, not as a bare "C". On false the focus stays in the group box.
        if (!customers::partyGroupExistsOrCreated(till_, name.empty() ? "" : "C" + name,
                                                  "Haluatko perustaa uuden asiakasryhmän ?"_w,
                                                  "Asiakasryhmää ei löytynyt"_w))
            return;
        w_.Chkp[kPassiveBox].setFocus();
    }

    // Check boxes 1 and 2 never keep the focus: 1 sends it back to the group or discount, 2 on to
    // the notes.
    void boxGotFocus(int index) const {
        switch (index) {
            case kPassiveBox:
                core::showFieldHelp(till_, kHelpPassiveCustomer);
                return;
            case kFocusCatcherUp:
                focusGroupOr(w_, w_.aryhma[kDiscountBox]);
                return;
            case kFocusCatcherDown:
                w_.asrek[kCustomerNotesBox].setFocus();
                return;
            default:
                return;
        }
    }

    // Any key not listed flips the mark, letters and digits included, while Esc can only clear it.
    // Space is let through untouched, so it is not flipped here.
    void passiveKeyDown(int& keyCode, int& shift) const {
        ui::CheckBox& passive = w_.Chkp[kPassiveBox];
        switch (keyCode) {
            case kPassiveIgnoredKey1:
            case ui::kKeyTab:
            case ui::kKeyShift:
            case ui::kKeyCapital:
            case ui::kKeySpace:
            case ui::kKeyEnd:
            case ui::kKeyLeft:
            case ui::kKeyRight:
                return;
            case ui::kKeyReturn:
            case ui::kKeyDown:
                // Swallowed before the focus moves, so that the same key press does not act again
                // in the notes box.
                swallowKey(keyCode, shift);
                w_.asrek[kCustomerNotesBox].setFocus();
                return;
            case ui::kKeyEscape:
                passive.setValue(ui::kUnchecked);
                return;
            case ui::kKeyUp:
                swallowKey(keyCode, shift);
                focusGroupOr(w_, w_.aryhma[kDiscountBox]);
                return;
            default:
                passive.setValue(passive.value() == ui::kUnchecked ? ui::kChecked : ui::kUnchecked);
                return;
        }
    }

    core::Till& till_;
    SaleWindow& w_;
};

}  // namespace

void wireCustomerDiscountAndGroup(core::Till& till, SaleWindow& w) {
    CustomerDiscountAndGroup(till, w).wire();
}

// Expects index 10 or 11: on Enter or Down anything but 10 is handled as the group. Building the
// object anew for each key loses nothing, because all state is in the till and the window.
void customerDiscountOrGroupKeyDown(core::Till& till, SaleWindow& w, int index, int& keyCode,
                                    int& shift) {
    CustomerDiscountAndGroup(till, w).keyDown(index, keyCode, shift);
}

}  // namespace sale
