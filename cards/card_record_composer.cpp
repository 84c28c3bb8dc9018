/*
 * Builds the records of the card transaction file from plain values: kind "2" for a card payment
 * and kind "3" for a notification about a refused card. Each field is cut from fixed columns of
 * the lines in the facts or derived from them, and the till is only read, for the card type code.
 * Amounts are stored without a sign, so in a payment record the transaction type alone tells a
 * sale from a refund.
 */
#include "cards/card_record_composer.h"

#include <cstdio>

#include "platform/text.h"

namespace cards {

namespace {

constexpr std::size_t kRecordNumberWidth = 19;
// Columns of the usage line of pklist: its 40-character label and then the card terms line.
constexpr long kUsageDigitColumn = 51;
// The usage line columns are those of the terms line moved by the 40-character label: 44 becomes
// 84 and 58 becomes 98. They must change together.
constexpr long kUsageConnectionColumn = 84;
constexpr long kUsageMerchantColumn = 98;
// Columns of a card terms line.
constexpr long kTermsConnectionColumn = 44;
constexpr long kTermsMerchantColumn = 58;
constexpr long kMerchantWidth = 11;
// Columns of the refusal state of a barred card.
constexpr long kRefusalStatusColumn = 2;
constexpr long kRefusalUsageColumn = 3;
constexpr long kRefusalNumberColumn = 6;

constexpr int kTypedEntry = 2;
constexpr int kReadEntry = 3;
constexpr int kWithoutVoiceCode = 2;

}  // namespace

// Numbers of 13 to 19 digits come out as 19 characters with zeros in front: 16 digits get three
// zeros, 19 digits none.
std::string cardNumberField(std::string_view text, long from) {
    const std::string number =
        "000000" + platform::trimRight(platform::mid(text, from, kRecordNumberWidth));
    return platform::right(number, kRecordNumberWidth);
}

std::string cardNumberOfLine(std::string_view numberLine) {
    constexpr long kNumberLineDigits = 10;
    return cardNumberField(numberLine, kNumberLineDigits);
}

std::string cardCentsField(platform::Currency amount) {
    // Rounding comes before the division, which would otherwise cut the fraction: 12.348 becomes
    // 12.35 and then "00000001235".
    const int64_t cents = platform::magnitude(amount).rounded(2).raw() / 100;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%011lld", static_cast<long long>(cents));
    return digits;
}

CardTransactionRecord composeCardPaymentRecord(const core::Till& till,
                                               const CardPaymentFacts& facts) {
    CardTransactionRecord r;
    r.cardTypeCode =
        deriveCardTypeCode(till, platform::mid(facts.usageLine, kUsageConnectionColumn, 2));
    r.merchantNumber = platform::mid(facts.usageLine, kUsageMerchantColumn, kMerchantWidth);
    r.recordKind = "2";
    // A zero amount counts as taken back.
    const bool takenBack = facts.amount <= platform::Currency{};
    // An ordinary voucher gives "0" for a payment and "1" for a refund, a money movement "2" and
    // "3".
    if (facts.ordinaryVoucher) {
        r.transactionType = takenBack ? "1" : "0";
    } else {
        r.transactionType = takenBack ? "3" : "2";
    }
    r.cardNumber = cardNumberOfLine(facts.numberLine);
    r.usageCode = platform::mid(facts.usageLine, kUsageDigitColumn, 1);
    r.amount = cardCentsField(facts.amount);
    r.archiveReference = facts.archiveReference;
    r.entryCode = "A1";
    const std::string code = platform::left(facts.authorisationCode + std::string(6, ' '), 6);
    r.authorisationCode = code;
    int method = facts.paymentCode == "0" ? kTypedEntry : kReadEntry;
    // A typed number starts from 2 and a read track from 3, and both drop by two unless a code was
    // obtained other than online. A read card authorised online thus gives "1", a typed card with
    // a phoned code "2".
    if (facts.authorisedOnline || platform::trim(code).empty()) method -= kWithoutVoiceCode;
    r.entryMethod = std::to_string(method);
    r.takenFlag = " ";
    return r;
}

CardTransactionRecord composeCardNotificationRecord(const core::Till& till,
                                                    const CardNotificationFacts& facts) {
    CardTransactionRecord r;
    r.cardTypeCode =
        deriveCardTypeCode(till, platform::mid(facts.termsLine, kTermsConnectionColumn, 2));
    r.merchantNumber = platform::mid(facts.termsLine, kTermsMerchantColumn, kMerchantWidth);
    r.recordKind = "3";
    r.transactionType = "1";
    r.cardNumber = cardNumberField(facts.refusalState, kRefusalNumberColumn);
    r.usageCode = platform::mid(facts.refusalState, kRefusalUsageColumn, 1);
    r.amount = cardCentsField(facts.amount);
    r.archiveReference = facts.archiveReference;
    // The blank keeps the entry code at two characters, as "A1" is in a payment record.
    r.entryCode = platform::mid(facts.refusalState, kRefusalStatusColumn, 1) + " ";
    r.authorisationCode = "";
    r.entryMethod = " ";
    // Only the exact answer "Ei" gives "0"; anything else, an empty answer included, counts as
    // taken.
    r.takenFlag = facts.takenAnswer == "Ei" ? "0" : "1";
    return r;
}

}  // namespace cards
