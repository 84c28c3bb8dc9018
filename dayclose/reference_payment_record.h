#pragma once
// The 90-column records of the reference-payment export, in the layout in which the banks deliver
// incoming reference payments, so that the receivables system reads the till's payments as it
// reads the bank's: a header "0", one payment "3" per reference and a trailer "9" with the counts
// and sums. Every record is 90 characters without its CR LF.
//
// A value is never cut to its columns: a field that would not fit leaves the record unmade
// (nullopt), and the caller refuses the whole batch.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/currency.h"

namespace dayclose {

inline constexpr std::size_t kReferenceRecordColumns = 90;

// The digits of a value that is not negative, zero-padded to `width`; nullopt when it needs more
// columns or is negative.
std::optional<std::string> fixedDigits(int64_t value, int width);

// "1" in the currency column when the till still counts in the old currency's rate below 1 (the
// euro against the mark), otherwise a blank.
char referenceCurrencyCode(double oldCurrencyRate);

// Header of a batch made at `now` by the till of the store and till ids.
std::string referenceHeaderRecord(double now, const std::string& storeId, const std::string& tillId,
                                  char currencyCode);

// One payment as the journal's text record gives it.
struct ReferencePayment {
    std::string account;  // 14 digits
    double eventTime = 0;
    std::string storeId;
    std::string tillId;
    std::string voucherNumber;
    std::string lineNumber;
    std::string referenceText;  // as typed; trimmed here
    platform::Currency amount;  // below 0 a correction
};

// The amount in whole cents, a half cent to the even cent; a correction's amount without sign.
int64_t referenceCents(platform::Currency amount);

// The payment record; nullopt when the account is not 14 characters or the cents need more than
// ten digits.
std::optional<std::string> referencePaymentRecord(const ReferencePayment& payment,
                                                  char currencyCode);

// Counts and cent sums of the batch's payments and corrections.
struct ReferenceTotals {
    int64_t payments = 0;
    int64_t paymentCents = 0;
    int64_t corrections = 0;
    int64_t correctionCents = 0;
};

// The trailer; nullopt when a count needs more than six digits or a sum more than eleven.
std::optional<std::string> referenceTrailerRecord(const ReferenceTotals& totals);

}  // namespace dayclose
