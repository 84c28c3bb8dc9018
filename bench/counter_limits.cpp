/*
 * Checks the counters of one finished benchmark run against a fixed table of upper limits. The
 * run's name picks the table rows that apply, each row's pattern then picks counters by name, and
 * a counter above the row's limit becomes one line of text for the caller. The table is constant
 * and nothing is kept between calls, so runs can be checked in any order. A benchmark or counter
 * that no row names passes unseen, so renaming either one in a benchmark without changing its row
 * here silently drops the check.
 */
#include "bench/counter_limits.h"

#include <cstdio>
#include <string_view>

namespace bench {

namespace {

// Rows are judged independently: a benchmark may have several, and a counter that two of its rows
// match can be reported twice.
struct CounterLimit {
    // The name without its arguments. It is compared literally, as '*' has a meaning in the
    // counter's pattern alone.
    const char* benchmark;
    // A counter's name; one '*' stands for any part of it.
    const char* counter;
    // The highest value that still passes, in the counter's own unit: milliseconds for the "_ms"
    // names, a plain factor for the ratios.
    double limit;
};

// One second in the unit of the "_ms" counters, so kSecondMs / 2 holds each matching report to 500
// ms.
constexpr double kSecondMs = 1000;

// clang-format off
constexpr CounterLimit kLimits[] = {
    {"BM_GoodsReceiptSideFilesAsIntent", "ratio", 1.3},
    {"BM_TwentyLineSaleCommitWithIntent", "ratio", 1.3},
    {"BM_AggregationManyKeysAgainstFew", "ratio", 6},
    {"BM_DebitCreditListWithCostsOfADay", "ratio", 1.5},
    {"BM_ReceivablesOfFiveThousandCustomers", "ratio", 1.5},
    {"BM_DayCloseAtTheEndOfALongJournal", "ratio", 1.5},
    {"BM_PurchaseTotalFollowsTheChain", "ratio", 1.5},
    {"BM_UnusedGroupScan", "ratio", 2},
    {"BM_FileStatisticsBesideAPlainRead", "ratio", 2},
    {"BM_GoodsReceiptPostingInALargeDataSet", "ratio", 1.5},
    {"BM_GoodsReceiptPostingOfTheFiveHundredthLine", "ratio", 2},
    {"BM_CustomerHistoryPages", "*_ratio", 3},
    {"BM_AccountStatementOfTenThousandEvents", "*_ratio", 3},
    {"BM_GroupListingAgainstPlainRead", "ratio", 2},
    {"BM_BalancesLongAgainstWeekJournal", "ratio", 2},
    {"BM_ReportViewLongAgainstShortText", "ratio", 2},
    {"BM_ProgressWithAgainstWithout", "ratio", 1.5},
    {"BM_CashJournalOfAMillionRecords", "ratio_32", 4},
    {"BM_CashJournalOfAMillionRecords", "ratio_6", 4},
    {"BM_CashJournalOfAMillionRecords", "cash_journal_32_ms", kSecondMs},
    {"BM_CashJournalOfAMillionRecords", "by_column_6_ms", kSecondMs},
    {"BM_HeaviestReportsOfAYear", "report_*_ms", kSecondMs / 2},
    {"BM_InvoicePostingsAndReceivables", "ratio_79", 4},
    {"BM_InvoicePostingsAndReceivables", "ratio_34", 6},
    {"BM_InvoicePostingsAndReceivables", "postings_79_ms", kSecondMs},
    {"BM_InvoicePostingsAndReceivables", "receivables_34_ms", kSecondMs},
    {"BM_StockValuesAndMovementsOfAYear", "ratio_*", 4},
    {"BM_StockValuesAndMovementsOfAYear", "stock_27_ms", kSecondMs},
    {"BM_StockValuesAndMovementsOfAYear", "movements_120_ms", kSecondMs},
    {"BM_SelectionAndStockValuesOverABusyYear", "ratio_selection", 1.5},
    {"BM_SelectionAndStockValuesOverABusyYear", "ratio_stock_values", 2},
    {"BM_OrderBaseOfTenThousandOrders", "ratio_77", 4},
    {"BM_OrderBaseOfTenThousandOrders", "base_and_77_ms", kSecondMs},
    {"BM_OrderProposalAndStockMovementsOfAYear", "ratio_*", 4},
    {"BM_OrderProposalAndStockMovementsOfAYear", "proposal_70_ms", kSecondMs},
    {"BM_OrderProposalAndStockMovementsOfAYear", "movements_88_ms", kSecondMs},
    {"BM_ProductListsAgainstPlainReads", "*_ratio", 4},
    {"BM_ProductListsAgainstPlainReads", "12_ms", kSecondMs},
    {"BM_ProductListsAgainstPlainReads", "14_*_ms", kSecondMs},
    {"BM_ProductListsAgainstPlainReads", "86_ms", kSecondMs},
    {"BM_ProductListsAgainstPlainReads", "73_ms", kSecondMs},
    {"BM_JournalListingsOfAMillionLines", "ratio_5", 4},
    {"BM_JournalListingsOfAMillionLines", "ratio_2", 4},
    {"BM_JournalListingsOfAMillionLines", "stock_events_5_ms", kSecondMs},
    {"BM_JournalListingsOfAMillionLines", "purchases_2_ms", kSecondMs},
    {"BM_SaleLineListingsOfAMillionLines", "ratio_1", 4},
    {"BM_SaleLineListingsOfAMillionLines", "ratio_124", 4},
    {"BM_SaleLineListingsOfAMillionLines", "lines_1_ms", kSecondMs},
    {"BM_SaleLineListingsOfAMillionLines", "by_price_124_ms", kSecondMs},
    {"BM_OldDataPurgeBesideAPlainCopy", "ratio", 2},
    {"BM_OldDataPurgeWithSideFilesBesideAPlainCopy", "ratio", 2},
    {"BM_ClassBreakdownOfADay", "ratio", 1.5},
    {"BM_SalesExportOfADay", "ratio", 1.5},
    {"BM_StatisticsOfAMillionLines", "ratio_19", 4},
    {"BM_StatisticsOfAMillionLines", "ratio_15", 4},
    {"BM_TimeProfileAndAveragesOfAMillionLines", "ratio_*", 4},
    {"BM_TimeProfileAndAveragesOfAMillionLines", "profile_*_ms", kSecondMs},
    {"BM_TimeProfileAndAveragesOfAMillionLines", "averages_47_ms", kSecondMs},
    {"BM_DailySalesSummaryOfAMillionClosings", "ratio_78", 4},
    {"BM_DailySalesSummaryOfAMillionClosings", "summary_78_ms", kSecondMs},
};
// clang-format on

bool namesMatch(std::string_view pattern, std::string_view name) {
    // Only the first '*' is special; a second one would be part of the tail and have to occur in
    // the name as it stands.
    const std::size_t star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == name;
    const std::string_view head = pattern.substr(0, star);
    const std::string_view tail = pattern.substr(star + 1);
    // The length test keeps head and tail from sharing characters: "report_*_ms" must not match
    // "report_ms", whose one underscore would serve both (9 characters against 7 + 3). The star
    // may stand for nothing, so "report__ms" matches.
    return name.size() >= head.size() + tail.size() && name.starts_with(head) &&
           name.ends_with(tail);
}

}  // namespace

// The result follows the table's order first and the run's counters within each row.
std::vector<std::string> countersOverLimits(const benchmark::BenchmarkReporter::Run& run) {
    std::vector<std::string> over;
    const std::string benchmark = run.benchmark_name();
    for (const CounterLimit& limit : kLimits) {
        // A benchmark run with arguments is named "<benchmark>/<argument>".
        if (benchmark != limit.benchmark &&
            !benchmark.starts_with(limit.benchmark + std::string("/")))
            continue;
        for (const auto& [name, counter] : run.counters) {
            // A value equal to the limit passes. A NaN, such as a ratio of 0 / 0, compares false
            // with everything and is therefore reported.
            if (!namesMatch(limit.counter, name) || counter.value <= limit.limit) continue;
            char figure[160];
            // A text longer than 159 characters is cut, not overflowed. With two decimals a narrow
            // miss can look like a pass: 1.504 against 1.5 reads "1.50 (at most 1.50)".
            std::snprintf(figure, sizeof figure, "%s %.2f (at most %.2f)", name.c_str(),
                          counter.value, limit.limit);
            over.emplace_back(figure);
        }
    }
    return over;
}

}  // namespace bench
