/*
 * Runs the receipt composer on a test till and compares the rows it writes, character for
 * character. A typical test starts with a receipt list of one header row, puts a sale and a
 * payment frame into memory by hand, composes the closing part and reads back the rows added after
 * the header. The helpers stand in for line entry and the tender step, and they touch just part of
 * the state. What one case leaves in the sale, the payment frame or the slip list is therefore
 * still there for the next case of the same test.
 */
#include "devices/closing_receipt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "core/amount_format.h"
#include "core/number_series.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "devices/receipt_text.h"
#include "invoicing/invoice_question_dialog.h"
#include "platform/text.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/money.h"
#include "tests/support/product_data_set.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"

namespace devices {
namespace {

using namespace platform::literals;
using platform::Currency;
using testing_support::kBlankRow;
using testing_support::kSingleRuleRow;
using testing_support::money;
using Lines = std::vector<std::string>;

// The last row of an offer or order, where other receipts have the identification: 1 + 36 + 1 = 38
// characters, the full width of the receipt.
const std::string kStars = " " + std::string(36, '*') + " ";
const std::string kVatHeading = " ALV-%----------VEROTON------VERO-EUR";
// The end text "KIITOS" / "@" centred, the seller in place of "@".
const Lines kEndText = {std::string(16, ' ') + "KIITOS" + std::string(16, ' '),
                        std::string(15, ' ') + "ANNA AHO" + std::string(15, ' ')};
// Voucher 42 at till 01 on 5.3.2024 14:07:09.
const std::string kIdentification = " Y=1234567-8 01-000042 05.03.24 14:07 ";

// Lets an expected receipt be written as a sum of its parts. The left side is taken by value, so
// named parts such as kEndText stay unchanged and can be used again.
Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A till with a signed-in seller, a two-line end text and a known voucher number and time, which
// makes the end and identification rows predictable.
class ClosingReceipt : public testing::Test {
  protected:
    void SetUp() override {
        t->currentModule = '0';
        t->invoiceSettings.businessId = "1234567-8";
        t->signIn.sellerName = "ANNA AHO";
        t->receiptSettings.receiptTextLines = "KIITOS\r\n@";
        settings().luesivut(*t);
        // The series keeps the last number given out, so 41 here makes the open voucher number 42.
        setVoucherSeries(41);
        restart();
    }

    sale::SaleWindow& w() { return sale::saleWindow(*t); }
    admin::SettingsWindow& settings() { return t.app.form<admin::SettingsWindow>(*t); }

    // The receipt as the sale lines leave it, here one header line.
    void restart() {
        // Clears the receipt list alone: sale lines, VAT totals, payment frame and slip list keep
        // what the previous case left in them.
        w().myylista.clear();
        w().myylista.addItem("HEADER");
    }
    // The series as another till left it; the voucher was opened on 5.3.2024 at 14:07:09.
    void setVoucherSeries(int32_t number) {
        // Load, change and store happen inside one write-mode bracket. The voucher's time is set
        // after the commit, so that whatever the write does to it is overwritten.
        core::WriteModeScope bracket(*t);
        core::loadControlRecord(*t).voucherSeries = number;
        core::storeControlRecord(*t);
        bracket.commit();
        t->transactionTime = kVoucherTime;
    }
    // A customer with an address block; writing it does not move the voucher's time.
    void addCustomer(const std::string& key, const std::string& address) {
        data.addKey(key, address);
        t->transactionTime = kVoucherTime;
    }
    // Days and a fraction of a day: 45356 is 5.3.2024, and 14:07:09 is 50829 of the day's 86400
    // seconds. The seconds matter, since the identification row prints 14:07 but the voucher
    // number row 14:07:09.
    static constexpr double kVoucherTime = 45'356.0 + (14 * 3600 + 7 * 60 + 9) / 86'400.0;

