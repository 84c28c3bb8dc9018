#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/key_register.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "invoicing/invoice_text_lines.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale_documents.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/stored_document_dialog.h"
#include "tests/support/kill_table.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/stored_document_rows.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace sale {
namespace {

using testing_support::storedRowLine;
using namespace platform::literals;

// The sale window in a data set of its own, with the products 1001 and 1002 and the customer 100,
// whose stored documents and automatic rows are written as the commit writes them.
struct SaleStartTill {
    SaleStartTill() {
        testing_support::writeNumberedMessages(*t);
        t->currentModule = '0';
        t->defaultVatRateText = "24";
        for (const char* code : {"1001", "1002"}) {
            data.addProduct(testing_support::sampleProduct(code, std::string("TUOTE ") + code));
        }
        customerKey = data.addKey("A100", "VIRTANEN OY\r\nKATU 1");
        w().show();
        w().Tkoodi0.setFocus();
    }
    SaleWindow& w() { return saleWindow(*t); }
    StoredDocumentDialog& cdtil() { return t.app.form<StoredDocumentDialog>(); }
    std::string focused() const { return t.driver.focusedName(); }

    // Up to the customer code, the code typed and Enter: the product code takes the focus.
    void chooseCustomer(const std::string& code) {
        t.driver.pressKey(ui::kKeyUp);
        ASSERT_EQ(focused(), "akoodi0");
        t.driver.typeText(code + "\r");
    }
    // A stored offer or order of key record `key` with one row of the product.
    std::string writeDocument(int32_t key, int number, bool offer, const std::string& product) {
        const std::string name = documentKeyPrefix(key) +
                                 platform::right("000" + std::to_string(number), 4) +
                                 (offer ? ".0BX" : ".0BT");
        const std::string tag =
            offer ? " Tarjousnumero = 000" + std::to_string(number) + " Voimassa toistaiseksi "
                  : " Tilausnumero = 000" + std::to_string(number) + " Toimitusaika = *";
        testing_support::writeBytes(
            t->dataFolder + name,
            invoicing::headerLine(key, 45000, invoicing::documentTagText(tag, "", "MYY", key, "")) +
                "\r\n" + storedRowLine({product, "RIVI", "1.00", "10.00", "", "10.00"}) + "\r\n");
        return name;
    }
    std::vector<std::string> prompts() {
        std::vector<std::string> shown;
        for (const ui::ShownBox& box : t.boxes.shown()) shown.push_back(box.prompt);
        return shown;
    }
    std::string code(int n) {
        return platform::trim(t->sale.saleLines.at(static_cast<std::size_t>(n)).itemCode.view());
    }

