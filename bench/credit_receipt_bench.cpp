// The credit receipt of the largest voucher a sale can hold (998 lines: the line numbers have
// three digits and the closing record takes one), paid on the terminal (a recording terminal that
// approves at once), in a journal of a million records, beside the commit of the same sale in the
// same run: the credit receipt cuts and negates the receipt list, negates the sale, composes the
// closing texts again and commits the negated voucher, so it should cost at most twice the commit.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "cards/cards_state.h"
#include "core/amount_format.h"
#include "core/log_record.h"
#include "devices/receipt_text.h"
#include "sale/credit_receipt.h"
#include "sale/on_screen_receipt.h"
#include "sale/payment_values.h"
#include "sale/sale_line_entry.h"
#include "sale/sale_state.h"
#include "sale/voucher_commit.h"
#include "tests/support/commit_till.h"
#include "tests/support/recording_emv_terminal.h"

namespace {

using testing_support::goodsLine;

constexpr int kCreditLines = sale::kMostSaleLines;
constexpr int kCreditProducts = 50;
constexpr int kJournalRecords = 1'000'000;

std::vector<std::string> creditListTexts(const ui::ListBox& list) {
    std::vector<std::string> texts;
    for (int n = 0; n < list.listCount(); ++n) texts.push_back(list.list(n));
    return texts;
}

void putBackList(ui::ListBox& list, const std::vector<std::string>& texts) {
    list.clear();
    ui::ListControl::Filling filling(list);
    for (const std::string& text : texts) filling.add(text);
}

// The sale window and the sale in memory at one moment, put back before each round.
struct CreditMoment {
    explicit CreditMoment(testing_support::CommitTill& c)
        : sale(c->sale),
          receipt(creditListTexts(c.w().myylista)),
          slip(creditListTexts(c.w().myylistc)),
          paid(c.w().Annettu[0].text()),
          card(core::formatTwoDecimals(c->sale.payment.tendered)) {}
    void putBack(testing_support::CommitTill& c) const {
        c->sale = sale;
        putBackList(c.w().myylista, receipt);
        putBackList(c.w().myylistc, slip);
        c.w().Annettu[0].setText(paid);
        sale::setPaymentCode(*c.t, core::PaymentCode::Emv);
        sale::setTenderedAmount(*c.t, card);
        sale::showResultValue(*c.t, c.w(), sale.payment.resultAmount, sale.payment.resultValue);
        c.w().mop[4].setEnabled(true);
        c.queues.jobs.clear();
        c.t.boxes.clear();
    }
    sale::SaleState sale;
    std::vector<std::string> receipt;
    std::vector<std::string> slip;
    std::string paid;
    std::string card;
};

// A till whose journal holds a million records and whose sale window holds the largest
// voucher paid on the terminal, composed up to its commit.
struct CreditBenchTill {
    CreditBenchTill() {
        c->cards.emvTerminal = terminal;
        terminal->approves("R123", "C1", "HYVITYS");
        core::LogRecord old;
        old.setType(core::LogRecordType::SaleLine);
        old.voucherNumber = "999999";
        std::string journal = testing_support::readBytes(c.t.folder->file("DALMO.004"));
        const std::string record = testing_support::bytesOf(old);
        journal.reserve(journal.size() + record.size() * kJournalRecords);
        for (int n = 0; n < kJournalRecords; ++n) journal += record;
        c->files.closeAll();
        testing_support::writeBytes(c.t.folder->file("DALMO.004"), journal);
        core::manageDataFiles(*c, 0);

        for (int n = 1; n <= kCreditProducts; ++n) {
            const std::string code = std::to_string(1000 + n);
            products::ProductRecord product = testing_support::sampleProduct(code, "TUOTE " + code);
            product.stockQuantity = platform::Currency::fromUnits(1'000'000);
            c.data.addProduct(product);
        }
        c.w().myylista.clear();
        platform::Currency total;
        for (int n = 0; n < kCreditLines; ++n) {
            const std::string code = std::to_string(1001 + n % kCreditProducts);
            sale::SaleLineRecord line = goodsLine(code, "TUOTE " + code, "2", "10.00");
            line.lineTotal = platform::Currency::fromUnits(20);
            c.add(line);
            sale::composeSaleLineText(*c, line);
            total = total + line.lineTotal;
        }
        c->sale.saleLines[0].lineTotal = total;
        c->sale.saleVatTotals[24] = total;
        const std::string amount = core::formatTwoDecimals(total);
        c.pay(10, "*", amount.c_str(), amount.c_str(), amount.c_str());
        c.w().Annettu[0].setText(amount);
        c->sale.emvCardReference = "R123";
        c->sale.emvResultCode = "3";
        c->sale.emvAmountCents = static_cast<int32_t>(total.raw() / 100);
        devices::composeReceiptText(*c, devices::receipt_text::kTotalPart);
        devices::composeReceiptText(*c, devices::receipt_text::kClosingPart);
    }
    // What the till told the user, for a round that went wrong.
    std::string told() const {
        std::string text;
        for (const ui::ShownBox& box : c.t.boxes.shown()) text += box.prompt + " | ";
        return text;
    }

    testing_support::CommitTill c;
    std::shared_ptr<testing_support::RecordingEmvTerminal> terminal =
        std::make_shared<testing_support::RecordingEmvTerminal>();
};

void BM_CommitLargestTerminalSale(benchmark::State& state) {
    CreditBenchTill b;
    const CreditMoment beforeCommit(b.c);
    for (auto _ : state) {
        state.PauseTiming();
        beforeCommit.putBack(b.c);
        state.ResumeTiming();
        if (!sale::commitSaleVoucher(*b.c)) {
            state.SkipWithError(("the voucher was not stored: " + b.told()).c_str());
            break;
        }
    }
}
BENCHMARK(BM_CommitLargestTerminalSale)->Unit(benchmark::kMillisecond);

void BM_CreditReceiptOfLargestTerminalSale(benchmark::State& state) {
    CreditBenchTill b;
    if (!sale::commitSaleVoucher(*b.c)) {
        state.SkipWithError(("the voucher was not stored: " + b.told()).c_str());
        return;
    }
    const CreditMoment committed(b.c);
    for (auto _ : state) {
        state.PauseTiming();
        committed.putBack(b.c);
        state.ResumeTiming();
        sale::composeCreditReceipt(*b.c);
        if (b.c.w().mop[4].enabled()) {
            state.SkipWithError(("the credit voucher was not stored: " + b.told()).c_str());
            break;
        }
    }
}
BENCHMARK(BM_CreditReceiptOfLargestTerminalSale)->Unit(benchmark::kMillisecond);

}  // namespace
