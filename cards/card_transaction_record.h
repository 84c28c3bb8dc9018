#pragma once
// The card transaction file DALMO.013 of the data folder: one 83-byte record for every card
// payment typed or read from the magnetic stripe and for every card the blacklist barred, the
// only input of the settlement batch. Records are appended, numbered from 1 in the order written,
// and never changed; the batch range of the control record says which of them the acquirer has
// not yet taken. Its last 70 bytes are the batch data line as they stand.
//
// Records are kept only while card settlement is in use (the settlement bank of the bank
// settings reads as a number other than 0); otherwise neither writer writes and every refund is
// refused. Payments through the EMV terminal leave no record.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fixed_string.h"
#include "platform/record_codec.h"

namespace core {
struct Till;
}  // namespace core

namespace cards {

struct CardTransactionRecord {
    // The batch groups records by these two: deriveCardTypeCode of the terms' connection code
    // and the terms' merchant number.
    platform::FixedString<2> cardTypeCode;
    platform::FixedString<11> merchantNumber;
    // "2" a card payment, "3" a blacklist notification.
    platform::FixedString<1> recordKind;
    // "0" purchase, "1" refund (and every notification), "2" cash withdrawal, "3" its reversal.
    platform::FixedString<1> transactionType;
    // Right-justified with leading zeros.
    platform::FixedString<19> cardNumber;
    // "1" bank card, "2" bank credit, "3" credit card.
    platform::FixedString<1> usageCode;
    // Cents, never negative, eleven digits with leading zeros.
    platform::FixedString<11> amount;
    // YYMMDD, the till id and the six-digit voucher number, as the receipt prints it.
    platform::FixedString<14> archiveReference;
    // "A1" in a payment; the blacklist status and a blank in a notification.
    platform::FixedString<2> entryCode;
    platform::FixedString<6> authorisationCode;
    // A payment's entry method "0" to "3"; blank in a notification.
    platform::FixedString<1> entryMethod;
    // A notification's "1" the card was taken, "0" not; blank in a payment.
    platform::FixedString<1> takenFlag;
    platform::FixedString<13> reserved;

    static constexpr std::size_t kSize = 83;
    template <class V>
    constexpr void fields(V& v) {
        v(cardTypeCode), v(merchantNumber), v(recordKind), v(transactionType), v(cardNumber),
            v(usageCode), v(amount), v(archiveReference), v(entryCode), v(authorisationCode),
            v(entryMethod), v(takenFlag), v(reserved);
    }
};
static_assert(platform::checkRecordSize<CardTransactionRecord>());

// A card the blacklist barred, as the cashier noted it: the card check's refusal state ("*", the
// blacklist status, the usage digit, the connection code, the card number) and the answer to
// "Otitko maksukortin pois ?", "Kyllä" or "Ei".
struct BarredCardNote {
    std::string refusalState;
    std::string takenAnswer;
};

// Notes a card the blacklist barred, once the cashier has said whether it was taken. The record
// is appended in a write bracket of its own; a failure asks Retry or Cancel and leaves no part
// of a record.
void writeCardNotificationRecord(core::Till& till, const BarredCardNote& note);

// Whether the card being paid may take back the (negative) card amount: the batch is formed
// first, so that the records still unsent start at the batch range's first, and then the card's
// payments since then must cover the refund. Refused with card settlement off, without the sale
// window, and when DALMO.013 cannot be read (the cashier is told why).
bool isCardRefundAllowed(core::Till& till);

// The batch group's card type code of a card terms line's connection code: " E" or " M" for a
// card whose range line (the one the last card check matched) names ELECTRON or MAESTRO, two
// blanks for a numeric code (a domestic bank) or none, otherwise the code itself.
std::string deriveCardTypeCode(const core::Till& till, std::string_view connectionCode);

}  // namespace cards
