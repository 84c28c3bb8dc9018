/*
 * Imports small list files into a till with two known products, 1001 and 1002, and checks the sale
 * lines, the messages shown and what becomes of the file. One test runs a list of mixed lines
 * through the import, the other names a file that does not exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/stored_documents.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace sale {
namespace {

using testing_support::money;
using namespace platform::literals;

// The sale window in front with the focus on the product code, in a data set of its own.
struct ItemListImportTill {
    // The import works through the sale window's fields, so the window is shown and focused here,
    // and the products are stored before a list is read.
    ItemListImportTill() {
        testing_support::writeNumberedMessages(*t);
        t->currentModule = '0';
        t->defaultVatRateText = "24";
        saleWindow(*t).show();
        saleWindow(*t).Tkoodi0.setFocus();
        for (const char* code : {"1001", "1002"}) {
            data.addProduct(testing_support::sampleProduct(code, std::string("TUOTE ") + code));
        }
    }
    std::string listPath() { return t->workFolder + "X.inv"; }

    testing_support::TestTill t;
    // Declared after t because it is built from it.
    testing_support::ProductDataSet data{t};
};

TEST(ItemListImport, KnownCodesAreEnteredAndUnknownOnesReported) {
    ItemListImportTill l;
    // Four cases in one list: a comma for the leading zero, an empty line, an unknown code and a
    // plain line.
    testing_support::writeBytes(l.listPath(),
                                "1001         ,5\r\n"
                                "\r\n"
                                "9999         1\r\n"
                                "1002         3\r\n");
    importItemListIntoSale(*l.t, l.listPath());

    // Stops the test here if the count is wrong, since the lines are read by index next; sale
    // lines count from 1.
    ASSERT_EQ(l.t->sale.saleLineCount, 2);
    EXPECT_EQ(platform::trim(l.t->sale.saleLines[1].itemCode.view()), "1001");
    EXPECT_EQ(l.t->sale.saleLines[1].quantity, money("5")) << "the comma is a leading zero";
    EXPECT_EQ(platform::trim(l.t->sale.saleLines[2].itemCode.view()), "1002");
    EXPECT_EQ(l.t->sale.saleLines[2].quantity, money("3"));
    // Only 9999 is reported; the empty line is passed over silently.
    ASSERT_EQ(l.t.boxes.shown().size(), 1U);
    EXPECT_EQ(l.t.boxes.shown()[0].prompt, " Tuotetta 9999 ei löytynyt - ohitetaan "_w);
    EXPECT_EQ(l.t.boxes.shown()[0].title, " Huomautus");
    EXPECT_FALSE(platform::fileExists(l.listPath()));
}

TEST(ItemListImport, AListThatCannotBeReadIsNamedAndNothingEntered) {
    ItemListImportTill l;
    // No file was written at listPath(), so opening it fails.
    importItemListIntoSale(*l.t, l.listPath());
    EXPECT_EQ(l.t->sale.saleLineCount, 0);
    ASSERT_EQ(l.t.boxes.shown().size(), 1U);
    EXPECT_NE(l.t.boxes.shown()[0].prompt.find("X.inv"), std::string::npos);
}

}  // namespace
}  // namespace sale
