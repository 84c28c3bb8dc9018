/*
 * Checks the found-item display through the product window's own fields. Each test stores a
 * product, lets it be found into the till's buffer, calls showFoundItem and reads the texts,
 * captions and visibility back. The tests cover a full record, a product without stock accounting,
 * supplier captions, group names, the last count date, and other windows in front, where the
 * fields must stay as they were.
 */
#include "products/found_item_display.h"

#include <gtest/gtest.h>

#include <string>

#include "core/till.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "products/product_window.h"
#include "tests/support/product_data_set.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using platform::Currency;
using testing_support::ProductDataSet;
using testing_support::sampleProduct;
using testing_support::TestTill;

// The product window loaded in a data set with a product group, a class and two suppliers.
class ProductWindowDisplay : public testing::Test {
  protected:
    // The keys are stored with a leading letter that the window does not show: "RKAHVIT" appears
    // as "KAHVIT" and "H100" as "100". The kept record numbers are what the products refer to.
    void SetUp() override {
        group = data.addKey("RKAHVIT");
        productClass = data.addKey("SJUOMAT");
        supplier = data.addKey("H100", "Tukku Oy\r\nKatu 1");
        unnamedSupplier = data.addKey("H200");
        headerSupplier = data.addKey("H*");
        window();
        // The display goes by this letter, so without it showFoundItem would not reach the product
        // window and the tests would read unfilled fields.
        t->currentModule = '1';
    }

    ProductWindow& window() { return t.app.form<ProductWindow>(*t); }
    // Stores the product and shows it as the code field would.
    void show(const ProductRecord& product) {
        // The display reads the till's product buffer and not its argument, so the product has to
        // be found before showFoundItem is called.
        data.addAndFind(product);
        showFoundItem(*t);
    }

    TestTill t;
    // Declared after t because it is built from it; members are initialised in the order of
    // declaration.
    ProductDataSet data{t};
    int32_t group = 0, productClass = 0, supplier = 0, unnamedSupplier = 0, headerSupplier = 0;
};

