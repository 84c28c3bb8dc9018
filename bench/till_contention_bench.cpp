// Tills of separate processes contending for the writer lock of one data folder: how long a
// commit waits for the lock. Four and eight tills selling back to back, one till posting a batch
// of brackets back to back beside three cashiers selling at a normal pace (300 ms between sales),
// and a shop's mixed day on eight tills: four cashiers selling back to back, a goods receipt
// posting line after line, invoices with their ledger pairs, a report run again and again and a
// day close's settlement every 20 s. Limits: the longest wait of any commit under 0.1 s, p99 under
// 20 ms, and no till shown a box (told to wait, message 113, or of records it could not read); no
// sale lost or doubled.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bench/goods_receipt_line.h"
#include "bench/limits.h"
#include "bench/lock_watch.h"
#include "bench/product_data_set.h"
#include "core/control_record.h"
#include "core/journal.h"
#include "core/key_register.h"
#include "core/log_record.h"
#include "core/number_series.h"
#include "core/period_dates.h"
#include "core/record_files.h"
#include "core/write_mode_scope.h"
#include "dayclose/cash_settlement.h"
#include "goodsin/goods_receipt_posting.h"
#include "goodsin/goodsin_state.h"
#include "invoicing/invoice_ledger_transfer.h"
#include "platform/day_number.h"
#include "reports/log_selection.h"
#include "reports/report_window.h"
#include "reports/reports_state.h"
#include "tests/support/contending_till.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace {

using Steady = std::chrono::steady_clock;
using testing_support::ProcessTill;

constexpr auto kRunTime = std::chrono::seconds(10);
constexpr double kLongestWaitMs = 100;
constexpr double kWaitP99Ms = 20;

enum class Work { sales, goodsReceipt, invoices, report, dayClose };

struct Role {
    int tills = 0;
    int pauseMs = 0;  // between two pieces of work of one till
    const char* name = "";
    Work work = Work::sales;
};

constexpr int32_t kMixedProducts = 1'000;
constexpr const char* kMixedSupplier = "S000001";
constexpr auto kMixedRunTime = std::chrono::seconds(25);

std::string tillIdOf(int tillNumber) {
    return (tillNumber < 10 ? "0" : "") + std::to_string(tillNumber);
}

int64_t microsecondsOf(Steady::duration time) {
    return std::chrono::duration_cast<std::chrono::microseconds>(time).count();
}

// What a till writes at its end: how many boxes its user was shown (each also printed, so that a
// run failing on them says what they told), then each commit's wait for the lock and the time it
// held the lock (microseconds), of the brackets it opened itself.
void writeWaits(const std::string& folder, int tillNumber, const std::vector<ui::ShownBox>& told,
                const std::vector<int64_t>& waits, const std::vector<int64_t>& holds) {
    for (const ui::ShownBox& box : told)
        std::fprintf(stderr, "till %d was shown: %s\n", tillNumber, box.prompt.c_str());
    std::ofstream out(folder + "waits-" + std::to_string(tillNumber));
    out << told.size() << '\n';
    for (std::size_t n = 0; n < waits.size(); ++n) out << waits[n] << ' ' << holds[n] << '\n';
}

// Runs in the child: sells until the run time is over.
void sell(const std::string& folder, int tillNumber, int pauseMs, Steady::duration runTime) {
    platform::SystemClock clock;
    ProcessTill t(folder, tillIdOf(tillNumber), clock);
    std::vector<int64_t> waits;
    std::vector<int64_t> holds;
    const auto end = Steady::now() + runTime;
    for (int sale = 0; Steady::now() < end; ++sale) {
        const auto asked = Steady::now();
        core::enterWriteMode(*t);
        const auto got = Steady::now();
        waits.push_back(microsecondsOf(got - asked));
        testing_support::writeContendedSale(*t, tillNumber, sale);
        core::leaveWriteMode(*t);
        holds.push_back(microsecondsOf(Steady::now() - got));
        if (pauseMs > 0) clock.sleepMs(pauseMs);
    }
    t->files.closeAll();
    writeWaits(folder, tillNumber, t.boxes.shown(), waits, holds);
}

// The mixed day's data set: the contended sales' keys, products to receive and a supplier.
void prepareMixedFolder(testing_support::TestTill& t) {
    bench::writeTillProducts(t, kMixedProducts,
                             [](int32_t) { return platform::Currency::fromUnits(2); });
    core::WriteModeScope bracket(*t);
    core::findOrCreateKeyRecord(*t, std::string("H") + kMixedSupplier);
    bracket.commit();
    t->files.closeAll();
    // Each till's day starts at the journal's beginning, so that every settlement takes the whole
    // run's records.
    for (int tillNumber = 1; tillNumber <= 8; ++tillNumber) {
        testing_support::writeBytes(t->dataFolder + "DALMO." + tillIdOf(tillNumber) + "@", "0\r\n");
    }
}

