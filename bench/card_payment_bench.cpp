// A one-line sale of 50.00 paid by a swiped bank card below its authorisation limit, from the
// paid field's Enter to the after-sale options (the card check against a blacklist of 1,000,000
// records, the usage limits, the card part of the receipt, the commit, the drawer and the
// receipt), beside the same sale paid in cash, both on a journal of 1,000,000 records: the card
// sale costs at most twice the cash sale, as no card step reads the journal or the blacklist whole.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/card_bench_data.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "tests/support/card_sale_till.h"
#include "tests/support/record_bytes.h"

namespace {

constexpr int kJournalRecords = 1'000'000;
constexpr int kBlacklistRecords = 1'000'000;

// Closing records of earlier vouchers of this till after what the data set holds.
void fillJournal(testing_support::CardSaleTill& p) {
    core::LogRecord closing = p.expected(core::LogRecordType::VoucherClose, "000001", "002", 0);
    closing.amount2 = platform::Currency::fromUnits(10);
    const std::string one = testing_support::bytesOf(closing);
    std::string journal = p.journalBytes();
    journal.reserve(journal.size() + one.size() * kJournalRecords);
    for (int n = 0; n < kJournalRecords; ++n) journal += one;
    p->files.closeAll();
    testing_support::writeBytes(p.t.folder->file("DALMO.004"), journal);
}

// The voucher back on the payment frame as the line entry leaves it.
void reopenVoucher(testing_support::CardSaleTill& p, const sale::SaleState& sale) {
    p->sale = sale;
    sale::SaleWindow& w = p.w();
    w.markGoodsLines(true);
    sale::setVoucherTotals(*p.t, "50.00", "50.00");
    sale::showPaymentFrame(*p.t, w, core::PaymentFrameKind::Payment);
    w.malab[0].setCaption("Yhteens\xE4");
    sale::setPartAmountEntry(*p.t, "");
    sale::setPaymentCode(*p.t, std::nullopt);
    w.Annettu[0].setEnabled(true);
    w.Annettu[2].setEnabled(true);
    w.pklist.clear();
    w.myylistc.clear();
    w.Annettu[0].setFocus();
}

void paySale(benchmark::State& state, bool byCard) {
    testing_support::CardSaleTill p("50.00", "50.00");
    testing_support::writeBytes(p->dataFolder + "DALMO.012",
                                bench_data::spreadBlacklist(kBlacklistRecords));
    fillJournal(p);
    const sale::SaleState sale = p->sale;
    const std::string track = testing_support::swipedTrack(testing_support::kBankCard);
    for (auto _ : state) {
        reopenVoucher(p, sale);
        if (byCard) {
            p.enterCard(track);
        } else {
            p.enter("50");
        }
        if (p.focused() != "mop(0)") state.SkipWithError("the sale was not stored");
        p.queues.jobs.clear();
        p.t.boxes.clear();
    }
}

void BM_SwipedCardSaleOnLargeJournalAndBlacklist(benchmark::State& state) {
    paySale(state, true);
}
BENCHMARK(BM_SwipedCardSaleOnLargeJournalAndBlacklist)->Unit(benchmark::kMicrosecond);

void BM_CashSaleOnLargeJournalAndBlacklist(benchmark::State& state) {
    paySale(state, false);
}
BENCHMARK(BM_CashSaleOnLargeJournalAndBlacklist)->Unit(benchmark::kMicrosecond);

}  // namespace
