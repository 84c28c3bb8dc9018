/*
 * Drives the product code field as a cashier would, with simulated keys, and checks the sale, the
 * window and the messages afterwards. A till fixture with its own data set stands behind each
 * test, and table tests that need a fresh sale build another one per case. Dialogs run inside the
 * key press that opens them, so their scripts and the answers to message boxes are registered
 * before the key is sent. Shown boxes pile up until they are cleared, which is why tests with
 * several parts clear them or compare the whole list. Companion programs are played by a fake
 * launcher, except in one test that starts real scripts.
 */
#include "sale/product_code_field.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/companion_start.h"
#include "core/item_index.h"
#include "core/till.h"
#include "devices/devices_state.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "products/new_product_dialog.h"
#include "products/products_state.h"
#include "sale/cash_movement_dialog.h"
#include "sale/free_text_dialog.h"
#include "sale/payment_values.h"
#include "sale/sale_line_entry.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/stored_document_dialog.h"
#include "search/search_state.h"
#include "tests/support/answer_limits.h"
#include "tests/support/local_http_server.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/price_list_files.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/stored_document_rows.h"
#include "tests/support/till_fixture.h"

namespace sale {
namespace {

using namespace platform::literals;
using platform::Currency;
using products::ProductRecord;
using testing_support::money;
using testing_support::numberedPrompt;
using testing_support::sampleProduct;

// A till with the sale window in front and the focus on the product code, in a data set of its
// own.
struct CodeFieldTill {
    // The messages are written before the window is shown, and the focus is set last, so a test
    // can start typing at once.
    CodeFieldTill() {
        testing_support::writeNumberedMessages(*t);
        t->currentModule = '0';
        t->defaultVatRateText = "24";
        w().show();
        codeField();
    }

    SaleWindow& w() { return saleWindow(*t); }
    void codeField() { EXPECT_TRUE(w().Tkoodi0.setFocus()); }
    void type(const std::string& keys) { t.driver.typeText(keys); }
    void press(int key, int shift = 0) { t.driver.pressKey(key, shift); }
    std::string focused() const { return t.driver.focusedName(); }
    void addProduct(const std::string& code, const char* price = "5.00") {
        ProductRecord product = sampleProduct(code, "TUOTE " + code);
        product.salesPrice = money(price);
        data.addProduct(product);
    }
    // A product line entered as the code field and the quantity would enter it.
    void enterLine(const std::string& code) {
        codeField();
        type(code + "\r");
        w().Mkpl.setText("1");
        enterSaleLine(*t);
    }
    // Skips the dialog: the text is put straight into its field, and the empty code makes
    // enterSaleLine store a text line.
    void enterTextLine(const std::string& text) {
        codeField();
        w().Tkoodi0.setText("");
        t.app.form<FreeTextDialog>(*t).kysytxt.setText(text);
        enterSaleLine(*t);
    }
    // A customer in the customer code field whose sales account stands at the balance.
    // The customer's key with its balance, in both copies of the key register.
    void customer(const std::string& code, const char* balance) {
        // The key must exist before its balance can be patched into the two files below.
        data.addKey("A" + code);
        for (const char* file : {"DALMO.005", "DALMO.006"}) {
            const std::string path = t.folder->file(file);
            std::string bytes = testing_support::readBytes(path);
            auto keys = testing_support::recordsOf<core::KeyRecord>(bytes);
            for (std::size_t n = 0; n < keys.size(); ++n) {
                // Stored keys are padded with blanks, so they are trimmed before comparing.
                // Records have a fixed size, so record n starts at n times kSize and is
                // overwritten in place without moving the ones after it.
                if (platform::trimRight(keys[n].key.view()) != "A" + code) continue;
                keys[n].amount = money(balance);
                bytes.replace(n * core::KeyRecord::kSize, core::KeyRecord::kSize,
                              testing_support::bytesOf(keys[n]));
            }
            testing_support::writeBytes(path, bytes);
        }
        w().akoodi0.setText(code);
    }
    // Holds the prompts since the boxes were last cleared, in the order shown, so comparing with a
    // one-element list also proves that nothing else was asked.
    std::vector<std::string> prompts() {
        std::vector<std::string> shown;
        for (const ui::ShownBox& box : t.boxes.shown()) shown.push_back(box.prompt);
        return shown;
    }
    // A program of the program folder that runs the shell lines.
    void companion(const std::string& name, const std::string& body) {
        const std::string file = t.folder->file(name);
        // The first line makes the shell run the file whatever its name ends in, and the mode set
        // afterwards makes it executable.
        testing_support::writeBytes(file, "#!/bin/sh\n" + body + "\n");
        ::chmod(file.c_str(), 0755);
    }

