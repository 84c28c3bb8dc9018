// The sale driven by keys from the first code to the stored voucher, where the cashier changes the
// total on the way or fills the voucher to its last line, and what the journal holds afterwards:
// every voucher whole, its lines numbered 001 upwards without a gap or a repeat, then its closing
// record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/record_files.h"
#include "core/write_mode_scope.h"
#include "sale/sale_line_entry.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/commit_till.h"
#include "tests/support/numbered_messages.h"
#include "ui/key_codes.h"

namespace sale {
namespace {

using core::LogRecord;
using platform::Currency;
using testing_support::CommitTill;
using testing_support::describe;
using testing_support::money;
using testing_support::numberedPrompt;
using testing_support::sampleProduct;

// Each voucher of the journal in turn: its records with line numbers 001, 002, ... and the
// closing record ("A") last, its number one past the last line. Returns the vouchers' records.
std::vector<std::vector<LogRecord>> expectWholeVouchers(const std::vector<LogRecord>& journal) {
    std::vector<std::vector<LogRecord>> vouchers;
    std::string open;
    for (const LogRecord& record : journal) {
        // The sale's vouchers, not the register's own records (new keys and the like).
        const std::string number = record.voucherNumber.str();
        if (number.find_first_not_of("0123456789") != std::string::npos) continue;
        if (record.voucherNumber.str() != open) {
            EXPECT_TRUE(vouchers.empty() || vouchers.back().back().recordType.str() == "A")
                << "voucher " << open << " has no closing record";
            vouchers.emplace_back();
            open = record.voucherNumber.str();
        }
        vouchers.back().push_back(record);
    }
    for (const std::vector<LogRecord>& voucher : vouchers) {
        SCOPED_TRACE("voucher " + voucher.front().voucherNumber.str());
        int expected = 1;
        for (std::size_t n = 0; n < voucher.size(); ++n) {
            const LogRecord& record = voucher[n];
            // A text record shares the number of the sale line it precedes.
            const bool textBefore = record.recordType.str() == "T";
            char number[8];
            std::snprintf(number, sizeof number, "%03d", expected);
            EXPECT_EQ(record.lineNumber.str(), number) << describe(record);
            const bool closing = n + 1 == voucher.size();
            EXPECT_EQ(record.recordType.str() == "A", closing) << describe(record);
            if (!textBefore) ++expected;
        }
    }
    return vouchers;
}

// A till selling KAHVI at 10.00 and TEE at 5.00 by keys, paid in cash.
class SaleVoucherRoad : public testing::Test {
  protected:
    SaleVoucherRoad() {
        products::ProductRecord coffee = sampleProduct("1001", "KAHVI");
        coffee.salesPrice = money("10.00");
        c.data.addProduct(coffee);
        products::ProductRecord tea = sampleProduct("1002", "TEE");
        tea.salesPrice = money("5.00");
        c.data.addProduct(tea);
        c->settingsLoadedTime = c.t.clock->now();
        w().show();
    }
    SaleWindow& w() { return c.w(); }
    std::string focused() { return c.t.driver.focusedName(); }
    void press(int key) { c.t.driver.pressKey(key); }
    void type(const std::string& text) { c.t.driver.typeText(text); }
    // The code typed and its line entered with the quantity the lookup offers.
    void sell(const std::string& code) {
        w().Tkoodi0.setFocus();
        type(code);
        press(ui::kKeyReturn);
        ASSERT_EQ(focused(), "Mkpl") << code;
        press(ui::kKeyReturn);
        ASSERT_EQ(focused(), "Tkoodi0") << code;
    }
    void setLineLimit(const char* limit) {
        core::ControlRecord record = c->controlRecord;
        record.maxLineAmount = money(limit);
        core::WriteModeScope bracket(*c);
        core::writeRecord(c->files.at(core::kSystemSlot), 1, record);
        bracket.commit();
        c->controlRecord = record;
    }
    std::vector<LogRecord> journal() {
        return testing_support::recordsOf<LogRecord>(c.journalBytes());
    }
    std::vector<std::string> receiptRows() {
        std::vector<std::string> rows;
        for (int row = 0; row < w().myylista.listCount(); ++row)
            rows.push_back(w().myylista.list(row));
        return rows;
    }
    std::vector<std::string> prompts() {
        std::vector<std::string> shown;
        for (const ui::ShownBox& box : c.t.boxes.shown()) shown.push_back(box.prompt);
        return shown;
    }

