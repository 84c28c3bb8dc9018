#pragma once
// How the journal selection pass counts a journal record into the day totals and the VAT table,
// by the record's type as the limit tests left it (a failed record counts nowhere).

#include <cstdint>

#include "core/log_record.h"
#include "platform/currency.h"
#include "platform/currency_product.h"
#include "reports/counted_fields.h"
#include "reports/reports_state.h"

namespace reports {

// The type a record takes when it fails a limit ("Ö"); no record kind has it, so the record stays
// failed through the remaining tests.
inline constexpr char kFailedRecordType = '\xD6';

// A sale line whose document text begins with "-": a commission or returned sale.
bool isCommissionLine(const core::LogRecord& record);

// False for a record of a kind counted by its amounts whose amounts, or line value, lie beyond what
// the sale and the goods receipt can store: a damaged record, which no total may take in.
bool amountsStorable(const core::LogRecord& record);
inline bool amountsStorable(const CountedFields& record);

// Adds one record to the totals by its type.
void countLogRecord(DayTotals& totals, VatTotals& vat, const core::LogRecord& record);
inline void countLogRecord(DayTotals& totals, VatTotals& vat, const CountedFields& record);

// The detail rules count every closing record and money movement paid into a sales account
// (accountEventKind -1) into row 22, whether the rule keeps it or not.
void countDetailRulePayment(DayTotals& totals, const core::LogRecord& record);

// After the journal: the change of stock in row 9 from rows 13, 8 and 5.
void addStockChange(DayTotals& totals);

// Inline below: the selection pass judges and counts every record of a year's journal, nearly all
// of them sale lines with small amounts.

namespace detail {
// amountsStorable of a record with an amount beyond 2^31 ten-thousandths either way.
bool largeAmountsStorable(const CountedFields& record);
// countLogRecord of every record but a sale line that is no commission.
void countOtherRecord(DayTotals& totals, const CountedFields& record);
}  // namespace detail

inline bool amountsStorable(const CountedFields& r) {
    // Nearly every record's amounts lie within 2^31 ten-thousandths (214,748.3647) either way,
    // where they and their products are surely storable: told for all five at once, with no
    // branch for each.
    constexpr uint64_t kSmall = uint64_t{1} << 31;
    const auto shifted = [](platform::Currency amount) {
        return static_cast<uint64_t>(amount.raw()) + kSmall;
    };
    if (((shifted(r.amount1) | shifted(r.amount2) | shifted(r.amount3) | shifted(r.amount4) |
          shifted(r.amount5)) >>
         32) == 0) {
        return true;
    }
    return detail::largeAmountsStorable(r);
}

inline void countLogRecord(DayTotals& t, VatTotals& vat, const CountedFields& r) {
    using K = DayTotalKind;
    if ((r.type != 'M' && r.type != 'm') || r.commission) {
        detail::countOtherRecord(t, r);
        return;
    }
    constexpr platform::Currency kOne = platform::Currency::fromUnits(1);
    t[K::stockSold].count += kOne;
    if (r.type == static_cast<char>(core::LogRecordType::SaleLine)) {
        t[K::stockSold].amount += platform::productOf(r.amount5, r.amount3);
    }
    const platform::Currency value = platform::productOf(r.amount2, r.amount3);
    t[K::productSales].amount += value;
    // A VAT percent outside the table has no cell: it counts in the sales, not in a VAT rate.
    if (r.attribute < 0 || r.attribute >= static_cast<int16_t>(kZeroVatReturnsCell)) return;
    vat[static_cast<std::size_t>(r.attribute)] += value;
    if (r.attribute == 0 && r.amount3 < platform::Currency{}) vat[kZeroVatReturnsCell] += value;
}

}  // namespace reports