    testing_support::TestTill t;
    testing_support::ProductDataSet data{t};
    int32_t customerKey = 0;
};

const std::string kOffersQuestion =
    " Asiakkaalla on sisällä tarjouskantaa.\r\n Haluatko nyt käsitellä tarjouksia? "_w;
const std::string kOrdersQuestion =
    " Asiakkaalla on sisällä tilauskantaa.\r\n Haluatko nyt käsitellä tilauksia ? "_w;
const std::string kDeleteOffers = " Saako nämä tarjousrivit poistaa tarjouskannasta ? "_w;
const std::string kDeleteOrders = " Saako nämä tilausrivit poistaa tilauskannasta ? "_w;

// The offers are asked first, the orders on No; Yes takes those and asks nothing more. A
// document named for another key that shares the file name prefix is never offered.
TEST(SaleStart, OffersThenOrdersWithScriptedAnswers) {
    struct Case {
        const char* name;
        bool offer;
        bool order;
        std::vector<int> answers;
        std::vector<std::string> asked;
        const char* taken;  // product of the line taken, "" for none
    };
    const Case cases[] = {
        {"offers taken",
         true,
         true,
         {ui::kAnswerYes, ui::kAnswerNo},
         {kOffersQuestion, kDeleteOffers},
         "1001"},
        {"offers declined, orders taken",
         true,
         true,
         {ui::kAnswerNo, ui::kAnswerYes, ui::kAnswerNo},
         {kOffersQuestion, kOrdersQuestion, kDeleteOrders},
         "1002"},
        {"both declined",
         true,
         true,
         {ui::kAnswerNo, ui::kAnswerNo},
         {kOffersQuestion, kOrdersQuestion},
         ""},
        {"orders only, defaults", false, true, {}, {kOrdersQuestion}, ""},
        {"nothing stored", false, false, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaleStartTill s;
        const int32_t sharing = s.customerKey + 0x10000;
        const std::string stranger = s.writeDocument(sharing, 99, true, "1002");
        const std::string offer = c.offer ? s.writeDocument(s.customerKey, 42, true, "1001") : "";
        const std::string order = c.order ? s.writeDocument(s.customerKey, 7, false, "1002") : "";
        for (const int answer : c.answers) s.t.boxes.queueAnswer(answer);
        s.chooseCustomer("100");
        EXPECT_EQ(s.prompts(), c.asked);
        if (*c.taken != '\0') {
            ASSERT_EQ(s.t->sale.saleLineCount, 1);
            EXPECT_EQ(s.code(1), c.taken);
            EXPECT_TRUE(s.w().maframe.visible());
            EXPECT_EQ(s.focused(), "Annettu(0)");
        } else {
            EXPECT_EQ(s.t->sale.saleLineCount, 0);
            EXPECT_EQ(s.focused(), "Tkoodi0");
            EXPECT_EQ(s.cdtil().mark().text, order) << "the first order found holds the questions";
        }
        // Declining leaves every file in place; another key's document is never touched.
        EXPECT_TRUE(platform::fileExists(s.t->dataFolder + stranger));
        EXPECT_TRUE(!c.offer || platform::fileExists(s.t->dataFolder + offer));
        EXPECT_TRUE(!c.order || platform::fileExists(s.t->dataFolder + order));
    }
}

// The documents are offered once per entry into the customer field; declined offers without
// orders are offered again, the anonymous customer never.
TEST(SaleStart, DocumentsAreOfferedOncePerCustomerEntry) {
    SaleStartTill s;
    s.writeDocument(s.customerKey, 42, true, "1001");
    s.writeDocument(s.customerKey, 7, false, "1002");
    s.chooseCustomer("100");
    ASSERT_EQ(s.prompts().size(), 2U);
    s.w().Tkoodi0.setFocus();
    s.t.driver.pressKey(ui::kKeyEscape);
    s.w().akoodi0.setFocus();
    s.w().Tkoodi0.setFocus();
    // The code field entered again, as when the cashier comes back from another window.
    s.w().Tkoodi0.onGotFocus();
    EXPECT_EQ(s.prompts().size(), 2U) << "the marker holds the first order";

    SaleStartTill offersOnly;
    offersOnly.writeDocument(offersOnly.customerKey, 42, true, "1001");
    offersOnly.chooseCustomer("100");
    EXPECT_EQ(offersOnly.cdtil().mark().text, "");
    offersOnly.t.driver.pressKey(ui::kKeyUp);
    offersOnly.t.driver.pressKey(ui::kKeyReturn);
    EXPECT_EQ(offersOnly.prompts(), (std::vector<std::string>{kOffersQuestion, kOffersQuestion}));

    SaleStartTill anonymous;
    const int32_t anonymousKey = core::findOrCreateKeyRecord(*anonymous.t, "A*");
    anonymous.writeDocument(anonymousKey, 1, true, "1001");
    anonymous.chooseCustomer("");
    EXPECT_EQ(anonymous.w().akoodi0.text(), "*");
    EXPECT_TRUE(anonymous.prompts().empty());
}

// Automatic rows: a text row and the known product rows are entered once; a row whose product is
// unknown or that has no TAB is named and kept, and the file holds only those afterwards.
TEST(SaleStart, AutomaticRowsEnterTheKnownRowsAndKeepTheRest) {
    SaleStartTill s;
    const std::string unknown = testing_support::automaticRowLine("9999", "POISTUNUT", "1.00");
    const std::string noTab = testing_support::padded("1002", 13) + "ILMAN SARKAINTA 2.00";
    testing_support::writeBytes(s.t->dataFolder + "0100.bix",
                                std::string(13, ' ') + "HUOLTOSOPIMUS\r\n" +
                                    testing_support::automaticRowLine("1001", "HUOLTO", "3.00") +
                                    "\r\n" + unknown + "\r\n" + noTab + "\r\n");
    s.chooseCustomer("100");
    ASSERT_EQ(s.t.boxes.shown().size(), 3U);
    EXPECT_EQ(s.t.boxes.shown()[0].prompt,
              " Asiakkaalla on sisällä automaattirivejä.\r\n Haluatko nyt ottaa ne "
              "käsittelyyn ? "_w);
    EXPECT_EQ(s.t.boxes.shown()[0].title, " Kysymys ");
    EXPECT_EQ(s.t.boxes.shown()[0].style, ui::kYesNo + ui::kIconQuestion);
    EXPECT_EQ(s.t.boxes.shown()[1].prompt, " Tuotetta 9999 ei löytynyt - ohitetaan "_w);
    EXPECT_EQ(s.t.boxes.shown()[2].prompt, " Tuotetta 1002 ei löytynyt - ohitetaan "_w);
    ASSERT_EQ(s.t->sale.saleLineCount, 2);
    EXPECT_EQ(platform::trim(s.t->sale.saleLines[1].lineText.view()), "HUOLTOSOPIMUS");
    EXPECT_EQ(s.code(2), "1001");
    EXPECT_EQ(platform::trim(s.t->sale.saleLines[2].lineText.view()), "HUOLTO");
    EXPECT_EQ(s.t->sale.saleLines[2].quantity, testing_support::money("3"));
    EXPECT_EQ(testing_support::readBytes(s.t->dataFolder + "0100.bix"),
              unknown + "\r\n" + noTab + "\r\n");
}

// Every row entered: the file goes. No: it stays, nothing entered. The anonymous customer gets
// the rows numbered 0000.
TEST(SaleStart, AutomaticRowsGoOnlyWhenAllAreTaken) {
    const std::string rows = testing_support::automaticRowLine("1001", "HUOLTO", "1.00") + "\r\n";
    struct Case {
        const char* customer;
        const char* file;
        int answer;
        int lines;
        bool stays;
    };
    for (const Case& c : {Case{"100", "0100.bix", ui::kAnswerYes, 1, false},
                          Case{"100", "0100.BIX", ui::kAnswerNo, 0, true},
                          Case{"", "0000.BIX", ui::kAnswerYes, 1, false}}) {
        SCOPED_TRACE(c.file);
        SaleStartTill s;
        testing_support::writeBytes(s.t->dataFolder + c.file, rows);
        s.t.boxes.queueAnswer(c.answer);
        s.chooseCustomer(c.customer);
        EXPECT_EQ(s.t->sale.saleLineCount, c.lines);
        EXPECT_EQ(platform::fileExists(s.t->dataFolder + c.file), c.stays);
        EXPECT_EQ(s.focused(), "Tkoodi0");
    }
}

// The field's own start: white on black, no money movement left over, the customer code locked
// and the line fields emptied and locked; while a line is selected only the browse help.
TEST(SaleStart, TheFieldReadiesTheLineOrTheBrowsedLine) {
    SaleStartTill s;
    s.t->sale.paymentOnlyMode = -1;
    s.t->sale.postingText = "NOSTO";
    s.w().Mkpl.setText("2");
    s.chooseCustomer("100");
    EXPECT_EQ(s.w().Tkoodi0.backColor(), ui::kBlack);
    EXPECT_EQ(s.w().Tkoodi0.foreColor(), ui::kWhite);
    EXPECT_EQ(s.t->sale.paymentOnlyMode, 0);
    EXPECT_EQ(s.t->sale.postingText, "");
    EXPECT_FALSE(s.w().akoodi0.enabled());
    EXPECT_FALSE(s.w().Mkpl.enabled());
    EXPECT_EQ(s.w().Mkpl.text(), "");
    EXPECT_EQ(s.w().ohje.caption(), "   INFO : Anna tuotekoodi tai hae se hakemistosta");
    EXPECT_EQ(s.w().Asframe.foreColor(), ui::rgb(0, 0, 128));

    s.t.driver.typeText("1001\r\r");
    ASSERT_EQ(s.t->sale.saleLineCount, 1);
    EXPECT_EQ(s.w().ohje.caption(), "   INFO : Tuleeko vielä ostoksia vai pyydetäänkö maksu ?"_w);
    s.w().akoodi0.setEnabled(true);
    ASSERT_TRUE(s.w().akoodi0.setFocus());
    s.w().setSelectedLine(1);
    s.w().Mkpl.setText("5");
    s.w().Tkoodi0.setFocus();
    EXPECT_EQ(s.w().ohje.caption(), "   INFO : Muuta valitun myyntirivin tietoja ");
    EXPECT_EQ(s.w().Mkpl.text(), "5") << "nothing else happens while browsing";
}

// "Focus" "On": without a customer code the cashier is sent to the customer code first.
TEST(SaleStart, FocusOnSendsTheCashierToTheCustomerCode) {
    SaleStartTill s;
    s.t->registry.set("Asiakas", "Focus", "On");
    s.w().unload();
    s.w().show();
    s.w().Tkoodi0.setFocus();
    EXPECT_EQ(s.focused(), "akoodi0");
    EXPECT_FALSE(s.w().Tkoodi0.enabled());
    EXPECT_EQ(s.w().myylista.listCount(), 0);
    s.t.driver.typeText("\r");
    EXPECT_EQ(s.w().akoodi0.text(), "*");
    EXPECT_EQ(s.focused(), "Tkoodi0");
}

// The automatic rows file rewritten with the rows kept, killed at every change: the old file or
// the new one, and the next start needs no hand work.
TEST(SaleStart, KeepingTheAutomaticRowsNotTakenIsAllOrNothing) {
    SaleStartTill s;
    testing_support::writeBytes(
        s.t->dataFolder + "0100.bix",
        testing_support::automaticRowLine("1001", "HUOLTO", "1.00") + "\r\n" +
            testing_support::automaticRowLine("9999", "POISTUNUT", "1.00") + "\r\n");
    const auto table = testing_support::killAtEveryChange(
        s.t.folder->path(),
        [&] {
            s.t->files.closeAll();
            s.t.boxes.clear();
        },
        [&] {
            core::manageDataFiles(*s.t, 0);
            s.chooseCustomer("100");
        },
        [&] {
            s.t.boxes.clear();
            core::manageDataFiles(*s.t, 0);
            core::checkDatabaseAtStart(*s.t);
            return s.t.boxes.shown().empty();
        },
        [](const std::string& name) { return platform::upperCase(name).starts_with("0100.BIX"); });
    EXPECT_GT(table.points, 0);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

}  // namespace
}  // namespace sale
