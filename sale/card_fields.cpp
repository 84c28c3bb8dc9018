/*
 * Handles the focus and keys of the expiry, the usage list and the authorisation code on the sale
 * window. Key presses are filtered character by character, while key downs decide where the
 * payment goes next: an accepted expiry returns to the paid field, a chosen usage goes on to its
 * limits, and an accepted code completes the payment. The usage chosen in pklist stays selected,
 * and the code step reads it from there to learn whether the card is a bank card.
 */
#include "sale/card_fields.h"

#include "cards/card_usage_limits.h"
#include "cards/cards_state.h"
#include "core/entry_fields.h"
#include "core/messages.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/card_field_checks.h"
#include "sale/card_payment_completion.h"
#include "sale/card_payment_frame.h"
#include "sale/line_field.h"
#include "sale/sale_window.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace sale {

using core::swallowKey;
using namespace platform::literals;

namespace {

constexpr int kCharEnter = 13;
constexpr int kCharEscape = 27;
constexpr int kFirstPrintable = 32;

void filterExpiryKey(int& keyAscii) {
    // Both codes lie below kFirstPrintable and would pass the test further down, so they are
    // dropped first; the key-down handler acts on these keys.
    if (keyAscii == kCharEnter || keyAscii == kCharEscape) {
        keyAscii = 0;
        return;
    }
    // Codes below 32 are let through so that editing keys such as Backspace keep working.
    const bool passes = (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '-' ||
                        keyAscii == '/' || keyAscii == kCharDelete || keyAscii < kFirstPrintable;
    if (!passes) keyAscii = 0;
}

// Back to the paid field, whose focus runs the tender step again with the expiry (or, emptied,
// drops the typed card).
void leaveExpiryField(SaleWindow& w) {
    // Enabled before it is given the focus; kkvv is hidden last, after the focus has been moved.
    w.Annettu[0].setEnabled(true);
    w.Annettu[0].setFocus();
    w.malab[2].setVisible(false);
    w.kkvv.setVisible(false);
}

void expiryKeyDown(core::Till& till, SaleWindow& w, int& keyCode, int& shift) {
    switch (keyCode) {
        case ui::kKeyReturn:
        case ui::kKeyDown:
            // A refused expiry stays in the field to be corrected, unlike a refused authorisation
            // code.
            if (!isExpiryEntryAccepted(w.kkvv.text())) {
                core::showMessage(till, core::Message::expiryInvalid);
                w.kkvv.setFocus();
                return;
            }
            leaveExpiryField(w);
            return;
        case ui::kKeyUp:
            // Emptied before leaving, because the focus set in leaveExpiryField runs the tender
            // step on what the field holds by then.
            w.kkvv.setText("");
            leaveExpiryField(w);
            return;
        case ui::kKeyEscape:
            // Escape clears the entry but stays in the field; Up is the key that leaves it.
            w.kkvv.setText("");
            swallowKey(keyCode, shift);
            return;
        default:
            return;
    }
}

void usageListKeyDown(core::Till& till, SaleWindow& w, int& keyCode, int& shift) {
    if (keyCode == ui::kKeyReturn) {
        swallowKey(keyCode, shift);
        w.frapklist.setVisible(false);
        const int chosen = w.pklist.listIndex();
        // A negative index means no entry is selected, so there are no terms to apply.
        if (chosen < 0) return;
        cards::CardPaymentFrame frame = cardPaymentFrame(till, w);
        cards::applyCardUsageLimits(till, frame, w.pklist.list(chosen));
    } else if (keyCode == ui::kKeyEscape) {
        swallowKey(keyCode, shift);
        w.hideCardPictures();
        // No usage was taken, so the paid fields are opened again before the focus returns to the
        // first of them.
        w.Annettu[0].setEnabled(true);
        w.Annettu[2].setEnabled(true);
        w.Annettu[0].setFocus();
        w.frapklist.setVisible(false);
    }
}

void filterAuthorisationCodeKey(int& keyAscii) {
    if (keyAscii == kCharEnter || keyAscii == kCharEscape) {
        keyAscii = 0;
        return;
    }
    // Unlike the expiry filter this one takes no "-" or "/", since the code has no separators.
    const bool passes = (keyAscii >= '0' && keyAscii <= '9') || keyAscii == kCharDelete ||
                        keyAscii < kFirstPrintable;
    if (!passes) keyAscii = 0;
}

// A code the card cannot take is refused; the field is emptied for another try, except when
// nothing was typed.
void acceptAuthorisationCode(core::Till& till, SaleWindow& w) {
    AuthorisationCodeFacts facts;
    facts.code = w.varmkdi.text();
    facts.ownRiskRefused =
        till.cards.cardAuthorisationMode == cards::CardAuthorisationMode::TypedCodeRefused;
    const int chosen = w.pklist.listIndex();
    // An entry is a 40-column label followed by the terms, so position 51, counted from 1, is the
    // 11th column of the terms. The index is tested first so that the list is not asked for entry
    // -1; with nothing chosen the card counts as no bank card.
    facts.bankCard = chosen >= 0 && platform::mid(w.pklist.list(chosen), 51, 1) == "1";
    if (const core::Message refused = authorisationCodeRefusal(facts);
        refused != core::Message::none) {
        core::showMessage(till, refused);
        if (refused != core::Message::authorisationCodeMissing) w.varmkdi.setText("");
        w.varmkdi.setFocus();
        return;
    }
    // If the voucher is not stored, this call itself empties varmkdi and goes back to the paid
    // field, so nothing is left to undo here.
    completeCardPayment(till);
}

void authorisationCodeKeyDown(core::Till& till, SaleWindow& w, int& keyCode, int& shift) {
    switch (keyCode) {
        case ui::kKeyReturn:
        case ui::kKeyDown:
            // Swallowed first, as accepting the code can show messages and move the focus.
            swallowKey(keyCode, shift);
            acceptAuthorisationCode(till, w);
            return;
        case ui::kKeyUp: {
            swallowKey(keyCode, shift);
            cards::CardPaymentFrame frame = cardPaymentFrame(till, w);
            // Gives the card up: the code is emptied and the paid field offers the total again.
            cards::leaveAuthorisationCode(till, frame);
            return;
        }
        case ui::kKeyEscape:
            w.kkvv.setText("");
            swallowKey(keyCode, shift);
            return;
        default:
            return;
    }
}

}  // namespace

// The handlers keep references to till and w, so both must outlive the wiring.
void wireCardFields(core::Till& till, SaleWindow& w) {
    w.kkvv.onGotFocus = [&w] { w.kkvv.setTabIndex(0); };
    w.kkvv.onKeyPress = [](int& keyAscii) { filterExpiryKey(keyAscii); };
    w.kkvv.onKeyDown = [&till, &w](int& keyCode, int& shift) {
        expiryKeyDown(till, w, keyCode, shift);
    };
    w.pklist.onGotFocus = [&w] { w.pklist.setTabIndex(0); };
    w.pklist.onKeyDown = [&till, &w](int& keyCode, int& shift) {
        usageListKeyDown(till, w, keyCode, shift);
    };
    w.varmkdi.onGotFocus = [&w] {
        w.varmkdi.setTabIndex(0);
        w.APUTXT.setVisible(false);
        // The paid fields are closed while the code is asked for; leaving with Up opens them
        // again.
        w.Annettu[0].setEnabled(false);
        w.Annettu[2].setEnabled(false);
    };
    w.varmkdi.onKeyPress = [](int& keyAscii) { filterAuthorisationCodeKey(keyAscii); };
    w.varmkdi.onKeyDown = [&till, &w](int& keyCode, int& shift) {
        authorisationCodeKeyDown(till, w, keyCode, shift);
    };
}

}  // namespace sale
