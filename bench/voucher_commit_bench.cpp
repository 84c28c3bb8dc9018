// A 20-line cash sale committed whole: the journal records, the products, the customer's key, the
// number series, the drawer and the receipt. Its bracket must flush the data files it wrote, so
// it is judged against the eight flushes of the write bracket benchmark in the same run: the
// commit should cost at most twice those. The same commit without the rollback journal (the
// bracket alone) shows what the journal costs: at most half as much again.

#include <benchmark/benchmark.h>

#include <string>

#include "sale/sale_state.h"
#include "sale/voucher_commit.h"
#include "tests/support/commit_till.h"

namespace {

using testing_support::goodsLine;

void commitTwentyLines(benchmark::State& state, bool withJournal) {
    testing_support::CommitTill c;
    if (!withJournal) c->files.guardWith(nullptr);
    for (int n = 1; n <= 20; ++n) {
        const std::string code = std::to_string(1000 + n);
        products::ProductRecord product = testing_support::sampleProduct(code, "TUOTE " + code);
        product.stockQuantity = platform::Currency::fromUnits(1'000'000);
        c.data.addProduct(product);
        // Every other line says more than its product's name: a text record goes before it.
        c.add(goodsLine(code, n % 2 == 0 ? "TUOTE " + code + " PUNAINEN" : "TUOTE " + code, "1",
                        "10.00"));
    }
    c.pay(1, "*", "200.00", "200.00", "200.00");
    const sale::SaleState sale = c->sale;
    for (auto _ : state) {
        c->sale = sale;
        if (!sale::commitSaleVoucher(*c)) state.SkipWithError("the voucher was not stored");
        c.queues.jobs.clear();
    }
}

void BM_CommitTwentyLineCashSale(benchmark::State& state) {
    commitTwentyLines(state, true);
}
BENCHMARK(BM_CommitTwentyLineCashSale)->Unit(benchmark::kMicrosecond);

void BM_CommitTwentyLineCashSaleWithoutJournal(benchmark::State& state) {
    commitTwentyLines(state, false);
}
BENCHMARK(BM_CommitTwentyLineCashSaleWithoutJournal)->Unit(benchmark::kMicrosecond);

}  // namespace
