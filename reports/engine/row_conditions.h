#pragma once
// The row conditions of limit box 9: a row is written only when the search text lies in the row's
// own text and its net value lies between the least and the most given.

#include <cstdint>
#include <string_view>

#include "platform/currency.h"
#include "reports/engine/report_engine_state.h"

namespace core {
struct Till;
}

namespace reports::engine {

// What the search text is looked for in, by report number: the product of journalProduct, the
// party of journalKeyRecord, or the composed row text lineText.
enum class RowHaystack { product, party, lineText };
RowHaystack rowHaystack(int16_t reportNumber);

struct ReportRunState;

// Whether the row text holds the search text of the run (case-sensitive); an empty or blank
// search text passes every row.
bool searchTextFound(const ReportRunState& run, std::string_view rowText);

// With limit box 9 ticked, clears run.rowPrintFlag when the row fails a condition; never sets it.
void applyRowConditions(core::Till& till);
// Whether a row of `rowText` whose value without VAT is `netValue` meets the row conditions of
// the run: the search text found in it, the value within the least and the most given. Whether
// limit box 9 is ticked is the caller's to ask.
bool rowConditionsMet(const core::Till& till, std::string_view rowText,
                      platform::Currency netValue);

}  // namespace reports::engine
