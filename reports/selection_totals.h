#pragma once
// How the journal selection pass counts a journal record into the day totals and the VAT table,
// by the record's type as the limit tests left it (a failed record counts nowhere).

#include "core/log_record.h"
#include "reports/reports_state.h"

namespace reports {

struct CountedFields;

// The type a record takes when it fails a limit ("Ö"); no record kind has it, so the record stays
// failed through the remaining tests.
inline constexpr char kFailedRecordType = '\xD6';

// A sale line whose document text begins with "-": a commission or returned sale.
bool isCommissionLine(const core::LogRecord& record);

// False for a record of a kind counted by its amounts whose amounts, or line value, lie beyond what
// the sale and the goods receipt can store: a damaged record, which no total may take in.
bool amountsStorable(const core::LogRecord& record);
bool amountsStorable(const CountedFields& record);

// Adds one record to the totals by its type.
void countLogRecord(DayTotals& totals, VatTotals& vat, const core::LogRecord& record);
void countLogRecord(DayTotals& totals, VatTotals& vat, const CountedFields& record);

// The detail rules count every closing record and money movement paid into a sales account
// (accountEventKind -1) into row 22, whether the rule keeps it or not.
void countDetailRulePayment(DayTotals& totals, const core::LogRecord& record);

// After the journal: the change of stock in row 9 from rows 13, 8 and 5.
void addStockChange(DayTotals& totals);

}  // namespace reports
