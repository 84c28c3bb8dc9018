// The terms of a connection copied to its cards (the card window's save step 6 with "Saa
// kopioida" ticked) for a connection shared by 1,000 of 2,000 cards among 6,000 card terms lines,
// beside one plain pass building the same terms list and writing DALMO.011: the ratio stays at or
// below 2, as the copy goes over the lists once and rewrites each table once.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "cards/card_table_files.h"
#include "cards/card_terms_dialog.h"
#include "cards/card_window.h"
#include "cards/connection_code_dialog.h"
#include "core/system_records.h"
#include "core/till.h"
#include "tests/support/card_table_lines.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::TestTill;

constexpr int kCopyCards = 2'000;
const std::string kCopyCode = "AX";

std::string copyBenchPrefix(int card) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "5%04d", card);
    return prefix;
}

// Every other card is of the connection copied to; each card has terms for its three usages.
struct CopyBenchTables {
    std::string ranges;
    std::string terms;
    // DALMO.011 as the copy leaves it, line by line.
    std::vector<std::string> copied;
};

std::string copyBenchTerms() {
    return testing_support::padded("1", 8) + testing_support::padded("50", 8) +
           testing_support::padded("150", 8) + testing_support::padded("30000", 8) + kCopyCode +
           testing_support::padded("0800123", 12) + testing_support::padded("0001234", 11) +
           testing_support::padded("5411", 11);
}

CopyBenchTables copyBenchTables() {
    CopyBenchTables tables;
    for (int card = 0; card < kCopyCards; ++card) {
        const std::string prefix = copyBenchPrefix(card);
        const std::string code = card % 2 == 0 ? kCopyCode : "MC";
        tables.ranges += testing_support::cardRangeLine(prefix, "KORTTI " + prefix, "123", false,
                                                        true, "10", "20", code) +
                         "\r\n";
        for (const char usage : {'1', '2', '3'}) {
            const std::string line =
                testing_support::cardTermsLine(prefix, usage, usage == '3' ? code : "  ");
            tables.terms += line + "\r\n";
            tables.copied.push_back(usage == '3' && code == kCopyCode
                                        ? testing_support::padded(prefix, 10) + "3" +
                                              copyBenchTerms()
                                        : line);
        }
    }
    return tables;
}

void prepareCopyBenchTill(TestTill& t, const CopyBenchTables& tables) {
    t->app = &t.app;
    testing_support::writeBytes(t->dataFolder + "DALMO.009", tables.ranges);
    testing_support::writeBytes(t->dataFolder + "DALMO.011", tables.terms);
    core::fillLookupLists(*t);
    cards::CardWindow& window = t.app.form<cards::CardWindow>(*t);
    window.lue009(*t);
    // The first card of the connection loaded, its credit-card terms asked for.
    window.Tkoodi9.setText(copyBenchPrefix(0));
    window.korttilue(t->cardTables.ranges.findLine(copyBenchPrefix(0), 9).value_or(""));
    t.app.form<cards::ConnectionCodeDialog>().setEditedColumn(62);
    cards::CardTermsDialog& dialog = t.app.form<cards::CardTermsDialog>();
    const std::vector<std::string> typed = {"1",       "50",      "150", "30000",
                                            "0800123", "0001234", "5411"};
    for (int field = 2; field <= 8; ++field) {
        dialog.kysytxt[field].setText(typed[static_cast<std::size_t>(field - 2)]);
    }
    dialog.kysChk.setValue(1);
    dialog.termsCode = kCopyCode;
}

void BM_CardTermsCopiedToAConnectionsCards(benchmark::State& state) {
    const CopyBenchTables tables = copyBenchTables();
    TestTill t;
    prepareCopyBenchTill(t, tables);
    std::string expected;
    for (const std::string& line : tables.copied) expected += line + "\r\n";
    double copySeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        // Each run starts from the tables as they were.
        testing_support::writeBytes(t->dataFolder + "DALMO.011", tables.terms);
        core::fillLookupLists(*t);
        auto start = Clock::now();
        t.app.form<cards::CardWindow>(*t).liittyma(6);
        copySeconds += std::chrono::duration<double>(Clock::now() - start).count();
        if (testing_support::readBytes(t->dataFolder + "DALMO.011") != expected) {
            return state.SkipWithError("the copy left other terms");
        }

        start = Clock::now();
        core::CardTableLines& list = t->cardTables.terms;
        list.clear();
        for (const std::string& line : tables.copied) list.add(line);
        if (!cards::saveCardTable(*t, cards::CardTable::terms)) {
            return state.SkipWithError("DALMO.011 was not written");
        }
        plainSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["copy_ms"] = copySeconds / runs * 1000;
    state.counters["plain_pass_ms"] = plainSeconds / runs * 1000;
    state.counters["ratio"] = copySeconds / plainSeconds;
}
BENCHMARK(BM_CardTermsCopiedToAConnectionsCards)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