// In the child: a till with its windows and a work folder of its own on the shared data folder,
// on the system clock, doing one kind of the mixed day's work until the run time is over.
class MixedTill {
  public:
    MixedTill(const std::string& folder, int tillNumber) : t_(tillIdOf(tillNumber)) {
        t_->dataFolder = folder;
        till_.emplace(t_);
        till().dataFolder = folder;
        till().storeRecord.storeId = "01";
        till().signIn.sellerCode = "SYS";
        till().registry.set("Asiakas", "Reskontra", "myynti.dat");
        till().registry.set("Tilit", "UlkLasDeb", "1700");
        till().registry.set("Tilit", "UlkLasKre", "3000");
        core::manageDataFiles(till(), 0);
    }
    core::Till& till() { return **till_; }
    const std::vector<ui::ShownBox>& told() const { return t_.boxes.shown(); }

    // One line of a goods receipt posted in a bracket of its own.
    void receiveLine(int32_t n) {
        auto& w = t_.app.form<goodsin::GoodsReceiptWindow>(till());
        if (!w.visible()) {
            till().currentModule = '2';
            w.show();
            w.akoodi2.setText(kMixedSupplier);
        }
        if (till().goodsin.goodsReceiptLineCount >= 50) {
            till().goodsin.goodsReceiptLineCount = 0;
            till().goodsin.supplierLinePosted = false;
            w.ostlista.clear();
        }
        bench::fillReceiptLine(till(), w, bench::tillCodeOf(n % kMixedProducts));
        timedBracket([&] { (void)goodsin::postGoodsReceiptLine(till()); });
    }
    // One invoice: its number taken and journalled in a bracket, then its ledger pair.
    void invoice(int32_t n) {
        timedBracket([&] {
            const int32_t number = core::advanceNumberSeries(till(), 6, 1);
            core::LogRecord line;
            line.setType(core::LogRecordType::SaleLine);
            line.voucherNumber = platform::right("00000" + std::to_string(number), 6);
            line.itemCode = bench::tillCodeOf(n % kMixedProducts);
            line.storeId = till().storeRecord.storeId.view();
            line.tillId = till().storeRecord.tillId.view();
            line.eventTime = till().clock.now();
            core::appendLogRecord(till(), line);
        });
        invoicing::InvoiceLedgerEntry entry;
        entry.documentNumber = std::to_string(n);
        entry.customerCode = "4711";
        entry.grandTotal = platform::Currency::fromUnits(124);
        entry.today = till().clock.now();
        entry.addressLines = {"OY AB", "00100 HELSINKI"};
        (void)invoicing::transferInvoiceToLedger(till(), entry);
    }
    // The sales averages of the last month, as the report window runs them.
    void report() {
        auto& window = t_.app.form<reports::ReportWindow>(till());
        const double today = platform::wholeDay(till().clock.now());
        window.setChosenDay(0, today - 30);
        window.setChosenDay(1, today);
        till().reports.reportSelectionKey =
            "047"
            "11111110"
            "00000100";
        int16_t detailMode = 0;
        (void)reports::buildLogSelection(till(), reports::SelectionSetting::report, 0, detailMode);
    }
    void settleDay() {
        till().currentModule = 'A';
        (void)dayclose::composeCashSettlement(till(), dayclose::kDayCloseSettlement);
    }

    std::vector<int64_t> waits;
    std::vector<int64_t> holds;

  private:
    template <typename F>
    void timedBracket(F&& work) {
        const auto asked = Steady::now();
        core::enterWriteMode(till());
        const auto got = Steady::now();
        waits.push_back(microsecondsOf(got - asked));
        work();
        core::leaveWriteMode(till());
        holds.push_back(microsecondsOf(Steady::now() - got));
    }

    testing_support::TestTill t_;
    std::optional<bench::SystemClockTill> till_;
};

void workMixed(const std::string& folder, int tillNumber, const Role& role,
               Steady::duration runTime) {
    MixedTill t(folder, tillNumber);
    const auto end = Steady::now() + runTime;
    for (int32_t n = 0; Steady::now() < end; ++n) {
        switch (role.work) {
            case Work::goodsReceipt:
                t.receiveLine(n);
                break;
            case Work::invoices:
                t.invoice(n);
                break;
            case Work::report:
                t.report();
                break;
            case Work::dayClose:
                t.settleDay();
                break;
            case Work::sales:
                break;
        }
        if (role.pauseMs > 0) t.till().clock.sleepMs(role.pauseMs);
    }
    t.till().files.closeAll();
    writeWaits(folder, tillNumber, t.told(), t.waits, t.holds);
}

double percentile(const std::vector<int64_t>& sorted, double fraction) {
    if (sorted.empty()) return 0;
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return static_cast<double>(sorted[at]) / 1000.0;
}

// Printed, and held to the limits: a figure over its limit fails the benchmark.
void report(benchmark::State& state, const char* name, std::vector<int64_t> waits,
            std::vector<int64_t> holds, std::size_t told) {
    std::sort(waits.begin(), waits.end());
    std::sort(holds.begin(), holds.end());
    std::printf(
        "%s: %zu commits, wait p50 %.2f ms, p99 %.2f ms, max %.2f ms, told to wait %zu; "
        "lock held p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
        name, waits.size(), percentile(waits, 0.5), percentile(waits, 0.99), percentile(waits, 1.0),
        told, percentile(holds, 0.5), percentile(holds, 0.99), percentile(holds, 1.0));
    bench::holdToLimit(state, "longest wait (ms)", percentile(waits, 1.0), kLongestWaitMs);
    bench::holdToLimit(state, "wait p99 (ms)", percentile(waits, 0.99), kWaitP99Ms);
    bench::holdToLimit(state, "tills told to wait", static_cast<double>(told), 0);
}

