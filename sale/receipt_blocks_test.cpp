/*
 * Runs composeReceiptBlock for one block code at a time against a test till and compares, row by
 * row, the list boxes it writes to. Each test fills the windows, settings and registry values the
 * block reads, makes the call, then checks the receipt list myylista, the statement list myylistb,
 * the signed copy myylistc or the list of another window. The rows are compared as padded text, so
 * widths and blank rows count as much as the words. The fixture supplies a customer with a
 * two-line address and a receipt already holding one row, which shows whether a block appends,
 * replaces or leaves the list alone.
 */
#include "devices/receipt_blocks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "core/kassa_window.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "invoicing/invoice_question_dialog.h"
#include "platform/text.h"
#include "sale/payment_values.h"
#include "sale/sale_window.h"
#include "tests/support/product_data_set.h"
#include "tests/support/text_columns.h"
#include "tests/support/till_fixture.h"

namespace devices {
namespace {

using namespace platform::literals;
using testing_support::kBlankRow;
using Lines = std::vector<std::string>;

// 15 characters of label and 22 underscores make 37, one less than the address rows; the account
// posting test checks that sum.
const std::string kSignature = " ALLEKIRJOITUS " + std::string(22, '_');

// " " and the text in 38 columns: an address or marking line.
std::string line(const std::string& text) {
    // The text must be at most 37 characters: the subtraction is unsigned, so a longer one would
    // wrap to a huge count and make std::string throw.
    return " " + text + std::string(37 - text.size(), ' ');
}

// Copies the rows out, so that a test can drop or cut some of them without touching the window's
// list.
Lines listLines(const ui::ListBox& list) {
    Lines lines;
    for (int row = 0; row < list.listCount(); ++row) lines.push_back(list.list(row));
    return lines;
}

// State is built anew for each test, but the tests that loop over cases share one till and must
// reset whatever a case may have changed.
class ReceiptBlocks : public testing::Test {
  protected:
    void SetUp() override {
        t->currentModule = '0';
        // The address is stored under "A" and the customer code, its lines parted by CR LF; the
        // field below holds the code without the "A".
        data.addKey("AASIAKAS1", "ASIAKAS OY\r\nKATU 1");
        w().akoodi0.setText("ASIAKAS1");
        w().markGoodsLines(true);
        w().myylista.addItem("RECEIPT");
        settings().Chk[4].setValue(ui::kChecked);
        t->registry.set("Asiakas", "AsTilasto", "EI");
    }

    sale::SaleWindow& w() { return sale::saleWindow(*t); }
    admin::SettingsWindow& settings() { return t.app.form<admin::SettingsWindow>(*t); }
    void reference(const std::string& text) {
        t.app.form<invoicing::InvoiceQuestionDialog>(*t).kysytxt[1].setText(text);
    }

