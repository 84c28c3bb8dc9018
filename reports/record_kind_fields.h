#pragma once
// What each kind of journal record holds in the fields its writer fills, field against field: a
// record whose type letter, payment kind, VAT percent or amounts were written over reads as
// another kind, or moves money between the settlement's rows, unless its other fields are held
// against the kind its letter names. The checks take what the writers of the sale, the goods
// receipt, the inventory, the invoicing, the user log and the registers store; the fields they
// leave to the caller (the VAT percents allowed, the key register's length) come in KindLimits.

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/log_record.h"
#include "platform/currency.h"

namespace reports {

// The most one amount of a record, and one line's value, may be: more than any shop's line.
inline constexpr platform::Currency kMostLineAmount = platform::Currency::fromUnits(1'000'000);
// The lines a voucher may have; the last line number is its closing record's.
inline constexpr int kMostVoucherLines = 998;
// A voucher's totals reach what its lines reach together.
inline constexpr platform::Currency kMostVoucherAmount =
    platform::Currency::fromUnits(1'000'000LL * kMostVoucherLines);

struct KindLimits {
    std::function<bool(int16_t)> vatPercentAllowed;
    // Whether a code names a product of the register.
    std::function<bool(std::string_view)> productKnown;
    int32_t keyRecords = 0;
    // The sale lines' texts go to the bank file as references ("ViiteErittely").
    bool textsAreReferences = false;
};

// Whether every field of the record that its kind fills, and that the day close sums or
// branches on, is one its writer stores. Text records ("T", "Q") are read through their own
// layout. Times, tills and stores are judged by RecordDomain.
bool fitsItsKind(const core::LogRecord& record, const KindLimits& limits);

// Whether a sale line's text record "T" belongs to the line `line` that names it in its link:
// the same voucher, line, till, seller, customer and product, and the line's value (quantity
// times price) as its amount.
bool textBelongsToLine(const core::LogTextRecord& text, const core::LogRecord& line);

// Whether a voucher's closing record "A" may carry `closingKind` after sale lines that recorded the
// voucher's payment code `lineCode` when it was committed: the same code, a sale on account or
// invoice stored without receivables (2, -2), a card code with its card's kind in the tens, or
// the kind the card terminal reported for a chip payment.
bool closingKindFitsLines(int16_t closingKind, int16_t lineCode);

// A journal record read through the text records' layout.
core::LogTextRecord asTextRecord(const core::LogRecord& record);

}  // namespace reports
