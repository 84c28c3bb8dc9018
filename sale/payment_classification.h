#pragma once
// How the tender step reads the paid field: the part amount typed before a "/", then the
// payment code from the field's tag, the tender codes and, failing those, the characters typed.
// Amounts are digits with "." or "-"; 13 digits or more are a typed card number; letters name
// another method on an account payment voucher and are refused on a voucher of goods and on a
// money movement.

#include <optional>
#include <string>
#include <string_view>

#include "sale/payment_codes.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

// What the paid field holds as the step reads it.
struct PaidField {
    std::string text;
    // "9" when the key handler saw a magnetic track begin.
    std::string tag;
    // What was typed before a "/" (PaymentInProgress::partAmountEntry): the amount, "/" or "".
    std::string partAmountTag;
    // The trimmed customer code (cfmyy.akoodi0).
    std::string customerCode;
    // The voucher has goods lines (the cfmyy.akoodi0 tag is "T").
    bool goodsLines = false;
};

struct PaymentEntry {
    // The entry as the paid field gets it back: trimmed, without the part amount and its "/";
    // the customer code for the codes that name the customer.
    std::string entry;
    // What was typed before a "/", afterwards.
    std::string partAmountTag;
    // None: the entry is refused (message 105).
    std::optional<PaymentCode> code;
    bool accountOrDocument = false;
    // A "/" with nothing after it ("/" or "20/"): the card that should follow it is missing.
    bool cardMissingAfterSlash = false;
};

PaymentEntry classifyPaymentEntry(core::Till& till, const PaidField& field);

}  // namespace sale
