/*
 * Checks how a found product becomes the next line of a goods receipt, by driving the real window
 * and dialogs against data files of a test till. The fixture opens a voucher for one supplier; a
 * test then prepares percents, records or order book files and calls show(), which stores the
 * product under a fresh code, finds it and runs the display. Results are read from the window's
 * fields, from the line state in the till and from the focused control. Order books and modal
 * scripts must be in place before show(), because the display reads the rows and runs the dialog
 * before it returns.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/field_value.h"
#include "core/record_files.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/inventory_dialog.h"
#include "goodsin/order_books.h"
#include "goodsin/order_row_dialog.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace goodsin {
namespace {

using platform::Currency;
using products::ProductRecord;
using testing_support::ProductDataSet;
using testing_support::readBytes;
using testing_support::sampleProduct;
using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;

// An order book row as its bytes: code 13, quantity and price in ten-thousandths, order id 15.
std::string bookRow(const std::string& code, int64_t quantity, int64_t priceCents,
                    const std::string& id) {
    OrderBookRecord row;
    row.itemCode = code;
    row.quantity = Currency::fromUnits(quantity);
    // Raw currency counts ten-thousandths, so cents are multiplied by 100: 1275 becomes 127500,
    // which is 12.75.
    row.price = Currency::fromRaw(priceCents * 100);
    row.orderId = id;
    // The bytes are a whole record, so joining several results with + gives the contents of an
    // order book file.
    return testing_support::bytesOf(row);
}

constexpr ui::Color kRed = 0x000000FF;
constexpr ui::Color kLightGrey = 0x00E0E0E0;

// The goods receipt in front, a voucher of supplier 100 open, in a data set of the till.
class GoodsReceiptDisplay : public testing::Test {
  protected:
    // The caption equals the first line of the supplier's key text, which is what makes the
    // display treat a product of this key as the voucher's own and show "Toimittaa". With
    // supplierLinePosted true the display leaves the voucher list alone; a test that wants a new
    // head must set it to false.
    void SetUp() override {
        window().show();
        window().akoodi2.setText("100");
        t->goodsin.supplierLinePosted = true;
        window().captionPartyFrame("Tukku Oy");
        supplier = data.addKey("H100", "Tukku Oy\r\nKatu 1");
        t->currentModule = '2';
    }

    GoodsReceiptWindow& window() { return t.app.form<GoodsReceiptWindow>(*t); }
    // The product is taken by value, so the caller can show the same record again and it gets a
    // new code each time. Codes start at 1001 in each test, and the order book rows written for
    // "1001" rely on being matched by the first show().
    void show(ProductRecord product) {
        product.code = std::to_string(++lastCode);
        data.addAndFind(product);
        products::showFoundItem(*t);
    }
    std::string osto(int index) { return window().osto[index].text(); }

    TestTill t;
    ProductDataSet data{t};
    int32_t supplier = 0;
    int lastCode = 1000;
};

TEST_F(GoodsReceiptDisplay, ThePurchasePriceWorkedBackIntoTheInvoiceFigures) {
    // The percents go in as typed text and the amounts come out as shown text. vatTag is the VAT
    // with its further decimals, which the line state keeps beside the rounded field.
    struct Case {
        int64_t averageCents;
        int16_t vat;
        const char* yearly;
        const char* purchase;
        const char* net;
        const char* vatAmount;
        const char* vatTag;
        const char* yearlyAmount;
        const char* purchaseAmount;
        const char* gross;
    };
    // First case: 10.00 plus 2.40 VAT is 12.40; 12.40 / 0.98 is 12.65, so the yearly discount is
    // 0.25; 12.65 / 0.90 is 14.06, so the purchase discount is 1.41. A percent of 100 or more
    // cannot be divided out and counts as no discount: with 100 % yearly, 12.40 / 0.90 gives
    // 13.78.
    const Case cases[] = {
        {1000, 24, "2 %", "10 %", "10.00", "2.40", "2.4", "0.25", "1.41", "14.06"},
        {1000, 24, "5 %", "10 %", "10.00", "2.40", "2.4", "0.65", "1.45", "14.50"},
        {1001, 24, "", "", "10.01", "2.40", "2.4024", "0.00", "0.00", "12.41"},
        {1000, 24, "100 %", "10 %", "10.00", "2.40", "2.4", "0.00", "1.38", "13.78"},
        {1000, 24, "2 %", "120 %", "10.00", "2.40", "2.4", "0.25", "0.00", "12.65"},
    };
    for (const Case& c : cases) {
        // Both discounts are set before show(), since the calculation runs inside it and the
        // display itself sets only the VAT percent. Setting them in each round also keeps one
        // case's percents out of the next.
        window().showLinePercent(GoodsReceiptWindow::LinePercent::Annual, c.yearly);
        window().showLinePercent(GoodsReceiptWindow::LinePercent::Purchase, c.purchase);
        ProductRecord product = sampleProduct("", "TUOTE");
        product.averagePrice = Currency::fromRaw(c.averageCents * 100);
        product.vatPercent = c.vat;
        show(product);
        const std::string label = std::string(c.yearly) + "/" + c.purchase;
        // The quantity 0, which shows empty when it takes the focus.
        EXPECT_EQ(core::amountValue(osto(0)), Currency()) << label;
        EXPECT_EQ(osto(1), c.net) << label;
        EXPECT_EQ(osto(2), "0.00") << label;
        EXPECT_EQ(window().ova[6].caption(), "24 %") << label;
        EXPECT_EQ(osto(7), c.vatAmount) << label;
        // For 10.01 the field shows 2.40 while the line keeps 2.4024.
        EXPECT_EQ(t->goodsin.line.vatPerUnit, core::amountValue(c.vatTag)) << label;
        EXPECT_EQ(osto(4), c.yearlyAmount) << label;
        EXPECT_EQ(osto(6), c.purchaseAmount) << label;
        EXPECT_EQ(osto(3), c.gross) << label;
    }
}

TEST_F(GoodsReceiptDisplay, ShowsTheProductWithItsSupplierStockAndNextInventory) {
    ProductRecord product = sampleProduct("", "KAHVI 500 G");
    product.unit = "PKT";
    product.notes = "Tuoreena  ";
    product.supplierKeyRecord = data.addKey("H200", "Paahtimo\r\nTie 2");
    // 35'000 raw is 3.5 pieces, under the alert limit of 4, hence the red background expected
    // below.
    product.stockQuantity = Currency::fromRaw(35'000);
    product.alertLimit = 4;
    product.inventoryDate = platform::dayNumber(2024, 1, 15);
    show(product);
    GoodsReceiptWindow& w = window();
    EXPECT_EQ(w.TNIMI2.text(), "KAHVI 500 G");
    EXPECT_EQ(t->goodsin.line.nameFound, "KAHVI 500 G");
    EXPECT_EQ(w.mpanot.text(), "Tuoreena");
    EXPECT_EQ(w.ova[0].caption(), "pkt");
    EXPECT_EQ(w.Mhinta.caption(), "10.00");
    EXPECT_EQ(t->goodsin.line.salesPriceText, "10.00");
    EXPECT_EQ(w.frameSupplier(), "200");
    EXPECT_EQ(w.inframe.caption(), "Paahtimo");
    EXPECT_EQ(w.vsaldo.caption(), "3.5");
    EXPECT_EQ(t->goodsin.line.stockFound, core::amountValue("3.5"));
    EXPECT_EQ(w.vsaldo.backColor(), kRed);
    InventoryDialog& inventory = t.app.form<InventoryDialog>(*t);
    // 15 January 2024 plus 365 days is 14 January 2025, as 2024 is a leap year, and the text gives
    // year and month only.
    EXPECT_EQ(inventory.inv[3].text(), "2025-01");
    EXPECT_EQ(t->goodsin.line.inventoryIntervalDays, 365);
    EXPECT_EQ(t->goodsin.line.nextInventoryFound, "2025-01");
    EXPECT_TRUE(w.osto[0].enabled());
    EXPECT_EQ(t.driver.focusedName(), "osto(0)");
}

TEST_F(GoodsReceiptDisplay, TheFrameNamesTheProductsOwnSupplierWhenItIsAnother) {
    struct Case {
        int32_t supplierKey;
        const char* caption;
        const char* keyName;
    };
    // The key without a name falls back to its key name, "300". The key "*" counts as unknown in
    // the caption, yet the frame still keeps "*" as its key name; a record number below 1 keeps an
    // empty one.
    const Case cases[] = {
        {supplier, "Toimittaa", "100"},
        {data.addKey("H300"), "300", "300"},
        {data.addKey("H*"), "Ei tiedossa", "*"},
        {0, "Ei tiedossa", ""},
    };
    for (const Case& c : cases) {
        ProductRecord product = sampleProduct("", "TUOTE");
        product.supplierKeyRecord = c.supplierKey;
        show(product);
        EXPECT_EQ(window().inframe.caption(), c.caption) << c.supplierKey;
        EXPECT_EQ(window().frameSupplier(), c.keyName) << c.supplierKey;
        // Only another known supplier asks before an order line changes it.
        EXPECT_EQ(t->goodsin.line.otherSupplier, std::string(c.caption) == "300") << c.supplierKey;
    }
}

// Outside accounting the limit of 10 is replaced by 0, so zero stock stays grey but -1 still turns
// red.
TEST_F(GoodsReceiptDisplay, StockOutsideAccountingIsNeverBelowTheAlert) {
    ProductRecord product = sampleProduct("", "TUOTE");
    product.alertLimit = 10;
    product.stockMode = "E";
    show(product);
    EXPECT_EQ(window().vsaldo.backColor(), kLightGrey);
    product.stockQuantity = Currency::fromUnits(-1);
    show(product);
    EXPECT_EQ(window().vsaldo.backColor(), kRed);
}

TEST_F(GoodsReceiptDisplay, WithoutOrderRowsTheLineHasNoOrderAndTheVoucherStarts) {
    // A choice left from an earlier line is planted here, to show that it is dropped even when no
    // rows are found and the dialog does not open.
    t->goodsin.line.orderRow = ChosenOrderRow{"T-1", Currency::fromUnits(5)};
    // Rows of another product and another supplier are not this line's.
    writeBytes(orderBookPath(*t, supplier), bookRow("9999", 5, 100, "2405"));
    writeBytes(orderBookPath(*t, data.addKey("H200")), bookRow("1001", 5, 100, "2405"));
    show(sampleProduct("", "TUOTE"));
    EXPECT_FALSE(t->goodsin.line.orderRow);
    EXPECT_EQ(window().ostlista.listCount(), 0);
    EXPECT_EQ(t.driver.focusedName(), "osto(0)");

    // No voucher open: the previous one gives way to a new head.
    t->goodsin.supplierLinePosted = false;
    // The leftover line must be gone: the first entry checked below is the new heading.
    window().ostlista.addItem("edellinen tosite");
    show(sampleProduct("", "TUOTE"));
    ASSERT_EQ(window().ostlista.listCount(), 6);
    EXPECT_EQ(window().ostlista.list(0), " ************ OSTOKUITTI ************ ");
}

// The product's open rows at the voucher's supplier in cdoti: the empty row first, then the rows
// by their text; the first order row chosen as the list gets the focus, the arrows choosing
// others, and any other key closing the dialog with the line as the choice left it.
TEST_F(GoodsReceiptDisplay, TheOrderRowsAreOfferedAndTheChosenOneFillsTheLine) {
    // The file order differs from the list order on purpose, and the 9999 row must be left out.
    writeBytes(orderBookPath(*t, supplier),
               bookRow("1001", 10, 450, "2405") + bookRow("9999", 1, 100, "2401") +
                   bookRow("1001", 3, 1275, "2401") + bookRow("1001", 250, 9, "ABCDEFGHIJKLMNO"));
    ProductRecord product = sampleProduct("", "TUOTE");
    product.averagePrice = Currency::fromUnits(5);
    // The list cuts the order id to 13 characters, with quantity and price aligned right in
    // columns of their own.
    const std::vector<std::string> rows = {
        "",
        " 2401" + std::string(16, ' ') + "3 kpl" + std::string(9, ' ') + "12.75",
        " 2405" + std::string(15, ' ') + "10 kpl" + std::string(10, ' ') + "4.50",
        " ABCDEFGHIJKLM     250 kpl          0.09",
    };
    std::vector<std::string> filled;
    // The script is registered ahead of show() because the dialog is modal: it runs while the
    // dialog is open, and show() returns only after the closing key.
    t.driver.whenModal("cdoti", [&] {
        OrderRowDialog& d = t.app.form<OrderRowDialog>(*t);
        EXPECT_EQ(d.caption(), " Ostotilaukseen kohdistus");
        EXPECT_FALSE(d.controlBox());
        ASSERT_EQ(d.Lista.listCount(), 4);
        for (int n = 0; n < 4; ++n) EXPECT_EQ(d.Lista.list(n), rows[n]) << n;
        // Four rows of 300 make 1200, and the dialog adds 900 around the list.
        EXPECT_EQ(d.Lista.height(), 1200);
        EXPECT_EQ(d.height(), 2100);
        EXPECT_EQ(d.Lista.backColor(), ui::rgb(224, 224, 224));
        EXPECT_EQ(window().ohje.caption(),
                  "   INFO : Haluatko kohdistaa sisällä oleviin ostotilauksiin ?"_w);
        EXPECT_EQ(t.driver.focusedName(), "Lista");
        EXPECT_EQ(d.Lista.listIndex(), 1);
        filled.push_back(osto(0) + "/" + osto(1) + "/" + osto(3));
        t.driver.pressKey(ui::kKeyDown);
        filled.push_back(osto(0) + "/" + osto(1) + "/" + osto(3));
        t.driver.pressKey(ui::kKeyUp);
        t.driver.pressKey(ui::kKeyUp);
        filled.push_back(osto(0) + "/" + osto(1) + "/" + osto(3));
        t.driver.pressKey(ui::kKeyDown);
        t.driver.pressKey(ui::kKeyReturn);
    });
    show(product);
    // Quantity, price and price with VAT after each move: 12.75 x 1.24 is 15.81. On the empty row
    // the quantity is blank and the price returns to the product's average, 5.00, giving 6.20.
    EXPECT_EQ(filled, (std::vector<std::string>{"3/12.75/15.81", "10/4.50/5.58", "/5.00/6.20"}));
    EXPECT_FALSE(t.app.existingForm<OrderRowDialog>()->isLoaded());
    EXPECT_EQ(osto(0), "3");
    EXPECT_EQ(osto(1), "12.75");
    ASSERT_TRUE(t->goodsin.line.orderRow);
    EXPECT_EQ(t->goodsin.line.orderRow->ordered, Currency::fromUnits(3));
    EXPECT_EQ(t->goodsin.line.orderRow->orderId, "2401");
    EXPECT_EQ(t.driver.focusedName(), "osto(1)");
    EXPECT_TRUE(window().Tkoodi2.enabled());
}

// The booking goes back to the row by its whole id, however much of it the list shows.
TEST_F(GoodsReceiptDisplay, TheWholeOrderIdOfTheChosenRowComesBack) {
    // The two ids differ only in their fifteenth character, beyond what the list shows, so a
    // booking by the listed text could not tell the rows apart.
    writeBytes(orderBookPath(*t, supplier), bookRow("1001", 9, 100, "ABCDEFGHIJKLMNO") +
                                                bookRow("1001", 20, 100, "ABCDEFGHIJKLMNX"));
    // Escape closes the dialog like other keys and does not cancel: the first order row, chosen on
    // opening, stays the choice.
    t.driver.whenModal("cdoti", [&] { t.driver.pressKey(ui::kKeyEscape); });
    show(sampleProduct("", "TUOTE"));
    ASSERT_TRUE(t->goodsin.line.orderRow);
    EXPECT_EQ(t->goodsin.line.orderRow->orderId, "ABCDEFGHIJKLMNO");
    EXPECT_EQ(t->goodsin.line.orderRow->ordered, Currency::fromUnits(9));

    core::enterWriteMode(*t);
    // The booking text is a quantity, a slash and the order id. The row is then expected to hold
    // that 5 instead of 9, with the other row untouched.
    updateSupplierOrderBook(*t, supplier, "1001", "5/" + t->goodsin.line.orderRow->orderId,
                            Currency::fromUnits(1));
    core::leaveWriteMode(*t);
    EXPECT_EQ(
        readBytes(orderBookPath(*t, supplier)),
        bookRow("1001", 5, 100, "ABCDEFGHIJKLMNO") + bookRow("1001", 20, 100, "ABCDEFGHIJKLMNX"));
}

// Choosing the empty row books without an order: the quantity is asked for.
TEST_F(GoodsReceiptDisplay, TheEmptyRowLeavesTheLineWithoutAnOrder) {
    std::string rows;
    for (int n = 0; n < 12; ++n) rows += bookRow("1001", 1, 100, "24" + std::to_string(10 + n));
    writeBytes(orderBookPath(*t, supplier), rows);
    t.driver.whenModal("cdoti", [&] {
        OrderRowDialog& d = t.app.form<OrderRowDialog>(*t);
        // Twelve orders and the empty row would need 3900, so the list height stops at 3000.
        EXPECT_EQ(d.Lista.height(), 3000);
        EXPECT_EQ(d.height(), 3900);
        t.driver.pressKey(ui::kKeyUp);
        t.driver.pressKey(ui::kKeySpace);
    });
    show(sampleProduct("", "TUOTE"));
    // The blank quantity is what tells the display that no order was picked, so the line keeps no
    // order row.
    EXPECT_EQ(osto(0), "");
    EXPECT_EQ(osto(1), "6.00");
    EXPECT_FALSE(t->goodsin.line.orderRow);
    EXPECT_EQ(t.driver.focusedName(), "osto(0)");
}

TEST_F(GoodsReceiptDisplay, AProductWithoutPurchasePriceAsksForThePrice) {
    ProductRecord product = sampleProduct("", "TUOTE");
    product.averagePrice = Currency();
    show(product);
    EXPECT_EQ(t.driver.focusedName(), "osto(1)");
    // The zero stays visible here because the focus went to the price field, not to the quantity.
    EXPECT_EQ(osto(0), "0");

    // In this variant the missing price is not asked for; the quantity becomes 1 and the notes get
    // the focus.
    t->installationVariant = "ZUZEDIZ";
    show(product);
    EXPECT_EQ(osto(0), "1");
    EXPECT_EQ(t.driver.focusedName(), "mpanot");
}

}  // namespace
}  // namespace goodsin
