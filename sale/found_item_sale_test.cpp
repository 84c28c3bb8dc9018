/*
 * Shows a stored product in the sale window of a test till and checks what the display leaves
 * behind: field texts, focus, stock colour and entered sale lines. A test fills in a product
 * record, show() stores it and runs the found-item display, and the expectations then read the
 * window and the till's sale state. Whatever the display reads, such as registry settings, the
 * in-store value or the customer's notes, has to be in place before show(). Tests that loop over
 * cases keep one till throughout, so settings, sale lines and captions carry over from case to
 * case unless a case sets them again.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/till.h"
#include "customers/benefit_record.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/stored_document_dialog.h"
#include "search/search_state.h"
#include "search/search_window.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace sale {

using namespace platform::literals;

namespace {

using platform::Currency;
using products::ProductRecord;
using testing_support::ProductDataSet;
using testing_support::sampleProduct;
using testing_support::TestTill;

// Red is the low byte of a colour here, so 0xFF alone is pure red; the grey reads the same in
// either byte order.
constexpr ui::Color kRed = 0x000000FF;
constexpr ui::Color kLightGrey = 0x00E0E0E0;

// The sale window in front, its receipt started, in a data set of the till.
class SaleDisplay : public testing::Test {
  protected:
    // Four lines are the count from which the display takes the receipt as started, so it leaves
    // this filler in the list and does not call myyots.
    void SetUp() override {
        window().show();
        for (int line = 0; line < 4; ++line) window().myylista.addItem("kuitin alku");
        t->currentModule = '0';
    }

    SaleWindow& window() { return t.app.form<SaleWindow>(*t); }
    // Stores the product under a fresh code and shows it as the code field would.
    void show(ProductRecord product) {
        // The first product shown in a test gets the code 1001, the next 1002. Tests that name
        // 1001 in a pattern or a sale line rely on this. The product comes in by value, so the
        // caller's record keeps its own code and can be shown again as a new product.
        product.code = std::to_string(++lastCode);
        data.addAndFind(product);
        products::showFoundItem(*t);
    }
    std::string focused() const { return t.driver.focusedName(); }
    void addSaleLine(const std::string& code, int64_t quantity) {
        // The count is raised before the line is fetched, because sale lines are numbered from 1
        // and the stock calculation walks from 1 up to and including the count.
        SaleLineRecord& line = t->sale.line(++t->sale.saleLineCount);
        line.itemCode = code;
        line.quantity = Currency::fromUnits(quantity);
    }

    TestTill t;
    // Declared after the till because it is built on it: members are constructed in this order and
    // destroyed in reverse.
    ProductDataSet data{t};
    int lastCode = 1000;
};

TEST_F(SaleDisplay, ShowsTheProductAsTheNextLine) {
    ProductRecord product = sampleProduct("", "KAHVI 500 G");
    product.unit = "PKT";
    product.notes = "Tuoreena  ";
    // The key records become part of the benefit text, six digits each. The pattern below expects
    // 10 for the group and 11 for the class, so adding another key before these two would shift
    // the numbers and the campaign would no longer match.
    product.groupKeyRecord = data.addKey("RKAHVIT");
    product.classKeyRecord = data.addKey("SJUOMAT");
    // A campaign price of the product's own price, named by exactly the product's group, class
    // and code: it applies only when the benefit lookup is given them.
    customers::BenefitRecord campaign;
    campaign.pattern =
        "??????"
        "000010000011"
        "1001         ";
    campaign.value = Currency::fromUnits(10);
    campaign.benefitKey = 7;
    // The campaign must be in the data folder before the product is shown, since the benefit is
    // looked up while the price is being displayed.
    testing_support::writeBytes(t->dataFolder + "DALMO.007", testing_support::bytesOf(campaign));
    show(product);
    SaleWindow& w = window();
    // The code goes into its field at full width, four digits and nine spaces, while the name and
    // the notes lose their trailing spaces.
    EXPECT_EQ(w.Tkoodi0.text(), "1001         ");
    EXPECT_EQ(w.Tnimi.text(), "KAHVI 500 G");
    EXPECT_EQ(w.storedLineName(), "KAHVI 500 G");
    EXPECT_EQ(w.mpanot.text(), "Tuoreena");
    EXPECT_EQ(w.Tuoteyks.caption(), "pkt");
    EXPECT_EQ(w.Mhinta.text(), "10.00");
    EXPECT_EQ(w.ovhtxt.text(), "10.00");
    EXPECT_EQ(w.givenListPrice(), "10.00");
    EXPECT_EQ(t->sale.lastPriceText, "10.00");
    EXPECT_EQ(w.Mkpl.text(), "1");
    // The frame caption stays as it was, because the class name is put there for one installation
    // variant alone.
    EXPECT_EQ(w.myframe.caption(), "Myydään"_w);
    // The price would read 10.00 without the campaign too, so this key is what proves that the
    // benefit was found.
    EXPECT_EQ(w.lineBenefitKeyRecord(), 7);
    EXPECT_TRUE(w.Mkpl.enabled());
    // With a price present and no in-store value, the quantity is the next thing to type.
    EXPECT_EQ(focused(), "Mkpl");
}

// The notes are compared in upper case, so "hr=2" inside other text selects the second price,
// 95,000 ten-thousandths or 9.50, while "HR=1" keeps 10.00. A null setting leaves the registry
// alone: the "{-}" case still runs with the quantity 2 set by the case before it, which shows that
// the return mark wins over the setting.
TEST_F(SaleDisplay, PriceAndQuantityForTheCustomer) {
    struct Case {
        const char* customerNotes;
        const char* productNotes;
        const char* mkplSetting;
        const char* price;
        const char* quantity;
    };
    const Case cases[] = {
        {"", "", nullptr, "10.00", "1"},          {"tukku hr=2", "", nullptr, "9.50", "1"},
        {"HR=1", "", "2", "10.00", "2"},          {"", "{-} pantti", nullptr, "10.00", "-1"},
        {"", "(-) palautus", "2", "10.00", "-1"},
    };
    for (const Case& c : cases) {
        window().asrek[1].setText(c.customerNotes);
        if (c.mkplSetting != nullptr) t.registry->set("Asiakas", "Mkpl", c.mkplSetting);
        ProductRecord product = sampleProduct("", "TUOTE");
        product.secondPrice = Currency::fromRaw(95'000);
        product.notes = c.productNotes;
        show(product);
        EXPECT_EQ(window().Mhinta.text(), c.price) << c.customerNotes;
        EXPECT_EQ(t->sale.lastPriceText, c.price) << c.customerNotes;
        EXPECT_EQ(window().Mkpl.text(), c.quantity) << c.productNotes;
    }
}

// A negative tag is a weight: -1250 grams becomes 12,500 ten-thousandths, or 1.250. A positive tag
// is a total: 450 cents at a price of 3.00 is 45,000 / 30,000 = 1.5. A zero tag is cleared and the
// default quantity stays. With a price of zero no quantity can be divided out, so the tag is kept
// and no line is entered until a price is typed.
TEST_F(SaleDisplay, AnInStoreCodeGivesTheQuantityAndEntersTheLine) {
    struct Case {
        const char* tag;
        int64_t priceCents;
        const char* quantity;
        const char* tagAfter;
        int entered;
    };
    const Case cases[] = {
        {"-1250", 1000, "1.250", "-1250", 1},
        {"450", 300, "1.5", "450", 1},
        {"0", 300, "1", "", 0},
        {"450", 0, "1", "450", 0},
    };
    for (const Case& c : cases) {
        // The sale goes on from case to case, so the growth of the count is checked and not the
        // count itself.
        const int16_t linesBefore = t->sale.saleLineCount;
        window().keepInStoreValue(c.tag);
        ProductRecord product = sampleProduct("", "TUOTE");
        // Cents times 100 gives the raw value, which counts ten-thousandths of a unit.
        product.salesPrice = Currency::fromRaw(c.priceCents * 100);
        show(product);
        // Stops the test on a mismatch, because the branches below read either the fields or the
        // newest sale line, depending on whether one was entered.
        ASSERT_EQ(t->sale.saleLineCount - linesBefore, c.entered) << c.tag;
        if (c.entered == 0) {
            EXPECT_EQ(window().Mkpl.text(), c.quantity) << c.tag;
            EXPECT_EQ(window().inStoreValue(), c.tagAfter) << c.tag;
        } else {
            // The line went in with the quantity, and its fields were emptied for the next.
            EXPECT_EQ(t->sale.line(t->sale.saleLineCount).quantity,
                      Currency::parse(c.quantity).value())
                << c.tag;
            EXPECT_EQ(window().inStoreValue(), "") << c.tag;
        }
    }
}

// The two lines for 1001 take 2 and 1 from a stock of 5 and the line for 1009 is passed over,
// leaving 2. That is below the limit of 4, so the background turns red.
TEST_F(SaleDisplay, TheStockLeftAfterTheReceiptLinesWithItsAlertColour) {
    addSaleLine("1001", 2);
    addSaleLine("1009", 4);
    addSaleLine("1001", 1);
    ProductRecord product = sampleProduct("", "TUOTE");
    product.alertLimit = 4;
    show(product);
    EXPECT_EQ(window().Lvarasto.caption(), " 2");
    EXPECT_TRUE(window().Lvarasto.visible());
    EXPECT_TRUE(window().LabVarasto.visible());
    EXPECT_EQ(window().Lvarasto.backColor(), kRed);

    // No line counts now: the count is zero, and the product comes back under the code 1002. All 5
    // remain, and 5 is not below the limit of 4.
    t->sale.saleLineCount = 0;
    product.alertLimit = 4;
    show(product);
    EXPECT_EQ(window().Lvarasto.caption(), " 5");
    EXPECT_EQ(window().Lvarasto.backColor(), kLightGrey);

    // A product in this mode does not count stock: both labels are hidden and the display returns
    // before working out a quantity.
    product.stockMode = "E";
    show(product);
    EXPECT_FALSE(window().Lvarasto.visible());
    EXPECT_FALSE(window().LabVarasto.visible());
}

// "Ei" leaves the purchase labels alone. "ZUDARA" shows the sales price without VAT, 8.06 of
// 10.00, under its own caption and without a margin. Any other value, the empty default included,
// shows the average price with VAT, 7.44, and the margin (10.00 - 7.44) / 10.00 = 25.6 percent.
TEST_F(SaleDisplay, ThePurchasePriceAsTheInstallationWantsIt) {
    struct Case {
        const char* kateInfo;
        const char* shown;
        bool visible;
        const char* caption;
        const char* margin;
    };
    const Case cases[] = {
        {"Ei", "ennallaan", false, "Osto", "ennallaan"},
        {"ZUDARA", " 8.06", true, "Veroton", "ennallaan"},
        // The margin of the price 10.00 over the purchase price, shown with it.
        {"", " 7.44", true, "Osto", " 25.6"},
    };
    for (const Case& c : cases) {
        t.registry->set("Asiakas", "KateInfo", c.kateInfo);
        // The labels get a marker text and are hidden before each case, so a label the display did
        // not touch can be told from one it filled in.
        window().Labvalsum[0].setCaption("ennallaan");
        window().Labvalsum[1].setCaption("ennallaan");
        window().Labvalsum[1].setVisible(false);
        window().Labvalvrt[1].setVisible(false);
        window().Labvalvrt[1].setCaption("Osto");
        show(sampleProduct("", "TUOTE"));
        EXPECT_EQ(window().Labvalsum[1].caption(), c.shown) << c.kateInfo;
        EXPECT_EQ(window().Labvalsum[1].visible(), c.visible) << c.kateInfo;
        EXPECT_EQ(window().Labvalvrt[1].visible(), c.visible) << c.kateInfo;
        EXPECT_EQ(window().Labvalvrt[1].caption(), c.caption) << c.kateInfo;
        EXPECT_EQ(window().Labvalsum[0].caption(), c.margin) << c.kateInfo;
    }
}

// A missing list price is asked for first when there is a discount, since the discount needs a
// price to work on. Without a discount the focus goes to the unit price if that is zero. The zero
// price is tested before the in-store value, so the last case waits in Mhinta although it carries
// a tag, while the same tag with a price of 10.00 enters the line at once.
TEST_F(SaleDisplay, TheFocusGoesWhereInputIsStillNeeded) {
    struct Case {
        int64_t priceCents;
        const char* discount;
        const char* inStore;
        const char* focus;
        int entered;
    };
    const Case cases[] = {
        {1000, "", "", "Mkpl", 0},  {1000, "10", "", "Mkpl", 0},     {0, "", "", "Mhinta", 0},
        {0, "10", "", "ovhtxt", 0}, {1000, "", "450", "Tkoodi0", 1}, {0, "", "450", "Mhinta", 0},
    };
    for (const Case& c : cases) {
        const int16_t linesBefore = t->sale.saleLineCount;
        // Starting from the code field keeps the focus left by the case before from passing as
        // this one's result.
        window().Tkoodi0.setFocus();
        // The customer's own discount is what shows a discount on the line.
        window().aryhma[10].setText(c.discount);
        window().keepInStoreValue(c.inStore);
        ProductRecord product = sampleProduct("", "TUOTE");
        product.salesPrice = Currency::fromRaw(c.priceCents * 100);
        show(product);
        EXPECT_EQ(focused(), c.focus) << c.priceCents << " " << c.discount << " " << c.inStore;
        EXPECT_EQ(t->sale.saleLineCount - linesBefore, c.entered) << c.inStore;
    }
}

// A name ending in "/" makes the display wait for a serial number in the name field. The marker
// position 9 is the length of "PUHELIN /", right behind the stored name.
TEST_F(SaleDisplay, ASerialNumberIsTypedAfterTheName) {
    t.registry->set("Asiakas", "IMEI", "IMEI");
    // A start value that neither expectation uses, so both results must come from the display.
    window().setSerialStart(0);
    ProductRecord product = sampleProduct("", "PUHELIN /");
    product.notes = "Kysy IMEI-koodi";
    show(product);
    EXPECT_EQ(window().serialStart(), 9);
    EXPECT_EQ(window().serialAwaited(), true);
    EXPECT_EQ(focused(), "Tnimi");

    // Without the setting there is no marker position, but the serial is still awaited, because
    // that depends on the name alone.
    t.registry->set("Asiakas", "IMEI", "");
    show(product);
    EXPECT_EQ(window().serialStart(), std::nullopt);
    EXPECT_EQ(window().serialAwaited(), true);
}

TEST_F(SaleDisplay, ASearchPickOrIncomingOrderRowsLeaveTheFocusAlone) {
    // The filler from SetUp is removed so that a started receipt would show in the line count.
    window().myylista.clear();
    search::SearchWindow& searchForm = search::searchWindow(*t);
    searchForm.haen.setVisible(true);
    searchForm.setRegisterListFocused(true);
    // The visible search field, the focused register list and this flag together make up a pick in
    // progress. The display then fills the fields but returns before it starts the receipt, clears
    // the flag or moves the focus.
    t->search.searchPickPending = -1;
    window().Tkoodi0.setFocus();
    show(sampleProduct("", "TUOTE"));
    EXPECT_EQ(window().Tnimi.text(), "TUOTE");
    EXPECT_EQ(focused(), "Tkoodi0");
    EXPECT_EQ(t->search.searchPickPending, -1);
    EXPECT_EQ(window().myylista.listCount(), 0);

    // Taking the focus off the register list ends the pick, so the display now gets as far as the
    // check for stored document rows.
    searchForm.setRegisterListFocused(false);
    t.app.form<StoredDocumentDialog>().setMark({StoredDocumentMark::Kind::RowsComing, {}});
    // Line input begins by clearing the serial start, so the 5 surviving below shows that the
    // display returned before that step.
    window().setSerialStart(5);
    show(sampleProduct("", "TUOTE"));
    EXPECT_EQ(t->search.searchPickPending, 0);
    // The receipt is started with its header.
    ASSERT_EQ(window().myylista.listCount(), 4);
    EXPECT_EQ(window().myylista.list(2), " TUOTE     HINTAERITTELY     YHTEENSÄ "_w);
    EXPECT_EQ(window().serialStart(), 5);
    EXPECT_EQ(focused(), "Tkoodi0");
}

// The key's leading S is not part of the class name, and the rest is shown with a capital first
// letter only. Key record 0 has no name, which empties the caption instead of leaving the previous
// product's class in it.
TEST_F(SaleDisplay, PickUpNoticeShopsSeeTheProductClassInTheFrame) {
    t->installationVariant = "ZUZEDIZ";
    ProductRecord product = sampleProduct("", "TUOTE");
    product.classKeyRecord = data.addKey("SHAMMASHARJAT");
    show(product);
    EXPECT_EQ(window().myframe.caption(), "Hammasharjat");
    product.classKeyRecord = 0;
    show(product);
    EXPECT_EQ(window().myframe.caption(), "");
}

}  // namespace
}  // namespace sale
