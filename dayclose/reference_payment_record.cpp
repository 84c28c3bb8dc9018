/*
 * Builds the header, payment and trailer records as text of a fixed width. Each builder starts
 * from a record of fill characters and writes its fields over it, so a column that is not written
 * keeps the fill. Numbers go through one padding function that refuses what does not fit, and the
 * refusal reaches the caller as an empty optional. Nothing is remembered between calls; the totals
 * belong to the caller.
 */
#include "dayclose/reference_payment_record.h"

#include <string_view>

#include "core/date_format.h"
#include "dayclose/record_columns.h"
#include "platform/text.h"

namespace dayclose {

namespace {

constexpr std::size_t kReferenceColumns = 20;

// The trimmed reference zero-padded on the left to 20; of a longer one its last 20 characters.
std::string referenceNumber(std::string_view text) {
    const std::string trimmed = platform::trim(text);
    if (trimmed.size() >= kReferenceColumns) return platform::right(trimmed, kReferenceColumns);
    return std::string(kReferenceColumns - trimmed.size(), '0') + trimmed;
}

}  // namespace

// The width is the largest number of digits allowed: 999999 passes for 6 and 1000000 does not.
// Negative values are refused, so callers pass magnitudes.
std::optional<std::string> fixedDigits(int64_t value, int width) {
    if (value < 0) return std::nullopt;
    std::string digits = std::to_string(value);
    const auto columns = static_cast<std::size_t>(width);
    if (digits.size() > columns) return std::nullopt;
    return std::string(columns - digits.size(), '0') + digits;
}

char referenceCurrencyCode(double oldCurrencyRate) {
    return oldCurrencyRate < 1 ? '1' : ' ';
}

std::string referenceHeaderRecord(double now, const std::string& storeId, const std::string& tillId,
                                  char currencyCode) {
    std::string record(kReferenceRecordColumns, '0');
    place(record, 2, core::formatDateDigits(now, false));
    place(record, 8, core::formatTimeDigits(now));
    place(record, 12, "NW");
    // Store, till and five spaces fill columns 14 to 22. The code goes to index 22, which is
    // column 23: place counts from 1, the brackets from 0.
    place(record, 14, storeId + tillId + "     ");
    record[22] = currencyCode;
    return record;
}

int64_t referenceCents(platform::Currency amount) {
    // Half to even rounds a negative amount as its magnitude.
    const int64_t cents = roundToCents(amount).raw() / (platform::Currency::kScale / 100);
    return cents < 0 ? -cents : cents;
}

std::optional<std::string> referencePaymentRecord(const ReferencePayment& payment,
                                                  char currencyCode) {
    const std::optional<std::string> cents = fixedDigits(referenceCents(payment.amount), 10);
    // A shorter account would leave blanks in its field.
    if (!cents || payment.account.size() != 14) return std::nullopt;
    const std::string date = core::formatDateDigits(payment.eventTime, false);
    std::string record(kReferenceRecordColumns, ' ');
    record[0] = '3';
    place(record, 2, payment.account);
    place(record, 16, date);
    place(record, 22, date);
    // These parts must come to 16 characters to end at column 43, just before the reference.
    place(
        record, 28,
        payment.storeId + payment.tillId + "MT" + payment.voucherNumber + "R" + payment.lineNumber);
    place(record, 44, referenceNumber(payment.referenceText));
    place(record, 64, "RADAVUREDIZE");
    record[75] = currencyCode;
    record[76] = 'A';
    place(record, 78, *cents);
    // The sign is taken before rounding, as in the totals: -0.004 is a correction of 0 cents.
    record[87] = payment.amount < platform::Currency() ? '1' : '0';
    record[88] = 'K';
    record[89] = '0';
    return record;
}

std::optional<std::string> referenceTrailerRecord(const ReferenceTotals& totals) {
    const auto payments = fixedDigits(totals.payments, 6);
    const auto paymentCents = fixedDigits(totals.paymentCents, 11);
    const auto corrections = fixedDigits(totals.corrections, 6);
    const auto correctionCents = fixedDigits(totals.correctionCents, 11);
    if (!payments || !paymentCents || !corrections || !correctionCents) return std::nullopt;
    std::string record(kReferenceRecordColumns, '0');
    record[0] = '9';
    // 6 + 11 + 6 + 11 digits fill columns 2 to 35; the rest stays zeros.
    place(record, 2, *payments + *paymentCents + *corrections + *correctionCents);
    return record;
}

}  // namespace dayclose
