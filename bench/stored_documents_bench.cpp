// The start of a sale and the stored documents taken into it, each beside the plain work it must
// stay near, in the same run:
//   - the product code field gaining the focus for a customer without documents, in a data folder
//     of 100,000 other customers' offers, next to one listing of that folder: the customer's
//     documents must be found by their name prefix, never by opening the others;
//   - a 1,000-row order taken into the sale, next to the same lines entered through enterSaleLine
//     by hand: taking a row must cost no more than entering it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "bench/product_data_set.h"
#include "core/control_record.h"
#include "core/item_index.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "sale/new_sale.h"
#include "sale/sale_documents.h"
#include "sale/sale_line_entry.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/stored_document_dialog.h"
#include "sale/stored_documents.h"
#include "tests/support/record_bytes.h"
#include "tests/support/stored_document_rows.h"
#include "tests/support/till_fixture.h"

namespace {

using bench::Clock;
using bench::msSince;
using bench::numbered;
using testing_support::TestTill;

constexpr int32_t kOtherDocuments = 100'000;
constexpr int32_t kOrderRows = 1'000;
constexpr double kMostRatio = 2;

void makeSaleDataSet(TestTill& t) {
    bench::writeProducts(t, kOrderRows);
    testing_support::writeBytes(t.folder->file("DALMO.000"),
                                testing_support::bytesOf(core::newControlRecord(t.clock->now())));
    core::manageDataFiles(*t, 0);
    core::ensureHeaderKeys(*t, 9);
    t->currentModule = '0';
}

std::string productCode(int32_t i) {
    return numbered("P%010d", i);
}

// Offers of customers whose key numbers lie far from the customer's: 20 documents each.
void writeOtherDocuments(TestTill& t) {
    for (int32_t i = 0; i < kOtherDocuments; ++i) {
        const int32_t key = 0x1000 + i / 20;
        std::ofstream(t->dataFolder + sale::documentKeyPrefix(key) + numbered("%04d.0BX", i % 20),
                      std::ios::binary)
            << numbered("%06d", key) << "01.01.2024 Tarjousnumero = 00001\r\n";
    }
}

void BM_SaleStartAmongOtherDocuments(benchmark::State& state) {
    TestTill t("01");
    makeSaleDataSet(t);
    core::findOrCreateKeyRecord(*t, "A100");
    writeOtherDocuments(t);
    sale::SaleWindow& w = sale::saleWindow(*t);
    w.show();
    w.akoodi0.setText("100");
    sale::StoredDocumentDialog& cdtil = t.app.form<sale::StoredDocumentDialog>();
    double focusMs = 0;
    double listingMs = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        cdtil.forgetMark();
        const auto focused = Clock::now();
        w.Tkoodi0.onGotFocus();
        focusMs += msSince(focused);
        if (!t.boxes.shown().empty()) {
            state.SkipWithError("the customer without documents was asked something");
            break;
        }
        const auto listed = Clock::now();
        benchmark::DoNotOptimize(platform::listFolder(t->dataFolder, "*"));
        listingMs += msSince(listed);
        ++runs;
    }
    const double n = static_cast<double>(runs);
    state.counters["focus_ms"] = focusMs / n;
    state.counters["listing_ms"] = listingMs / n;
    state.counters["ratio"] = focusMs / listingMs;
    if (focusMs > kMostRatio * listingMs) state.SkipWithError("the start took over 2 listings");
}
BENCHMARK(BM_SaleStartAmongOtherDocuments)->Iterations(20)->Unit(benchmark::kMillisecond);

std::string orderText() {
    std::string text = "00000201.01.2024 Tilausnumero = 00001 Toimitusaika = * @MY = MYY\r\n";
    for (int32_t i = 0; i < kOrderRows; ++i) {
        text += testing_support::storedRowLine(
                    {productCode(i), numbered("RIVI %d", i), "1.00", "10.00", "", "10.00"}) +
                "\r\n";
    }
    return text;
}

// The same rows as the order holds, typed into the line fields and entered.
void enterRowsByHand(TestTill& t) {
    sale::SaleWindow& w = sale::saleWindow(*t);
    for (int32_t i = 0; i < kOrderRows && !sale::saleLinesFull(*t); ++i) {
        w.Tkoodi0.setText(productCode(i));
        core::holdFoundItem(*t, core::findItemByCode(*t, productCode(i)));
        products::showFoundItem(*t);
        w.Tnimi.setText(numbered("RIVI %d", i));
        w.Mkpl.setText("1.00");
        w.ale.setText("");
        w.Mhinta.setText("10.00");
        sale::enterSaleLine(*t);
    }
}

// A sale begun afresh: no lines, an empty receipt and the line frame back.
void beginSale(TestTill& t) {
    sale::SaleWindow& w = sale::saleWindow(*t);
    sale::startNewSale(*t);
    t->sale.saleLineCount = 0;
    t->sale.saleLines.resize(1);
    w.myylista.clear();
    w.maframe.setVisible(false);
    w.Tkoodi0.setEnabled(true);
}

void BM_ThousandRowOrderTaken(benchmark::State& state) {
    TestTill t("01");
    makeSaleDataSet(t);
    const std::string order = orderText();
    sale::SaleWindow& w = sale::saleWindow(*t);
    w.show();
    sale::StoredDocumentDialog& cdtil = t.app.form<sale::StoredDocumentDialog>();
    double takenMs = 0;
    double enteredMs = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        testing_support::writeBytes(t->dataFolder + "000A0001.0BT", order);
        beginSale(t);
        cdtil.List1.clear();
        cdtil.List1.addItem("000A0001.0BT");
        const auto taken = Clock::now();
        sale::takeStoredDocumentIntoSale(*t, sale::StoredDocumentMode::Orders);
        takenMs += msSince(taken);
        const int16_t takenLines = t->sale.saleLineCount;

        beginSale(t);
        w.Tkoodi0.setFocus();
        const auto entered = Clock::now();
        enterRowsByHand(t);
        enteredMs += msSince(entered);
        if (takenLines != t->sale.saleLineCount || takenLines < sale::kMostSaleLines) {
            state.SkipWithError("the order and the hand entry gave other lines");
            break;
        }
        ++runs;
    }
    const double n = static_cast<double>(runs);
    state.counters["order_ms"] = takenMs / n;
    state.counters["by_hand_ms"] = enteredMs / n;
    state.counters["ratio"] = takenMs / enteredMs;
    if (takenMs > kMostRatio * enteredMs) state.SkipWithError("taking took over twice the entry");
}
BENCHMARK(BM_ThousandRowOrderTaken)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
