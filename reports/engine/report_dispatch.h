#pragma once
// Which family of reports writes the body of a report number, from one table.

#include <cstdint>

namespace core {
struct Till;
}

namespace reports::engine {

enum class ReportFamily {
    listing,            // the listing producer, then the common end
    settlementReprint,  // the listing producer, which shows the text itself: no common end
    purchasesJournal,
    registerChanges,
    inventoryJournal,
    stockEvents,
    dailySalesSummary,
    invoiceList,
    journalRowsWithInvoices,
    eventLog,
    orderBase,
    productRegisterLists,
    aggregatedStatistics,
    timeProfile,
    salesStatisticsAverages,
    keyAggregation,
    productStatus,
    sizeMatrix,
    receivables,
    paymentCardTables,
    none,  // the header alone, then the common end
};

ReportFamily reportFamily(int16_t reportNumber);

// Writes the body of the report into the open report text. The listing and settlement reprint
// families are written by the listing producer and "none" has no body: for them it writes nothing.
void runReportFamily(core::Till& till, ReportFamily family, int16_t reportNumber);

}  // namespace reports::engine
