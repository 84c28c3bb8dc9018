/*
 * Drives the new-product dialog through simulated keys and checks what it leaves behind: the
 * record added to DALMO.002, the result text in the products state, the code field and tuote.tmp.
 * Each test builds a DialogTill and calls its open(), which hands the user's keys to the driver
 * and then shows the dialog. Checks inside that callback see the open dialog, those after it see
 * the files and the till state. Registry values and the module are set before the dialog is
 * fetched, because loading it reads them.
 */
#include "products/new_product_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/key_register.h"
#include "core/main_window.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "products/products_state.h"
#include "sale/sale_window.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace products {
namespace {

using namespace platform::literals;
using platform::Currency;
using testing_support::numberedPrompt;
using testing_support::ProductDataSet;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::sampleProduct;
using testing_support::TestTill;
using testing_support::writeBytes;

// List rows are 25 bytes wide, so "KAHVIT" gets 19 blanks. The name may not be longer than that:
// the subtraction is unsigned and would wrap to a huge count.
std::string padded(const std::string& name) {
    return name + std::string(25 - name.size(), ' ');
}

// A till with the sale and goods-receipt windows loaded, in a data set with the groups KAHVIT and
// LEIVÄT, a passive group VANHA, the classes JUOMAT and RUOKA and the product "1001".
struct DialogTill {
    DialogTill() {
        testing_support::writeNumberedMessages(*t);
        // The first letter of a key tells its kind: R for a product group, S for a product class.
        data.addKey("RKAHVIT");
        data.addKey("RLEIVÄT"_w);
        data.addKey("SJUOMAT");
        data.addKey("SRUOKA");
        core::WriteModeScope bracket(*t);
        core::findOrCreateKeyRecord(*t, "RVANHA");
        // The call names no record, so it has to follow directly on the one that found or created
        // VANHA. The flag makes the group passive, which keeps it out of the dialog's list.
        core::setKeyRecordFlag(*t, "1");
        bracket.commit();
        data.addProduct(sampleProduct("1001", "KAHVI"));
        t->defaultVatRateText = "24";
        t->currentModule = '0';
        t.app.form<sale::SaleWindow>(*t);
        // The supplier of the open goods receipt. Products made with module '2' in front are
        // expected to carry it, those made at the till carry "*".
        t.app.form<goodsin::GoodsReceiptWindow>(*t).akoodi2.setText("100");
        t.clock->set(kTime);
    }

    // After an unload the next call gives a newly loaded dialog, which reads the registry and the
    // module again.
    NewProductDialog& dialog() { return t.app.form<NewProductDialog>(*t); }
    // The field the dialog was opened from: Tkoodi2 with module '2' in front, otherwise Tkoodi0. A
    // test that changes the module therefore checks the other window's field without further
    // changes.
    ui::TextBox& codeField() {
        if (t->currentModule == '2') return t.app.form<goodsin::GoodsReceiptWindow>(*t).Tkoodi2;
        return t.app.form<sale::SaleWindow>(*t).Tkoodi0;
    }
    // Opens the dialog for the code as the till and goods receipt do, with what the user does
    // meanwhile.
    void open(const std::string& code, std::function<void()> user) {
        NewProductDialog& shown = dialog();
        shown.TNIMI1.setText("");
        shown.yks.setText("");
        shown.alv.setText("");
        shown.code = code;
        // Emptied for each showing, so that an "X" found afterwards can only come from this one.
        t->products.newProductDialogResult = "";
        // The keys must be handed over before showModal, which comes back only when the dialog is
        // gone.
        t.driver.whenModal("cdnew", std::move(user));
        shown.showModal();
    }
    void type(const std::string& keys) { t.driver.typeText(keys); }
    void press(int key) { t.driver.pressKey(key); }

    // Reads the file itself rather than the till's memory, so a product counts only once it has
    // been written. The first record is the fixture's "1001".
    std::vector<ProductRecord> items() {
        return recordsOf<ProductRecord>(readBytes(t.folder->file("DALMO.002")));
    }
    std::string keyName(int32_t record) { return core::keyName(*t, record); }
    std::vector<std::string> prompts() {
        std::vector<std::string> shown;
        for (const ui::ShownBox& box : t.boxes.shown()) shown.push_back(box.prompt);
        return shown;
    }

    static constexpr double kTime = 45'300.5;
    TestTill t;
    ProductDataSet data{t};
};

// Runs each row of the table in a till of its own and compares the stored product field by field.
// The keys go through name, group, class, unit, VAT rate, sales price and average price, and at
// goods receipt also the alert limit.
TEST(NewProductDialog, KeyFlowThroughTheFields) {
    struct Flow {
        const char* what;
        char module;
        std::function<void(DialogTill&)> user;
        // When false, the fields after it are not looked at: the flow ends in a cancel and no
        // product.
        bool created;
        const char* name = "";
        const char* unit = "";
        const char* group = "";
        const char* productClass = "";
        int vat = 0;
        int64_t price = 0;    // in 1/10,000
        int64_t average = 0;  // in 1/10,000
        int alertLimit = 0;
        const char* stockMode = "";
        const char* supplier = "";
    };
    const std::vector<Flow> flows = {
        {"Enter through every field at the till", '0',
         [](DialogTill& d) { d.type("\r\r\r\r\r\r\r"); }, true, "/", "KPL", "*", "*", 24, 0, 0, 1,
         "E", "*"},
        {"typed values, filtered, upper-cased and cut", '0',
         [](DialogTill& d) {
             // The characters ?<> are not taken into the name, and the rest is stored in upper
             // case as "KAHVI".
             d.type("kahvi?<>\r");
             d.press(ui::kKeyEnd);  // the last group
             d.type("\r");
             d.press(ui::kKeyEnd);
             // "kilo" is cut to three characters and "145" to two, giving KIL and 14. In "12,5x0"
             // the x is dropped and the comma taken as the decimal point, so 12.50 is stored as
             // 125,000 ten-thousandths.
             d.type("\rkilo\r145\r12,5x0\r7.25\r");
         },
         true, "KAHVI", "KIL", "LEIVÄT", "RUOKA", 14, 125'000, 72'500, 1, "E", "*"},
        {"Esc empties a field and Up goes back to it", '0',
         [](DialogTill& d) {
             // The first three Enters pass the name, group and class, so Esc empties the unit and
             // the last Enter moves on to the VAT rate. Up from there returns to the unit, where
             // "pkt" is typed.
             d.type("tee\r\r\r\x1b\r");
             d.press(ui::kKeyUp);
             d.type("pkt\r\r3\r\r");
         },
         true, "TEE", "PKT", "*", "*", 24, 30'000, 0, 1, "E", "*"},
        {"goods receipt proposes the alert limit and counts stock from the receipt's supplier", '2',
         [](DialogTill& d) { d.type("maito\r\r\r\r\r2.1\r1.5\r\r"); }, true, "MAITO", "KPL", "*",
         "*", 24, 21'000, 15'000, 5, "0", "100"},
        {"goods receipt takes a typed alert limit", '2',
         [](DialogTill& d) { d.type("maito\r\r\r\r\r\r\r12\r"); }, true, "MAITO", "KPL", "*", "*",
         24, 0, 0, 12, "0", "100"},
        {"Up in the name cancels", '0', [](DialogTill& d) { d.press(ui::kKeyUp); }, false},
        {"Up on the first group returns to the name", '0',
         [](DialogTill& d) {
             // Enter leads to the group list. With its first row selected, the first Up goes back
             // to the name and the second one cancels from there.
             d.type("x\r");
             d.press(ui::kKeyUp);
             d.press(ui::kKeyUp);
         },
         false},
    };
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.what);
        DialogTill d;
        d.t->currentModule = flow.module;
        // Set in every flow, but it is proposed only at goods receipt: the flows at the till still
        // expect an alert limit of 1.
        d.t->registry.set("Asiakas", "OletaHraja", "5");
        d.open("2002", [&] { flow.user(d); });

        // Asked through findForm, since dialog() would load the form again.
        EXPECT_FALSE(d.t.app.findForm("cdnew")->isLoaded());
        const std::vector<ProductRecord> items = d.items();
        if (!flow.created) {
            // Only the fixture's "1001" is in the file.
            EXPECT_EQ(items.size(), 1u);
            EXPECT_EQ(d.t->products.newProductDialogResult, "X");
            EXPECT_TRUE(d.codeField().enabled());
            continue;
        }
        // An assertion that stops the test, since items[1] is read next.
        ASSERT_EQ(items.size(), 2u);
        const ProductRecord& made = items[1];
        EXPECT_EQ(d.t->products.newProductDialogResult, "");
        // The caller gives the code field back once it has shown the product.
        EXPECT_FALSE(d.codeField().enabled());
        EXPECT_EQ(made.code.trimmed(), "2002");
        EXPECT_EQ(made.name.trimmed(), platform::w(flow.name));
        EXPECT_EQ(made.unit.trimmed(), flow.unit);
        EXPECT_EQ(d.keyName(made.groupKeyRecord), platform::w(flow.group));
        EXPECT_EQ(d.keyName(made.classKeyRecord), flow.productClass);
        EXPECT_EQ(made.vatPercent, flow.vat);
        // Raw amounts are in 1/10,000, so a typed 2.1 is compared as 21,000.
        EXPECT_EQ(made.salesPrice, Currency::fromRaw(flow.price));
        EXPECT_EQ(made.averagePrice, Currency::fromRaw(flow.average));
        EXPECT_EQ(made.alertLimit, flow.alertLimit);
        EXPECT_EQ(made.stockMode.trimmed(), flow.stockMode);
        EXPECT_EQ(d.keyName(made.supplierKeyRecord), flow.supplier);
        // The new product is also the till's current one, ready for the caller to show.
        EXPECT_EQ(d.t->currentProduct.code.trimmed(), "2002");
    }
}

// Loads the dialog twice, first for the till and then for goods receipt, and checks the place,
// height, lists and proposed class each time as far as they differ.
TEST(NewProductDialog, LoadsItsListsAndPlaceFromTheModuleInFront) {
    DialogTill d;
    // The number counts the classes after the "*" row: 2 selects row 2 of "*", JUOMAT, RUOKA,
    // which is RUOKA.
    d.t->registry.set("Asiakas", "Lentotuote", "2");
    d.t->registry.set("Asiakas", "AlvKannat", "24 14 10 0 ");
    const ui::Form& main = core::mainWindow(*d.t);
    NewProductDialog& dialog = d.dialog();

    EXPECT_EQ(dialog.height(), 4890);
    EXPECT_FALSE(dialog.txtHal.visible());
    EXPECT_EQ(dialog.left(), main.left() + 3280);
    EXPECT_EQ(dialog.top(), main.top() + 3600);
    // The passive group VANHA is missing from the list, and "*" stands first.
    const std::vector<std::string> groups = {padded("*"), padded("KAHVIT"), padded("LEIVÄT"_w)};
    ASSERT_EQ(dialog.lstTry.listCount(), 3);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(dialog.lstTry.list(row), groups[row]);
    EXPECT_EQ(dialog.lstTry.listIndex(), 0);
    EXPECT_EQ(dialog.txtTry.text(), padded("*"));
    ASSERT_EQ(dialog.lstTlu.listCount(), 3);
    EXPECT_EQ(dialog.lstTlu.listIndex(), 2);
    EXPECT_EQ(dialog.txtTlu.text(), padded("RUOKA"));
    // The registry text is taken over as it stands, with its trailing blank.
    EXPECT_EQ(d.t->products.allowedVatRates, "24 14 10 0 ");
    // Without the unload the next dialog() would return the loaded form, and the new registry
    // value and module would not show.
    dialog.unload();

    // A class number past the list offers the first class; goods receipt shows the alert limit.
    d.t->registry.set("Asiakas", "Lentotuote", "7");
    d.t->currentModule = '2';
    NewProductDialog& atReceipt = d.dialog();
    EXPECT_EQ(atReceipt.height(), 5550);
    EXPECT_TRUE(atReceipt.txtHal.visible());
    EXPECT_EQ(atReceipt.lstTlu.listIndex(), 0);
}

// Follows one entry in which a VAT rate, a sales price and an average price are each refused once.
// The texts and the focus are noted while the dialog is open, because it is gone when open()
// returns.
TEST(NewProductDialog, ChecksTheVatAndThePricesOnLeavingThem) {
    DialogTill d;
    d.t->registry.set("Asiakas", "AlvKannat", "22 17 8 0 ");
    d.t->defaultVatRateText = "22";
    d.t->controlRecord.maxPrice = Currency::fromUnits(100);
    std::string vatAfterEight, vatAfterFive, priceField, averageField;
    std::string focusAfterFive, focusAfterPrice, focusAfterAverage;
    d.open("2002", [&] {
        // Four Enters pass the name, group, class and unit, so "8" lands in the VAT field. It is
        // one of the allowed rates and stays.
        d.type("kahvi\r\r\r\r8\r");
        vatAfterEight = d.dialog().alv.text();
        d.press(ui::kKeyUp);
        // 5 is not among "22 17 8 0 ", so the field falls back to the default rate 22 and keeps
        // the focus.
        d.type("5\r");
        vatAfterFive = d.dialog().alv.text();
        focusAfterFive = d.t.driver.focusedName();
        // The first Enter accepts the 22. Then 100.01 exceeds the highest price of 100 and the
        // focus stays in the price field.
        d.type("\r100.01\r");
        focusAfterPrice = d.t.driver.focusedName();
        // Exactly 100 is accepted, so the limit itself is allowed. The average price is held to
        // the same limit, which 100.5 exceeds.
        d.type("100\r100.5\r");
        focusAfterAverage = d.t.driver.focusedName();
        averageField = d.dialog().txtOsh.text();
        // The literal is split because a hex escape takes in all hex digits that follow: "\x1b99"
        // would be read as one character. Esc empties the refused 100.5 before 99 is typed.
        d.type(
            "\x1b"
            "99\r");
    });
    EXPECT_EQ(vatAfterEight, "8");
    EXPECT_EQ(vatAfterFive, "22");
    EXPECT_EQ(focusAfterFive, "alv");
    EXPECT_EQ(focusAfterPrice, "txtMyh");
    EXPECT_EQ(focusAfterAverage, "txtOsh");
    EXPECT_EQ(averageField, "100.5");
    // One message for each refused value, in the order of entry, and none for the accepted ones.
    const std::vector<std::string> expected = {numberedPrompt(148), numberedPrompt(16),
                                               numberedPrompt(21)};
    EXPECT_EQ(d.prompts(), expected);
    ASSERT_EQ(d.items().size(), 2u);
    EXPECT_EQ(d.items()[1].salesPrice, Currency::fromUnits(100));
    EXPECT_EQ(d.items()[1].averagePrice, Currency::fromUnits(99));
    EXPECT_EQ(d.items()[1].vatPercent, 22);
}

// Makes three products one after another: the first typed in full, the second recalled from
// tuote.tmp, and the third recalled apart from its price.
TEST(NewProductDialog, KeepsTheValuesInTuoteTmpAndRecallsThemWithEnd) {
    DialogTill d;
    d.open("2002", [&] {
        d.type("kahvi\r");
        d.press(ui::kKeyEnd);
        d.type("\r\rkg\r14\r12.5\r7.25\r");
    });
    // Eight lines, each ended by CR LF: name, group, class, unit, VAT rate, sales price, average
    // price and alert limit. The group and class keep the padding of their list rows, and the
    // alert limit is written although the till does not show its field.
    const std::string expected = "KAHVI\r\n" + padded("LEIVÄT"_w) + "\r\n" + padded("*") +
                                 "\r\nKG\r\n14\r\n12.5\r\n7.25\r\n1\r\n";
    EXPECT_EQ(readBytes(d.t.folder->file("tuote.tmp")), expected);

    // End on the empty name recalls all eight values; End again makes the product.
    std::vector<std::string> recalled;
    d.open("2003", [&] {
        d.press(ui::kKeyEnd);
        NewProductDialog& dialog = d.dialog();
        recalled = {dialog.TNIMI1.text(), dialog.lstTry.text(), dialog.lstTlu.text(),
                    dialog.yks.text(),    dialog.alv.text(),    dialog.txtMyh.text(),
                    dialog.txtOsh.text(), dialog.txtHal.text()};
        d.press(ui::kKeyEnd);
    });
    const std::vector<std::string> lines = {
        "KAHVI", padded("LEIVÄT"_w), padded("*"), "KG", "14", "12.5", "7.25", "1"};
    EXPECT_EQ(recalled, lines);
    const std::vector<ProductRecord> items = d.items();
    ASSERT_EQ(items.size(), 3u);
    const ProductRecord& made = items[2];
    EXPECT_EQ(made.code.trimmed(), "2003");
    EXPECT_EQ(d.keyName(made.groupKeyRecord), "LEIVÄT"_w);
    EXPECT_EQ(made.salesPrice, Currency::fromRaw(125'000));
    EXPECT_EQ(made.alertLimit, 1);

    // With "Lentotuote" "ON" the recall moves on to the sales price.
    d.t->registry.set("Asiakas", "Lentotuote", "ON");
    std::string focus;
    d.open("2004", [&] {
        d.press(ui::kKeyEnd);
        focus = d.t.driver.focusedName();
        d.press(ui::kKeyEnd);  // nothing in the price field
        // The name, group, class, unit and VAT rate came from the recall, so only the price is
        // typed and the average price is passed empty.
        d.type("9\r\r");
    });
    EXPECT_EQ(focus, "txtMyh");
    ASSERT_EQ(d.items().size(), 4u);
    EXPECT_EQ(d.items()[3].salesPrice, Currency::fromUnits(9));
    EXPECT_EQ(d.items()[3].name.trimmed(), "KAHVI");
}

TEST(NewProductDialog, RecallCopesWithGoneKeysAndShortOrMissingFiles) {
    DialogTill d;
    // Makes JUOMAT the proposed class. The recall below must then leave that proposal in place
    // when the file's class is not found, where the group stays at "*".
    d.t->registry.set("Asiakas", "Lentotuote", "1");
    const std::string file = d.t.folder->file("tuote.tmp");
    // A group and a class that are no longer there, and a file cut after its fifth line.
    writeBytes(
        file, "LEIPÄ\r\n"_w + padded("POISTETTU") + "\r\n" + padded("VANHA") + "\r\nPKT\r\n14\r\n");
    std::vector<std::string> recalled;
    d.open("2002", [&] {
        d.press(ui::kKeyEnd);
        NewProductDialog& dialog = d.dialog();
        recalled = {dialog.TNIMI1.text(), dialog.txtTry.text(), dialog.txtTlu.text(),
                    dialog.yks.text(),    dialog.alv.text(),    dialog.txtMyh.text(),
                    dialog.txtOsh.text(), dialog.txtHal.text()};
        // Cancels, so that "2002" makes no product and the count further down is two.
        d.press(ui::kKeyUp);
    });
    const std::vector<std::string> lines = {
        "LEIPÄ"_w, padded("*"), padded("JUOMAT"), "PKT", "14", "", "", ""};
    EXPECT_EQ(recalled, lines);

    // Without the file End fills nothing, yet End after a typed name makes the product.
    std::remove(file.c_str());
    // Starts as "-" so that an empty text afterwards proves the field was really read.
    std::string nameAfterEnd = "-";
    d.open("2003", [&] {
        d.press(ui::kKeyEnd);
        nameAfterEnd = d.dialog().TNIMI1.text();
        d.type("sokeri");
        d.press(ui::kKeyEnd);
    });
    EXPECT_EQ(nameAfterEnd, "");
    ASSERT_EQ(d.items().size(), 2u);
    EXPECT_EQ(d.items()[1].name.trimmed(), "SOKERI");
    EXPECT_EQ(d.t->products.newProductDialogResult, "");
}

TEST(NewProductDialog, CloseBoxCancelsAndAnUnloadByTheProgramDoesNot) {
    DialogTill d;
    // Disabled by hand, so that finding it enabled afterwards shows that the cancel gave it back.
    d.codeField().setEnabled(false);
    d.open("2002", [&] {
        d.type("kahvi");
        d.t.driver.close(d.dialog());
    });
    EXPECT_EQ(d.t->products.newProductDialogResult, "X");
    EXPECT_TRUE(d.codeField().enabled());
    EXPECT_EQ(d.items().size(), 1u);

    d.codeField().setEnabled(false);
    // Here nothing is cancelled: the result stays empty, the code field stays disabled and no
    // product is made.
    d.open("2002", [&] { d.dialog().unload(); });
    EXPECT_EQ(d.t->products.newProductDialogResult, "");
    EXPECT_FALSE(d.codeField().enabled());
    EXPECT_EQ(d.items().size(), 1u);
}

}  // namespace
}  // namespace products