void contend(benchmark::State& state, const std::vector<Role>& roles,
             Steady::duration runTime = kRunTime) {
    const bool mixed = std::any_of(roles.begin(), roles.end(),
                                   [](const Role& role) { return role.work != Work::sales; });
    for (auto _ : state) {
        testing_support::TestTill t("99");
        if (mixed) {
            prepareMixedFolder(t);
        } else {
            testing_support::prepareContendedFolder(*t);
        }
        const std::string folder = t.folder->path();
        std::vector<pid_t> children;
        int tillNumber = 0;
        for (const Role& role : roles) {
            for (int n = 0; n < role.tills; ++n) {
                ++tillNumber;
                const pid_t child = ::fork();
                if (child == 0) {
                    int status = 0;
                    try {
                        if (role.work == Work::sales) {
                            sell(folder, tillNumber, role.pauseMs, runTime);
                        } else {
                            workMixed(folder, tillNumber, role, runTime);
                        }
                    } catch (...) {
                        status = 1;
                    }
                    ::_exit(status);
                }
                children.push_back(child);
            }
        }
        bool everyTillEnded = true;
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) everyTillEnded = false;
        }
        // A till whose work failed left its figures short: the run is no measurement.
        if (!everyTillEnded) state.SkipWithError("a till's work failed");

        std::size_t commits = 0;
        std::vector<int64_t> everyWait;
        std::vector<int64_t> everyHold;
        std::set<std::string> sellers;
        tillNumber = 0;
        for (const Role& role : roles) {
            std::vector<int64_t> waits;
            std::vector<int64_t> holds;
            std::size_t told = 0;
            for (int n = 0; n < role.tills; ++n) {
                if (role.work == Work::sales) sellers.insert(tillIdOf(tillNumber + 1));
                std::ifstream in(folder + "waits-" + std::to_string(++tillNumber));
                std::size_t shown = 0;
                in >> shown;
                told += shown;
                for (int64_t wait = 0, held = 0; in >> wait >> held;) {
                    waits.push_back(wait);
                    holds.push_back(held);
                }
            }
            if (role.work == Work::sales) commits += waits.size();
            everyWait.insert(everyWait.end(), waits.begin(), waits.end());
            everyHold.insert(everyHold.end(), holds.begin(), holds.end());
            report(state, role.name, std::move(waits), std::move(holds), told);
        }
        if (mixed) report(state, "every bracket timed", everyWait, everyHold, 0);
        const auto control = testing_support::recordsOf<core::ControlRecord>(
                                 testing_support::readBytes(folder + "DALMO.000"))
                                 .at(0);
        std::set<std::string> vouchers;
        std::size_t lines = 0;
        for (const core::LogRecord& line : testing_support::recordsOf<core::LogRecord>(
                 testing_support::readBytes(folder + "DALMO.004"))) {
            if (line.type() != core::LogRecordType::SaleLine ||
                !sellers.contains(std::string(line.tillId.view()))) {
                continue;
            }
            ++lines;
            vouchers.insert(line.voucherNumber.str());
        }
        const bool whole = static_cast<std::size_t>(control.voucherSeries) == commits &&
                           lines == commits && vouchers.size() == commits;
        std::printf("  %zu commits, %zu sale lines, %zu vouchers: %s\n", commits, lines,
                    vouchers.size(), whole ? "nothing lost or doubled" : "LOST OR DOUBLED");
        if (!whole) state.SkipWithError("sales lost or doubled");
    }
}

void BM_FourTillsSellingFlatOut(benchmark::State& state) {
    contend(state, {{4, 0, "four tills selling flat out"}});
}
BENCHMARK(BM_FourTillsSellingFlatOut)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EightTillsSellingFlatOut(benchmark::State& state) {
    contend(state, {{8, 0, "eight tills selling flat out"}});
}
BENCHMARK(BM_EightTillsSellingFlatOut)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BatchBesideCashiers(benchmark::State& state) {
    contend(state, {{1, 0, "batch till, brackets back to back"},
                    {3, 300, "three cashiers, 300 ms between sales"}});
}
BENCHMARK(BM_BatchBesideCashiers)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

namespace {

void BM_MixedDayOfEightTills(benchmark::State& state) {
    contend(state,
            {{4, 0, "four cashiers selling flat out"},
             {1, 0, "goods receipt, lines back to back", Work::goodsReceipt},
             {1, 0, "invoices back to back", Work::invoices},
             {1, 0, "report 47 again and again", Work::report},
             {1, 20'000, "day close settlement every 20 s", Work::dayClose}},
            kMixedRunTime);
}
BENCHMARK(BM_MixedDayOfEightTills)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
