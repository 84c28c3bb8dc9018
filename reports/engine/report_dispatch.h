#pragma once
// Which family of reports writes the body of a report number, from one table.

#include <cstdint>
#include <string_view>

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
std::string_view familyName(ReportFamily family);

// Writes the body of the report into the open report text.
//
// STAND-IN for the families whose bodies are not built yet (every family but the listing
// producer, the aggregated statistics, the purchases, register, inventory and stock event
// journals, the time profile, the sales statistics with averages, the daily sales summary, the
// event log, the key aggregation, the size matrix, the product register lists, the invoice
// listings, the receivables, the card tables and none): records its call ("runReportFamily",
// detail the family name and the report number) and writes nothing.
void runReportFamily(core::Till& till, ReportFamily family, int16_t reportNumber);

}  // namespace reports::engine