    // The till must be declared before the data set, which is constructed from it and destroyed
    // ahead of it.
    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
};

TEST_F(ReceiptBlocks, CustomerAddressBlocks) {
    // 70 characters, expected back as rows of 31, 31 and 8; the line of 31 D after it must not
    // gain an empty continuation row.
    const std::string seventy = std::string(31, 'A') + std::string(31, 'B') + "CCCCCCCC";
    data.addKey("APITKA", seventy + "\r\n" + std::string(31, 'D') + "\r\nEND");
    data.addKey("ATYHJA", "");
    data.addKey("AVIIVA", "\r\nKATU 2");
    struct Case {
        const char* name;
        const char* customer;
        std::function<void()> prepare;
        int16_t code;
        Lines receipt;  // myylista after its first line
        Lines statement;
        // True where the two purchase total rows are expected at the end of the receipt; they are
        // left out of the receipt field above.
        bool purchaseTotal;
    };
    const auto none = [] {};
    // The receipt needs both goods lines and the customer data setting, while the statement needs
    // the setting only. An address that begins with a blank line prints nothing, even though "KATU
    // 2" follows it.
    const std::vector<Case> cases = {
        {"address on the receipt",
         "ASIAKAS1",
         none,
         receipt_block::kCustomerOnReceipt,
         {kBlankRow, line("ASIAKAS OY"), line("KATU 1")},
         {},
         true},
        {"one-off marking",
         "ASIAKAS1",
         [&] { w().showCustomerHeading(w().customerCaption(), "*MATTI"); },
         receipt_block::kCustomerOnReceipt,
         {kBlankRow, line("*MATTI"), kBlankRow, line("ASIAKAS OY"), line("KATU 1")},
         {},
         true},
        // A line of exactly 31 characters stays whole, and the lines after it are kept.
        {"long lines fold at 31",
         "PITKA",
         none,
         receipt_block::kCustomerOnReceipt,
         {kBlankRow, line(std::string(31, 'A')), line(std::string(31, 'B')), line("CCCCCCCC"),
          line(std::string(31, 'D')), line("END")},
         {},
         true},
        {"empty address block",
         "TYHJA",
         [&] { w().showCustomerHeading(w().customerCaption(), "*MATTI"); },
         receipt_block::kCustomerOnReceipt,
         {kBlankRow, line("*MATTI")},
         {},
         false},
        {"a blank first line", "VIIVA", none, receipt_block::kCustomerOnReceipt, {}, {}, false},
        {"no sale lines",
         "ASIAKAS1",
         [&] { w().markGoodsLines(false); },
         receipt_block::kCustomerOnReceipt,
         {},
         {},
         false},
        {"customer data not asked",
         "ASIAKAS1",
         [&] { settings().Chk[4].setValue(ui::kUnchecked); },
         receipt_block::kCustomerOnReceipt,
         {},
         {},
         false},
        {"statement without sale lines",
         "ASIAKAS1",
         [&] { w().markGoodsLines(false); },
         receipt_block::kCustomerOnStatement,
         {},
         {kBlankRow, line("ASIAKAS OY"), line("KATU 1")},
         false},
        {"statement, customer data not asked",
         "ASIAKAS1",
         [&] { settings().Chk[4].setValue(ui::kUnchecked); },
         receipt_block::kCustomerOnStatement,
         {},
         {},
         false},
    };
    for (const Case& c : cases) {
        w().akoodi0.setText(c.customer);
        w().markGoodsLines(true);
        // The heading, goods mark, setting and lists go back to their defaults before prepare
        // runs, so each case states only its own difference and nothing leaks into the next.
        w().showCustomerHeading(w().customerCaption(), "");
        settings().Chk[4].setValue(ui::kChecked);
        w().myylista.clear();
        w().myylista.addItem("RECEIPT");
        w().myylistb.clear();
        c.prepare();

        composeReceiptBlock(*t, c.code);
        Lines receipt = listLines(w().myylista);
        receipt.erase(receipt.begin());
        EXPECT_EQ(listLines(w().myylistb), c.statement) << c.name;
        // The purchase total follows an address on the receipt.
        const Lines purchaseTotal = {kBlankRow, " Ostokertymä = 0.00"_w};
        if (c.purchaseTotal) {
            // ASSERT, not EXPECT: with fewer than two rows the iterator arithmetic below would run
            // before the start of the vector.
            ASSERT_GE(receipt.size(), 2u) << c.name;
            EXPECT_EQ(Lines(receipt.end() - 2, receipt.end()), purchaseTotal) << c.name;
            receipt.resize(receipt.size() - 2);
        }
        // Where no purchase total is expected its rows were not cut off, so a total printed by
        // mistake fails here.
        EXPECT_EQ(receipt, c.receipt) << c.name;
    }
}

// The sign of the amount picks the wording: 12.40 is charged from the account, while -5.00 is
// credited to it and shown as 5 without the sign.
TEST_F(ReceiptBlocks, AccountPostingAndTheSignedCopy) {
    struct Case {
        const char* name;
        const char* amount;
        const char* paid;
        const char* shown;
        std::string reference;
        bool rerez;
        Lines posting;  // myylista after its first line
        std::string caption;
    };
    const std::string account = " M-tililtä: "_w + "ASIAKAS1" + std::string(17, ' ');
    const std::string refund = " M-tilille: ASIAKAS1" + std::string(17, ' ');
    // The label " Viitehuom: " takes 12 columns, so 25 characters just fill a 37-column row. With
    // 26 the label stands alone and the reference follows on its own row, indented by 11 to end at
    // column 37 again; it is also put in upper case and loses its trailing spaces.
    const std::string twentyFive = "VIITE 12345678901234567 9";
    const std::string twentySix = "viite 12345678901234567 90";
    const std::vector<Case> cases = {
        {"sale on account",
         "12.40",
         "12.40",
         "12.4",
         "",
         false,
         {kBlankRow, account},
         " Veloitettu"},
        {"refund", "-5.00", "-5", "5", "", false, {kBlankRow, refund}, " Hyvitetään"_w},
        {"reference of 25",
         "12.40",
         "12.40",
         "12.4",
         twentyFive,
         false,
         {kBlankRow, " Viitehuom: " + twentyFive, account},
         " Veloitettu"},
        {"reference of 26",
         "12.40",
         "12.40",
         "12.4",
         twentySix + "  ",
         false,
         {kBlankRow, " Viitehuom: ", "           VIITE 12345678901234567 90", account},
         " Veloitettu"},
        {"merchant's copy only", "12.40", "x", "0", "", true, {}, " Veloitettu"},
    };
    for (const Case& c : cases) {
        w().myylista.clear();
        w().myylista.addItem("RECEIPT");
        w().myylistc.clear();
        // This row must be gone afterwards: the copy is built afresh from the receipt, not added
        // to what the list held.
        w().myylistc.addItem("OLD SLIP");
        sale::showResultLabel(*t, w(), sale::PaymentResult::Charged);
        sale::setTenderedAmount(*t, c.amount);
        w().Annettu[0].setText(c.paid);
        reference(c.reference);
        // Written in each case, empty too, so that "Rerez" does not carry over.
        t.registry->set("Tilit", "MyyntiErittely", c.rerez ? "Rerez" : "");

        composeReceiptBlock(*t, receipt_block::kAccountPosting);
        Lines receipt = listLines(w().myylista);
        receipt.erase(receipt.begin());
        EXPECT_EQ(receipt, c.posting) << c.name;
        EXPECT_EQ(w().maots.caption(), c.caption) << c.name;
        EXPECT_EQ(w().Annettu[0].text(), c.shown) << c.name;

        // With "Rerez" the customer's receipt gets no posting, yet the signed copy still carries
        // it.
        const Lines posted = c.rerez ? Lines{kBlankRow, account} : c.posting;
        Lines copy = {"RECEIPT"};
        copy.insert(copy.end(), posted.begin(), posted.end());
        for (const std::string& l : {kBlankRow, line("ASIAKAS OY"), line("KATU 1"), kBlankRow,
                                     kBlankRow, kSignature, kBlankRow})
            copy.push_back(l);
        EXPECT_EQ(listLines(w().myylistc), copy) << c.name;
    }
    EXPECT_EQ(kSignature.size(), 37u);
    // Holds only if "ä" is a single byte, as the _w literal gives: 12 for the label, 8 for the
    // code and 17 spaces.
    EXPECT_EQ(account.size(), 37u);
}

// The fixture's "RECEIPT" row must vanish from myylista, while the statement list keeps its rows
// and myykuitti receives the same ones.
TEST_F(ReceiptBlocks, StatementInPlaceOfTheReceipt) {
    w().myylistb.addItem("STATEMENT 1");
    w().myylistb.addItem("STATEMENT 2");
    composeReceiptBlock(*t, receipt_block::kStatementAsReceipt);
    EXPECT_EQ(listLines(w().myylista), (Lines{"STATEMENT 1", "STATEMENT 2"}));
    EXPECT_EQ(listLines(w().myylistb), (Lines{"STATEMENT 1", "STATEMENT 2"}));
    EXPECT_EQ(w().myykuitti.lines(), (Lines{"STATEMENT 1", "STATEMENT 2"}));
}

TEST_F(ReceiptBlocks, InventoryReceipt) {
    t->shopHeader1 = "KAUPPA OY";
    // An empty shop header gives no row at all. The others are centred in 38 columns with the odd
    // space on the right: "KAUPPA OY" has 9 characters, so 14 go before it and 15 after.
    t->shopHeader2 = "";
    t->shopHeader3 = "00100 HELSINKI";
    ui::ListBox& list = t.app.form<goodsin::GoodsReceiptWindow>(*t).ostlistb;
    composeReceiptBlock(*t, receipt_block::kInventoryHead);
    EXPECT_EQ(
        listLines(list),
        (Lines{" ******** INVENTOINTIKUITTI ********* ", kBlankRow,
               std::string(14, ' ') + "KAUPPA OY" + std::string(15, ' '),
               std::string(12, ' ') + "00100 HELSINKI" + std::string(12, ' '), kBlankRow,
               " INVENTOITU TUOTE     MÄÄRÄ     HINTA "_w, " " + std::string(36, '-') + " "}));

    // The closing block comes off only once the receipt has lines of its own.
    for (int n = listLines(list).size(); n < 10; ++n) list.addItem("LINE");
    // The head's 7 rows were filled up to 10, and at 10 nothing is removed. One more row makes 11,
    // and the same call then takes off eight, leaving 3.
    composeReceiptBlock(*t, receipt_block::kInventoryNextLine);
    EXPECT_EQ(list.listCount(), 10);
    list.addItem("LAST");
    composeReceiptBlock(*t, receipt_block::kInventoryNextLine);
    EXPECT_EQ(list.listCount(), 3);
}

TEST_F(ReceiptBlocks, ClearingTheKassaViewAndUnknownCodes) {
    core::KassaWindow& kassa = core::kassaWindow(*t);
    kassa.List2.addItem("SLIP");
    composeReceiptBlock(*t, receipt_block::kClearKassaReceipt);
    EXPECT_EQ(kassa.List2.listCount(), 0);

    // Codes without a block of their own must be ignored quietly: no row added or removed in the
    // sale lists, and no message box.
    for (const int16_t code : {1, 19, 33, 42, 52, -1}) composeReceiptBlock(*t, code);
    EXPECT_EQ(listLines(w().myylista), Lines{"RECEIPT"});
    EXPECT_EQ(w().myylistb.listCount(), 0);
    EXPECT_EQ(w().myylistc.listCount(), 0);
    EXPECT_TRUE(t.boxes.shown().empty());
}

}  // namespace
}  // namespace devices
