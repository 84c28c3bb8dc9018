/*
 * Maps a report number to the family that writes its body and runs that family's producer.
 * reportFamily searches a constant table of number ranges, and runReportFamily switches on the
 * result, so a caller asks for the family first and hands it back with the same number; nothing is
 * kept here between the two calls. The payment card tables are produced outside the engine,
 * through callbacks that write lines and move the bar.
 */
#include "reports/engine/report_dispatch.h"

#include <array>
#include <span>
#include <stdexcept>
#include <string>

#include "core/card_service.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/engine/aggregated_statistics.h"
#include "reports/engine/daily_sales_summary.h"
#include "reports/engine/event_log.h"
#include "reports/engine/inventory_journal.h"
#include "reports/engine/invoice_listings.h"
#include "reports/engine/key_aggregation.h"
#include "reports/engine/number_ranges.h"
#include "reports/engine/order_base_report.h"
#include "reports/engine/product_lists.h"
#include "reports/engine/product_status.h"
#include "reports/engine/purchases_journal.h"
#include "reports/engine/receivables.h"
#include "reports/engine/register_changes.h"
#include "reports/engine/report_engine_state.h"
#include "reports/engine/report_progress.h"
#include "reports/engine/report_text.h"
#include "reports/engine/sales_averages.h"
#include "reports/engine/size_matrix.h"
#include "reports/engine/stock_events.h"
#include "reports/engine/time_profile.h"