    // Declared before the data set, which is built from it; members are constructed in this order.
    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
};

// The till is a base class, so tests call its helpers directly and table tests can still create
// more tills of the same type.
class ProductCodeField : public testing::Test, public CodeFieldTill {};

TEST_F(ProductCodeField, InStoreCodesGiveTheProductAndTheQuantity) {
    // Every code its own line, not added to the line before.
    t.registry->set("Asiakas", "Rivisummaus", "Ei");
    addProduct("123450");
    addProduct("1230");
    addProduct("2612345012349");
    addProduct("20-2345012349");
    addProduct("201234501234");
    struct Case {
        const char* typed;
        const char* product;
        // The quantity of the line entered at once; null: the line waits for its quantity.
        const char* quantity;
    };
    // The last three must stay whole: a 26 code, a code of 13 characters with a dash in it, and
    // one with only 12 digits. Each was added as a product under its full text, so the lookup
    // succeeds and the line waits for a quantity.
    const Case cases[] = {
        {"2012345012349", "123450", "2.468"},        {"2300123012348", "1230", "1.234"},
        {"2412345012349", "123450", "12.34"},        {"2512345012349", "123450", "123.4"},
        {"2212345012349", "123450", "246.8"},        {"2112345012349", "123450", "24.68"},
        {"2612345012349", "2612345012349", nullptr}, {"20-2345012349", "20-2345012349", nullptr},
        {"201234501234", "201234501234", nullptr},
    };
    for (const Case& c : cases) {
        codeField();
        const int16_t linesBefore = t->sale.saleLineCount;
        type(std::string(c.typed) + "\r");
        if (c.quantity == nullptr) {
            EXPECT_EQ(t->sale.saleLineCount, linesBefore) << c.typed;
            EXPECT_EQ(platform::trimRight(w().Tkoodi0.text()), c.product) << c.typed;
            EXPECT_EQ(w().inStoreValue(), "") << c.typed;
            EXPECT_EQ(focused(), "Mkpl") << c.typed;
            // Drops the line waiting for its quantity, so it cannot run into the next case.
            press(ui::kKeyEscape);
            continue;
        }
        // Stops the test before a line that was never entered is read. Lines count from 1, so the
        // count is also the index of the newest line.
        ASSERT_EQ(t->sale.saleLineCount, linesBefore + 1) << c.typed;
        const SaleLineRecord& line = t->sale.line(t->sale.saleLineCount);
        EXPECT_EQ(platform::trimRight(line.itemCode.view()), c.product) << c.typed;
        EXPECT_EQ(line.quantity, money(c.quantity)) << c.typed;
        EXPECT_EQ(focused(), "Tkoodi0") << c.typed;
    }
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(ProductCodeField, ACardTrackInTheCodeFieldIsRefused) {
    // A product with exactly this code exists, so the refusal must come from the form of the code
    // and not from a failed lookup.
    addProduct(";123456789012");
    type(";123456789012\r");
    EXPECT_EQ(w().Tkoodi0.text(), "");
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(135)});
    EXPECT_EQ(w().Tnimi.text(), "");
}

TEST_F(ProductCodeField, AnUnknownCodeStaysForTheNextKeyToReplace) {
    type("9999\r");
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(138)});
    EXPECT_EQ(platform::trimRight(w().Tkoodi0.text()), "9999");
    EXPECT_EQ(focused(), "Tkoodi0");
    // The field is armed for replacement after the message, so the 5 gives "5" and not "99995".
    type("5");
    EXPECT_EQ(w().Tkoodi0.text(), "5");
}

// A code the chain's register knows is stored as a product and taken into the line at once; a
// reply without a product leaves the code unknown.
TEST_F(ProductCodeField, AProductTheChainRegisterDeliversIsTakenIntoTheLine) {
    testing_support::LocalHttpServer chain;
    t.registry->set("Asiakas", "Tuotelukko", "On");
    t.registry->set("NoxNet", "Ketju", "K1");
    t.registry->set("NoxNet", "Osoite", chain.address());
    // The reply is one line with tabs between its fields; the second field is the name expected in
    // Tnimi below.
    chain.answer("1\tKETJUTUOTE\t\t\t\tT1\t4.50\t\tKPL\t24\t2\tP\t");
    type("9999\r");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(w().Tnimi.text(), "KETJUTUOTE");
    ASSERT_EQ(chain.requests().size(), 1u);
    // The chain code from the registry and the typed product code must both reach the server.
    EXPECT_NE(chain.requests()[0].find("tili=K1&tuote=9999&h="), std::string::npos);
    // A record number above 0 means the product was stored; an item that is not found gives 0.
    EXPECT_GT(core::findItemByCode(*t, "9999").recordNumber, 0);

    // An empty reply ends like any unknown code, and the second request shows that the server was
    // asked again and not skipped.
    chain.answer("");
    codeField();
    type("8888\r");
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(138)});
    EXPECT_EQ(chain.requests().size(), 2u);
}

TEST_F(ProductCodeField, AnUnknownCodeMakesANewProductWhenTheShopSellsUnlistedGoods) {
    t.registry->set("Asiakas", "Lentotuote", "On");
    // The script runs while type() below is still waiting for the dialog. It first checks that the
    // dialog starts with the code alone and that the customer field is off meanwhile. It then goes
    // through the seven fields with Enter, filling only the name and the price.
    t.driver.whenModal("cdnew", [&] {
        products::NewProductDialog& dialog = t.app.form<products::NewProductDialog>(*t);
        EXPECT_EQ(dialog.code, "7001");
        EXPECT_EQ(dialog.TNIMI1.text(), "");
        EXPECT_EQ(dialog.yks.text(), "");
        EXPECT_EQ(dialog.alv.text(), "");
        EXPECT_EQ(t->products.newProductDialogResult, "");
        EXPECT_FALSE(w().akoodi0.enabled());
        // Name, group, class, unit, VAT, price and average price.
        type("tee\r\r\r\r\r3.50\r\r");
    });
    type("7001\r");
    // Both fields must be usable again once the dialog has closed, and the new product's name and
    // price are already in the line.
    EXPECT_TRUE(w().akoodi0.enabled());
    EXPECT_TRUE(w().Tkoodi0.enabled());
    EXPECT_EQ(w().Tnimi.text(), "TEE");
    EXPECT_EQ(w().Mhinta.text(), "3.50");
    EXPECT_EQ(focused(), "Mkpl");
    EXPECT_GT(core::findItemByCode(*t, "7001").recordNumber, 0);

    // Closed from its window: nothing changes.
    codeField();
    // Clears the line of the product just made, so the empty name checked below cannot be left
    // over from it.
    press(ui::kKeyEscape);
    t.driver.whenModal("cdnew",
                       [&] { t.driver.close(t.app.form<products::NewProductDialog>(*t)); });
    type("7002\r");
    // Closing the window gives "X" as the result. The typed code stays in the field, but no
    // product is stored.
    EXPECT_EQ(t->products.newProductDialogResult, "X");
    EXPECT_TRUE(w().akoodi0.enabled());
    EXPECT_TRUE(w().Tkoodi0.enabled());
    EXPECT_EQ(w().Tnimi.text(), "");
    EXPECT_EQ(platform::trimRight(w().Tkoodi0.text()), "7002");
    EXPECT_EQ(core::findItemByCode(*t, "7002").recordNumber, 0);
}

