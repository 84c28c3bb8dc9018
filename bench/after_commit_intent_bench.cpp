// The files left for outside programs recorded as intent in the bracket's journal and written
// after its commit, beside the same files written straight after a bracket that records nothing
// of them: a goods-receipt line with its label job, its supplier's mail line and the mail file's
// backup, and a 20-line cash sale commit with a block for an outside ledger. The intent adds the
// journal's commit mark and one flush of it: each pair should cost at most 1.3 times the plain
// one.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "bench/goods_receipt_line.h"
#include "bench/product_data_set.h"
#include "core/outside_file_work.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "goodsin/goods_receipt_posting.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/label_job.h"
#include "goodsin/supplier_mail_file.h"
#include "platform/file.h"
#include "sale/sale_state.h"
#include "sale/voucher_commit.h"
#include "tests/support/commit_till.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;

constexpr const char* kMailNotes = "MAILTO:ostot@tukku.fi";

struct SideFileTill {
    explicit SideFileTill(bool intent) : intent(intent) {
        bench::writeTillProducts(t, 1'000,
                                 [](int32_t) { return platform::Currency::fromUnits(2); });
        t->app = &t.app;
        t->currentModule = '2';
        labels = t.folder->subfolder("tarrat");
        t.folder->subfolder("upload");
        t.folder->subfolder("upload/backup");
        if (intent) t->registry.set("Barcode", "KelvoPath", labels);
        window().show();
        window().akoodi2.setText("42");
    }
    goodsin::GoodsReceiptWindow& window() { return t.app.form<goodsin::GoodsReceiptWindow>(*t); }

    // Line n posted in its own bracket with its side files; the microseconds taken.
    double postLine(int32_t n) {
        goodsin::GoodsReceiptWindow& w = window();
        t->goodsin.goodsReceiptLineCount = 0;
        t->goodsin.supplierLinePosted = false;
        w.ostlista.clear();
        bench::fillReceiptLine(*t, w, bench::tillCodeOf(n % 1'000), "0");
        w.torek[1].setText(intent ? kMailNotes : "");
        const auto start = Clock::now();
        core::WriteModeScope bracket(*t);
        const bool taken = goodsin::postGoodsReceiptLine(*t);
        const products::ProductRecord product = t->currentProduct;
        bracket.commit();
        if (!intent) {
            // Without a label folder set the path is the job's name alone: the job goes into the
            // same folder as the intent's.
            bench::replaceSoundly(labels + goodsin::labelJobPath(*t, product),
                                  goodsin::labelJobLine(product, platform::Currency::fromUnits(5),
                                                        platform::Currency::fromUnits(3)));
            const std::string mail = goodsin::supplierMailPath(*t, 1);
            const std::string line =
                goodsin::goodsReceiptMailLine(*t, product, platform::Currency::fromUnits(3),
                                              platform::Currency::fromUnits(2)) +
                "\r\n";
            core::appendAtLength(mail, std::max<int64_t>(platform::fileLength(mail), 0), line);
            bench::replaceSoundly(goodsin::supplierMailBackupPath(*t, 1),
                                  platform::File::openSharedRead(mail).readAll());
        }
        const double us = bench::msSince(start) * 1000;
        if (!taken || !t.boxes.shown().empty()) throw std::runtime_error("a line was refused");
        return us;
    }

    testing_support::TestTill t{"01"};
    bool intent;
    std::string labels;
};

void BM_GoodsReceiptSideFilesAsIntent(benchmark::State& state) {
    SideFileTill withIntent(true);
    SideFileTill straight(false);
    double intentUs = 0;
    double straightUs = 0;
    int32_t n = 0;
    for (auto _ : state) {
        ++n;
        intentUs += withIntent.postLine(n * 7);
        straightUs += straight.postLine(n * 7);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["intent_us"] = intentUs / runs;
    state.counters["straight_us"] = straightUs / runs;
    state.counters["ratio"] = intentUs / straightUs;
}
BENCHMARK(BM_GoodsReceiptSideFilesAsIntent)->Iterations(300)->Unit(benchmark::kMillisecond);

// The 20-line cash sale of the commit benchmark, committed inside an outer bracket that records
// a ledger block as intent, or committed alone with the block appended straight after.
void BM_TwentyLineSaleCommitWithIntent(benchmark::State& state) {
    testing_support::CommitTill c;
    for (int n = 1; n <= 20; ++n) {
        const std::string code = std::to_string(1000 + n);
        products::ProductRecord product = testing_support::sampleProduct(code, "TUOTE " + code);
        product.stockQuantity = platform::Currency::fromUnits(1'000'000);
        c.data.addProduct(product);
        c.add(testing_support::goodsLine(code, "TUOTE " + code, "1", "10.00"));
    }
    c.pay(1, "*", "200.00", "200.00", "200.00");
    const sale::SaleState sale = c->sale;
    const std::string ledger = c->dataFolder + "MYYNTI.DAT";
    const std::string block(2 * 140, 'L');
    const auto commit = [&](bool intent) {
        c->sale = sale;
        const auto start = Clock::now();
        if (intent) {
            core::WriteModeScope bracket(*c);
            if (!sale::commitSaleVoucher(*c)) throw std::runtime_error("not stored");
            core::appendAfterCommit(*c, ledger, block, " Tiedostoa " + ledger);
            bracket.commit();
        } else {
            if (!sale::commitSaleVoucher(*c)) throw std::runtime_error("not stored");
            core::appendAtLength(ledger, std::max<int64_t>(platform::fileLength(ledger), 0), block);
        }
        const double us = bench::msSince(start) * 1000;
        c.queues.jobs.clear();
        return us;
    };
    double intentUs = 0;
    double straightUs = 0;
    for (auto _ : state) {
        intentUs += commit(true);
        straightUs += commit(false);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["intent_us"] = intentUs / runs;
    state.counters["straight_us"] = straightUs / runs;
    state.counters["ratio"] = intentUs / straightUs;
}
BENCHMARK(BM_TwentyLineSaleCommitWithIntent)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
