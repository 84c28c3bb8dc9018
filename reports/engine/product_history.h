#pragma once
// Products as a report shows them: as they were when a journal line was written, or as they stood
// at the end of a chosen day. All three work on the engine's buffers: the line in
// journalLogRecord, the product in journalProduct.

#include <cstdint>
#include <string>

#include "products/stock_history.h"

namespace core {
struct Till;
}

namespace reports::engine {

class PeriodJournal;

// Journal times before this day (21.3.1998) are not looked up in the product history.
inline constexpr int32_t kHistoryStartDay = 35875;

// The product of the journal line, in the version valid at the line's eventTime; the current
// version for lines before kHistoryStartDay or while historyLookupOff is 1. A code the item index
// lacks (or whose record the item file lacks) gives an empty product carrying the line's code, and
// the code is shown to the user in a box once in a run.
void loadProductForLogRecord(core::Till& till);

// The empty product of a code the register lacks into journalProduct: the code alone, with no
// name, group, class, supplier or prices, never the product of the line before. The code is shown
// to the user in a box once in a run.
void useMissingProduct(core::Till& till, const std::string& code);
// The same into a buffer of the caller's own.
void useMissingProduct(core::Till& till, const std::string& code, products::ProductRecord& product);

// Only the name of journalProduct, from the version valid at the end of `day`; days before
// kHistoryStartDay change nothing.
void findProductNameAsOfDate(core::Till& till, int32_t day);

// The stock quantity and average price of journalProduct at the end of `day`, read back along its
// journal chain. journalLogRecord is emptied first and left holding the last journal record read,
// so a caller can tell by its eventTime whether the product had any event up to that day; a
// product without any record leaves it empty (time 0), never holding an earlier product's record.
void findStockAsOfDate(core::Till& till, int32_t day);
// The same walk over the records of `journal`.
void findStockAsOfDate(core::Till& till, int32_t day, const PeriodJournal& journal);
// The same with the journal's records read through `journal`.
void findStockAsOfDate(core::Till& till, int32_t day, const products::JournalRecordSource& journal);

}  // namespace reports::engine