TEST_F(ProductCodeField, ARecipeIsTakenByItsQuickCode) {
    struct Case {
        const char* file;
        const char* product;
        bool stays;  // a .0ID recipe stays, a .0IX one goes once taken
    };
    // The file names differ in case while the typed code is the same, so the recipe must be found
    // whatever the case of its name.
    const Case cases[] = {{"abc.0ix", "1001", false}, {"ABC.0ID", "1002", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        addProduct(c.product);
        // Only the file of the current case may answer to "abc", so any recipe of that name is
        // removed first.
        for (const std::string& name : platform::listFolder(t->dataFolder, "abc.0i?")) {
            platform::deleteFile(t->dataFolder + name);
        }
        testing_support::writeBytes(t->dataFolder + c.file, "ABC @MY = MYY\r\n" +
                                                                testing_support::storedRowLine(
                                                                    {c.product, "RESEPTIN RIVI",
                                                                     "2.00", "5.00", "", "10.00"}) +
                                                                "\r\n");
        StoredDocumentDialog& rows = t.app.form<StoredDocumentDialog>();
        // A mark is set beforehand so that its empty text after the sale proves that taking the
        // recipe clears it.
        rows.setMark({StoredDocumentMark::Kind::Found, "offer.0BX"});
        const int16_t before = t->sale.saleLineCount;
        codeField();
        type("abc\r");
        ASSERT_EQ(t->sale.saleLineCount, before + 1);
        // Lines are stored from index 1, so the first line after a count of 0 is at 1 and the
        // index is always the old count plus one.
        const SaleLineRecord& taken = t->sale.saleLines[static_cast<std::size_t>(before + 1)];
        EXPECT_EQ(platform::trim(taken.itemCode.view()), c.product);
        EXPECT_EQ(platform::trim(taken.lineText.view()), "RESEPTIN RIVI");
        EXPECT_EQ(platform::fileExists(t->dataFolder + c.file), c.stays);
        EXPECT_EQ(rows.mark().text, "");
        EXPECT_TRUE(w().Tkoodi0.enabled());
        EXPECT_EQ(focused(), "Tkoodi0");
    }
    // A code holding a wildcard names no recipe.
    codeField();
    type("*\r");
    // The two lines are those of the two cases above; the wildcard code added none.
    EXPECT_EQ(t->sale.saleLineCount, 2);
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(138)});
}

TEST_F(ProductCodeField, ASectionSignCodeSellsAPartOfTheSparePartList) {
    // Without a price list the code is looked up as it stands.
    type("§12345\r"_w);
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(138)});
    EXPECT_EQ(core::findItemByCode(*t, "O-12345").recordNumber, 0);

    // With one the part becomes a product, and the line goes on with it.
    const std::string folder = t.folder->subfolder("zovi");
    // The list holds 12000 and 12345 but not 12346, which the last part of the test relies on.
    testing_support::writePriceList(folder,
                                    {{12000, "TULPPA", 'A', 7}, {12345, "JARRUPALA", 'A', 100}});
    t->registry.set("Zovi", "Data", folder);
    // The message from the first part is dropped, so the empty list below speaks for this entry
    // alone.
    t.boxes.clear();
    codeField();
    type("§12345\r"_w);
    EXPECT_TRUE(t.boxes.shown().empty());
    // The section sign is replaced by "O-" in the code that is stored and shown.
    EXPECT_EQ(platform::trimRight(w().Tkoodi0.text()), "O-12345");
    EXPECT_EQ(w().Tnimi.text(), "JARRUPALA");
    EXPECT_EQ(w().Mhinta.text(), "122.00");
    EXPECT_EQ(focused(), "Mkpl");
    EXPECT_GT(core::findItemByCode(*t, "O-12345").recordNumber, 0);

    // A part the list does not hold: message 138 and an empty code field.
    codeField();
    type("§12346\r"_w);
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(138)});
    // Unlike an ordinary unknown code, which stays in the field, this one is removed.
    EXPECT_EQ(w().Tkoodi0.text(), "");
}