    struct Line {
        const char* text;
        int16_t vat;
        const char* total;
    };
    // The sale's lines with their totals per VAT percent, as the line entry leaves them.
    void sell(const std::vector<Line>& lines) {
        // The loop below adds to these totals, so those of an earlier case have to go first.
        t->sale.saleVatTotals = {};
        int16_t n = 0;
        for (const Line& line : lines) {
            // Lines count from 1; slot 0 of saleLines is not written here. Two lines of 10.00 at
            // 24 % leave 20.00 at index 24 of the VAT totals.
            sale::SaleLineRecord& record = t->sale.line(++n);
            record.lineText = line.text;
            record.vatPercent = line.vat;
            record.lineTotal = money(line.total);
            t->sale.saleVatTotals[static_cast<std::size_t>(line.vat)] += record.lineTotal;
        }
        t->sale.saleLineCount = n;
        // Overwrites the customer field, so a test that wants a named customer has to set it after
        // this call.
        w().akoodi0.setText("*");
        w().markGoodsLines(true);
    }
    // The payment frame as the tender step leaves it: the result line names `result` with
    // `amount` (none without).
    void pay(const std::string& code, const std::string& typed,
             sale::PaymentResult result = sale::PaymentResult::None, const char* amount = nullptr) {
        // The code goes in as text, so a test can also give one such as "01". Without an amount
        // the result value is zero and its text empty; with one, the amount is right-aligned to 11
        // characters and the currency word follows.
        sale::setPaymentCode(*t, core::paymentCodeOfText(code));
        w().Annettu[0].setText(typed);
        sale::showResultLabel(*t, w(), result);
        sale::showResultValue(*t, w(), amount != nullptr ? money(amount) : Currency{},
                              amount != nullptr ? core::alignRight(amount, 11) + "   euro" : "");
    }
    // A stored document as its tender step leaves it: its number line and its detail line.
    void store(const std::string& code, const std::string& numberLine,
               const std::string& detailLine) {
        // The typed payment is blank for a document; the receipt takes its closing rows from the
        // two lines shown here.
        sale::setPaymentCode(*t, core::paymentCodeOfText(code));
        w().Annettu[0].setText("");
        sale::showDocumentLines(*t, w(), numberLine, detailLine);
    }
    // The lines that the closing part added after the header.
    Lines closing() {
        // Row 0 is the header, so reading starts at row 1. The composer appends: without a restart
        // between two calls the second result would hold the rows of the first as well.
        composeReceiptText(*t, receipt_text::kClosingPart);
        return added(w().myylista, 1);
    }
    static Lines added(const ui::ListBox& list, int from) {
        Lines lines;
        for (int row = from; row < list.listCount(); ++row) lines.push_back(list.list(row));
        return lines;
    }

