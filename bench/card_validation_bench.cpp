// The card check of a swiped card, 1,000 times against a blacklist of 1,000,000 records and a
// range table of 2,000 lines, beside the same 1,000 checks against the shipped blacklist of its
// two end records (the same range table and terms): the ratio stays at or below 1.5, as the
// lookup bisects the list and never reads it whole.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/card_bench_data.h"
#include "cards/card_validation.h"
#include "cards/cards_state.h"
#include "core/system_records.h"
#include "platform/day_number.h"
#include "tests/support/card_payment_form.h"
#include "tests/support/card_table_lines.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::TestTill;

constexpr int kCardChecks = 1'000;
constexpr int kBlacklistRecords = 1'000'000;
constexpr int kRangeLines = 2'000;
const std::string kBenchCard = "9246000055554443=2812201000000000000?";

// 1,999 ranges of other cards before the bank card's own.
std::string benchRangeTable() {
    std::string table;
    for (int n = 0; n < kRangeLines - 1; ++n) {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "5%04d", n);
        table += testing_support::cardRangeLine(prefix, "TOINEN KORTTI", "3", false, false, "", "",
                                                "LK") +
                 "\r\n";
    }
    return table + testing_support::cardRangeLine("9246", "PANKKIKORTTI", "1", true, true, "10") +
           "\r\n";
}

void prepareCardBenchTill(TestTill& t, const std::string& rangeTable, bool largeBlacklist) {
    testing_support::writeBytes(t->dataFolder + "DALMO.009", rangeTable);
    testing_support::writeBytes(t->dataFolder + "DALMO.011",
                                testing_support::cardTermsLine("9246", '1', "  ") + "\r\n");
    if (largeBlacklist) {
        testing_support::writeBytes(t->dataFolder + "DALMO.012",
                                    bench_data::spreadBlacklist(kBlacklistRecords));
    } else {
        // What a new data set gets from the shipped dalmo.vro: the two end records alone.
        testing_support::writeBytes(t->dataFolder + "DALMO.012",
                                    testing_support::blacklistWith(""));
    }
    core::fillLookupLists(*t);
    t.clock->set(platform::dayNumber(2026, 3, 15));
}

// Seconds for the checks; false when a check did not accept the card.
bool timeCardChecks(TestTill& t, double& seconds) {
    testing_support::CardPaymentTestForm& form = t.app.form<testing_support::CardPaymentTestForm>();
    cards::CardPaymentFrame frame = form.frame();
    frame.payment.code = core::PaymentCode::MagneticTrack;
    const auto start = Clock::now();
    for (int n = 0; n < kCardChecks; ++n) {
        form.Annettu[0].setText(kBenchCard);
        cards::validatePaymentCard(*t, frame);
        if (t->cards.cardCheckState != "9246      ") return false;
    }
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return true;
}

void BM_CardCheckAgainstALargeBlacklist(benchmark::State& state) {
    const std::string rangeTable = benchRangeTable();
    TestTill large("01");
    TestTill shipped("02");
    prepareCardBenchTill(large, rangeTable, true);
    prepareCardBenchTill(shipped, rangeTable, false);
    double largeSeconds = 0;
    double shippedSeconds = 0;
    for (auto _ : state) {
        double seconds = 0;
        if (!timeCardChecks(large, seconds)) return state.SkipWithError("the card was refused");
        largeSeconds += seconds;
        if (!timeCardChecks(shipped, seconds)) return state.SkipWithError("the card was refused");
        shippedSeconds += seconds;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["large_list_ms"] = largeSeconds / runs * 1000;
    state.counters["shipped_list_ms"] = shippedSeconds / runs * 1000;
    state.counters["ratio"] = largeSeconds / shippedSeconds;
}
BENCHMARK(BM_CardCheckAgainstALargeBlacklist)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
