/*
 * Exercises reenterSaleLines, which empties an open sale and enters its lines again, either to
 * reach a new total (second argument true) or to price them for another customer (false). The
 * fixture enters products and free text through the window fields and enterSaleLine, and the
 * results are read from saleLines, where row 0 holds the total and the lines start at row 1.
 * Several cases also follow the work file DALMO.tmr, which holds the lines while the rebuild runs
 * and is gone after it, and the window's repricedForCustomer marker, which is cleared only when
 * the lines were really priced again.
 */
#include "sale/sale_rebuild.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/item_index.h"
#include "core/key_register.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/record_codec.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "sale/free_text_dialog.h"
#include "sale/sale_line_entry.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/money.h"
#include "tests/support/product_data_set.h"
#include "tests/support/sale_invariants.h"
#include "tests/support/sale_line_till.h"

namespace sale {
namespace {

using platform::Currency;
using products::ProductRecord;
using testing_support::expectSaleInvariants;
using testing_support::money;
using testing_support::sampleProduct;

class SaleRebuild : public testing::Test, protected testing_support::SaleLineTill {
  protected:
    // The price includes VAT: 12.40 at the default 24 percent becomes 10.00 net for the customer
    // without VAT further down.
    void addProduct(const std::string& code, const char* price, int16_t vat = 24,
                    const std::string& notes = "") {
        ProductRecord product = sampleProduct(code, "TUOTE " + code);
        product.salesPrice = money(price);
        product.vatPercent = vat;
        product.notes = notes;
        data.addProduct(product);
    }
    // A product line entered as the cashier enters it, at the price typed.
    void enter(const std::string& code, const char* quantity, const char* price) {
        // ASSERT_GT leaves only this helper when the product is unknown; the calling test runs on
        // without the line.
        ASSERT_GT(core::holdFoundItem(*t, core::findItemByCode(*t, code)), 0) << code;
        products::showFoundItem(*t);
        // Price and quantity are typed after showFoundItem, since that call puts the product's own
        // values on display and the typed ones have to be what enterSaleLine reads.
        w().Mhinta.setText(price);
        w().Mkpl.setText(quantity);
        enterSaleLine(*t);
    }
    // An empty product code is what makes enterSaleLine take the line from the dialog's text, so a
    // code left by an earlier product is cleared first.
    void enterText(const std::string& text) {
        w().Tkoodi0.setText("");
        FreeTextDialog& dialog = t.app.form<FreeTextDialog>(*t);
        dialog.load();
        dialog.kysytxt.setText(text);
        enterSaleLine(*t);
    }
    // The wanted total reaches the rebuild through the field Annettu(2), not as an argument. The
    // field is enabled just for the change and locked again afterwards, so each call starts from
    // the same state.
    void changeTotal(const char* total) {
        w().Annettu[2].setEnabled(true);
        w().Annettu[2].setText(total);
        reenterSaleLines(*t, true);
        w().Annettu[2].setEnabled(false);
    }
    // Row 0 is the total of the sale, so n counts from 1 for the first line.
    const SaleLineRecord& line(int n) { return t->sale.saleLines.at(static_cast<std::size_t>(n)); }
    std::vector<std::string> lineTexts() {
        std::vector<std::string> texts;
        for (int n = 1; n <= t->sale.saleLineCount; ++n)
            texts.push_back(line(n).lineText.trimmed());
        return texts;
    }
    std::string workFile() { return t->workFolder + "DALMO.tmr"; }
};

TEST_F(SaleRebuild, ANewTotalIsReachedToTheCent) {
    struct Price {
        const char* code;
        const char* quantity;
        const char* price;
        const char* scaled;
        const char* lineTotal;
        const char* scaledQuantity;
    };
    struct Case {
        const char* total;
        std::vector<Price> lines;
    };
    // First case: the old total is 60.00, so 10.00 becomes 10 * 50 / 60 = 8.33 and 20.00 becomes
    // 16.67; the last line takes the rest, 50.00 - 8.33 - 16.67 = 25.00. Second case: 5.94 goes to
    // 5.00, so 0.99 becomes 0.83 and three of them 2.49; the rest is 2.51, which over three pieces
    // needs a unit price of four decimals, 0.8367.
    const Case cases[] = {
        {"50.00",
         {{"1001", "1", "10.00", "8.33", "8.33", "1"},
          {"1002", "1", "20.00", "16.67", "16.67", "1"},
          {"1003", "1", "30.00", "25.00", "25.00", "1"}}},
        {"5.00",
         {{"1001", "3", "0.99", "0.83", "2.49", "3"},
          {"1002", "3", "0.99", "0.8367", "2.51", "3"}}},
        // An old total of 0: every line but the last one gets 0, the last takes it all.
        {"5.00", {{"1001", "1", "10.00", "0", "0", "1"}, {"1002", "-1", "10.00", "-5", "5", "-1"}}},
    };
    for (const char* code : {"1001", "1002", "1003"}) addProduct(code, "1.00");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // Setting the count to 0 is enough to start a new sale here; the products stay registered
        // for all the cases.
        t->sale.saleLineCount = 0;
        for (const Price& p : c.lines) enter(p.code, p.quantity, p.price);
        changeTotal(c.total);
        expectSaleInvariants(*t, c.total);
        ASSERT_EQ(t->sale.saleLineCount, static_cast<int16_t>(c.lines.size()));
        for (std::size_t n = 0; n < c.lines.size(); ++n) {
            const SaleLineRecord& l = line(static_cast<int>(n) + 1);
            EXPECT_EQ(l.itemCode.trimmed(), c.lines[n].code);
            EXPECT_EQ(l.unitPrice, money(c.lines[n].scaled)) << n;
            EXPECT_EQ(l.lineTotal, money(c.lines[n].lineTotal)) << n;
            // Scaling may change prices but not quantities, the negative one of a return included.
            EXPECT_EQ(l.quantity, money(c.lines[n].scaledQuantity)) << n;
        }
        // The total row and the payment's exactTotal are kept separately, so both have to show the
        // new total.
        EXPECT_EQ(t->sale.saleLines.at(0).lineTotal, money(c.total));
        EXPECT_EQ(core::formatTwoDecimals(t->sale.payment.exactTotal), c.total);
        EXPECT_FALSE(platform::fileExists(workFile()));
    }
}

TEST_F(SaleRebuild, ScaledLinesKeepTextsAndGetTheirDiscountsAgain) {
    addProduct("1001", "20.00");
    addProduct("1002", "10.00");
    enterText("ALKU");
    // Entered by hand instead of through enter(), because this line also needs a discount and a
    // changed product name, both typed over what showFoundItem displayed.
    ASSERT_GT(core::holdFoundItem(*t, core::findItemByCode(*t, "1001")), 0);
    products::showFoundItem(*t);
    w().ale.setText("10");
    w().Mhinta.setText("18.00");
    w().Tnimi.setText("TUOTE 1001 SARJA 7");
    enterSaleLine(*t);
    enter("1002", "2", "10.00");
    enterText("LOPPU");
    ASSERT_EQ(line(2).discountPercent, 10.0f);

    // The old total is 18.00 + 2 * 10.00 = 38.00, so 19.00 halves each price. The first product
    // falls to 9.00 while its list price stays 20.00, which makes the discount 55 percent instead
    // of the 10 typed. The last product gets 19.00 - 9.00 = 10.00, or 5.00 apiece.
    changeTotal("19.00");
    expectSaleInvariants(*t, "scaled");
    EXPECT_EQ(lineTexts(),
              (std::vector<std::string>{"ALKU", "TUOTE 1001 SARJA 7", "TUOTE 1002", "LOPPU"}));
    EXPECT_EQ(line(2).unitPrice, money("9.00"));
    EXPECT_EQ(line(2).listPrice, money("20.00"));
    EXPECT_EQ(line(2).discountPercent, 55.0f);
    // The last product line takes up the rest although free text follows it.
    EXPECT_EQ(line(3).unitPrice, money("5.00"));
    EXPECT_EQ(t->sale.saleLines.at(0).lineTotal, money("19.00"));
}

TEST_F(SaleRebuild, TheWorkFileHoldsTheLinesWhileTheRebuildRuns) {
    addProduct("1001", "10.00");
    addProduct("1002", "20.00");
    enter("1001", "1", "10.00");
    enter("1002", "2", "20.00");
    // The work file is expected to be the encoded line records one after another in line order,
    // with nothing before or between them.
    std::vector<char> expected;
    for (int n = 1; n <= 2; ++n) {
        const auto bytes = platform::encodeRecord(line(n));
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    // The first product leaves the register: its line is shown and left out.
    t->sale.line(1).itemCode = "1000";
    // Encoded again because the file is written from the changed line. The copy lays it over the
    // first record, which works as both encodings have the same length.
    const auto first = platform::encodeRecord(t->sale.line(1));
    std::copy(first.begin(), first.end(), expected.begin());

    std::string seen;
    int16_t countMeanwhile = 0;
    // The message about the unknown product appears in the middle of the rebuild, which makes it
    // the one moment when the test can look at the work file and the line count.
    t.boxes.onShow = [&](const ui::ShownBox&) {
        seen = platform::File::openSharedRead(workFile()).readAll();
        countMeanwhile = t->sale.saleLineCount;
    };
    changeTotal("40.00");
    // The callback refers to locals of this test, so it is removed before they go out of scope.
    t.boxes.onShow = nullptr;

    ASSERT_FALSE(t.boxes.shown().empty());
    EXPECT_NE(t.boxes.shown().back().prompt.find("1000"), std::string::npos);
    EXPECT_EQ(t.boxes.shown().back().title, " VIRHETILANNE");
    EXPECT_EQ(seen, std::string(expected.begin(), expected.end()));
    // A count of -1 marks the sale as emptied while its lines exist only in the work file; code
    // that reads the count during a message must cope with it.
    EXPECT_EQ(countMeanwhile, -1);
    EXPECT_FALSE(platform::fileExists(workFile()));
    // The unknown product's line is dropped, and the remaining one moves up from row 2 to row 1.
    EXPECT_EQ(t->sale.saleLineCount, 1);
    EXPECT_EQ(line(1).itemCode.trimmed(), "1002");
    expectSaleInvariants(*t, "left out");
}

TEST_F(SaleRebuild, AWorkFileThatCannotBeWrittenLeavesTheSaleAsItWas) {
    addProduct("1001", "10.00");
    enter("1001", "2", "10.00");
    const auto before = platform::encodeRecord(line(1));
    // The marker must survive a failed rebuild, since the lines still carry the prices of customer
    // 100.
    w().setRepricedForCustomer("100");
    // Points the work file into a folder that was never created, so opening it for writing fails
    // before the sale is touched.
    t->workFolder += "puuttuu/";
    changeTotal("15.00");
    ASSERT_FALSE(t.boxes.shown().empty());
    EXPECT_NE(t.boxes.shown().back().prompt.find("DALMO.tmr"), std::string::npos);
    EXPECT_EQ(t->sale.saleLineCount, 1);
    // Comparing the whole encoded record catches a change in any stored field, not just in price
    // or quantity.
    EXPECT_EQ(platform::encodeRecord(line(1)), before);
    EXPECT_EQ(core::formatTwoDecimals(t->sale.payment.exactTotal), "20.00");
    EXPECT_EQ(w().repricedForCustomer(), "100");
}

// A customer without VAT buys at net prices: the new total is reached in them as well.
TEST_F(SaleRebuild, ACustomerWithoutVatReachesTheNewTotal) {
    addProduct("1001", "12.40");
    addProduct("1002", "6.20");
    // The group text with =0% is what makes the lines net: 12.40 / 1.24 = 10.00 and 6.20 / 1.24 =
    // 5.00, so the old total is 10.00 + 2 * 5.00 = 20.00.
    w().aryhma[11].setText("VIENTI =0%");
    enter("1001", "1", "12.40");
    enter("1002", "2", "6.20");
    ASSERT_EQ(line(1).unitPrice, money("10.00"));
    ASSERT_EQ(core::formatTwoDecimals(t->sale.payment.exactTotal), "20.00");
    // The factor is 15 / 20 = 0.75, giving 7.50 and 3.75. Were VAT taken off a second time during
    // the re-entry, the lines would miss the total.
    changeTotal("15.00");
    expectSaleInvariants(*t, "without VAT");
    EXPECT_EQ(line(1).unitPrice, money("7.50"));
    EXPECT_EQ(line(2).unitPrice, money("3.75"));
    EXPECT_EQ(line(2).vatPercent, 0);
    EXPECT_EQ(t->sale.saleLines.at(0).lineTotal, money("15.00"));
}

TEST_F(SaleRebuild, EachLineCarriesItsOwnSerialNumberMarker) {
    t.registry->set("Asiakas", "IMEI", "#SARJA");
    addProduct("1001", "10.00");
    enter("1001", "1", "10.00");
    // What the lookup of a serial-numbered product left behind.
    w().setSerialStart(7);
    // The leftover start 7 belongs to no line of this sale, so the rebuild must neither add lines
    // for it nor lose the one there is.
    changeTotal("8.00");
    EXPECT_EQ(t->sale.saleLineCount, 1);
    EXPECT_EQ(line(1).unitPrice, money("8.00"));
}

TEST_F(SaleRebuild, ANewCustomerPricesTheLinesAgain) {
    // Lines whose benefitKeyRecord is this key have a price that did not come from a customer's
    // benefit, and such prices survive a change of customer.
    const int32_t header = core::findOrCreateKeyRecord(*t, "D*");
    addProduct("1001", "10.00");
    addProduct("1002", "20.00");
    addProduct("1003", "5.00");
    addProduct("1004", "10.00");
    addProduct("1005", "4.00", 24, "LT=1003");
    // The fields up to vat are the line as stored before the change; the new ones are what it must
    // hold afterwards.
    struct Stored {
        const char* code;
        int32_t benefit;
        const char* price;
        const char* listPrice;
        float discount;
        int16_t vat;
        const char* newPrice;
        const char* newListPrice;
        float newDiscount;
    };
    // The first line's benefit 77 is not the header key, so its discount lapses and the price
    // returns to 10.00. The line stored without VAT gets it added: 8.00 * 1.24 = 9.92. The product
    // 1005 links 1003, yet six lines must stay six, so the re-entry may not add the linked product
    // again.
    const Stored lines[] = {
        {"1001", 77, "8.00", "10.00", 20, 24, "10.00", "10.00", 0},        // a customer benefit
        {"1002", header, "18.00", "20.00", 10, 24, "18.00", "20.00", 10},  // a discount by hand
        {"1003", header, "7.00", "5.00", 0, 24, "7.00", "5.00", 0},        // above the list price
        {"1004", header, "8.00", "8.00", 0, 0, "9.92", "9.92", 0},         // stored without VAT
        {"1005", header, "4.00", "4.00", 0, 24, "4.00", "4.00", 0},        // links 1003
        {"", 0, "0", "0", 0, 0, "0", "0", 0},                              // free text
    };
    SaleState& sale = t->sale;
    for (const Stored& s : lines) {
        // The lines are written straight into the sale, as entering them would set the benefit
        // key, prices and VAT by the current customer. The count is raised first because lines
        // start at 1.
        SaleLineRecord& l = sale.line(++sale.saleLineCount);
        l.itemCode = s.code;
        l.lineText = *s.code == 0 ? std::string("TERVEISET") : "RIVI " + std::string(s.code);
        l.quantity = Currency::fromUnits(1);
        l.unitPrice = money(s.price);
        l.listPrice = money(s.listPrice);
        l.lineTotal = l.unitPrice;
        l.discountPercent = s.discount;
        l.vatPercent = s.vat;
        l.benefitKeyRecord = s.benefit;
    }
    // The lines were priced for 100 and the customer field now says 200, the state in which the
    // product code field starts a rebuild.
    w().akoodi0.setText("200");
    w().setRepricedForCustomer("100");

    reenterSaleLines(*t, false);
    expectSaleInvariants(*t, "new customer");
    ASSERT_EQ(sale.saleLineCount, static_cast<int16_t>(std::size(lines)));
    for (std::size_t n = 0; n < std::size(lines); ++n) {
        const Stored& s = lines[n];
        const SaleLineRecord& l = line(static_cast<int>(n) + 1);
        SCOPED_TRACE(l.lineText.trimmed());
        EXPECT_EQ(l.itemCode.trimmed(), s.code);
        EXPECT_EQ(l.unitPrice, money(s.newPrice));
        EXPECT_EQ(l.listPrice, money(s.newListPrice));
        EXPECT_EQ(l.discountPercent, s.newDiscount);
        // Free text has no product to take a VAT rate from, so it is left out of this check.
        if (*s.code != 0) {
            EXPECT_EQ(l.vatPercent, 24);
        }
    }
    EXPECT_EQ(line(6).lineText.trimmed(), "TERVEISET");
    EXPECT_EQ(w().repricedForCustomer(), "");
    EXPECT_FALSE(platform::fileExists(workFile()));

    // A sale without lines only loses its marker.
    sale.saleLineCount = 0;
    w().setRepricedForCustomer("300");
    reenterSaleLines(*t, false);
    EXPECT_EQ(w().repricedForCustomer(), "");
    EXPECT_EQ(sale.saleLineCount, 0);
}

}  // namespace
}  // namespace sale
