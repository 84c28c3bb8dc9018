#pragma once
// The fields of the card transaction records of DALMO.013 as the two writers lay them down, from
// what the payment frame and the card check leave. Pure but for the card check's range line,
// which the card type code reads: the writers (card_payment_record.h,
// card_transaction_record.h) do the reading and the appending.

#include <string>
#include <string_view>

#include "cards/card_transaction_record.h"
#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

// What a card payment record is made of.
struct CardPaymentFacts {
    // The chosen usage line of pklist: a 40-character label followed by the card terms line.
    std::string usageLine;
    // The card number line of the slip (" Numero: ", the number from column 10).
    std::string numberLine;
    // Below 0 for a refund.
    platform::Currency amount;
    std::string authorisationCode;
    bool authorisedOnline = false;
    std::string archiveReference;
    // "0" typed, "9" read from the magnetic stripe.
    std::string paymentCode;
    // Not a money-only voucher, or the card part of a split payment: a purchase or refund rather
    // than a cash withdrawal or its reversal.
    bool ordinaryVoucher = true;
};

// What a notification of a barred card is made of.
struct CardNotificationFacts {
    // "*", the blacklist status, the usage digit, the connection code, the card number.
    std::string refusalState;
    // The answer to "Otitko maksukortin pois ?": "Kyllä" or "Ei".
    std::string takenAnswer;
    platform::Currency amount;
    // The card terms line selected by the last lookup, "" when none.
    std::string termsLine;
    // Today as YYMMDD, the till id and the number the voucher will receive.
    std::string archiveReference;
};

CardTransactionRecord composeCardPaymentRecord(const core::Till& till,
                                               const CardPaymentFacts& facts);
CardTransactionRecord composeCardNotificationRecord(const core::Till& till,
                                                    const CardNotificationFacts& facts);

// The card number as the record holds it: the 19 characters from column `from` of the text,
// right-trimmed, zero-filled on the left to 19.
std::string cardNumberField(std::string_view text, long from);
// The number line's card number in record form (from column 10).
std::string cardNumberOfLine(std::string_view numberLine);
// The amount's magnitude in cents (half away from zero), eleven digits with leading zeros.
std::string cardCentsField(platform::Currency amount);

}  // namespace cards