TEST_F(ProductWindowDisplay, ShowsTheWholeRecordAndUnlocksTheFields) {
    ProductRecord product = sampleProduct("1001", "KAHVI 500 G");
    product.notes = "Paahto 3\r\nTuoreena";
    product.groupKeyRecord = group;
    product.classKeyRecord = productClass;
    product.alertLimit = 4;
    // Raw amounts are ten-thousandths: 95'000 shows as "9.50" and 125'000 as "12.5".
    product.secondPrice = Currency::fromRaw(95'000);
    product.stockQuantity = Currency::fromRaw(125'000);
    // 6.125 has three decimals, so this also pins the rounding to "6.13".
    product.averagePrice = Currency::fromRaw(61'250);
    product.contentQuantity = "0.5";
    product.contentUnit = "l";
    product.inventoryDate = platform::dayNumber(2024, 1, 15);
    product.inventoryIntervalDays = 365;
    product.supplierKeyRecord = supplier;
    show(product);

    ProductWindow& w = window();
    EXPECT_EQ(w.Tkoodi1.text(), "1001         ");
    EXPECT_EQ(w.TNIMI1.text(), "KAHVI 500 G              ");
    EXPECT_EQ(w.mpanot.text(), "Paahto 3\r\nTuoreena");
    EXPECT_EQ(w.tryh[0].text(), "KAHVIT");
    EXPECT_EQ(w.tryh[1].text(), "JUOMAT");
    EXPECT_EQ(w.tryh[2].text(), "10.00");
    // The blanks at the end are the padding of the content unit field, which is shown untrimmed.
    EXPECT_EQ(w.tryh[3].text(), "KPL = 0.5 l  ");
    EXPECT_EQ(w.tryh[4].text(), "24");
    EXPECT_EQ(w.tryh[5].text(), "6.13");
    EXPECT_EQ(w.tryh[6].text(), "12.5");
    EXPECT_EQ(w.tryh[7].text(), "4");
    // 15 January 2024 plus 365 days is 14 January 2025, as 2024 is a leap year; only the year and
    // month are shown.
    EXPECT_EQ(w.tryh[8].text(), "2025-01");
    EXPECT_EQ(w.inventoryMonthGiven, "2025-01");
    EXPECT_EQ(w.tryh[9].text(), "9.50");
    EXPECT_EQ(w.tryh[10].text(), "");
    EXPECT_EQ(w.inventoryIntervalDays, 365);
    EXPECT_EQ(w.Label5.caption(), "");
    EXPECT_EQ(w.tuFrame.caption(), "100 Tukku Oy");
    EXPECT_TRUE(w.tryh[7].visible());
    EXPECT_TRUE(w.tryh[8].visible());
    EXPECT_EQ(w.codeState, core::CodeFieldState::Unlocked);
    EXPECT_TRUE(w.tryh[0].enabled());
    EXPECT_EQ(t->lastFieldHelp, 12);
}

TEST_F(ProductWindowDisplay, AProductOutsideStockAccountingShowsNoStockAlertOrInventory) {
    ProductRecord product = sampleProduct("1002", "LAHJAKORTTI");
    product.stockMode = "E";
    // Zero stock is needed for the " X" below, which follows from the amounts and not from the
    // stock mode.
    product.stockQuantity = Currency();
    show(product);
    EXPECT_EQ(window().tryh[6].text(), "EI LASKETA");
    EXPECT_FALSE(window().tryh[7].visible());
    EXPECT_FALSE(window().tryh[8].visible());
    EXPECT_EQ(window().tryh[10].text(), " X");
    EXPECT_EQ(window().tryh[3].text(), "KPL");
}

TEST_F(ProductWindowDisplay, TheFrameNamesTheSupplierOnlyWhenThereIsOne) {
    struct Case {
        const char* code;
        int32_t supplierKey;
        const char* caption;
    };
    // In order: a supplier with a name, one with a code alone, the header key "H*", and no
    // supplier at all. The last two fall back to the register's caption.
    const Case cases[] = {
        {"2001", supplier, "100 Tukku Oy"},
        {"2002", unnamedSupplier, "200"},
        {"2003", headerSupplier, "Tuoterekisteri"},
        {"2004", 0, "Tuoterekisteri"},
    };
    for (const Case& c : cases) {
        // A leftover caption shows that every case writes the frame anew, also when it has no
        // supplier to name.
        window().tuFrame.setCaption("edellinen");
        ProductRecord product = sampleProduct(c.code, "TUOTE");
        product.supplierKeyRecord = c.supplierKey;
        show(product);
        EXPECT_EQ(window().tuFrame.caption(), c.caption) << c.code;
    }
}

TEST_F(ProductWindowDisplay, GroupsShowTheirNamesAndTheHeaderKeyAsAStar) {
    ProductRecord product = sampleProduct("3001", "TUOTE");
    product.groupKeyRecord = 0;
    product.classKeyRecord = data.addKey("S*");
    // Old text in the field proves that a product without a group clears it and does not just skip
    // it.
    window().tryh[0].setText("vanha");
    show(product);
    EXPECT_EQ(window().tryh[0].text(), "");
    EXPECT_EQ(window().tryh[1].text(), "*");
}

TEST_F(ProductWindowDisplay, PickUpNoticeShopsSeeWhenTheStockWasLastCounted) {
    t->installationVariant = "ZUZEDIZ";
    ProductRecord product = sampleProduct("4001", "TUOTE");
    // The label gives the day of the last count itself, without the interval added, unlike the
    // month in tryh[8].
    product.inventoryDate = platform::dayNumber(2024, 1, 15);
    show(product);
    EXPECT_EQ(window().Label5.caption(), "(inventoitu 15.01.2024)");
}

// The users window shows the person buffer: with the personnel window of its own subsystem
// missing from this run, a users module in front changes nothing here.
TEST_F(ProductWindowDisplay, OtherWindowsInFrontChangeNothing) {
    window().tryh[0].setText("ennallaan");
    // The product is found but not shown, so it stands ready in the buffer and only the module
    // letter can keep it off the window.
    data.addAndFind(sampleProduct("5001", "TUOTE"));
    for (char module : {'M', '3', '4', '5', '6', '9', 'A'}) {
        t->currentModule = module;
        showFoundItem(*t);
        EXPECT_EQ(window().tryh[0].text(), "ennallaan") << module;
        EXPECT_EQ(window().Tkoodi1.text(), "") << module;
    }
}

}  // namespace
}  // namespace products
