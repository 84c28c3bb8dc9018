#include "sale/credit_receipt.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "platform/text.h"
#include "sale/after_sale_options.h"
#include "sale/on_screen_receipt.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "tests/support/added_violations.h"
#include "tests/support/file_calls.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/payment_frame_named.h"
#include "tests/support/payment_till.h"
#include "tests/support/voucher_records.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::money;
using testing_support::numberedPrompt;
using testing_support::PaymentTill;
using testing_support::writeBytes;

// An amount line as the on-screen receipt writes it: quantity in columns 2-9, unit, unit price,
// the amount in columns 26-37 and the mark.
std::string amountLine(const std::string& quantity, const std::string& amount) {
    return " " + core::alignRight(quantity, 8) + " kpl" + core::alignRight("10.00", 12) +
           core::alignRight(amount, 12) + "    *T";
}

std::string discountLine(const std::string& amount) {
    return core::padRight("      Alennus 10 % ", 25) + core::alignRight(amount, 12) + "    *A";
}

TEST(CreditReceiptLines, TheAmountsOfTheSaleLinesAreNegatedInTheirColumns) {
    struct Case {
        std::string line;
        std::string negated;
    };
    const std::string name = core::padRight(" KAHVI", 38) + "     *";
    const std::string rule = " " + std::string(36, '-') + " ";
    for (const Case& c : std::vector<Case>{
             {amountLine("2", "20.00"), amountLine("-2", "-20.00")},
             {amountLine("1.5", "15.00"), amountLine("-1.5", "-15.00")},
             {amountLine("3", "30.00"), amountLine("-3", "-30.00")},
             {amountLine("-1", "-10.00"), amountLine("1", "10.00")},
             {amountLine("0.125", "1.25"), amountLine("-0.125", "-1.25")},
             {discountLine("-2.00"), discountLine("2.00")},
             {name, name},
             {rule, rule},
             {"", ""},
         }) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(negatedReceiptLine(c.line), c.negated);
    }
}

// A cash voucher of 12.32 paid with 20, its sale line on the receipt.
struct PaidInCash : PaymentTill {
    PaidInCash() : PaymentTill("12.32", "12.30") {
        composeSaleLineText(*t, t->sale.line(1));
        t->sale.saleVatTotals[24] = money("12.32");
        t->sale.saleVatTotals[100] = money("1.00");
        enter("20");
        EXPECT_EQ(prompts(), std::vector<std::string>{});
        t.boxes.clear();
    }
    std::string receipt() {
        std::string all;
        for (int n = 0; n < w().myylista.listCount(); ++n) all += w().myylista.list(n) + "\n";
        return all;
    }
};

TEST(CreditReceipt, ACashVoucherIsCommittedAgainWithEveryAmountNegated) {
    PaidInCash s;
    const int32_t n0 = s.journalCount();
    const core::LogRecord paid = s.record(n0);

    carryOutAfterSaleOption(*s, 4);

    EXPECT_EQ(s.prompts(), std::vector<std::string>{numberedPrompt(51)});
    ASSERT_EQ(s.journalCount(), n0 + 2);
    const core::LogRecord line = s.record(n0 + 1);
    const core::LogRecord closing = s.record(n0 + 2);
    EXPECT_EQ(line.voucherNumber.str(), "000002");
    EXPECT_EQ(line.itemCode.trimmed(), "1001");
    EXPECT_EQ(line.amount3, money("-1"));
    EXPECT_EQ(closing.amount2, -paid.amount2);
    EXPECT_EQ(closing.amount5, -paid.amount5);
    EXPECT_EQ(s.w().Annettu[0].text(), "-20.00");
    EXPECT_EQ(core::formatTwoDecimals(s->sale.payment.exactTotal), "-12.32");
    EXPECT_EQ(s.w().Annettu[2].text(), "-12.32");
    EXPECT_EQ(core::formatTwoDecimals(s->sale.payment.totalToPay), "-12.30");
    EXPECT_EQ(s.w().takaisin.caption(), "        -7.70 euro");
    EXPECT_EQ(s->sale.saleVatTotals[24], money("-12.32"));
    EXPECT_EQ(s->sale.saleVatTotals[100], money("1.00"));
    const std::string receipt = s.receipt();
    EXPECT_NE(receipt.find(amountLine("-1", "-12.32").substr(0, 9)), std::string::npos) << receipt;
    EXPECT_NE(receipt.find(" ALLEKIRJOITUS " + std::string(22, '_')), std::string::npos);
    // The change of the voucher, negated.
    EXPECT_NE(receipt.find(" Takaisin  " + std::string(10, ' ') + "euro" + std::string(7, ' ') +
                           "-7.70 \n"),
              std::string::npos)
        << receipt;
    EXPECT_NE(receipt.find("-12.32"), std::string::npos);
    EXPECT_FALSE(s.w().mop[4].enabled());
    EXPECT_EQ(s->sale.cardPartPaymentRest, "");
}

