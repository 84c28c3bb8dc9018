// The card transaction file DALMO.013 at the size a busy shop reaches between purges: 10,000
// card payment records appended to a file of 200,000 records beside the same appended to an
// empty file, and a refund check over the last 1,000 unsent records of 200,000 beside the same
// over a file of only those 1,000 (each ratio at most 1.5: neither may depend on what came
// before the open batch range).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "cards/card_payment_record.h"
#include "cards/card_transaction_record.h"
#include "core/control_record.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/system_records.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/file.h"
#include "sale/payment_values.h"
#include "sale/sale_window.h"
#include "tests/support/card_transaction_records.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::TestTill;

constexpr int kStoredCardRecords = 200'000;
constexpr int kAppendedCardRecords = 10'000;
constexpr int kOpenCardRecords = 1'000;
const std::string kBenchCard = "9248000012345677";

double cardBenchSecondsSince(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// `count` payments of other cards, every tenth one of the bench card.
std::string storedCardRecords(int count) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(count) * cards::CardTransactionRecord::kSize);
    for (int i = 0; i < count; ++i) {
        std::string record = testing_support::cardTransactionRecord(
            "  ", "1234567", '2', static_cast<char>('0' + i % 2), 100 + i % 9000, i % 999999 + 1);
        if (i % 10 == 0) record.replace(15, 19, "000" + kBenchCard);
        bytes += record;
    }
    return bytes;
}

// A till settling cards to bank 31 whose sale window pays 25.00 with the bench card, the batch
// range starting at `rangeFirst`.
void openCardBenchTill(TestTill& t, int32_t rangeFirst) {
    core::manageDataFiles(*t, 0);
    core::WriteModeScope bracket(*t);
    core::ControlRecord control = core::newControlRecord(t.clock->now());
    control.batchRangeFirst = rangeFirst;
    core::writeRecord(t->files.at(core::kSystemSlot), 1, control);
    bracket.commit();
    t->bankSettings.settlementBank = "31";
    t->storeRecord.tillId = "01";
    sale::SaleWindow& w = sale::saleWindow(*t);
    std::string terms(79, ' ');
    terms[10] = '1';
    terms.replace(57, 11, "12345678901");
    w.pklist.addItem(std::string(40, 'k') + terms);
    w.pklist.setListIndex(0);
    sale::setPaymentCode(*t, core::PaymentCode::MagneticTrack);
    sale::setTenderedAmount(*t, "25.00");
    w.keepCardArchiveReference("24030501000042");
    std::string number = " Numero: " + kBenchCard;
    t->cardSlip.numberLine = number + std::string(29 - number.size(), ' ') + "25-12 ";
}

double appendPayments(TestTill& t) {
    const auto start = Clock::now();
    core::WriteModeScope bracket(*t);
    for (int n = 0; n < kAppendedCardRecords; ++n) cards::writeCardPaymentRecord(*t);
    bracket.commit();
    return cardBenchSecondsSince(start);
}

void BM_CardPaymentAppends(benchmark::State& state) {
    TestTill large("01");
    testing_support::writeBytes(large->dataFolder + "DALMO.013",
                                storedCardRecords(kStoredCardRecords));
    openCardBenchTill(large, 1);
    TestTill empty("01");
    openCardBenchTill(empty, 1);
    double largeSeconds = 0;
    double emptySeconds = 0;
    bool largeFirst = true;
    for (auto _ : state) {
        if (largeFirst) largeSeconds += appendPayments(large);
        emptySeconds += appendPayments(empty);
        if (!largeFirst) largeSeconds += appendPayments(large);
        largeFirst = !largeFirst;
        // The empty file starts empty again for the next run.
        platform::deleteFile(empty->dataFolder + "DALMO.013");
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["after_200000_ms"] = largeSeconds / runs * 1000;
    state.counters["into_empty_ms"] = emptySeconds / runs * 1000;
    state.counters["ratio"] = largeSeconds / emptySeconds;
}
BENCHMARK(BM_CardPaymentAppends)->Iterations(4)->Unit(benchmark::kMillisecond);

double checkRefunds(TestTill& t, int times, bool& allowed) {
    const auto start = Clock::now();
    for (int n = 0; n < times; ++n) allowed = cards::isCardRefundAllowed(*t);
    return cardBenchSecondsSince(start);
}

void BM_CardRefundCheck(benchmark::State& state) {
    constexpr int kChecks = 200;
    const std::string open = storedCardRecords(kOpenCardRecords);
    TestTill large("01");
    testing_support::writeBytes(large->dataFolder + "DALMO.013",
                                storedCardRecords(kStoredCardRecords - kOpenCardRecords) + open);
    openCardBenchTill(large, kStoredCardRecords - kOpenCardRecords + 1);
    TestTill small("01");
    testing_support::writeBytes(small->dataFolder + "DALMO.013", open);
    openCardBenchTill(small, 1);
    for (TestTill* t : {&large, &small}) sale::setTenderedAmount(**t, "-10.00");
    double largeSeconds = 0;
    double smallSeconds = 0;
    bool largeAllowed = false;
    bool smallAllowed = false;
    // Each side goes first in every other run, so that neither gains by the other's warm-up.
    bool largeFirst = true;
    for (auto _ : state) {
        if (largeFirst) largeSeconds += checkRefunds(large, kChecks, largeAllowed);
        smallSeconds += checkRefunds(small, kChecks, smallAllowed);
        if (!largeFirst) largeSeconds += checkRefunds(large, kChecks, largeAllowed);
        largeFirst = !largeFirst;
    }
    if (!largeAllowed || !smallAllowed) {
        state.SkipWithError("the open range did not cover the refund");
        return;
    }
    const double checks = static_cast<double>(state.iterations()) * kChecks;
    state.counters["last_1000_of_200000_ms"] = largeSeconds / checks * 1000;
    state.counters["file_of_1000_ms"] = smallSeconds / checks * 1000;
    state.counters["ratio"] = largeSeconds / smallSeconds;
}
BENCHMARK(BM_CardRefundCheck)->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace
