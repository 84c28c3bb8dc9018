/*
 * Checks how the note of expected goods is shown and saved, without going through the dialog's
 * keys. Products are stored and shown in the product window, after which the tests look at the
 * note line, the notes box and the dialog fields. For saving, the tests set the dialog's day,
 * quantity and change flag by hand, call saveProductMemo and read the record back.
 */
#include "products/incoming_goods_note.h"

#include <gtest/gtest.h>

#include <string>

#include "core/till.h"
#include "platform/day_number.h"
#include "products/incoming_goods_dialog.h"
#include "products/product_window.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/test_times.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using platform::Currency;
using testing_support::kNow;
using testing_support::ProductDataSet;
using testing_support::sampleProduct;
using testing_support::TestTill;

const double kDelivery = platform::dayNumber(2026, 12, 5);

// The product window in front with the product "1001" shown in it.
class IncomingGoodsNote : public testing::Test {
  protected:
    // The numbered messages are written so that a refusal can be recognised by its prompt. Window
    // and dialog are fetched up front, since saving and showing need a loaded module window, and
    // '1' makes the product window the one in front.
    void SetUp() override {
        testing_support::writeNumberedMessages(*t);
        window();
        dialog();
        t->currentModule = '1';
        t.clock->set(kNow);
    }

    ProductWindow& window() { return t.app.form<ProductWindow>(*t); }
    IncomingGoodsDialog& dialog() { return t.app.form<IncomingGoodsDialog>(*t); }
    // Stores the product and shows it as the code field would.
    int32_t show(const ProductRecord& product) {
        const int32_t at = data.addAndFind(product);
        showFoundItem(*t);
        return at;
    }
    // A sample product due on 5.12.2026. In a purchase-value installation the same quantity
    // argument is read as cents.
    static ProductRecord expected(int32_t quantity) {
        ProductRecord product = sampleProduct("1001", "KAHVI");
        product.incomingDate = static_cast<int32_t>(kDelivery);
        product.incomingQuantity = quantity;
        return product;
    }

    TestTill t;
    ProductDataSet data{t};
};

// The dialog is filled although it has not been opened, because showing the note preloads it. The
// notes box shrinks to 520 to make room for the line.
TEST_F(IncomingGoodsNote, ExpectedGoodsShowUnderTheNotesAndInTheDialog) {
    show(expected(10));
    EXPECT_EQ(window().mes.caption(), " TULOSSA :  10 KPL  /  05.12.2026");
    EXPECT_TRUE(window().mes.visible());
    EXPECT_EQ(window().mpanot.height(), 520);
    EXPECT_EQ(dialog().tulo[0].text(), "05.12.2026");
    EXPECT_EQ(dialog().deliveryDay, static_cast<int32_t>(kDelivery));
    EXPECT_EQ(dialog().tulo[1].text(), "10");
}

// The first product leaves a note on the window and in the dialog, so the second, which has none,
// must actively clear them rather than find them empty.
TEST_F(IncomingGoodsNote, NothingIncomingHidesTheNoteAndEmptiesTheDialog) {
    show(expected(10));
    data.addAndFind(sampleProduct("1002", "TEE"));
    showFoundItem(*t);
    EXPECT_FALSE(window().mes.visible());
    EXPECT_EQ(window().mes.caption(), "");
    EXPECT_EQ(window().mpanot.height(), 780);
    EXPECT_EQ(dialog().tulo[0].text(), "");
    EXPECT_EQ(dialog().deliveryDay, 0);
    EXPECT_EQ(dialog().tulo[1].text(), "");
}

TEST_F(IncomingGoodsNote, PurchaseValueInstallationsShowTheValueInEuros) {
    t.registry->set("Tilit", "Erittely", "1");
    // 12345 is read as cents here, giving 123.45 on both the note line and the dialog field, and
    // the line carries no date.
    show(expected(12345));
    EXPECT_EQ(window().mes.caption(), " OSTOARVO :  123.45");
    EXPECT_EQ(dialog().tulo[1].text(), "123.45");
}

TEST_F(IncomingGoodsNote, TheReportWindowInFrontIsNotTouched) {
    data.addAndFind(expected(10));
    // A marker text that the code does not produce; finding it again shows that the line was not
    // rewritten while another module was in front.
    window().mes.setCaption("ennallaan");
    t->currentModule = '3';
    showIncomingGoodsNote(*t);
    EXPECT_EQ(window().mes.caption(), "ennallaan");
}

TEST_F(IncomingGoodsNote, NotesDifferingOnlyByTrailingBlanksStoreNothing) {
    ProductRecord product = sampleProduct("1001", "KAHVI");
    product.notes = "Tuoreena";
    const int32_t at = show(product);
    window().mpanot.setText("Tuoreena   ");
    // Set to 0 to reveal whether the save entered the write bracket, which would set a time here.
    // The blanks are trimmed from both texts before they are compared, so the save must return
    // earlier.
    t->transactionTime = 0;
    saveProductMemo(*t);
    EXPECT_EQ(t->transactionTime, 0) << "the write-mode bracket was entered";
    EXPECT_EQ(data.storedProduct(at).lastTouchedAt, product.lastTouchedAt);
}

