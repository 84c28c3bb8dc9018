#pragma once
// The fields of a voucher's closing record that its payment code decides: the attribute and the
// two texts, documentText (6 characters) and itemCode (13), which carry the card number, the
// payment term, the other method's text, the posting text, the invoice number or the terminal's
// card reference. Written into the closing record the commit composes.

#include <cstdint>
#include <string>

#include "core/log_record.h"
#include "core/payment_code.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

// A text and 19 blanks split as the closing record keeps it: characters 1-6 into documentText,
// 7-19 into itemCode.
void splitIntoClosingTexts(core::LogRecord& record, const std::string& text);

// The fields by code for the voucher in the sale window. Code 6 takes the next invoice number of
// the external series (6) or, for an internal sale, the internal one (7): the write-mode bracket
// is needed.
void fillClosingFieldsByCode(core::Till& till, core::LogRecord& record,
                             core::PaymentCode paymentCode);

}  // namespace sale
