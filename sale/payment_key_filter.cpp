/*
 * Decides, one typed character at a time, whether it enters a payment field, is changed first or
 * is dropped, by rewriting the key code in place. A switch settles the characters that have a rule
 * of their own, and what it leaves open goes to generalRule. The rules look at the field's text as
 * it stands before the character goes in. The payment code and part amount that one key stores in
 * the sale's payment change what later keys may do, and E can also post an Enter to be handled
 * afterwards.
 */
#include "sale/payment_key_filter.h"

#include <string>

#include "core/till.h"
#include "platform/currency.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/field_value.h"
#include "sale/line_field.h"
#include "sale/payment_codes.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "ui/application.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace sale {

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
// A typed card number is at most 19 digits; a track read from the card has no limit.
constexpr std::size_t kLongestTypedEntry = 19;
// The letters: every character above "@".
constexpr int kLastNonLetter = 64;
constexpr int kSaleTotalLimitFactor = 10;
constexpr ui::Color kTrackHidden = ui::rgb(192, 192, 192);

// Matches upper case only, which is enough for typed text because generalRule has already raised
// the letters: "ti" stands in the field as "TI".
bool startsWithOrder(const std::string& text) {
    return text.starts_with("TI");
}

// The file is looked up again for each E that gets this far, so adding or removing it counts from
// the next key. The name is appended directly, so dataFolder has to end with its separator.
bool emvTerminalMarked(const core::Till& till) {
    return platform::fileExists(till.dataFolder + "Emv_Sys.Dat");
}

// A code of 0 makes the KeyPress drop the character.
void swallow(int& keyAscii) {
    keyAscii = 0;
}

// What is left for any key that no earlier rule decided.
void generalRule(const core::Till& till, const SaleWindow& w, int index, int& keyAscii) {
    if (index == kTotalField) {
        swallow(keyAscii);
        return;
    }
    const PaymentInProgress& payment = till.sale.payment;
    if (payment.code != PaymentCode::MagneticTrack && payment.partAmountEntry.empty() &&
        w.Annettu[kPaidField].text().size() >= kLongestTypedEntry) {
        swallow(keyAscii);
        return;
    }
    if (keyAscii > kLastNonLetter) {
        // The cast through unsigned char keeps letters above 127, such as "ä", positive; where
        // char is signed they would otherwise come back as negative codes.
        keyAscii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
    }
}

void partPaymentMark(core::Till& till, SaleWindow& w, int index, int& keyAscii) {
    const std::string& text = w.Annettu[index].text();
    if (index == kTotalField) {
        swallow(keyAscii);
        return;
    }
    // Tested before anything is stored, so a slash inside an order's text leaves the floor limit
    // and the part amount as they were.
    if (startsWithOrder(text)) return;
    if (text.empty()) {
        till.sale.floorLimitOverride = -1;
        setPartAmountEntry(till, "/");
        return;
    }
    till.sale.floorLimitOverride = 0;
    if (!till.sale.payment.partAmountEntry.empty()) {
        swallow(keyAscii);
        return;
    }
    // Stored before generalRule runs, because a non-empty entry lifts its length limit: a slash
    // after 19 characters still gets in.
    setPartAmountEntry(till, text);
    generalRule(till, w, index, keyAscii);
}

// With a maxSaleTotal of 100.00 the limit is 1000.00: after "100" a 0 gives 1000 and passes, as
// the limit itself is allowed, while a 1 gives 1001 and is dropped.
void totalDigit(const core::Till& till, const SaleWindow& w, int& keyAscii) {
    const std::string typed = w.Annettu[kTotalField].text() + static_cast<char>(keyAscii);
    const platform::Currency limit =
        platform::Currency::fromRaw(till.controlRecord.maxSaleTotal.raw() * kSaleTotalLimitFactor);
    if (amountValue(typed) > limit) swallow(keyAscii);
}

void trackSeparator(const core::Till& till, SaleWindow& w, int index, int& keyAscii) {
    if (index == kTotalField) {
        swallow(keyAscii);
        return;
    }
    ui::TextBox& paid = w.Annettu[kPaidField];
    if (till.sale.payment.code == PaymentCode::MagneticTrack) keyAscii = ' ';
    if (!paid.text().empty()) {
        // Equal text and background colours hide the content on the screen only; the text stays in
        // the field for the payment step.
        paid.setBackColor(kTrackHidden);
        paid.setForeColor(kTrackHidden);
    }
    generalRule(till, w, index, keyAscii);
}

void emvKey(core::Till& till, SaleWindow& w, int index, int& keyAscii) {
    ui::TextBox& field = w.Annettu[index];
    const std::string& text = field.text();
    // Compared as unsigned so that a first letter above 127 counts as a letter too.
    if ((!text.empty() && static_cast<unsigned char>(text.front()) > '@') ||
        !emvTerminalMarked(till)) {
        keyAscii = 'E';
        return;
    }
    if (index == kTotalField) {
        swallow(keyAscii);
        return;
    }
    if (text.ends_with("/")) {
        generalRule(till, w, index, keyAscii);
        // Posted rather than acted on here, so that the E is in the field first and the Enter
        // finds "20/E".
        till.app->postKey(ui::kKeyReturn);
        return;
    }
    const bool startsPayment = text.empty() && till.sale.payment.partAmountEntry.empty();
    // The typed E itself is dropped from here on: an untouched field gets the whole "/E" through
    // setText, and one that holds digits such as "12" stays as it is.
    swallow(keyAscii);
    if (!startsPayment) return;
    setPartAmountEntry(till, "");
    field.setText("/E");
    till.app->postKey(ui::kKeyReturn);
}

}  // namespace

void filterPaymentKey(core::Till& till, int index, int& keyAscii) {
    SaleWindow& w = saleWindow(till);
    ui::TextBox& field = w.Annettu[index];
    switch (keyAscii) {
        case kBackspace:
        case '.':
        case kCharDelete:
            return;
        case kEnter:
        case kEscape:
        case '+':
            swallow(keyAscii);
            return;
        case ';':
        case '*':
            swallow(keyAscii);
            if (index == kPaidField && (platform::trimRight(field.text()).empty() ||
                                        !till.sale.payment.partAmountEntry.empty())) {
                // Set as soon as the start sentinel arrives, because the characters after it
                // depend on it: generalRule stops limiting the length and trackSeparator turns "="
                // into a blank.
                setPaymentCode(till, PaymentCode::MagneticTrack);
            }
            return;
        case ',':
            // Returns without generalRule, which would drop the point in the total field.
            keyAscii = '.';
            return;
        case '-': {
            const bool moneyBack = field.text().empty() && till.sale.payment.totalToPay.raw() < 0;
            if (!moneyBack && !startsWithOrder(field.text())) swallow(keyAscii);
            return;
        }
        case '/':
            partPaymentMark(till, w, index, keyAscii);
            return;
        case '=':
            trackSeparator(till, w, index, keyAscii);
            return;
        case 'E':
        case 'e':
            emvKey(till, w, index, keyAscii);
            return;
        default:
            break;
    }
    // Has to come before generalRule, which drops whatever reaches it for the total field.
    if (index == kTotalField && keyAscii >= '0' && keyAscii <= '9') {
        totalDigit(till, w, keyAscii);
        return;
    }
    generalRule(till, w, index, keyAscii);
}

}  // namespace sale