// A section sign with nothing after it starts the companion. The companion writes a list into the
// work folder and then a release file, and the till waits for the release before it takes the
// list.
TEST_F(ProductCodeField, TheItemListCompanionLeavesAListForTheSale) {
    addProduct("1001");
    companion("ZOZ_Idad.Exe", "exit 0");
    const std::string release = t->programFolder + "ZOZ_Idad.Ret";
    // A release left from an earlier run lies ready. The till must delete it before starting the
    // companion, or the wait would end before any list was written.
    testing_support::writeBytes(release, "");
    bool oldReleaseGone = false;
    t.launcher.onStart = [&](const testing_support::StartedCompanion&) {
        oldReleaseGone = !platform::fileExists(release);
        // The list is written before the release, because the till may read it as soon as the
        // release appears.
        testing_support::writeBytes(t->workFolder + "X.inv", "1001         2\r\n");
        testing_support::writeBytes(release, "");
    };
    type("§\r"_w);
    EXPECT_TRUE(oldReleaseGone);
    ASSERT_EQ(t.launcher.started.size(), 1u);
    EXPECT_EQ(t.launcher.started[0].program, platform::nativePath(t.folder->file("ZOZ_Idad.Exe")));
    EXPECT_EQ(t.launcher.started[0].argument, platform::toUtf8("§"_w + t->workFolder));
    EXPECT_EQ(t.launcher.started[0].style, platform::WindowStyle::MinimisedNoFocus);
    ASSERT_EQ(t->sale.saleLineCount, 1);
    EXPECT_EQ(t->sale.saleLines[1].quantity, money("2"));
    // A list that has been taken is deleted, so the next start cannot sell the same goods again.
    EXPECT_FALSE(platform::fileExists(t->workFolder + "X.inv"));
    EXPECT_TRUE(t.boxes.shown().empty());

    // A release without a list: nothing to take, the field empty and waiting.
    platform::deleteFile(t->workFolder + "X.inv");
    // This time the companion only releases, so the count stays at the one line from before.
    t.launcher.onStart = [&](const testing_support::StartedCompanion&) {
        testing_support::writeBytes(release, "");
    };
    codeField();
    type("§\r"_w);
    EXPECT_EQ(t->sale.saleLineCount, 1);
    EXPECT_EQ(w().Tkoodi0.text(), "");
    EXPECT_EQ(focused(), "Tkoodi0");
}

TEST_F(ProductCodeField, TheWaitForTheItemListEndsWithoutAList) {
    companion("ZOZ_Idad.Exe", "exit 0");
    // A list that was already there must be neither sold nor deleted when the wait ends without a
    // release.
    testing_support::writeBytes(t->workFolder + "OLD.inv", "1001         1\r\n");
    struct Case {
        const char* what;
        int runningAnswers;
        bool escape;
        const char* says;
    };
    // With 1000 answers the companion appears to keep running, so only Esc can end that wait. With
    // 0 it is already gone at the first question.
    const Case cases[] = {
        {"Esc while waiting", 1000, true, "keskeytettiin"},
        {"the companion ends without releasing", 0, false, "antamatta"},
    };
    for (const Case& c : cases) {
        t.boxes.clear();
        t.launcher.stopped.clear();
        t.launcher.runningAnswers = c.runningAnswers;
        int asked = 0;
        t.launcher.onRunningAsked = [&](const std::filesystem::path&) {
            // Esc is pressed from inside the wait, at the third question, which is the situation
            // the key handler's waiting branch is for. The counter goes on past 3, so the key is
            // pressed once.
            if (c.escape && ++asked == 3) press(ui::kKeyEscape);
        };
        codeField();
        type("§\r"_w);
        // The callback refers to the counter and the case by reference, so it is removed before
        // they go out of scope.
        t.launcher.onRunningAsked = nullptr;
        ASSERT_EQ(t.boxes.shown().size(), 1u) << c.what;
        EXPECT_NE(t.boxes.shown()[0].prompt.find(c.says), std::string::npos) << c.what;
        EXPECT_NE(t.boxes.shown()[0].prompt.find("Tuotteita ei siirretty myyntiin."_w),
                  std::string::npos)
            << c.what;
        // After Esc the companion is still running and has to be stopped; one that ended by itself
        // needs no stopping.
        EXPECT_EQ(t.launcher.stopped.size(), c.escape ? 1u : 0u) << c.what;
        EXPECT_TRUE(platform::fileExists(t->workFolder + "OLD.inv")) << c.what;
        EXPECT_EQ(t->sale.saleLineCount, 0) << c.what;
        EXPECT_EQ(w().Tkoodi0.text(), "") << c.what;
        EXPECT_EQ(focused(), "Tkoodi0") << c.what;
        // The flag must be off again, or the field would go on swallowing every key.
        EXPECT_FALSE(t->awaitingCompanionRelease) << c.what;
    }
}

// The companion as a program of its own, started for real.
TEST_F(ProductCodeField, TheItemListCompanionRunsAsAProgram) {
    addProduct("1001");
    platform::DesktopLauncher launcher;
    // The real launcher replaces the fake one, so this test covers the start, the wait and the
    // stop of an actual process.
    t->launcher = &launcher;
    // The script strips the section sign from its argument to get the work folder. The short sleep
    // makes the till really wait, and the list is complete before the release file is created
    // beside the program.
    companion("ZOZ_Idad.Exe",
              "work=\"${1#§}\"\n"
              "sleep 0.1\n"
              "printf '1001         2\\r\\n' > \"${work}X.inv\"\n"
              ": > \"$(dirname \"$0\")/ZOZ_Idad.Ret\"");
    type("§\r"_w);
    EXPECT_EQ(t->sale.saleLineCount, 1);
    EXPECT_FALSE(platform::fileExists(t->workFolder + "X.inv"));
    EXPECT_TRUE(t.boxes.shown().empty());

    // One that never releases: the till gives up in its time.
    platform::deleteFile(t->workFolder + "X.inv");
    // With exec the sleep takes the place of the shell, so stopping the companion's process ends
    // the sleep too.
    companion("ZOZ_Idad.Exe", "exec sleep 30");
    // The wait is cut to 0.3 seconds against a companion that sleeps for 30, so the time limit
    // must be what ends it.
    t->companionWaitSeconds = 0.3;
    codeField();
    const auto start = std::chrono::steady_clock::now();
    type("§\r"_w);
    EXPECT_LT(std::chrono::steady_clock::now() - start, testing_support::kLimitSlack);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("ajoissa"), std::string::npos);
    // Giving up also stops the companion; it must not stay behind and release later.
    EXPECT_FALSE(core::companionRunning(*t, "ZOZ_Idad.Exe"));
    EXPECT_EQ(t->sale.saleLineCount, 1);
    EXPECT_EQ(focused(), "Tkoodi0");
}