namespace reports::engine {

namespace {

// Ties a family to its numbers. The span only points at its array, so the range arrays need static
// storage, as the namespace-scope constants below have; a temporary list would leave it dangling.
struct FamilyRow {
    ReportFamily family;
    std::span<const NumberRange> numbers;
};

// Each pair is a first and a last number, both included: {8, 11} covers 8, 9, 10 and 11, and a
// lone number is written twice. No number stands in two of these tables, so the row order decides
// nothing until an overlap is added.
constexpr NumberRange kListing[] = {{1, 1},     {6, 6},     {8, 11},   {16, 16},   {32, 33},
                                    {48, 48},   {53, 53},   {55, 55},  {59, 60},   {76, 76},
                                    {81, 81},   {94, 95},   {99, 99},  {115, 115}, {124, 124},
                                    {131, 131}, {140, 143}, {901, 901}};
// Kept apart from the listing numbers, although the same producer writes both, because a reprint
// must skip the common end.
constexpr NumberRange kReprint[] = {{58, 58}, {97, 98}};
constexpr NumberRange kPurchases[] = {{2, 2}, {74, 74}, {101, 101}, {113, 113}, {129, 129}};
constexpr NumberRange kRegister[] = {{3, 3}};
constexpr NumberRange kInventory[] = {{4, 4}, {126, 126}};
constexpr NumberRange kStockEvents[] = {{5, 5}};
constexpr NumberRange kDailySales[] = {{78, 78}, {128, 128}};
constexpr NumberRange kInvoiceList[] = {{82, 82}};
constexpr NumberRange kInvoiceRows[] = {{79, 80}};
constexpr NumberRange kEventLog[] = {{7, 7}};
constexpr NumberRange kOrderBase[] = {{77, 77}, {89, 91}};
constexpr NumberRange kProductLists[] = {{12, 14}, {21, 24},   {46, 46},   {67, 68},   {73, 73},
                                         {85, 86}, {100, 100}, {102, 102}, {122, 123}, {125, 125}};
// The gaps belong to other tables: 16 and 140 to 143 are listings. Widening {132, 139} over 140
// would change nothing, since the listing row is met first, but a wider range in an earlier row
// takes numbers away from later ones.
constexpr NumberRange kAggregated[] = {{15, 15},   {17, 20},   {31, 31},   {36, 41},  {54, 54},
                                       {56, 57},   {61, 64},   {71, 72},   {83, 83},  {96, 96},
                                       {121, 121}, {130, 130}, {132, 139}, {144, 145}};
constexpr NumberRange kTimeProfile[] = {{25, 25}, {35, 35}, {114, 114}};
constexpr NumberRange kAverages[] = {{47, 47}};
// Between 112 and 116 lie three numbers of other families: 113 is a purchases journal, 114 a time
// profile and 115 a listing.
constexpr NumberRange kKeyAggregation[] = {{27, 30},   {42, 45},   {65, 66},
                                           {108, 112}, {116, 120}, {127, 127}};
constexpr NumberRange kProductStatus[] = {{70, 70}, {84, 84}, {88, 88}, {92, 92}, {103, 104}};
constexpr NumberRange kSizeMatrix[] = {{93, 93}};
constexpr NumberRange kReceivables[] = {{34, 34}};
constexpr NumberRange kCardTables[] = {{49, 52}};

// In the order the first matching row wins.
constexpr std::array kFamilies = {
    FamilyRow{ReportFamily::listing, kListing},
    FamilyRow{ReportFamily::settlementReprint, kReprint},
    FamilyRow{ReportFamily::purchasesJournal, kPurchases},
    FamilyRow{ReportFamily::registerChanges, kRegister},
    FamilyRow{ReportFamily::inventoryJournal, kInventory},
    FamilyRow{ReportFamily::stockEvents, kStockEvents},
    FamilyRow{ReportFamily::dailySalesSummary, kDailySales},
    FamilyRow{ReportFamily::invoiceList, kInvoiceList},
    FamilyRow{ReportFamily::journalRowsWithInvoices, kInvoiceRows},
    FamilyRow{ReportFamily::eventLog, kEventLog},
    FamilyRow{ReportFamily::orderBase, kOrderBase},
    FamilyRow{ReportFamily::productRegisterLists, kProductLists},
    FamilyRow{ReportFamily::aggregatedStatistics, kAggregated},
    FamilyRow{ReportFamily::timeProfile, kTimeProfile},
    FamilyRow{ReportFamily::salesStatisticsAverages, kAverages},
    FamilyRow{ReportFamily::keyAggregation, kKeyAggregation},
    FamilyRow{ReportFamily::productStatus, kProductStatus},
    FamilyRow{ReportFamily::sizeMatrix, kSizeMatrix},
    FamilyRow{ReportFamily::receivables, kReceivables},
    FamilyRow{ReportFamily::paymentCardTables, kCardTables},
};

// The card tables report belongs to the payment cards, built beside the engine: it writes into the
// open report text and moves the bar of the report window, when there is one; the engine closes
// it with a line of dashes.
void runCardTablesReport(core::Till& till, int16_t reportNumber) {
    // The bar is moved directly here and not through advanceProgress, so progressCount and
    // shownPercent stay as they were and this callback looks for no cancel.
    core::cardService(till).printCardTables(
        till, reportNumber, [&till](std::string_view line) { writeReportLine(till, line); },
        [&till](int percent) {
            // Tested at every call, because a till without a report window has no bar to move; the
            // percent is then dropped.
            if (till.reportEngine.runView != nullptr) {
                till.reportEngine.runView->showRunProgress(percent);
            }
        });
    // The parentheses matter: they give a full line of dashes, while braces would be read as a
    // list of characters.
    writeReportLine(till, std::string(kReportLineWidth, '-'));
}

}  // namespace

ReportFamily reportFamily(int16_t reportNumber) {
    // Number 90, for example, fails each row down to order base, whose {89, 91} holds it.
    for (const FamilyRow& row : kFamilies) {
        if (inRanges(row.numbers, reportNumber)) return row.family;
    }
    // Zero, negative numbers and numbers in no range, such as 26 or 75, end here, so a new report
    // has no body until its number is put in a table above.
    return ReportFamily::none;
}

// The family is not checked against the number, so both must belong to the same report. Only the
// card tables get the number as an argument; the other producers are given the till alone.
void runReportFamily(core::Till& till, ReportFamily family, int16_t reportNumber) {
    // Every family has its case and there is no default, so a compiler that checks enum switches
    // can point out a family added without one.
    switch (family) {
        case ReportFamily::aggregatedStatistics:
            runAggregatedStatistics(till);
            return;
        case ReportFamily::purchasesJournal:
            runPurchasesJournal(till);
            return;
        case ReportFamily::registerChanges:
            runRegisterChanges(till);
            return;
        case ReportFamily::inventoryJournal:
            runInventoryJournal(till);
            return;
        case ReportFamily::stockEvents:
            runStockEvents(till);
            return;
        case ReportFamily::timeProfile:
            runTimeProfile(till);
            return;
        case ReportFamily::salesStatisticsAverages:
            runSalesStatisticsAverages(till);
            return;
        case ReportFamily::dailySalesSummary:
            runDailySalesSummary(till);
            return;
        case ReportFamily::eventLog:
            runEventLog(till);
            return;
        case ReportFamily::keyAggregation:
            runKeyAggregation(till);
            return;
        case ReportFamily::orderBase:
            runOrderBaseReport(till);
            return;
        case ReportFamily::productStatus:
            runProductStatus(till);
            return;
        case ReportFamily::sizeMatrix:
            runSizeMatrix(till);
            return;
        case ReportFamily::productRegisterLists:
            runProductRegisterLists(till);
            return;
        // Two producers are named unlike their families: report 82 runs runOpenInvoices, and 79
        // and 80 run runInvoicePostings.
        case ReportFamily::invoiceList:
            runOpenInvoices(till);
            return;
        case ReportFamily::journalRowsWithInvoices:
            runInvoicePostings(till);
            return;
        case ReportFamily::receivables:
            runReceivables(till);
            return;
        case ReportFamily::paymentCardTables:
            runCardTablesReport(till, reportNumber);
            return;
        case ReportFamily::listing:
        case ReportFamily::settlementReprint:
        case ReportFamily::none:
            // The listing producer writes these bodies itself, and "none" has the header alone.
            return;
    }
}

}  // namespace reports::engine
