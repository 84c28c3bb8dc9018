/*
 * Drives commitSaleVoucher on a test till and compares what it leaves behind: journal records,
 * products, key register, number series, side files, print jobs and message boxes. A test puts
 * products and balances into the data of a CommitTill, adds the sale lines if it has some, calls
 * pay with the payment code, the customer and three amounts, and then commits. Journal positions
 * are counted from the journal's length before the commit, and whole records are built by hand and
 * compared through describe. The later tests turn to refused sales, failing writes and a second
 * till on the same data, where the files must stay as they were or change only in listed places.
 */
#include "sale/voucher_commit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "core/amount_format.h"
#include "core/control_record.h"
#include "core/date_format.h"
#include "core/key_register.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/wait_notice.h"
#include "core/write_mode_scope.h"
#include "customers/key_info_record.h"
#include "customers/payment_terms.h"
#include "invoicing/account_balance.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/stored_document_dialog.h"
#include "tests/support/added_violations.h"
#include "tests/support/commit_till.h"
#include "tests/support/file_calls.h"
#include "tests/support/monthly_account_sale_record.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/payment_frame_named.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"

namespace sale {
namespace {

using core::LogRecord;
using core::LogRecordType;
using core::LogTextRecord;
using platform::Currency;
using testing_support::CommitTill;
using testing_support::describe;
using testing_support::goodsLine;
using testing_support::kNow;
using testing_support::money;
using testing_support::textLine;
using namespace platform::literals;
using testing_support::numberedPrompt;
using testing_support::readBytes;
using testing_support::sampleProduct;

// Four lines take four different routes into the journal: a plain goods line, one whose name is
// longer than the product's, a free text, and a product kept outside stock. The closing record
// follows them.
TEST(VoucherCommit, ACashSaleJournalsEachLineStoresItsProductsAndClosesTheVoucher) {
    CommitTill c;
    products::ProductRecord coffee = sampleProduct("1001", "KAHVI");
    const int32_t coffeeNumber = c.data.addProduct(coffee);
    products::ProductRecord tea = sampleProduct("2002", "TEE");
    tea.stockMode = "E";
    tea.notes = "{-} tullivapaa";
    const int32_t teaNumber = c.data.addProduct(tea);
    // Both are read before the commit, because the commit moves the head of the anonymous key and
    // the closing record must link to the old one.
    const int32_t anonymous = c.key("A*").recordNumber;
    const int32_t previousHead = c.key("A*").lastEventRecord;

    SaleLineRecord first = goodsLine("1001", "KAHVI", "2", "10.00");
    first.listPrice = money("12.00");
    c.add(first);
    SaleLineRecord second = goodsLine("1001", "KAHVI ISO PUSSI", "1", "9.52");
    second.listPrice = money("10.00");
    second.benefitKeyRecord = 6;
    c.add(second);
    c.add(textLine("KIITOS KÄYNNISTÄ"_w));
    c.add(goodsLine("2002", "TEE", "3", "2.00", 0));
    // The three amounts end up in the closing record: 35.52 is the sum of the lines (2 x 10.00 +
    // 9.52 + 3 x 2.00), 35.50 the sum rounded for cash, and 40.00 what was handed over.
    c.pay(1, "*", "35.52", "35.50", "40.00");
    const int32_t n0 = c.journalCount();

    ASSERT_TRUE(commitSaleVoucher(*c));

    // Six records for four lines: one for the first, two for the second, one each for the text and
    // the tea, and one that closes the voucher.
    ASSERT_EQ(c.journalCount(), n0 + 6);
    // The first line's name equals the product's, so it needs no text record. Its amount4 is the
    // stock before the line, 5, and not the 3 left after it.
    LogRecord m1 = c.expected(LogRecordType::SaleLine, "000001", "001", anonymous);
    m1.itemCode = "1001";
    m1.amount1 = money("12.00");
    m1.amount2 = money("10.00");
    m1.amount3 = money("2");
    m1.amount4 = money("5");
    m1.amount5 = money("6");
    m1.attribute = 24;
    m1.accountEventKind = 1;
    EXPECT_EQ(describe(c.record(n0 + 1)), describe(m1));

    // The text record comes before the goods record it belongs to and shares its line number 002.
    // It holds what the line's name adds to the product's: "KAHVI ISO PUSSI" less "KAHVI" leaves "
    // ISO PUSSI".
    LogTextRecord t2 = c.expectedText(LogRecordType::SaleLineText, "000001", "002", anonymous);
    t2.itemCode = "1001";
    t2.amount1 = money("9.52");
    t2.lineText = " ISO PUSSI";
    EXPECT_EQ(describe(c.textRecord(n0 + 2)), describe(t2));

    // The second coffee line differs from the first in these fields only. Its chain link goes to
    // the product's previous goods record, n0 + 1, its link to its own text record, n0 + 2, and
    // extra takes the line's benefit key record.
    LogRecord m2 = m1;
    m2.lineNumber = "002";
    m2.amount1 = money("10.00");
    m2.amount2 = money("9.52");
    m2.amount3 = money("1");
    m2.amount4 = money("3");  // after the first line's two
    m2.productChainLink = n0 + 1;
    m2.link = n0 + 2;
    m2.extra = 6;
    EXPECT_EQ(describe(c.record(n0 + 3)), describe(m2));

    LogTextRecord q3 = c.expectedText(LogRecordType::FreeText, "000001", "003", anonymous);
    q3.lineText = "KIITOS KÄYNNISTÄ"_w;
    EXPECT_EQ(describe(c.textRecord(n0 + 4)), describe(q3));

    // Stock mode "E" turns the line into a record outside stock: amount4 shows 5, and the product
    // still has 5 after three are sold.
    LogRecord m4 = c.expected(LogRecordType::SaleLineOutsideStock, "000001", "004", anonymous);
    m4.itemCode = "2002";
    m4.amount1 = money("2.00");
    m4.amount2 = money("2.00");
    m4.amount3 = money("3");
    m4.amount4 = money("5");
    m4.amount5 = money("6");
    m4.documentText = "-";
    m4.accountEventKind = 1;
    EXPECT_EQ(describe(c.record(n0 + 5)), describe(m4));

    // The closing record takes the number after the last line, so four lines give 005. Its amount3
    // is the rounding, 35.52 - 35.50 = 0.02, and productChainLink holds the new value of series 5
    // instead of a product's record number.
    LogRecord a = c.expected(LogRecordType::VoucherClose, "000001", "005", anonymous);
    a.amount2 = money("35.52");
    a.amount3 = money("0.02");
    a.amount4 = money("35.50");
    a.amount5 = money("40.00");
    a.attribute = 1;
    a.productChainLink = 1;
    a.link = previousHead;
    EXPECT_EQ(describe(c.record(n0 + 6)), describe(a));

    // The chain ends at the second goods record, n0 + 3, not at the text record before it. The
    // stock falls line by line, 5 - 2 - 1 = 2, so the second line must work on what the first one
    // left.
    const products::ProductRecord storedCoffee = c.data.storedProduct(coffeeNumber);
    EXPECT_EQ(storedCoffee.lastLogRecord, n0 + 3);
    EXPECT_EQ(storedCoffee.stockQuantity, money("2"));
    EXPECT_EQ(storedCoffee.lastTouchedAt, kNow);
    const products::ProductRecord storedTea = c.data.storedProduct(teaNumber);
    EXPECT_EQ(storedTea.lastLogRecord, n0 + 5);
    EXPECT_EQ(storedTea.stockQuantity, money("5"));
    // Nothing moved the anonymous account: its head is stored negated.
    EXPECT_EQ(c.key("A*").lastEventRecord, -(n0 + 6));
    EXPECT_EQ(c.key("A*").amount, Currency{});
    EXPECT_EQ(c.series(1), 1);
    EXPECT_EQ(c.series(5), 1);

    // A stored sale empties the line count but keeps the old one in previousSaleLineCount, and the
    // paid field is closed to further input.
    EXPECT_EQ(c->sale.saleLineCount, 0);
    EXPECT_EQ(c->sale.previousSaleLineCount, 4);
    EXPECT_FALSE(c.w().Annettu[0].enabled());
    // With the till's default settings the drawer kick is queued before the receipt, so the
    // receipt is job 1.
    EXPECT_EQ(c.jobTexts(), (std::vector<std::string>{"kick", "receipt"}));
    EXPECT_NE(c.queues.jobs.at(1).bytes.find(" Y=1234567-8"), std::string::npos);
    // No statement for an account at 0, and no line carries a warranty: nothing but the receipt.
    EXPECT_TRUE(c.t.boxes.shown().empty());
}

// The product's notes hold the marker set under IMEI, which makes its lines serial-number lines.
// The serial is the part of the line's name after the product's own name, here " 3566".
TEST(VoucherCommit, ASerialNumberLineTakesItsSerialFromTheTextRecord) {
    CommitTill c;
    c->registry.set("Asiakas", "IMEI", "#IMEI");
    products::ProductRecord phone = sampleProduct("3003", "PUHELIN X/");
    phone.notes = "#IMEI";
    c.data.addProduct(phone);
    // The stock of serials is a text file named by the product code, one serial to a row. It
    // starts with two, so the test can tell removing one from emptying the file.
    testing_support::writeBytes(c->dataFolder + "3003.SER", "3566\r\n4477\r\n");
    c.add(goodsLine("3003", "PUHELIN X/ 3566", "1", "100.00"));
    c.pay(1, "*", "100.00", "100.00", "100.00");
    const int32_t n0 = c.journalCount();
    ASSERT_TRUE(commitSaleVoucher(*c));
    EXPECT_EQ(c.textRecord(n0 + 1).lineText.trimmed(), " 3566");
    // The sold serial leaves the stock, and the log names the voucher line and the commit's day.
    EXPECT_EQ(testing_support::readBytes(c->dataFolder + "3003.SER"), "4477\r\n");
    // The log row joins the voucher number and the line number, M000001-001, to the day and the
    // serial, parted by tabs.
    EXPECT_EQ(testing_support::readBytes(c->dataFolder + "3003.LOG"),
              "M000001-001\t" + core::formatDateLong(kNow) + "\t-\t3566\r\n");
}

// One voucher per payment code family: the closing record's attribute and its two texts.
TEST(VoucherCommit, TheClosingRecordCarriesWhatEachPaymentCodeNames) {
    // A card line: 40 columns of description, then the card terms line with its usage code at
    // column 11 and its connection code at columns 44 and 45.
    const auto cardLine = [](char usage, const std::string& connection) {
        // The terms are 79 characters and follow the 40 of description in the same list row.
        // Indexes 10 and 43 count from zero within the terms, not within the whole row.
        std::string terms(79, ' ');
        terms[10] = usage;
        terms.replace(43, 2, connection);
        return std::string(40, 'k') + terms;
    };
    // The label and the 19 digits fill 28 characters, so one blank is padded on and "1225" begins
    // at column 30. Of the digits, the first six go to documentText and the next eleven to
    // itemCode, whose last two places are left for the connection code.
    const std::string cardNumber =
        platform::left(" Numero: 4123456789012345678" + std::string(29, ' '), 29) + "1225";
    struct Case {
        const char* name;
        int16_t code;
        std::function<void(CommitTill&)> setUp;
        int16_t attribute;
        const char* documentText;
        const char* itemCode;
    };
    // Where a case has a text, it is usually cut after six characters: the first six go to
    // documentText and the rest to itemCode. "LAHJAKORTTI 55" gives "LAHJAK" and "ORTTI 55"; "14
    // PV NETTO" gives "14 PV" once the blank is trimmed.
    const std::vector<Case> cases = {
        {"typed card", 0,
         [&](CommitTill& c) {
             c.w().pklist.addItem(cardLine('2', "  "));
             c.w().pklist.setListIndex(0);
             c->cardSlip.numberLine = cardNumber;
         },
         20, "412345", "67890123456"},
        {"card track with a connection", 9,
         [&](CommitTill& c) {
             c.w().pklist.addItem(cardLine('1', "NX"));
             c.w().pklist.setListIndex(0);
             c->cardSlip.numberLine = cardNumber;
         },
         39, "412345", "67890123456NX"},
        {"collective invoice", 3,
         [](CommitTill& c) { customers::setCurrentPaymentTerm(*c, "14 PV NETTO"); }, 3, "14 PV",
         "NETTO"},
        {"other method", 4, [](CommitTill& c) { c.w().Annettu[0].setText("LAHJAKORTTI 55"); }, 4,
         "LAHJAK", "ORTTI 55"},
        {"sales account", 5, [](CommitTill& c) { customers::setCurrentPaymentTerm(*c, "30 PV"); },
         5, "30 PV", ""},
        {"external invoice", 6,
         [](CommitTill& c) {
             // The series stands at 41, so the invoice takes 42, written with five digits after
             // the prefix: "U-00042" is cut into "U-0004" and "2".
             c->registry.set("Asiakas", "Laskusarja ulk", "U-");
             c.setSeries([](core::ControlRecord& r) { r.externalInvoiceSeries = 41; });
         },
         6, "U-0004", "2"},
        {"internal invoice", 6,
         [](CommitTill& c) {
             // "/SIS" in the group field picks the internal series with its own prefix. The series
             // starts from nothing, and "S00001" just fills the six characters.
             c->registry.set("Asiakas", "Laskusarja sis", "S");
             c.w().aryhma[11].setText("KONSERNI/SIS");
         },
         6, "S00001", ""},
        {"terminal accepted", 10,
         [](CommitTill& c) {
             // With code 10 the terminal's result decides the attribute: "3" gives 7, "4" gives 9,
             // "5" gives 8 and the "0" tried here gives 10. The card reference goes whole to
             // itemCode.
             c->sale.emvResultCode = "3";
             c->sale.emvCardReference = "A1B2C3";
         },
         7, "", "A1B2C3"},
        {"terminal 4", 10, [](CommitTill& c) { c->sale.emvResultCode = "4"; }, 9, "", ""},
        {"terminal 5", 10, [](CommitTill& c) { c->sale.emvResultCode = "5"; }, 8, "", ""},
        {"terminal other", 10, [](CommitTill& c) { c->sale.emvResultCode = "0"; }, 10, "", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CommitTill c;
        c.data.addProduct(sampleProduct("1001", "KAHVI"));
        c.add(goodsLine("1001", "KAHVI", "1", "10.00"));
        c.pay(test.code, "100", "10.00", "10.00", "10.00");
        // Runs after pay, so that what a case puts into the window or the sale is what stands
        // there when the commit reads it.
        test.setUp(c);
        c->bankSettings.settlementBank = "31";
        ASSERT_TRUE(commitSaleVoucher(*c));
        // The closing record is the last one a voucher writes, so the journal's length is its
        // number.
        const LogRecord closing = c.record(c.journalCount());
        EXPECT_EQ(closing.recordType.str(), "A");
        EXPECT_EQ(closing.attribute, test.attribute);
        EXPECT_EQ(closing.documentText.trimmed(), test.documentText);
        EXPECT_EQ(closing.itemCode.trimmed(), test.itemCode);
        // A customer new to the register got its key before the voucher.
        EXPECT_EQ(closing.keyRecordNumber, c.key("A100").recordNumber);
        // A card typed or read from the stripe leaves its payment record for the settlement.
        const std::string cardRecords = c.t.folder->file("DALMO.013");
        EXPECT_EQ(platform::fileExists(cardRecords) ? readBytes(cardRecords).size() : 0U,
                  test.code == 0 || test.code == 9 ? 83U : 0U);
        // The invoice text: the customer's collective lines for 3, lasku.tmp for 6 and 10.
        EXPECT_EQ(platform::fileExists(c->workFolder + "lasku.tmp"),
                  test.code == 6 || test.code == 10);
        EXPECT_EQ(
            platform::fileExists(invoicing::pendingInvoiceLinesPath(*c, closing.keyRecordNumber)),
            test.code == 3);
    }
}

TEST(VoucherCommit, AnAccountPaymentRaisesTheBalanceAndHeadsTheChainPositive) {
    CommitTill c;
    const int32_t customer = c.setBalance("A200", "-250.00");
    const int32_t oldHead = c.key("A200").lastEventRecord;
    c.pay(1, "200", "100.00", "100.00", "100.00");
    const int32_t n0 = c.journalCount();
    ASSERT_TRUE(commitSaleVoucher(*c));

    LogRecord a = c.expected(LogRecordType::VoucherClose, "000001", "001", customer);
    // amount1 is the balance before the payment. The event kind is -1 for a payment into the
    // account, against 1 for a sale on it.
    a.amount1 = money("-250.00");
    a.amount2 = money("100.00");
    a.amount4 = money("100.00");
    a.amount5 = money("100.00");
    a.attribute = 1;
    a.productChainLink = 1;
    a.accountEventKind = -1;
    a.link = oldHead;
    ASSERT_EQ(c.journalCount(), n0 + 1);
    EXPECT_EQ(describe(c.record(n0 + 1)), describe(a));
    EXPECT_EQ(c.key("A200").amount, money("-150.00"));
    EXPECT_EQ(c.key("A200").lastEventRecord, n0 + 1);
    // The statement of the account that is still not even.
    ASSERT_GT(c.w().myylistb.listCount(), 2);
    EXPECT_EQ(platform::trimRight(c.w().myylistb.list(2)), " Myyntitili: 200");
    // The statement shows the remaining debt without its sign: a balance of -150.00 prints as
    // 150.00.
    EXPECT_EQ(c.w().myylistb.list(c.w().myylistb.listCount() - 1).substr(25), "      150.00 ");
}

TEST(VoucherCommit, APaymentThatEvensTheAccountDeletesItsPendingInvoiceLines) {
    CommitTill c;
    const int32_t customer = c.setBalance("A201", "-100.00");
    char name[32];
    // The file of pending lines is named by the customer's key record number, not by the customer
    // code 201: key record 7 would give K000007.0KL.
    std::snprintf(name, sizeof name, "K%06d.0KL", customer);
    testing_support::writeBytes(c.t.folder->file(name), "rivi\r\n");
    c.pay(1, "201", "100.00", "100.00", "100.00");
    ASSERT_TRUE(commitSaleVoucher(*c));
    EXPECT_EQ(c.key("A201").amount, Currency{});
    EXPECT_FALSE(platform::fileExists(c.t.folder->file(name)));
    // An even account gets no statement.
    for (int i = 0; i < c.w().myylistb.listCount(); ++i) {
        EXPECT_EQ(c.w().myylistb.list(i).find("Myyntitili"), std::string::npos) << i;
    }
}

// Balances carry four decimals: -10.0050 less 2.00 would be -12.0050, but -12.00 is stored. The
// closing record still shows the old balance unrounded. The debt passes the limit of 10, which
// brings message 131 but does not stop the sale.
TEST(VoucherCommit, AnAccountSaleLowersTheBalanceByWholeCentsAndWarnsOverTheLimit) {
    CommitTill c;
    c.data.addProduct(sampleProduct("1001", "KAHVI"));
    const int32_t customer = c.setBalance("A300", "-10.0050");
    customers::KeyInfoRecord info;
    info.notesText = "lr=10";
    {
        core::WriteModeScope bracket(*c);
        // The key information record has the same number as the customer's key record. Writing it
        // needs write mode, and the bracket must be committed for the limit to be there when the
        // sale reads it.
        core::writeRecord(c->files.at(core::kKeyInfoSlot), customer, info);
        bracket.commit();
    }
    c.add(goodsLine("1001", "KAHVI", "1", "2.00"));
    c.pay(5, "300", "2.00", "2.00", "0.00");
    ASSERT_TRUE(commitSaleVoucher(*c));
    const LogRecord closing = c.record(c.journalCount());
    EXPECT_EQ(closing.amount1, money("-10.0050"));
    EXPECT_EQ(closing.accountEventKind, 1);
    EXPECT_EQ(c.key("A300").amount, money("-12.00"));
    EXPECT_EQ(c.key("A300").lastEventRecord, c.journalCount());
    ASSERT_EQ(c.t.boxes.shown().size(), 1u);
    EXPECT_EQ(c.t.boxes.shown()[0].prompt, numberedPrompt(131));
}

// Code 5 is stored with attribute 2, or -2 when the group field ends in "/SIS". The balance and
// amount1 stay out of it, and the head is negated as for a sale that moves no account.
TEST(VoucherCommit, WithoutReceivablesAnAccountSaleIsStoredAsCodeTwoAndLeavesTheBalance) {
    for (const bool internal : {false, true}) {
        SCOPED_TRACE(internal ? "internal" : "external");
        CommitTill c;
        c->registry.set("Asiakas", "Reskontra", "on");  // only "On" exactly keeps receivables
        c->registry.set("Tilit", "MyyntiErittely", "Rerez");
        c.data.addProduct(sampleProduct("1001", "KAHVI"));
        c.setBalance("A300", "-10.00");
        if (internal) c.w().aryhma[11].setText("/SIS");
        c.add(goodsLine("1001", "KAHVI", "1", "2.00"));
        c.pay(5, "300", "2.00", "2.00", "0.00");
        ASSERT_TRUE(commitSaleVoucher(*c));
        const LogRecord closing = c.record(c.journalCount());
        EXPECT_EQ(closing.attribute, internal ? -2 : 2);
        EXPECT_EQ(closing.accountEventKind, 0);
        EXPECT_EQ(closing.amount1, Currency{});
        EXPECT_EQ(c.key("A300").amount, money("-10.00"));
        EXPECT_EQ(c.key("A300").lastEventRecord, -c.journalCount());
        // The sale on account went to the month's account-sale file.
        const std::string month = readBytes(c.t.folder->file("KASS2512.DAT"));
        ASSERT_EQ(month.size(), 106u);
        EXPECT_EQ(month.substr(0, 11), "300        ");
        EXPECT_EQ(month.substr(76, 28),
                  "    2.00"
                  "09.12.2025"
                  "09.12.2025");
        EXPECT_TRUE(platform::fileExists(c->workFolder + "lasku.tmp"));
    }
}

// A scripted month of sales on account through the commit, as the "Rerez" variant without
// receivables collects them for the outside accounting: one record per customer and month.
TEST(VoucherCommit, SalesOnAccountAddUpInTheMonthlyAccountSaleFile) {
    CommitTill c;
    c->registry.set("Asiakas", "Reskontra", "Ei");
    c->registry.set("Tilit", "MyyntiErittely", "Rerez");
    c.data.addProduct(sampleProduct("1001", "KAHVI"));
    const auto sell = [&](int day, int month, const char* customer, const char* quantity,
                          const char* price, const char* total, int16_t code = 5) {
        // Sets the clock to noon of the day before the sale is built, since the day decides both
        // the month's file and the dates in the record.
        c.t.clock->set(platform::dayNumber(2024, month, day) + 0.5);
        c.add(goodsLine("1001", "KAHVI", quantity, price));
        c.pay(code, customer, total, total, total);
        return commitSaleVoucher(*c);
    };
    const auto record = testing_support::monthlyAccountSaleRecord;
    ASSERT_TRUE(sell(3, 3, "ASIAKAS1", "1", "45.50", "45.50"));
    EXPECT_EQ(readBytes(c.t.folder->file("KASS2403.DAT")),
              record("ASIAKAS1", "   45.50", "03.03.2024", "03.03.2024"));
    ASSERT_TRUE(sell(7, 3, "ASIAKAS1", "1", "10.00", "10.00"));
    ASSERT_TRUE(sell(8, 3, "ASIAKAS2", "2", "5.00", "10.00"));
    ASSERT_TRUE(sell(9, 3, "ASIAKAS1", "1", "3.00", "3.00", 1));  // cash: not on account
    ASSERT_TRUE(sell(12, 3, "ASIAKAS2", "-1", "5.00", "-5.00"));  // a credit
    // ASIAKAS1 has 45.50 + 10.00 = 55.50; the cash sale on the 9th changes neither the sum nor the
    // last date. ASIAKAS2 has 10.00 - 5.00 = 5.00, and the credit does move its last date to the
    // 12th.
    EXPECT_EQ(readBytes(c.t.folder->file("KASS2403.DAT")),
              record("ASIAKAS1", "   55.50", "03.03.2024", "07.03.2024") +
                  record("ASIAKAS2", "    5.00", "08.03.2024", "12.03.2024"));
    // A sale in April opens a new file and starts the customer's sum again from 1.00.
    ASSERT_TRUE(sell(2, 4, "ASIAKAS1", "1", "1.00", "1.00"));
    EXPECT_EQ(readBytes(c.t.folder->file("KASS2404.DAT")),
              record("ASIAKAS1", "    1.00", "02.04.2024", "02.04.2024"));
    EXPECT_TRUE(c.t.boxes.shown().empty());

    // A total the file cannot hold: the sale stays committed, the record as it was, and the
    // message comes once the lock is released.
    const std::string before = readBytes(c.t.folder->file("KASS2404.DAT"));
    const int32_t journal = c.journalCount();
    // The amount field is 8 characters wide. 99999.00 alone would fit, but added to the 1.00
    // already there it makes 100000.00, which takes 9.
    ASSERT_TRUE(sell(3, 4, "ASIAKAS1", "1", "99999.00", "99999.00"));
    EXPECT_GT(c.journalCount(), journal);
    EXPECT_EQ(readBytes(c.t.folder->file("KASS2404.DAT")), before);
    ASSERT_EQ(c.t.boxes.shown().size(), 1u);
    EXPECT_NE(c.t.boxes.shown()[0].prompt.find("ASIAKAS1"), std::string::npos);
    EXPECT_NE(c.t.boxes.shown()[0].prompt.find("99999.00"), std::string::npos);
    EXPECT_EQ(c->writeModeDepth, 0);
}

TEST(VoucherCommit, MoneyMovementsCloseWithAnNRecordAndNeverMoveTheBalance) {
    struct Case {
        const char* movement;
        const char* amount2;
        const char* amount3;
    };
    for (const Case& test : {Case{"Käteispano", "-50.00", "0"}, Case{"Käteisnosto", "50.00", "0"},
                             Case{"Korttimaksu", "50.00", "-1"}}) {
        SCOPED_TRACE(test.movement);
        CommitTill c;
        c->sale.paymentOnlyMode = -1;
        c->sale.postingText = "KASSAN SIIRTO PANKKIIN";
        sale::showPaymentFrame(
            *c.t, c.w(),
            testing_support::paymentFrameNamed(platform::toWindows1252(test.movement)));
        c.pay(1, "", "50.00", "50.00", "50.00");
        ASSERT_TRUE(commitSaleVoucher(*c));
        const LogRecord closing = c.record(c.journalCount());
        EXPECT_EQ(closing.recordType.str(), "N");
        EXPECT_EQ(closing.lineNumber.str(), "001");
        EXPECT_EQ(closing.amount2, money(test.amount2));
        EXPECT_EQ(closing.amount4, money(test.amount2));
        EXPECT_EQ(closing.amount5, money(test.amount2));
        EXPECT_EQ(closing.amount3, money(test.amount3));
        EXPECT_EQ(closing.attribute, 1);
        // The posting text is cut the other way round from a payment text: its first 13 characters
        // go to itemCode and the next 6, " PANKK", to documentText. What is left over is dropped.
        EXPECT_EQ(closing.itemCode.str(), "KASSAN SIIRTO");
        EXPECT_EQ(closing.documentText.str(), " PANKK");
        EXPECT_EQ(closing.keyRecordNumber, c.key("A*").recordNumber);
        EXPECT_EQ(c.key("A*").lastEventRecord, -c.journalCount());
        EXPECT_EQ(c.key("A*").amount, Currency{});
    }
}

// Paid in cash, 12.02 rounded to 12.00 would leave 0.02 in amount3. Here the rest on the card
// equals the sum, so the difference is zero and amount4 takes 12.02 in place of the rounded
// amount.
TEST(VoucherCommit, ACardThatPaysTheRestLeavesNoRoundingDifference) {
    CommitTill c;
    c.data.addProduct(sampleProduct("1001", "KAHVI"));
    c->sale.cardPartPaymentRest = "12.02";
    c.add(goodsLine("1001", "KAHVI", "1", "12.02"));
    c.pay(1, "*", "12.02", "12.00", "0");
    ASSERT_TRUE(commitSaleVoucher(*c));
    const LogRecord closing = c.record(c.journalCount());
    EXPECT_EQ(closing.amount3, Currency{});
    EXPECT_EQ(closing.amount4, money("12.02"));
}

TEST(VoucherCommit, TheVoucherSeriesWrapsAndOnlyVouchersTakeNumbers) {
    CommitTill c;
    c.data.addProduct(sampleProduct("1001", "KAHVI"));
    // The series is at its highest six-digit value, so the next voucher must be 000001, not 000000
    // or a seventh digit.
    c.setSeries([](core::ControlRecord& r) { r.voucherSeries = 999'999; });
    // The middle sale, code 87, takes its number from series 12. That leaves series 1 and series 5
    // at 2 after the three commits, and the third sale gets 000002.
    for (const int16_t code : {1, 87, 1}) {
        c.add(goodsLine("1001", "KAHVI", "1", "1.00"));
        c.pay(code, "5", "1.00", "1.00", "1.00");
        testing_support::writeBytes(c->workFolder + "lasku.tmp", "tarjous\r\n");
        ASSERT_TRUE(commitSaleVoucher(*c));
    }
    const LogRecord last = c.record(c.journalCount());
    EXPECT_EQ(last.voucherNumber.str(), "000002");
    EXPECT_EQ(last.productChainLink, 2);
    EXPECT_EQ(c.series(1), 2);
    EXPECT_EQ(c.series(5), 2);
    EXPECT_EQ(c.series(12), 1);
    // The first voucher after the wrap.
    EXPECT_EQ(c.record(last.link > 0 ? last.link : -last.link).voucherNumber.str(), "000001");
}

// Only the exact setting "On" could count as set: "on" in small letters gives the same order as
// "Ei". The sale is empty and its total zero, which shows that such a voucher is stored and
// printed too.
TEST(VoucherCommit, TheReceiptPrintsFirstWhenTheDrawerIsNotSetToOpenFirst) {
    for (const char* setting : {"on", "Ei"}) {
        CommitTill c;
        c.set("LaatikkoEnsin", setting);
        c.pay(1, "", "0.00", "0.00", "0.00");
        ASSERT_TRUE(commitSaleVoucher(*c));
        EXPECT_EQ(c.jobTexts(), (std::vector<std::string>{"receipt", "kick"})) << setting;
    }
}

// The first line is good and the second names a product that does not exist, so the lines must be
// checked before the first of them is written. The customer is new as well, and the unchanged
// files show that no key was made for it.
TEST(VoucherCommit, AProductGoneFromTheRegisterStopsTheVoucherBeforeAnyWrite) {
    CommitTill c;
    c.data.addProduct(sampleProduct("1001", "KAHVI"));
    c.add(goodsLine("1001", "KAHVI", "1", "1.00"));
    c.add(goodsLine("9999", "POISTETTU", "1", "1.00"));
    c.pay(1, "NEW", "2.00", "2.00", "2.00");
    const auto before = c.dataFiles();
    EXPECT_FALSE(commitSaleVoucher(*c));
    EXPECT_EQ(c.dataFiles(), before);
    ASSERT_EQ(c.t.boxes.shown().size(), 1u);
    EXPECT_EQ(c.t.boxes.shown()[0].prompt, numberedPrompt(3));
    // The sale stays open with both lines and the paid field enabled, so the cashier can go on
    // with it.
    EXPECT_EQ(c->sale.saleLineCount, 2);
    EXPECT_EQ(c->writeModeDepth, 0);
    EXPECT_TRUE(c.w().Annettu[0].enabled());
    EXPECT_TRUE(c.queues.jobs.empty());
}

// The same sale is tried over and over without being entered again, which works only because a
// failed commit leaves it in memory.
TEST(VoucherCommit, AFileErrorTakesTheVoucherBackAndTellsTheUser) {
    CommitTill c;
    c.data.addProduct(sampleProduct("1001", "KAHVI"));
    c.setBalance("A400", "-5.00");
    c.add(goodsLine("1001", "KAHVI", "1", "1.00"));
    c.add(goodsLine("1001", "KAHVI LISÄ"_w, "2", "1.00"));
    c.pay(3, "400", "3.00", "3.00", "0.00");
    const auto before = c.dataFiles();
    // The data folder fails at each write of the voucher in turn.
    for (int change = 1;; ++change) {
        SCOPED_TRACE("change " + std::to_string(change));
        c.t.boxes.clear();
        bool stored = false;
        {
            // The failure is confined to this block, so the data files can be read back afterwards
            // without meeting it.
            testing_support::FailingChange failing(change);
            stored = commitSaleVoucher(*c);
        }
        // The first round that is stored has run past the last write of the voucher, which ends
        // the table. The limit below it stops a commit that would fail for ever.
        if (stored) break;
        ASSERT_LT(change, 40);
        EXPECT_EQ(c.dataFiles(), before);
        ASSERT_EQ(c.t.boxes.shown().size(), 1u);
        EXPECT_EQ(c.t.boxes.shown()[0].title, " VIRHETILANNE");
        EXPECT_EQ(c.t.boxes.shown()[0].prompt.rfind(" Tositetta ei tallennettu: "_w, 0), 0u);
        EXPECT_EQ(c->sale.saleLineCount, 2);
        EXPECT_EQ(c->writeModeDepth, 0);
        EXPECT_TRUE(c.queues.jobs.empty());
    }
    // The balance fell by 3.00 once, from -5.00 to -8.00, and the voucher is still 000001: the
    // failed rounds gave back both the amount and the number.
    EXPECT_EQ(c.key("A400").amount, money("-8.00"));
    EXPECT_EQ(c.record(c.journalCount()).voucherNumber.str(), "000001");
}

// Two tills share one data folder. The customer's limit is 1 and the sale is 5.00, so the credit
// warning is sure to come up inside the commit, where the lock can be tested.
TEST(VoucherCommit, TheWholeCommitHoldsTheWriterLockThatAnotherTillWaitsFor) {
    CommitTill c;
    testing_support::TestTill other(c.t, "02");
    core::manageDataFiles(*other, 0);
    const int32_t product = c.data.addProduct(sampleProduct("1001", "KAHVI"));
    customers::KeyInfoRecord info;
    info.notesText = "LR=1";
    const int32_t customer = c.setBalance("A500", "0");
    {
        core::WriteModeScope bracket(*c);
        core::writeRecord(c->files.at(core::kKeyInfoSlot), customer, info);
        bracket.commit();
    }
    c.add(goodsLine("1001", "KAHVI", "1", "5.00"));
    c.pay(3, "500", "5.00", "5.00", "0.00");
    const testing_support::DataSetBefore before(c->dataFolder);
    const int32_t journalBefore = c.journalCount();

    // The other till is writing when the payment comes: this one waits, its notice telling
    // message 113, and goes on by itself once the other lets go.
    core::enterWriteMode(*other);
    std::optional<core::WaitNoticeText> told;
    // Called while this till waits. The other till lets go once the notice is seen, and the check
    // of told keeps it from leaving write mode twice.
    c.t.clock->onWait = [&] {
        if (!told && (told = core::shownWaitNotice(*c))) core::leaveWriteMode(*other);
    };
    c.t.boxes.onShow = [&](const ui::ShownBox& box) {
        // The credit warning comes in the middle of the voucher: no other till may write now.
        if (box.prompt == numberedPrompt(131)) {
            // Opening the lock file for writing has to fail at this moment; if it worked, another
            // till could write between two halves of the voucher.
            EXPECT_THROW(platform::File::openWriteLocked(c.t.folder->file("DALMO.RWL")),
                         platform::FileError);
        }
    };
    ASSERT_TRUE(commitSaleVoucher(*c));
    c.t.clock->onWait = nullptr;
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->text, numberedPrompt(113));
    EXPECT_FALSE(core::shownWaitNotice(*c).has_value());
    ASSERT_EQ(c.t.boxes.shown().size(), 1u);
    EXPECT_EQ(c.t.boxes.shown()[0].prompt, numberedPrompt(131));
    // The other till reads the whole voucher.
    core::WriteModeScope bracket(*other);
    // A step of 0 reads series 1 without advancing it, so the other till sees 1 and leaves the
    // file alone.
    EXPECT_EQ(core::advanceNumberSeries(*other, 1, 0), 1);
    EXPECT_EQ(core::findOrCreateKeyRecord(*other, "A500"), customer);
    EXPECT_EQ(other->keyRecord.amount, money("-5.00"));
    bracket.commit();
    // The voucher's journal records, the product's stock, the customer's balance in both copies
    // and the voucher number; the other till's reading bracket wrote nothing.
    using testing_support::MayChange;
    // Lists where bytes may differ. Journal records up to journalBefore must be untouched. The
    // index copy in DALMO.006 lies at its sorted place, not at the key's own number, so its
    // position comes from the other till's lookup of A500.
    EXPECT_EQ(before.wrongAfter({MayChange::from("DALMO.004", journalBefore + 1),
                                 MayChange::record("DALMO.002", product),
                                 MayChange::record("DALMO.005", customer),
                                 MayChange::record("DALMO.006", other->lastKeyIndexPosition),
                                 MayChange::record("DALMO.000", 1), MayChange::whole("DALMO.01H"),
                                 MayChange::whole("DALMO.RWL"), MayChange::whole("DALMO.UND")}),
              "");
}

// The voucher stored is the one the window shows: a window showing lines over a sale in memory
// without them (or the other way round, or more lines than three-digit numbers hold) is refused
// with a message and leaves every data file as it was.
TEST(VoucherCommit, ASaleThatIsNotWhatTheWindowShowsIsNotStored) {
    struct Case {
        const char* name;
        int16_t lineCount;
        bool windowLines;
        int16_t paymentOnlyMode;
    };
    // A line count of 999 is too many because the closing record needs a number of its own, which
    // would be 1000.
    const Case cases[] = {
        {"the window shows lines the sale lost", -1, true, 0},
        {"lines the window does not show", 1, false, 0},
        {"lines in a money movement", 1, false, -1},
        {"more lines than the numbers hold", 999, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommitTill t;
        t.data.addProduct(sampleProduct("1001", "KAHVI"));
        // At least one line is added even for a count of -1; the count is then overwritten below,
        // which makes the sale in memory disagree with its lines.
        for (int16_t n = 1; n <= std::max<int16_t>(c.lineCount, 1); ++n) {
            t.add(goodsLine("1001", "KAHVI", "1", "10.00"));
        }
        t->sale.saleLineCount = c.lineCount;
        t->sale.paymentOnlyMode = c.paymentOnlyMode;
        t.pay(1, "*", "10.00", "10.00", "10.00");
        // Set after pay and just before the commit, so this is the state of the window that the
        // commit compares with the sale.
        t.w().markGoodsLines(c.windowLines);
        const auto before = t.dataFiles();
        EXPECT_FALSE(sale::commitSaleVoucher(*t));
        EXPECT_EQ(t.dataFiles(), before);
        ASSERT_EQ(t.t.boxes.shown().size(), 1U);
        EXPECT_NE(t.t.boxes.shown()[0].prompt.find("Tositetta ei tallennettu"), std::string::npos);
        EXPECT_EQ(t->sale.saleLineCount, c.lineCount) << "the sale stays open as it was";
    }
}

}  // namespace
}  // namespace sale