TEST_F(ProductCodeField, F12SwitchesTheExportVatRate) {
    w().Tkoodi0.setText("123");
    // Arms the replacement, so the emptied text below shows that F12 went on to typeOver after
    // finding no rate.
    t->replaceOnFirstKey = core::TypeOver::Entered;
    press(ui::kKeyF12);
    // Without a rate the key only counts as typed.
    EXPECT_FALSE(w().MYtxt[1].visible());
    EXPECT_EQ(t->sale.exportSaleVatRate, 0);
    EXPECT_EQ(w().Tkoodi0.text(), "");
    EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::None);

    t.registry->set("Asiakas", "Ulosmyyntialv", "24");
    press(ui::kKeyF12);
    EXPECT_TRUE(w().MYtxt[1].visible());
    EXPECT_EQ(w().MYtxt[1].caption(), "ALV 24%");
    EXPECT_EQ(t->sale.exportSaleVatRate, 24);
    // The second press finds the label visible and so takes the rate, the caption and the label
    // away again.
    press(ui::kKeyF12);
    EXPECT_FALSE(w().MYtxt[1].visible());
    EXPECT_EQ(w().MYtxt[1].caption(), "");
    EXPECT_EQ(t->sale.exportSaleVatRate, 0);
}

// Without sale lines, Enter either offers a cash movement, when no customer is set, or opens a
// payment on the customer's sales account when the balance is not zero. The table gives for each
// case the settings, the cashier's choice and the state expected afterwards.
TEST_F(ProductCodeField, EnterOnAnEmptyCodeBeforeAnyLine) {
    struct Case {
        const char* what;
        const char* customer;  // null: none
        const char* balance;
        std::vector<std::pair<const char*, const char*>> settings;
        // What the cashier does in cdrah; null: the dialog must not open.
        std::function<void(testing_support::TestTill&)> choice;
        const char* frame;  // null: the payment frame stays closed
        const char* label;
        const char* amount;
        int16_t paymentOnlyMode;
    };
    // The key is captured by value, because the returned function is called after pressIn has
    // ended.
    const auto pressIn = [](int key) {
        return [key](testing_support::TestTill& t) { t.driver.pressKey(key); };
    };
    // A negative balance is a debt, so -25.37 is offered as a payment of 25.37 and a credit of
    // 12.00 as -12.00. A balance of -0.004 rounds to 0.00 and opens nothing. Only the cash
    // movements set the payment-only mode, to -1.
    const std::vector<Case> cases = {
        {"a withdrawal",
         nullptr,
         nullptr,
         {},
         pressIn(ui::kKeyReturn),
         "Käteisnosto",
         "Nostosumma",
         "",
         -1},
        {"a deposit",
         nullptr,
         nullptr,
         {},
         [](testing_support::TestTill& t) {
             t.driver.doubleClick(t.app.form<CashMovementDialog>(*t).Opt[2]);
         },
         "Käteispano",
         "Panosumma",
         "",
         -1},
        {"back to the sale",
         nullptr,
         nullptr,
         {},
         pressIn(ui::kKeyEscape),
         nullptr,
         nullptr,
         nullptr,
         0},
        {"cash movements not in use",
         nullptr,
         nullptr,
         {{"PanoNosto", "Ei"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         0},
        {"a customer who owes", "100", "-25.37", {}, nullptr, "Myyntitili", "Lyhennys", "25.37", 0},
        {"a customer in credit",
         "101",
         "12.00",
         {},
         nullptr,
         "Myyntitili",
         "Lyhennys",
         "-12.00",
         0},
        {"a balance below a cent", "102", "-0.004", {}, nullptr, nullptr, nullptr, nullptr, 0},
        {"no sales accounts",
         "103",
         "-25.37",
         {{"Reskontra", "Ei"}},
         nullptr,
         nullptr,
         nullptr,
         nullptr,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a till of its own, so settings, customer and an open payment cannot leak
        // into the next one.
        CodeFieldTill d;
        for (const auto& [name, value] : c.settings) d.t.registry->set("Asiakas", name, value);
        if (c.customer != nullptr) d.customer(c.customer, c.balance);
        if (c.choice) {
            // The script is registered only where the dialog is expected; elsewhere an opened
            // cdrah would find no script.
            d.t.driver.whenModal("cdrah", [&] {
                EXPECT_FALSE(d.w().Tkoodi0.enabled());
                c.choice(d.t);
            });
        }
        d.press(ui::kKeyReturn);
        SaleWindow& w = d.w();
        // The form may never have been created, so a null result is as good as one that is not
        // loaded.
        const ui::Form* choice = d.t.app.findForm("cdrah");
        EXPECT_FALSE(choice != nullptr && choice->isLoaded());
        EXPECT_EQ(d.t->sale.paymentOnlyMode, c.paymentOnlyMode);
        // Without a customer the field shows "*", the sign for none.
        EXPECT_EQ(w.akoodi0.text(), c.customer != nullptr ? c.customer : "*");
        // The amount field of an account payment or a cash movement holds the product code off
        // while it has the focus; back to the sale from cdrah the code field is enabled again.
        EXPECT_EQ(w.Tkoodi0.enabled(), c.frame == nullptr);
        if (c.frame == nullptr) {
            EXPECT_FALSE(w.maframe.visible());
            EXPECT_EQ(w.myframe.height(), SaleWindow::kLineFrameHeight);
            EXPECT_EQ(d.focused(), "Tkoodi0");
            continue;
        }
        EXPECT_TRUE(w.maframe.visible());
        EXPECT_EQ(w.maframe.caption(), platform::w(c.frame));
        EXPECT_EQ(w.malab[0].caption(), c.label);
        EXPECT_TRUE(w.mtili.visible());
        EXPECT_EQ(d.focused(), "mtili");
        // The same amount must appear in the account field, in the total field and in the payment
        // itself, or the cashier would see a sum other than the one booked.
        EXPECT_EQ(w.mtili.text(), c.amount);
        EXPECT_EQ(w.Annettu[2].text(), c.amount);
        EXPECT_EQ(exactTotalText(d.t->sale.payment), c.amount);
        EXPECT_EQ(w.myframe.height(), SaleWindow::kPaymentLineFrameHeight);
        EXPECT_EQ(w.myframe.foreColor(), ui::rgb(0, 0, 128));
        if (c.customer != nullptr) {
            const std::string account = " Myyntitili: " + std::string(c.customer);
            bool statement = false;
            // The account line may stand anywhere in the statement, so the whole list is searched.
            for (int n = 0; n < w.myylistb.listCount(); ++n)
                statement = statement || w.myylistb.list(n).starts_with(account);
            EXPECT_TRUE(statement);
            // The statement is copied onto the receipt.
            EXPECT_EQ(w.myylista.listCount(), w.myylistb.listCount());
        } else {
            EXPECT_NE(w.myylista.listCount(), 0);
        }
    }
    // The payment is cash-rounded: 25.37 is paid as 25.35.
    CodeFieldTill d;
    d.customer("100", "-25.37");
    d.press(ui::kKeyReturn);
    // The amounts above stay exact; only the sum to pay is rounded, to the nearest 0.05.
    EXPECT_EQ(core::formatTwoDecimals(d.t->sale.payment.totalToPay), "25.35");
}

TEST_F(ProductCodeField, EnterOnAnEmptyCodeAsksThePayment) {
    addProduct("1001", "12.40");
    enterLine("1001");
    t.registry->set("Asiakas", "Myyjäkysely"_w, "On");
    // A display without a port has been found absent by the line's own send.
    t->devices.customerDisplayState = 0;
    // The buffer is filled with x so that the comparison below proves both rows were rewritten.
    t->devices.customerDisplayBuffer = std::string(40, 'x');
    codeField();
    bool sellerAsked = false;
    t.driver.whenModal("cdmja", [&] {
        sellerAsked = true;
        t.driver.pressKey(ui::kKeyReturn);
    });
    press(ui::kKeyReturn);
    const std::string total = core::formatTwoDecimals(t->sale.payment.exactTotal);
    EXPECT_EQ(total, "12.40");
    // The display has two rows of 20 characters. The upper one is blank; the lower one is the 8
    // letters of the word, 7 blanks and the 5 characters of "12.40".
    EXPECT_EQ(t->devices.customerDisplayBuffer,
              std::string(20, ' ') + "YHTEENSÄ"_w + std::string(7, ' ') + total);
    // The flag proves that the dialog really opened; without it, a missing question would go
    // unnoticed.
    EXPECT_TRUE(sellerAsked);
    EXPECT_EQ(w().Annettu[2].text(), total);
    EXPECT_TRUE(w().Annettu[2].enabled());
    EXPECT_TRUE(w().maframe.visible());
    EXPECT_EQ(focused(), "Annettu(0)");
    EXPECT_EQ(w().myframe.height(), SaleWindow::kPaymentLineFrameHeight);
    // One line has been entered, so 2 is the place after the last line, meaning that no line is
    // selected.
    EXPECT_EQ(w().keptFacts().selectedLine, 2);

    // Without the seller question, and from a selected line.
    CodeFieldTill d;
    d.addProduct("1001", "12.40");
    d.enterLine("1001");
    d.codeField();
    // Selects the entered line, which changes the receipt's background; the assertion makes sure
    // the test really starts from a selection.
    d.press(ui::kKeyPageUp);
    ASSERT_NE(d.w().myykuitti.backColor(), SaleWindow::kLineEntryColour);
    // Selecting a line recalls its code, and with a code in the field Enter would start a lookup
    // instead of the payment.
    d.w().Tkoodi0.setText("");
    d.press(ui::kKeyReturn);
    // A seller dialog shown here would find no script and fail the test.
    EXPECT_EQ(d.w().myykuitti.backColor(), SaleWindow::kLineEntryColour);
    EXPECT_EQ(d.w().recalledLineCode(), "");
    EXPECT_EQ(d.w().keptFacts().selectedLine, 2);
    EXPECT_EQ(d.focused(), "Annettu(0)");
}

TEST_F(ProductCodeField, AVoucherOfTextLinesOnlyIsEmptiedOnlyOnYes) {
    struct Case {
        const char* what;
        int key;
        const char* title;
    };
    const Case cases[] = {{"Enter", ui::kKeyReturn, "Ei ole myyty yhtään tuotetta"},
                          {"Delete", ui::kKeyDelete, "Tositteen nollaus"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CodeFieldTill d;
        d.enterTextLine("TERVETULOA");
        d.codeField();
        // The box is answered while the key is being handled, so the answer has to be queued
        // first.
        d.t.boxes.queueAnswer(ui::kAnswerNo);
        d.press(c.key);
        ASSERT_EQ(d.t.boxes.shown().size(), 1u);
        const ui::ShownBox& box = d.t.boxes.shown()[0];
        EXPECT_EQ(box.prompt, "Haluatko tyhjätä tositteen"_w);
        EXPECT_EQ(box.title, platform::w(c.title));
        // The second button, No, is the default, so an Enter too many does not empty the voucher.
        EXPECT_EQ(box.style, ui::kYesNo + ui::kDefaultButton2 + ui::kIconQuestion);
        EXPECT_EQ(d.t->sale.saleLineCount, 1);
        // A text line alone already makes hasGoodsLines true, which is why Delete asks its
        // question here.
        EXPECT_TRUE(d.w().hasGoodsLines());
        EXPECT_FALSE(d.w().maframe.visible());

        d.t.boxes.queueAnswer(ui::kAnswerYes);
        d.press(c.key);
        EXPECT_EQ(d.t->sale.saleLineCount, 0);
        EXPECT_FALSE(d.w().hasGoodsLines());
        EXPECT_EQ(d.w().myylista.listCount(), 0);
        EXPECT_EQ(d.w().myykuitti.backColor(), SaleWindow::kLineEntryColour);
        // The help goes back to the line shown before the first line of a voucher,
        // kHelpProductCode.
        EXPECT_EQ(d.t->lastFieldHelp, 2);
        EXPECT_EQ(d.focused(), "Tkoodi0");
    }
    // Delete in a code deletes in the code, and on an empty field without a voucher asks nothing.
    type("123");
    // Three steps left put the cursor before the 1. Delete then takes that 1 and leaves "23",
    // since the key handler does nothing when the field holds text.
    for (int left = 0; left < 3; ++left) press(ui::kKeyLeft);
    press(ui::kKeyDelete);
    EXPECT_EQ(w().Tkoodi0.text(), "23");
    w().Tkoodi0.setText("");
    press(ui::kKeyDelete);
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST_F(ProductCodeField, BrowsingWithoutReceiptLinesPagesTheHistory) {
    customer("100", "0");
    codeField();
    for (const int key : {ui::kKeyPageUp, ui::kKeyPageDown, ui::kKeyHome, ui::kKeyEnd}) {
        // The receipt and its caption are reset before each key, so the page checked afterwards
        // was drawn by that key and not by the one before.
        w().myykuitti.cls();
        w().piFrame.setCaption("Kuitti");
        press(key);
        const std::vector<std::string> page = w().myykuitti.lines();
        ASSERT_EQ(page.size(), 23u) << key;
        EXPECT_EQ(page[0], " AIKA   TUOTENIMI     MÄÄRÄ     HINTA "_w) << key;
        EXPECT_EQ(w().piFrame.caption(), "Asiakkaan viimeiset tapahtumat") << key;
    }
}

TEST_F(ProductCodeField, BrowsingSelectsTheLinesOfTheVoucher) {
    addProduct("1001", "12.40");
    addProduct("1002", "3.00");
    addProduct("2012345012349", "1.00");
    // After two lines the selection stands at 3, one past the last. PgUp then gives 2, Home 1 and
    // PgDn 2 again.
    enterLine("1001");
    enterLine("1002");
    codeField();
    press(ui::kKeyPageUp);
    EXPECT_EQ(w().keptFacts().selectedLine, 2);
    press(ui::kKeyHome);
    EXPECT_EQ(w().keptFacts().selectedLine, 1);
    EXPECT_EQ(platform::trim(w().recalledLineCode()), "1001");
    press(ui::kKeyPageDown);
    EXPECT_EQ(w().keptFacts().selectedLine, 2);
    EXPECT_NE(w().myykuitti.backColor(), SaleWindow::kLineEntryColour);

    // Up is refused while a line is selected.
    codeField();
    press(ui::kKeyUp);
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(141)});
    EXPECT_EQ(focused(), "Tkoodi0");

    // The recalled line's own code moves on to its quantity, without a lookup.
    codeField();
    type("1002\r");
    EXPECT_EQ(focused(), "Mkpl");
    // Another code is looked up as it stands, an in-store code too.
    codeField();
    // A product exists under this full code. Outside a selection the same digits would be split
    // into product 123450 and a value, so the empty value shows that a selected line switches the
    // splitting off.
    type("2012345012349\r");
    EXPECT_EQ(platform::trimRight(w().Tkoodi0.text()), "2012345012349");
    EXPECT_EQ(w().inStoreValue(), "");
    EXPECT_EQ(focused(), "Mkpl");

    // End goes back to line entry.
    codeField();
    press(ui::kKeyEnd);
    EXPECT_EQ(w().myykuitti.backColor(), SaleWindow::kLineEntryColour);
    EXPECT_EQ(w().recalledLineCode(), "");
    // Back at line entry the selection is again one past the two lines.
    EXPECT_EQ(w().keptFacts().selectedLine, 3);
    EXPECT_EQ(w().Tkoodi0.text(), "");
    EXPECT_FALSE(w().Mkpl.enabled());
    EXPECT_EQ(w().ohje.caption(), "   INFO : Tuleeko vielä ostoja vai tehdäänkö kuitti ?"_w);
    // Browsing, recalling and looking up codes have neither added a line nor removed one.
    EXPECT_EQ(t->sale.saleLineCount, 2);
}

TEST_F(ProductCodeField, UpLeavesForTheCustomerFrame) {
    struct Case {
        const char* what;
        const char* customer;
        bool voucher;
        const char* lock;
        int frameHeight;
    };
    // The frame opens to 6330 and otherwise keeps 1150. The lock holds it closed only before the
    // first line: the fourth case has the lock on and opens all the same.
    const Case cases[] = {
        {"a customer before any line", "100", false, "Ei", 6330},
        {"a locked customer before any line", "100", false, "On", 1150},
        {"no customer", "*", false, "Ei", 1150},
        {"a customer of an open voucher", "100", true, "On", 6330},
        {"an open voucher without a customer", "", true, "Ei", 1150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CodeFieldTill d;
        d.t.registry->set("Asiakas", "Asiakaslukko", c.lock);
        if (c.voucher) d.enterTextLine("RIVI");
        d.w().akoodi0.setText(c.customer);
        d.codeField();
        d.type("123");
        d.press(ui::kKeyUp);
        // Leaving the field pads it with blanks, so the text is trimmed before it is compared with
        // nothing.
        EXPECT_EQ(platform::trim(d.w().Tkoodi0.text()), "");
        EXPECT_FALSE(d.w().Tkoodi0.enabled());
        EXPECT_EQ(d.focused(), "akoodi0");
        EXPECT_EQ(d.w().Asframe.height(), c.frameHeight);
        // The customer is remembered for repricing only when there are lines to reprice.
        EXPECT_EQ(d.w().repricedForCustomer(), c.voucher ? c.customer : "");
        EXPECT_EQ(d.w().myylista.listCount() > 0, c.voucher);
    }
}

TEST_F(ProductCodeField, TypingKeepsTheCodeShortAndUpperCase) {
    // These are the null character, Enter, Esc, "<", ">" and "?". The handler is called directly,
    // since key-down would act on some of them before they got this far.
    for (const int swallowed : {0, 13, 27, 60, 62, 63}) {
        int character = swallowed;
        productCodeKeyPress(*t, character);
        EXPECT_EQ(character, 0) << swallowed;
    }
    w().ctrlKeysBlocked = -1;
    type("abcäö"_w);
    EXPECT_EQ(w().Tkoodi0.text(), "ABCÄÖ"_w);
    EXPECT_EQ(w().ctrlKeysBlocked, 0);
    w().Tkoodi0.setText("");
    // The 14th character is dropped because the field already holds 13; Backspace still works on
    // the full field.
    type("12345678901234");
    EXPECT_EQ(w().Tkoodi0.text(), "1234567890123");
    press(ui::kKeyBack);
    EXPECT_EQ(w().Tkoodi0.text(), "123456789012");
    // Right keeps the code for editing; any other key first replaces it.
    w().Tkoodi0.setText("1001");
    t->replaceOnFirstKey = core::TypeOver::Entered;
    // Right moves the cursor behind the first 1 and ends the pending replacement, so the 2 lands
    // inside the code: 1, 2, 001.
    press(ui::kKeyRight);
    type("2");
    EXPECT_EQ(w().Tkoodi0.text(), "12001");
    t->replaceOnFirstKey = core::TypeOver::Entered;
    // These keys type nothing, so the replacement must still be pending when the 7 comes.
    for (int key : {ui::kKeyShift, ui::kKeyCapital, ui::kKeyLeft}) press(key);
    EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::Entered);
    type("7");
    EXPECT_EQ(w().Tkoodi0.text(), "7");

    // Leaving pads the code to 13 characters and hides the search arrow.
    EXPECT_TRUE(w().Nuoli[12].visible());
    // Black is set on purpose, so the white checked below proves that leaving the field restores
    // the colour.
    w().Tkoodi0.setBackColor(ui::kBlack);
    // Moving the focus to another control is what triggers the leaving step: 7 is padded with 12
    // blanks.
    w().Chkp[0].setFocus();
    EXPECT_EQ(w().Tkoodi0.text(), "7            ");
    EXPECT_FALSE(w().Nuoli[12].visible());
    EXPECT_EQ(w().Tkoodi0.backColor(), ui::kWhite);
    EXPECT_EQ(t->replaceOnFirstKey, core::TypeOver::None);
}

TEST_F(ProductCodeField, EscAndInsertEmptyTheLine) {
    addProduct("1001", "12.40");
    type("1001\r");
    codeField();
    press(ui::kKeyEscape);
    EXPECT_EQ(w().Tkoodi0.text(), "");
    // Esc takes away the looked-up name and the quantity field too, not just the code.
    EXPECT_EQ(w().Tnimi.text(), "");
    EXPECT_FALSE(w().Mkpl.enabled());

    // Insert: a free text line, none when the dialog is left empty.
    type("1001\r");
    codeField();
    t.driver.whenModal("cdtxt", [&] { type("kiitos käynnistä\r"_w); });
    press(ui::kKeyInsert);
    ASSERT_EQ(t->sale.saleLineCount, 1);
    EXPECT_EQ(platform::trimRight(t->sale.line(1).lineText.view()), "KIITOS KÄYNNISTÄ"_w);
    // The product looked up before Insert must not stay in the text line, so its item code is
    // blank.
    EXPECT_EQ(platform::trim(t->sale.line(1).itemCode.view()), "");
    // The dialog's text is cleared once it has been used, so the next Insert starts with an empty
    // field.
    EXPECT_EQ(t.app.form<FreeTextDialog>(*t).kysytxt.text(), "");
    codeField();
    // Up leaves the dialog without entering the text, so the typed "rivi" gives no line.
    t.driver.whenModal("cdtxt", [&] {
        type("rivi");
        press(ui::kKeyUp);
    });
    press(ui::kKeyInsert);
    EXPECT_EQ(t->sale.saleLineCount, 1);
    EXPECT_EQ(focused(), "Tkoodi0");
}

TEST_F(ProductCodeField, SearchKeysOpenTheProductList) {
    addProduct("1001", "12.40");
    type("10");
    int opened = 0;
    t.driver.whenModal("cfhae", [&] {
        ++opened;
        EXPECT_EQ(t->search.searchFieldText, "10");
        // The shift state must reach the search as it was when the key was pressed, before the key
        // is swallowed.
        EXPECT_EQ(t->search.searchShiftState, 1);
        // The receipt gave way to the (empty) history of no customer.
        EXPECT_TRUE(w().myykuitti.lines().empty());
        t.driver.pressKey(ui::kKeyEscape);
    });
    press(ui::kKeyLessGreater, ui::kShiftMask);
    // The checks above run only inside the dialog's script, so the count proves that it opened,
    // and opened once.
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace sale