TEST_F(IncomingGoodsNote, ChangedNotesAreStoredCutTo200WithoutAVersion) {
    const int32_t at = show(sampleProduct("1001", "KAHVI"));
    // 230 characters, so the cut at 200 falls within the second run: 150 of the first letter stay
    // and 50 of the second. Checking both runs shows that the beginning is kept.
    window().mpanot.setText(std::string(150, 'a') + std::string(80, 'b'));
    saveProductMemo(*t);
    const ProductRecord stored = data.storedProduct(at);
    EXPECT_EQ(stored.notes.view(), std::string(150, 'a') + std::string(50, 'b'));
    EXPECT_EQ(stored.lastTouchedAt, kNow);
    EXPECT_EQ(stored.previousVersion, 0);
    EXPECT_EQ(stored.lastLogRecord, 0);
}

TEST_F(IncomingGoodsNote, AChangedNoteStoresDateAndQuantityAndClearsTheReservation) {
    ProductRecord product = sampleProduct("1001", "KAHVI");
    product.reservedAmount = Currency::fromUnits(3);
    product.notes = "Tuoreena";
    const int32_t at = show(product);
    dialog().deliveryDay = static_cast<int32_t>(kDelivery);
    dialog().tulo[1].setText("40");
    // Setting the text from the test does not run the focus and key handlers that mark a change,
    // so the flag is set by hand. Without it the save would see equal notes and store nothing.
    dialog().noteChanged = true;
    saveProductMemo(*t);

    ProductRecord stored = data.storedProduct(at);
    EXPECT_EQ(stored.incomingDate, static_cast<int32_t>(kDelivery));
    EXPECT_EQ(stored.incomingQuantity, 40);
    EXPECT_EQ(stored.reservedAmount, Currency());
    EXPECT_EQ(stored.lastTouchedAt, kNow);
    EXPECT_EQ(stored.notes.view().substr(0, 8), "Tuoreena");
    // The stock is not part of the note and must come through the rewrite of the record unchanged.
    EXPECT_EQ(stored.stockQuantity, product.stockQuantity);
    EXPECT_FALSE(dialog().noteChanged);
    EXPECT_EQ(window().mes.caption(), " TULOSSA :  40 KPL  /  05.12.2026");
}

TEST_F(IncomingGoodsNote, StoredQuantitiesAreWholeNumbersHalvesToEven) {
    struct Case {
        const char* erittely;
        const char* typed;
        int32_t stored;
    };
    // With purchase values the result is in cents: 123.456 is 12345.6 cents and rounds to 12346,
    // while 0.125 and 0.135 are exact halves that go to the even 12 and 14. In pieces, 2.5 goes
    // down to 2 and 3.5 up to 4.
    const Case cases[] = {
        {"1", "123.456", 12346}, {"1", "12.50", 1250}, {"1", "0.125", 12},
        {"1", "0.135", 14},      {"", "2.5", 2},       {"", "3.5", 4},
    };
    int code = 2000;
    for (const Case& c : cases) {
        t.registry->set("Tilit", "Erittely", c.erittely);
        const int32_t at = show(sampleProduct(std::to_string(++code), "TUOTE"));
        // Set after show(), which preloads the dialog from a product without a note and would
        // otherwise empty these values again.
        dialog().deliveryDay = static_cast<int32_t>(kDelivery);
        dialog().tulo[1].setText(c.typed);
        dialog().noteChanged = true;
        saveProductMemo(*t);
        EXPECT_EQ(data.storedProduct(at).incomingQuantity, c.stored) << c.typed;
    }
}

TEST_F(IncomingGoodsNote, NothingIsStoredForACodeOutsideTheRegisterOrAValueTooLarge) {
    const int32_t at = show(sampleProduct("1001", "KAHVI"));
    dialog().deliveryDay = static_cast<int32_t>(kDelivery);
    dialog().noteChanged = true;

    // The code is looked up before the quantity is read, so an unknown code ends the save without
    // a message. The change flag stays set and serves the second attempt below.
    window().Tkoodi1.setText("9999");
    dialog().tulo[1].setText("5");
    saveProductMemo(*t);
    EXPECT_TRUE(t.boxes.shown().empty());

    window().Tkoodi1.setText("1001");
    t.registry->set("Tilit", "Erittely", "1");
    // As euros this is 99999999900 cents, far beyond the 2147483647 that the record's 32-bit field
    // can hold, so the save shows one message and leaves quantity and time stamp alone.
    dialog().tulo[1].setText("999999999");
    saveProductMemo(*t);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt, testing_support::numberedPrompt(14));
    EXPECT_EQ(data.storedProduct(at).incomingQuantity, 0);
    EXPECT_EQ(data.storedProduct(at).lastTouchedAt, sampleProduct("1", "").lastTouchedAt);
}

}  // namespace
}  // namespace products
