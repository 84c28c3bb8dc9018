#pragma once
// What the benchmarks share: a data set of many products written as the records are composed,
// numbered texts and the time since a start.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/currency.h"

namespace benchmark {
class State;
}
namespace core {
struct LogRecord;
}
namespace testing_support {
class TestTill;
}

namespace bench {

using Clock = std::chrono::steady_clock;

// The number in a printf format of one %d.
std::string numbered(const char* format, int32_t i);
double msSince(Clock::time_point start);
// The processor time the process has used so far, in milliseconds: beside the time a part took,
// what it cost without the waits for a core on a shared machine.
double processorMs();

// What a sound plain replacement of a file that others read costs, with nothing of the record
// store: the content written under a work name and flushed, renamed over the file and its folder
// flushed, so that a reader finds the old content or the new whole, also after a power cut.
void replaceSoundly(const std::string& path, const std::string& content);

// Products P0000000000 and on, named "TUOTE n", in the item index and the item file of the till's
// folder; the files are closed again. With `groups`, product n is in group key record
// 1 + n % groups.
void writeProducts(testing_support::TestTill& t, int32_t count, int32_t groups = 0);
// `count` products with the 13-digit codes of tillCodeOf(), unit "KPL", sales price 5.00, VAT
// 24 % and the purchase price `averagePrice(n)`, in a data set the till has opened.
std::string tillCodeOf(int32_t i);
void writeTillProducts(testing_support::TestTill& t, int32_t count,
                       const std::function<platform::Currency(int32_t)>& averagePrice);
// What listing those products is measured against: the first `count` index entries read one at a
// time, each with its record; returns the milliseconds taken.
double readProductsPlainly(testing_support::TestTill& t, int32_t count);

// What a journal report is measured against: the first `count` records of the journal read one at
// a time and decoded, their quantities summed; returns the milliseconds taken.
double readJournalPlainly(testing_support::TestTill& t, int32_t count);
// The same, writing one 98-column line of each record through the report text.
double readJournalIntoLines(testing_support::TestTill& t, int32_t count);

// A year of stock movements: 100,000 products P0000000000 on, 50 suppliers, and 1,000,000 sale
// lines through the year, line i of product i % 100,000 chained to the product's line before with
// the stock and average price before it; every line in the selection DALMOTAP.TMP, the data set
// opened and the report window's period set to the year.
inline constexpr int32_t kStockProducts = 100'000;
inline constexpr int32_t kYearLines = 1'000'000;
void writeStockYear(testing_support::TestTill& t);
// The body of report `number` over that selection, as the report run starts it; the milliseconds
// taken, and the lines written into `lines`.
double runStockReport(testing_support::TestTill& t, int16_t number, int64_t& lines);
// Reports `first` and `second` timed over the stock year each iteration, beside one plain read of
// the item index, the item file and the journal: their milliseconds ("<label>_<number>_ms"),
// ratios to the read and lines written as the state's counters.
void timeStockReportPair(benchmark::State& state, const char* firstLabel, int16_t first,
                         const char* secondLabel, int16_t second);

// What the report run leaves a report body: the run reset to `reportNumber`, the work lines set,
// the report text open and the selection DALMOTAP.TMP of the work folder in its slot.
void openReportBody(testing_support::TestTill& t, int16_t reportNumber);
// The milliseconds the listing producer takes over such a body for `reportNumber`, the text closed
// and the selection let go after it.
double runListingBody(testing_support::TestTill& t, int16_t reportNumber);
// The milliseconds the report family of `reportNumber` takes over such a body, with the period
// from `firstDay` to `lastDay` (0: none set); the text closed and the selection let go after it.
double timeReportBody(testing_support::TestTill& t, int16_t reportNumber, int32_t firstDay = 0,
                      int32_t lastDay = 0);

// The class breakdown of a day's sale lines made by calling the aggregation directly, one line
// after the other: what a breakdown pass is measured against. With `historyOff` the products are
// taken as they are now, without looking back in their history.
void aggregateClassesDirectly(testing_support::TestTill& t,
                              const std::vector<core::LogRecord>& lines, bool historyOff = false);

}  // namespace bench