    CommitTill c;
};

// A new total typed into the payment frame is taken whole or not at all: one that any line
// refuses puts the sale back as it was (lines, totals, receipt, fields) and keeps the cashier in
// the total; an empty or zero one is no new total. Whatever happened, the voucher paid afterwards
// is the one the window shows, stored whole.
TEST_F(SaleVoucherRoad, ANewTotalIsTakenOnlyAsFarAsTheLinesCarryIt) {
    struct Case {
        const char* name;
        std::vector<const char*> codes;
        const char* lineLimit;  // the control record's line limit / 100; empty: as created
        std::vector<int> keys;  // pressed in the total field before the text is typed
        const char* typed;
        std::vector<std::string> messages;
        const char* focusAfter;
        const char* total;  // the sale's total afterwards, and what is paid
        std::vector<std::pair<const char*, const char*>> lines;  // code and unit price stored
    };
    const std::string refusedLine = numberedPrompt(4);
    const std::vector<Case> cases = {
        {"refused by every line at the default limits",
         {"1001"},
         "",
         {},
         "99999999.9",
         {refusedLine},
         "Annettu(2)",
         "10.00",
         {{"1001", "10.00"}}},
        {"refused by every line at a line limit of 10.00",
         {"1001"},
         "0.10",
         {},
         "1500",
         {refusedLine},
         "Annettu(2)",
         "10.00",
         {{"1001", "10.00"}}},
        {"empty after Esc",
         {"1001"},
         "",
         {ui::kKeyEscape},
         "",
         {},
         "Annettu(0)",
         "10.00",
         {{"1001", "10.00"}}},
        {"zero", {"1001"}, "", {}, "0", {}, "Annettu(0)", "10.00", {{"1001", "10.00"}}},
        {"letters and a minus sign only",
         {"1001"},
         "",
         {},
         "ab-",
         {},
         "Annettu(0)",
         "10.00",
         {{"1001", "10.00"}}},
        {"refused by the first line only",
         {"1001", "1002"},
         "0.20",
         {},
         "33",
         {refusedLine},
         "Annettu(2)",
         "15.00",
         {{"1001", "10.00"}, {"1002", "5.00"}}},
        {"refused by the last line only",
         {"1002", "1001"},
         "0.20",
         {},
         "33",
         {refusedLine},
         "Annettu(2)",
         "15.00",
         {{"1002", "5.00"}, {"1001", "10.00"}}},
        {"refused by the middle line of three",
         {"1002", "1001", "1002"},
         "0.20",
         {},
         "42",
         {refusedLine},
         "Annettu(2)",
         "20.00",
         {{"1002", "5.00"}, {"1001", "10.00"}, {"1002", "5.00"}}},
        {"carried by every line under the same limit",
         {"1001", "1002"},
         "0.20",
         {},
         "27",
         {},
         "Annettu(0)",
         "27.00",
         {{"1001", "18.00"}, {"1002", "9.00"}}},
    };
    for (const Case& c0 : cases) {
        SCOPED_TRACE(c0.name);
        CommitTill& till = c;
        const std::size_t journalBefore = journal().size();
        if (*c0.lineLimit != '\0') setLineLimit(c0.lineLimit);
        for (const char* code : c0.codes) sell(code);
        press(ui::kKeyReturn);
        ASSERT_EQ(focused(), "Annettu(0)");
        press(ui::kKeyUp);
        ASSERT_EQ(focused(), "Annettu(2)");
        const std::string filesBefore = till.journalBytes();
        const int16_t linesBefore = till->sale.saleLineCount;
        const std::vector<std::string> receiptBefore = receiptRows();
        till.t.boxes.clear();
        for (const int key : c0.keys) press(key);
        type(c0.typed);
        press(ui::kKeyReturn);

        EXPECT_EQ(prompts(), c0.messages);
        EXPECT_EQ(focused(), c0.focusAfter);
        EXPECT_EQ(core::formatTwoDecimals(c->sale.payment.exactTotal), c0.total);
        EXPECT_EQ(w().Annettu[2].text(), c0.total);
        EXPECT_EQ(till.journalBytes(), filesBefore) << "nothing is written before the payment";
        if (c0.messages.empty() || c0.lines.size() == c0.codes.size()) {
            EXPECT_EQ(till->sale.saleLineCount, linesBefore);
        }
        EXPECT_EQ(till->sale.saleLines[0].lineTotal, money(c0.total));
        if (!c0.messages.empty()) {
            EXPECT_EQ(receiptRows(), receiptBefore);
        }

        if (std::string(c0.focusAfter) == "Annettu(2)") press(ui::kKeyReturn);
        ASSERT_EQ(focused(), "Annettu(0)");
        EXPECT_EQ(w().Annettu[0].text(), c0.total);
        press(ui::kKeyReturn);
        ASSERT_EQ(till->sale.saleLineCount, 0) << "paid and stored";

        const std::vector<LogRecord> all = journal();
        const std::vector<LogRecord> stored(all.begin() + static_cast<long>(journalBefore),
                                            all.end());
        ASSERT_EQ(stored.size(), c0.lines.size() + 1);
        for (std::size_t n = 0; n < c0.lines.size(); ++n) {
            EXPECT_EQ(stored[n].recordType.str(), "M") << describe(stored[n]);
            EXPECT_EQ(stored[n].itemCode.trimmed(), c0.lines[n].first);
            EXPECT_EQ(stored[n].amount2, money(c0.lines[n].second)) << describe(stored[n]);
        }
        EXPECT_EQ(stored.back().amount2, money(c0.total)) << describe(stored.back());
        expectWholeVouchers(all);

        press(ui::kKeyReturn);  // option 0: the next customer
        ASSERT_EQ(focused(), "Tkoodi0");
        if (*c0.lineLimit != '\0') setLineLimit("99999999.9");
    }
}

// A voucher fills up at 998 lines: the cashier is warned from 800 and 900 lines on, the payment
// is asked at the 998th, a 999th line is refused the same way, and the stored voucher numbers its
// lines 001 to 998 and its closing record 999.
TEST_F(SaleVoucherRoad, AVoucherAtTheLineLimitKeepsEveryLineNumberItsOwn) {
    // Lines 2 to 997 as if typed: alternating products, so that none sums into the one before.
    sell("1001");
    for (int16_t n = 2; n <= kMostSaleLines - 1; ++n) {
        SaleLineRecord& line = c->sale.line(n);
        line = c->sale.saleLines[1];
        if (n % 2 == 0) {
            line.itemCode = "1002";
            line.lineText = "TEE";
        }
        w().myylista.addItem(" RIVI      *");
    }
    c->sale.saleLineCount = kMostSaleLines - 1;
    c->sale.saleLines[0].lineTotal = Currency::fromUnits(10 * (kMostSaleLines - 1));
    const std::string total = core::formatTwoDecimals(c->sale.saleLines[0].lineTotal);
    sale::setVoucherTotals(*c, total, total);
    w().setSelectedLine(kMostSaleLines);
    c.t.boxes.clear();

    w().Tkoodi0.setFocus();
    type("1002");
    press(ui::kKeyReturn);
    press(ui::kKeyReturn);
    EXPECT_EQ(prompts(),
              (std::vector<std::string>{numberedPrompt(7), numberedPrompt(8), numberedPrompt(9)}));
    EXPECT_EQ(c->sale.saleLineCount, kMostSaleLines);
    EXPECT_EQ(focused(), "Annettu(0)");
    EXPECT_TRUE(w().maframe.visible());

    // Back to the code and one line more: refused, the payment asked again.
    press(ui::kKeyUp);
    press(ui::kKeyUp);
    ASSERT_EQ(focused(), "Tkoodi0");
    c.t.boxes.clear();
    type("1001");
    press(ui::kKeyReturn);
    press(ui::kKeyReturn);
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(9)});
    EXPECT_EQ(c->sale.saleLineCount, kMostSaleLines);
    EXPECT_EQ(focused(), "Annettu(0)");

    press(ui::kKeyReturn);
    ASSERT_EQ(c->sale.saleLineCount, 0) << "paid and stored";
    const auto vouchers = expectWholeVouchers(journal());
    ASSERT_EQ(vouchers.size(), 1U);
    EXPECT_EQ(vouchers[0].size(), static_cast<std::size_t>(kMostSaleLines) + 1);
    EXPECT_EQ(vouchers[0].back().lineNumber.str(), "999");
}

}  // namespace
}  // namespace sale
