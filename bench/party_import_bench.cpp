// The login's customer and supplier files, measured in one run beside the plain work they rest
// on: 10,000 new customers and 2,000 new suppliers imported into a register of 10,000 customers,
// beside the same 12,000 saves typed straight into the party fields in one bracket. The import
// takes its lines many to a bracket, so that another till waits for the writer lock at most a
// few tens of milliseconds, and each of its brackets commits on its own: the new codes sort
// before the stored ones, so every commit rewrites the tail of the key index (most of a megabyte),
// keeps its old bytes in the journal and flushes both, which the one long bracket of the plain
// saves does once. Hence at most 3.5 times as long. A second import beside another till asking
// for the writer lock all along gives the longest that till waited (under 0.1 s).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "bench/limits.h"
#include "bench/lock_watch.h"
#include "bench/product_data_set.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "customers/customer_import.h"
#include "customers/key_info_record.h"
#include "goodsin/supplier_import.h"
#include "tests/support/party_window_stub.h"
#include "tests/support/record_bytes.h"
#include "tests/support/register_data_set.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;
using bench::msSince;
using testing_support::TestTill;

constexpr int32_t kStoredCustomers = 10'000;
constexpr int32_t kNewCustomers = 10'000;
constexpr int32_t kNewSuppliers = 2'000;

// A data set of kStoredCustomers customers with the header keys and the party fields of both
// windows there; its files are not opened.
void writePartyRegister(TestTill& t) {
    testing_support::RegisterDataSet data;
    for (const char* header : {"**", "A*", "H*", "R*", "S*", "D*", "Y*", "C*", "G*"})
        data.key(header);
    for (int32_t n = 0; n < kStoredCustomers; ++n)
        data.key(bench::numbered("AS%07d", n), "ASIAKAS " + std::to_string(n));
    data.write(t.folder->path());
    t->app = &t.app;
    t.app.form<testing_support::SalePartyStub>();
    t.app.form<testing_support::GoodsPartyStub>();
}

// The same with its read set open.
void partyRegister(TestTill& t) {
    writePartyRegister(t);
    core::manageDataFiles(*t, 0);
    t->transactionTime = t.clock->now();
}

std::string customerCode(int32_t n) {
    return bench::numbered("N%07d", n);
}
std::string supplierCode(int32_t n) {
    return bench::numbered("T%05d", n);
}

void typeParty(testing_support::PartyWindowStub<'0'>& w, const std::string& code) {
    w.code.setText(code);
    w.texts[0].setText("NIMI " + code + "\r\nKATU 1");
    w.texts[1].setText("");
    w.group[10].setText("5");
    w.group[11].setText("RYHMA");
    w.passive.setValue(0);
}

// Both files imported as at a login, by a till on the system clock; with `waits` beside another
// till asking for the writer lock all along. Returns the milliseconds taken.
double importPartyFiles(bench::LockWatcher::Waits* waits) {
    TestTill t("01");
    writePartyRegister(t);
    std::string customers;
    for (int32_t n = 0; n < kNewCustomers; ++n) {
        customers += "RYHMA\t" + customerCode(n) + "\tNIMI " + customerCode(n) +
                     "\tKATU 1\t\t\t\t\t\t\t5\t\t\t\r\n";
    }
    std::string suppliers;
    for (int32_t n = 0; n < kNewSuppliers; ++n) {
        suppliers += "RYHMA\t" + supplierCode(n) + "\tNIMI " + supplierCode(n) +
                     "\tKATU 1\t\t\t\t\t\t\t5\t\r\n";
    }
    testing_support::writeBytes(t->dataFolder + customers::kCustomerImportFile, customers);
    testing_support::writeBytes(t->dataFolder + goodsin::kSupplierImportFile, suppliers);
    std::optional<bench::LockWatcher> watcher;
    if (waits != nullptr) watcher.emplace(t.folder->path());
    bench::SystemClockTill till(t);
    core::manageDataFiles(*till, 0);
    const auto start = Clock::now();
    customers::importCustomers(*till);
    goodsin::importSuppliers(*till);
    const double ms = msSince(start);
    if (watcher) *waits = watcher->stop();
    return ms;
}

void BM_PartyImportsBesideDirectSaves(benchmark::State& state) {
    double importing = 0;
    double saving = 0;
    bench::LockWatcher::Waits waits;
    for (auto _ : state) {
        importing += importPartyFiles(nullptr);
        importPartyFiles(&waits);
        {
            TestTill t("01");
            partyRegister(t);
            auto& sale = t.app.form<testing_support::SalePartyStub>();
            auto& goods = t.app.form<testing_support::GoodsPartyStub>();
            const auto start = Clock::now();
            core::WriteModeScope bracket(*t);
            t->currentModule = '0';
            for (int32_t n = 0; n < kNewCustomers; ++n) {
                typeParty(sale, customerCode(n));
                customers::maintainKeyInfoRecord(*t, customers::KeyInfoOperation::saveFromForm);
            }
            t->currentModule = '2';
            for (int32_t n = 0; n < kNewSuppliers; ++n) {
                goods.code.setText(supplierCode(n));
                goods.texts[0].setText("NIMI " + supplierCode(n) + "\r\nKATU 1");
                goods.texts[1].setText("");
                goods.group[10].setText("5");
                goods.group[11].setText("RYHMA");
                customers::maintainKeyInfoRecord(*t, customers::KeyInfoOperation::saveFromForm);
            }
            bracket.commit();
            saving += msSince(start);
        }
    }
    std::printf(
        "import of %d customers and %d suppliers %.0f ms, direct saves %.0f ms, "
        "ratio %.2f; another till's longest wait for the lock during it %.1f ms (%d brackets)\n",
        kNewCustomers, kNewSuppliers, importing / state.iterations(), saving / state.iterations(),
        importing / saving, waits.longestMs, waits.brackets);
    bench::holdToLimit(state, "import / direct saves", importing / saving, 3.5);
    bench::holdToLimit(state, "another till's longest wait (ms)", waits.longestMs, 100);
}
BENCHMARK(BM_PartyImportsBesideDirectSaves)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