    // Members are built in the order of declaration, and the data set is given the till, so the
    // till has to stand first.
    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
};

// 20.00 is paid for 12.30, so 7.70 goes back. Prices include VAT: 12.30 / 1.24 = 9.92 without tax,
// which leaves 2.38 of tax.
TEST_F(ClosingReceipt, CashSalePaidWithChange) {
    sell({{"KAHVI", 24, "12.30"}});
    pay("1", "20", sale::PaymentResult::Change, "7.70");
    // A slip left over from the voucher before. The cash closing has to remove it, which the count
    // of 0 below checks.
    w().myylistc.addItem("SLIP OF THE LAST VOUCHER");

    const Lines receipt = closing();
    EXPECT_EQ(receipt, (Lines{" Maksettu  " + std::string(10, ' ') + "euro       20.00 ",
                              " Takaisin  " + std::string(10, ' ') + "euro        7.70 ", kBlankRow,
                              kVatHeading, "  24               9.92          2.38 ", kBlankRow} +
                        kEndText + Lines{kBlankRow, kIdentification}));
    for (const std::string& line : {receipt[0], receipt[1], receipt[4], kIdentification})
        EXPECT_EQ(line.size(), 38u) << line;
    EXPECT_EQ(w().myylistc.listCount(), 0);
    EXPECT_EQ(w().myykuitti.lines(), Lines{"HEADER"} + receipt);
    // The number is only read: the commit takes it.
    EXPECT_EQ(core::advanceNumberSeries(*t, 1, 0), 41);
}

TEST_F(ClosingReceipt, CashResultLines) {
    struct Case {
        const char* name;
        const char* typed;
        sale::PaymentResult result;
        const char* amount;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"exact",
         "12.30",
         sale::PaymentResult::Change,
         "0.00",
         {" Maksettu  " + std::string(10, ' ') + "euro       12.30 "}},
        {"part payment",
         "10",
         sale::PaymentResult::PartPaymentRest,
         "2.30",
         {" Maksettu  " + std::string(10, ' ') + "euro       10.00 ",
          " Jäljellä  "_w + std::string(10, ' ') + "euro        2.30 "}},
        {"no number typed",
         "abc",
         sale::PaymentResult::Change,
         nullptr,
         {" Maksettu  " + std::string(10, ' ') + "euro        0.00 "}},
    };
    for (const Case& c : cases) {
        restart();
        sell({{"KAHVI", 24, "12.30"}});
        pay("1", c.typed, c.result, c.amount);
        const Lines receipt = closing();
        // The comparison covers the payment rows alone; the blank row checked after them shows
        // that no further result row was printed.
        EXPECT_EQ(Lines(receipt.begin(), receipt.begin() + static_cast<long>(c.lines.size())),
                  c.lines)
            << c.name;
        EXPECT_EQ(receipt.at(c.lines.size()), kBlankRow) << c.name;
    }
}

// Money put in or taken out has no VAT part; the posting text and a signature row come in its
// place. The posting text is right-aligned to 22 characters with one blank after it, so the 14
// characters of KASSAAN LISÄYS get 8 blanks in front.
TEST_F(ClosingReceipt, DepositAndWithdrawalAreSignedForWithoutEndText) {
    const std::string posting = " Vientiselite " + std::string(8, ' ') + "KASSAAN LISÄYS "_w;
    const Lines signature = {kBlankRow,
                             posting,
                             kBlankRow,
                             kBlankRow,
                             kBlankRow,
                             kBlankRow,
                             " ALLEKIRJOITUS " + std::string(22, '_'),
                             kBlankRow,
                             kBlankRow,
                             kIdentification};
    t->sale.paymentOnlyMode = -1;
    t->sale.postingText = "kassaan lisäys"_w;
    w().markGoodsLines(false);

    sale::showPaymentFrame(*t, w(), core::PaymentFrameKind::CashDeposit);
    pay("1", "100", sale::PaymentResult::PaidByOtherMethod);
    Lines receipt = closing();
    EXPECT_EQ(receipt,
              (Lines{" Käteispano"_w + std::string(9, ' ') + "euro      100.00 "} + signature));
    EXPECT_EQ(receipt[0].size(), 37u);
    EXPECT_EQ(posting.size(), 37u);

    restart();
    // The code and the typed 100 remain from the deposit; the frame alone changes the word.
    // Käteisnosto is one letter longer than Käteispano and the blanks after it are the same 9,
    // hence 38 characters against 37.
    sale::showPaymentFrame(*t, w(), core::PaymentFrameKind::CashWithdrawal);
    receipt = closing();
    EXPECT_EQ(receipt[0], " Käteisnosto"_w + std::string(9, ' ') + "euro      100.00 ");
    EXPECT_EQ(receipt[0].size(), 38u);

    // The posting text is cut to 19 characters before it is upper-cased.
    restart();
    t->sale.postingText = "siirto pankkiin ja takaisin";
    receipt = closing();
    // The 19th character is the blank after JA. With the row's own closing blank the text ends in
    // two.
    EXPECT_EQ(receipt[2], " Vientiselite    SIIRTO PANKKIIN JA  ");
}

TEST_F(ClosingReceipt, CashSaleOutsidePaymentOnlyModeGetsTheCustomerAddress) {
    // The key is the customer code with an A in front: AASIAKAS1 here is ASIAKAS1 in the customer
    // field.
    addCustomer("AASIAKAS1", "ASIAKAS OY\r\nKATU 1");
    sell({{"KAHVI", 24, "12.30"}});
    w().akoodi0.setText("ASIAKAS1");
    settings().Chk[4].setValue(ui::kChecked);
    t->registry.set("Asiakas", "AsTilasto", "EI");
    // The sell helper fills slots from 1 up, so the sale's total in slot 0 is set by hand.
    t->sale.saleLines.at(0).lineTotal = money("12.30");
    pay("1", "12.30", sale::PaymentResult::Change);
    const Lines receipt = closing();
    // The address stands between the payment row and the purchase total, its rows filled with
    // blanks to 38 characters.
    EXPECT_EQ(Lines(receipt.begin(), receipt.begin() + 6),
              (Lines{" Maksettu  " + std::string(10, ' ') + "euro       12.30 ", kBlankRow,
                     " ASIAKAS OY" + std::string(27, ' '), " KATU 1" + std::string(31, ' '),
                     kBlankRow, " Ostokertymä = 12.30"_w}));
}

// A percent below 100 gets a row when its total is not zero, in rising order. 20.00 at 24 % splits
// into 16.13 and 3.87, and -11.00 at 10 % into -10.00 and -1.00. The heading is printed even when
// no percent has a row, as with free text only.
TEST_F(ClosingReceipt, VatSummary) {
    struct Case {
        const char* name;
        std::vector<Line> lines;
        Lines vat;
    };
    const std::vector<Case> cases = {
        {"two lines at 24 %",
         {{"A", 24, "10.00"}, {"B", 24, "10.00"}},
         {"  24              16.13          3.87 "}},
        {"free text only", {{"TEKSTI", 0, "0"}}, {}},
        {"a rate that cancels out is left out",
         {{"A", 24, "10.00"}, {"A", 24, "-10.00"}, {"B", 14, "5.70"}},
         {"  14               5.00          0.70 "}},
        {"returns print negative",
         {{"A", 10, "-11.00"}, {"B", 0, "-3.00"}},
         {"   0              -3.00          0.00 ", "  10             -10.00         -1.00 "}},
        {"index 100 never prints", {{"A", 100, "50.00"}}, {}},
    };
    for (const Case& c : cases) {
        restart();
        sell(c.lines);
        // Code 2 adds no payment row, so the receipt begins directly with the VAT part.
        pay("2", "");
        const Lines expected = Lines{kBlankRow, kVatHeading} + c.vat + Lines{kBlankRow} + kEndText +
                               Lines{kBlankRow, kIdentification};
        EXPECT_EQ(closing(), expected) << c.name;
    }

    // A voucher without sale lines has no VAT part at all.
    restart();
    // The last case's sale is still in memory; the goods-lines mark alone takes the part away,
    // heading included.
    w().markGoodsLines(false);
    EXPECT_EQ(closing(), (Lines{kBlankRow} + kEndText + Lines{kBlankRow, kIdentification}));
}

TEST_F(ClosingReceipt, MarginSchemeNote) {
    const Lines note = {" (*) tuotteella on marginaaliverotus,",
                        "     ei sisällä vähennettävää veroa"_w, kBlankRow};
    struct Case {
        const char* name;
        std::vector<Line> lines;
        bool noted;
    };
    const std::vector<Case> cases = {
        {"margin product", {{"KAHVI", 24, "5.00"}, {"TUOLI (*)", 0, "40.00"}}, true},
        {"twice, noted once", {{"TUOLI (*)", 0, "40.00"}, {"POYTA (*)", 0, "60.00"}}, true},
        {"marked with VAT", {{"TUOLI (*)", 24, "40.00"}, {"KIRJA", 0, "10.00"}}, false},
        {"no 0 % total", {{"TUOLI (*)", 0, "40.00"}, {"PALAUTUS", 0, "-40.00"}}, false},
    };
    for (const Case& c : cases) {
        restart();
        sell(c.lines);
        pay("2", "");
        const Lines receipt = closing();
        // Row 0 is blank. The note takes rows 1 to 3 and moves the VAT heading to row 4; a note
        // printed twice would move it further and fail the check below.
        const Lines head(receipt.begin() + 1, receipt.begin() + 4);
        EXPECT_EQ(head == note, c.noted) << c.name;
        EXPECT_EQ(receipt.at(c.noted ? 4 : 1), kVatHeading) << c.name;
    }
}

// A stored document closes with its number, its terms and the star row, without end text or
// identification. The reference comes from the question dialog and gets a row when it is not
// empty.
TEST_F(ClosingReceipt, OfferEndsWithItsTermsAndNoVoucherNumber) {
    sell({{"KAHVI", 24, "12.40"}});
    store("87", " Tarjousnumero = 00012", " Voimassa toistaiseksi ");
    t.app.form<invoicing::InvoiceQuestionDialog>(*t).kysytxt[1].setText("TILAUS 7");
    const Lines receipt = closing();
    EXPECT_EQ(receipt, (Lines{kBlankRow, kVatHeading, "  24              10.00          2.40 ",
                              kBlankRow, " Tarjousnumero = 00012", " Voimassa toistaiseksi ",
                              " Asiakasviite = TILAUS 7", kBlankRow, kStars}));

    // Without a reference, and for a document without goods lines.
    restart();
    // The field still holds TILAUS 7 from the first half of the test and has to be emptied for its
    // row to disappear.
    t.app.form<invoicing::InvoiceQuestionDialog>(*t).kysytxt[1].setText("");
    w().markGoodsLines(false);
    store("97", " Tilausnumero = 00003", " Toimitusaika = VKO 12");
    EXPECT_EQ(closing(), (Lines{kBlankRow, " Tilausnumero = 00003", " Toimitusaika = VKO 12",
                                kBlankRow, kStars}));
}

TEST_F(ClosingReceipt, OtherPaymentMethodAndUnknownCodes) {
    sell({{"KAHVI", 24, "12.40"}});
    // With code 4 the typed text is the name of the payment method, not an amount.
    pay("4", "LAHJAKORTTI");
    const Lines vatAndEnd =
        Lines{kBlankRow, kVatHeading, "  24              10.00          2.40 ", kBlankRow} +
        kEndText + Lines{kBlankRow, kIdentification};
    const std::string method = " Maksun suoritustapa on LAHJAKORTTI  ";
    EXPECT_EQ(closing(), (Lines{kBlankRow, method, kBlankRow} + vatAndEnd));
    EXPECT_EQ(method.size(), 37u);

    // These print no payment row although a result of 1.00 is set. "01" is not taken for code 1,
    // which would give a Maksettu row. The sale is not entered again, as restart leaves it in
    // memory.
    for (const char* code : {"2", "11", "", "01"}) {
        restart();
        pay(code, "12.40", sale::PaymentResult::Change, "1.00");
        EXPECT_EQ(closing(), vatAndEnd) << code;
    }
}

// For these codes the receipt names the customer's account, and the slip list gets a copy with the
// address and, as its last row, the voucher number with seconds.
TEST_F(ClosingReceipt, AccountPaymentsPostToTheAccountAndNumberTheCopy) {
    addCustomer("AASIAKAS1", "ASIAKAS OY");
    for (const char* code : {"3", "5", "6"}) {
        restart();
        sell({{"KAHVI", 24, "12.40"}});
        w().akoodi0.setText("ASIAKAS1");
        pay(code, "12.40");
        sale::setTenderedAmount(*t, "12.40");
        const Lines receipt = closing();
        EXPECT_EQ(Lines(receipt.begin(), receipt.begin() + 3),
                  (Lines{kBlankRow, " M-tililtä: ASIAKAS1"_w + std::string(17, ' '), kBlankRow}))
            << code;
        // The copy has one row ahead of these, so its row 1 answers to receipt[0]; the address
        // follows the blank row 3.
        EXPECT_EQ(w().myylistc.list(1), receipt[0]) << code;
        EXPECT_EQ(w().myylistc.list(3), kBlankRow) << code;
        EXPECT_EQ(w().myylistc.list(4), " ASIAKAS OY" + std::string(27, ' ')) << code;
        EXPECT_EQ(w().myylistc.list(w().myylistc.listCount() - 1),
                  " Tositeno 01-000042 05.03.24 14:07:09")
            << code;
    }
}

// Codes 0 and 9 print a card number row and write a slip; 7 and 8 refer to a voucher of the card
// payment's own and write none.
TEST_F(ClosingReceipt, CardCodesWriteTheirCardTexts) {
    struct Case {
        const char* code;
        // The card texts' own line on the receipt, and whether a slip goes ahead of it.
        std::string cardLine;
        bool slip;
    };
    for (const Case& c :
         {Case{"0", " Numero: .........", true}, Case{"9", " Numero: .........", true},
          Case{"7", " Korttimaksusta on annettu oma tosite", false},
          Case{"8", " Korttimaksusta on annettu oma tosite", false}}) {
        restart();
        sell({{"KAHVI", 24, "25.00"}});
        pay(c.code, "");
        sale::setTotalToPay(*t, "25.00");
        sale::setTenderedAmount(*t, "25.00");
        const Lines receipt = closing();
        const std::string summary = " Maksettu kortilla   euro       25.00";
        EXPECT_EQ(std::count(receipt.begin(), receipt.end(), summary), 1) << c.code;
        EXPECT_EQ(
            std::count_if(receipt.begin(), receipt.end(),
                          [&](const std::string& line) { return line.starts_with(c.cardLine); }),
            1)
            << c.code;
        // The order of the cases matters: restart does not clear the slip list, so code 7 also
        // shows that the slip written for 9 is gone.
        EXPECT_EQ(w().myylistc.listCount() > 0, c.slip) << c.code;
        EXPECT_EQ(receipt.back(), kIdentification) << c.code;
    }
}

// The card amount against the total decides the second row: 25.00 - 20.00 = 5.00 was paid in cash,
// 30.00 - 25.00 = 5.00 was given back, and equal amounts print no second row. Empty or unreadable
// text counts as 0.00.
TEST_F(ClosingReceipt, CardPaymentSummary) {
    struct Case {
        const char* total;
        const char* card;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"25.00", "25.00", {" Maksettu kortilla   euro       25.00"}},
        {"25.00",
         "20.00",
         {" Maksettu kortilla   euro       20.00", " Maksettu käteisellä euro        5.00"_w}},
        {"25.00",
         "30.00",
         {" Maksettu kortilla   euro       30.00", " Annettu takaisin    euro        5.00"}},
        {"", "x", {" Maksettu kortilla   euro        0.00"}},
    };
    for (const Case& c : cases) {
        w().myylista.clear();
        sale::setTotalToPay(*t, c.total);
        sale::setTenderedAmount(*t, c.card);
        addCardPaymentSummary(*t);
        EXPECT_EQ(added(w().myylista, 0), c.lines) << c.total << " " << c.card;
        for (const std::string& line : c.lines) EXPECT_EQ(line.size(), 37u) << line;
    }
    // An empty caption prints as nothing between the label and the amount.
    w().myylista.clear();
    // The amounts of the last case still stand, hence 0.00. The amount keeps its 12 characters, so
    // the row is shorter by the four of "euro": 33 in place of 37.
    w().showCurrencyWord("");
    addCardPaymentSummary(*t);
    EXPECT_EQ(w().myylista.list(0), " Maksettu kortilla   " + std::string(8, ' ') + "0.00");
}