// The card part of a split payment: a credit of its voucher puts the amount back on the rest.
TEST(CreditReceipt, TheCardPartRestGrowsByTheCreditedAmount) {
    struct Case {
        const char* frame;
        const char* rest;
        const char* after;
    };
    for (const Case& c : std::vector<Case>{
             {"Korttimaksu", "6.00", "18.30"}, {"Maksu", "6.00", ""}, {"Korttimaksu", "", ""}}) {
        SCOPED_TRACE(std::string(c.frame) + " " + c.rest);
        PaidInCash s;
        s->sale.cardPartPaymentRest = c.rest;
        sale::showPaymentFrame(*s.t, s.w(), testing_support::paymentFrameNamed(c.frame));
        carryOutAfterSaleOption(*s, 4);
        EXPECT_EQ(s->sale.cardPartPaymentRest, c.after);
    }
}

// A cash withdrawal: the receipt goes back to the rule under its heading and one blank line, then
// its closing part; no statement and no signature line of the credit.
TEST(CreditReceipt, AMoneyMovementIsCutBackToItsHeading) {
    PaymentTill s("40.00", "40.00", false);
    s->sale.paymentOnlyMode = -1;
    sale::showPaymentFrame(*s.t, s.w(), core::PaymentFrameKind::CashWithdrawal);
    s.w().myylista.clear();
    for (const char* line : {" K\xC4TEISNOSTO", " ------------------------------------ ",
                             " Nosto                          40.00"}) {
        s.w().myylista.addItem(line);
    }
    s.enter("40");
    s.t.boxes.clear();
    const int32_t n0 = s.journalCount();

    carryOutAfterSaleOption(*s, 4);

    EXPECT_EQ(s.prompts(), std::vector<std::string>{numberedPrompt(51)});
    EXPECT_GT(s.journalCount(), n0);
    ASSERT_EQ(s->sale.paymentOnlyMode, -1);
    ASSERT_GE(s.w().myylista.listCount(), 3);
    EXPECT_EQ(s.w().myylista.list(0), " K\xC4TEISNOSTO");
    EXPECT_EQ(s.w().myylista.list(2), std::string(38, ' '));
    // The withdrawal's own closing part ends the receipt: no signature line of the credit after it.
    const int last = s.w().myylista.listCount() - 1;
    EXPECT_TRUE(s.w().myylista.list(last).starts_with(" Y=")) << s.w().myylista.list(last);
    EXPECT_NE(s.w().myylista.list(3).find("-40.00"), std::string::npos) << s.w().myylista.list(3);
    for (int n = 0; n <= last; ++n) {
        EXPECT_EQ(s.w().myylista.list(n).find("Nosto "), std::string::npos);
    }
}

const std::vector<std::string> kCreditDataFiles = {"DALMO.000", "DALMO.001", "DALMO.002",
                                                   "DALMO.003", "DALMO.004", "DALMO.005",
                                                   "DALMO.006", "DALMO.014", "DALMO.01H"};

std::map<std::string, std::string> creditFiles(const PaymentTill& s) {
    std::map<std::string, std::string> files;
    for (const std::string& name : kCreditDataFiles) {
        files[name] = testing_support::readBytes(s.t.folder->file(name));
    }
    return files;
}

// Killed at any write of the credit voucher, the till restarts on a data set holding the credit
// voucher whole or not at all; the cashier can cancel again.
TEST(CreditReceiptReliability, ACreditVoucherCutShortIsStoredWholeOrNotAtAll) {
    PaidInCash s;
    const auto before = creditFiles(s);
    // What the credit voucher and the start after it may change of the data set: the voucher's
    // records; beside them the till writes its print spools and the mark of its owed receipt.
    const testing_support::DataSetBefore dataSetBefore(s->dataFolder);
    const std::vector<testing_support::MayChange> credit =
        testing_support::voucherRecords(s->dataFolder, {});
    std::vector<std::map<std::string, std::string>> afterCuts;
    for (int change = 1;; ++change) {
        SCOPED_TRACE("killed before change " + std::to_string(change));
        ASSERT_LT(change, 200);
        s->files.closeAll();
        const bool cut =
            testing_support::runCutShortAt(change, testing_support::CutShort::Killed, [&] {
                core::manageDataFiles(*s, 0);
                carryOutAfterSaleOption(*s, 4);
            });
        core::manageDataFiles(*s, 0);
        core::checkDatabaseAtStart(*s);
        EXPECT_EQ(dataSetBefore.wrongAfter(credit, testing_support::kReceiptFiles), "");
        if (!cut) break;
        afterCuts.push_back(creditFiles(s));
        s->files.closeAll();
        for (const auto& [name, bytes] : before) writeBytes(s.t.folder->file(name), bytes);
    }
    const auto whole = creditFiles(s);
    EXPECT_NE(whole.at("DALMO.004"), before.at("DALMO.004"));
    ASSERT_GT(afterCuts.size(), 3u);
    for (std::size_t n = 0; n < afterCuts.size(); ++n) {
        SCOPED_TRACE("cut " + std::to_string(n + 1));
        EXPECT_TRUE(afterCuts[n] == before || afterCuts[n] == whole);
    }
}

}  // namespace
}  // namespace sale