TEST_F(ClosingReceipt, IdentificationLineWrapsWithTheSeries) {
    // The printed number has six digits, so 1 follows 999999. The stored series stays at 999999,
    // since composing does not advance it.
    setVoucherSeries(999'999);
    sell({{"KAHVI", 24, "12.30"}});
    pay("2", "");
    EXPECT_EQ(closing().back(), " Y=1234567-8 01-000001 05.03.24 14:07 ");
    EXPECT_EQ(core::advanceNumberSeries(*t, 1, 0), 999'999);
}

TEST_F(ClosingReceipt, TheSaleWritesItsOwnKindsThroughTheComposer) {
    // Unlike the cash closing, this kind adds to the slip list and keeps the row already there.
    w().myylistc.addItem("SLIP");
    composeReceiptText(*t, receipt_text::kVoucherNumber);
    EXPECT_EQ(added(w().myylistc, 0), (Lines{"SLIP", " Tositeno 01-000042 05.03.24 14:07:09"}));

    sell({{"KAHVI", 24, "12.30"}});
    t->sale.saleLines[0].lineTotal = money("12.30");
    composeReceiptText(*t, receipt_text::kSubtotal);
    EXPECT_EQ(w().myykuitti.lines().at(1),
              " Välisumma "_w + std::string(10, ' ') + "euro       12.30 ");

    // The selected line, here a product line, goes back into the line fields.
    w().setSelectedLine(1);
    // The field is emptied and the sale line given a code of its own, so that 9999 has to come
    // from the sale line.
    w().Tkoodi0.setText("");
    t->sale.line(1).itemCode = "9999";
    composeReceiptText(*t, receipt_text::kRecallLine);
    EXPECT_EQ(w().recalledLineCode(), "9999");
}

TEST_F(ClosingReceipt, KindsWithoutTextDoNothing) {
    // What the fixture's set-up reached is not the composer's.
    for (const int16_t kind : {0, 1, 4, 20, 41, 56, -3}) {
        // A count of 1 is the header alone. The list is not restarted between kinds, so a row
        // added by one of them would fail the later ones too.
        composeReceiptText(*t, kind);
        EXPECT_EQ(w().myylista.listCount(), 1) << kind;
    }
    EXPECT_TRUE(t.boxes.shown().empty());
}

}  // namespace
}  // namespace devices
