/*
 * Runs takeStoredDocumentIntoSale() against files in a test data folder and checks the sale lines,
 * the mark, the payment frame and which files remain. StoredDocumentTakeTill sets up products and
 * an open sale window; the tests write documents, list their names in List1, queue the cashier's
 * keys and answers where some are needed, and then make the take. The keys and answers have to be
 * in place beforehand, because the take runs the dialogs and message boxes inside its own call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/till.h"
#include "customers/bonus_dialog.h"
#include "devices/devices_state.h"
#include "invoicing/invoice_question_dialog.h"
#include "invoicing/invoice_text_lines.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/stored_document_dialog.h"
#include "sale/stored_documents.h"
#include "tests/support/kill_table.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/stored_document_rows.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace sale {
namespace {

using testing_support::money;
using testing_support::StoredRow;
using testing_support::storedRowLine;
using namespace platform::literals;

constexpr int32_t kTakeCustomerKey = 42;

// The sale window of a customer's sale, with products at 10.00 and 24 % VAT, in a data set of its
// own; documents are written as the commit writes them.
struct StoredDocumentTakeTill {
    StoredDocumentTakeTill() {
        testing_support::writeNumberedMessages(*t);
        t->currentModule = '0';
        t->defaultVatRateText = "24";
        for (const char* code : {"1001", "1002", "1003"}) {
            data.addProduct(testing_support::sampleProduct(code, std::string("TUOTE ") + code));
        }
        // The rows are entered through this window's fields, so it is open with the code field in
        // focus, as in a sale.
        saleWindow(*t).show();
        saleWindow(*t).Tkoodi0.setFocus();
    }
    SaleWindow& w() { return saleWindow(*t); }
    StoredDocumentDialog& cdtil() { return t.app.form<StoredDocumentDialog>(); }
    // Sale lines count from 1 here: line(1) is the first one entered.
    const SaleLineRecord& line(int n) { return t->sale.saleLines.at(static_cast<std::size_t>(n)); }

    // An offer (number, validity caption) or order as the commit stores it.
    void writeDocument(const std::string& name, const std::string& numberCaption,
                       const std::string& detailCaption, const std::string& reference,
                       const std::vector<std::string>& rows) {
        std::string text =
            invoicing::headerLine(kTakeCustomerKey, 45000,
                                  invoicing::documentTagText(numberCaption, detailCaption, "MYY",
                                                             kTakeCustomerKey, reference)) +
            "\r\n";
        for (const std::string& row : rows) text += row + "\r\n";
        testing_support::writeBytes(t->dataFolder + name, text);
    }
    // Fills the take's input the way its caller does; List1 sorts, so the order of the names given
    // here does not matter.
    void listDocuments(const std::vector<std::string>& names) {
        cdtil().List1.clear();
        for (const std::string& name : names) cdtil().List1.addItem(name);
    }
    std::vector<std::string> prompts() {
        std::vector<std::string> shown;
        for (const ui::ShownBox& box : t.boxes.shown()) shown.push_back(box.prompt);
        return shown;
    }

    testing_support::TestTill t;
    // Built from the member above it, so the two must be declared in this order.
    testing_support::ProductDataSet data{t};
};

// What each column of a stored row becomes in the sale line; one order taken at a time.
TEST(StoredDocumentTake, RowColumnsBecomeTheSaleLine) {
    struct Case {
        const char* name;
        std::string row;
        int lines;  // lines entered
        const char* code;
        const char* text;
        const char* quantity;
        const char* unitPrice;
        float discount;
        bool warned;
    };
    // The goods row derives 18.00 / 2 = 9.00 and still carries its discount of 10. The row with
    // VAT "00" is raised by 24 %: 20.00 becomes 24.80, and 24.80 / 2 = 12.40.
    const Case cases[] = {
        {"goods row", storedRowLine({"1001", "KAHVI", "2.00", "10.00", "10", "18.00"}), 1, "1001",
         "KAHVI", "2", "9.00", 10, false},
        {"stored without VAT, product now at 24 %",
         storedRowLine({"1002", "TEE", "2.00", "10.00", "", "20.00", "00"}), 1, "1002", "TEE", "2",
         "12.40", 0, false},
        // No price per unit to derive: the stored one stands, and the entry lets the empty
        // quantity go as a typed one.
        {"quantity 0", storedRowLine({"1003", "SOKERI", "0.00", "7.50", "", "0.00"}), 0, "", "",
         "0", "0", 0, false},
        {"text row", testing_support::storedTextLine("TOIMITUS PERJANTAINA"), 1, "",
         "TOIMITUS PERJANTAINA", "0", "0", 0, false},
        {"product gone from the register",
         storedRowLine({"9999", "POISTETTU", "1.00", "5.00", "", "5.00"}), 0, "", "", "0", "0", 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh till for each row, so that no line, field or box of the case before counts.
        StoredDocumentTakeTill s;
        s.writeDocument("002A0001.0BT", " Tilausnumero = 00001", " Toimitusaika = *", "", {c.row});
        s.listDocuments({"002A0001.0BT"});
        // The question about deleting comes even when the row gave no line. One listed document is
        // taken without cdtil, so no keys are needed.
        s.t.boxes.queueAnswer(ui::kAnswerNo);
        takeStoredDocumentIntoSale(*s.t, StoredDocumentMode::Orders);
        ASSERT_EQ(s.t->sale.saleLineCount, c.lines);
        if (c.lines > 0) {
            EXPECT_EQ(platform::trim(s.line(1).itemCode.view()), c.code);
            EXPECT_EQ(platform::trim(s.line(1).lineText.view()), c.text);
            EXPECT_EQ(s.line(1).quantity, money(c.quantity));
            EXPECT_EQ(s.line(1).unitPrice, money(c.unitPrice));
            EXPECT_FLOAT_EQ(s.line(1).discountPercent, c.discount);
        }
        const std::vector<std::string> prompts = s.prompts();
        // Searched among all the prompts, because the question about deleting is shown as well.
        EXPECT_EQ(std::find(prompts.begin(), prompts.end(),
                            " Tuotetta 9999 ei löytynyt - ohitetaan "_w) != prompts.end(),
                  c.warned);
        EXPECT_TRUE(platform::fileExists(s.t->dataFolder + "002A0001.0BT")) << "No keeps it";
    }
}

// Two offers marked in cdtil: both taken in list order with their references, the payment frame
// open, and Yes deletes them.
TEST(StoredDocumentTake, MarkedOffersAreTakenAndDeletedOnYes) {
    StoredDocumentTakeTill s;
    s.writeDocument("002A0042.0BX", " Tarjousnumero = 00042", " Voimassa toistaiseksi ", "R1",
                    {storedRowLine({"1001", "KAHVI", "1.00", "10.00", "", "10.00"})});
    s.writeDocument("002A0043.0BX", " Tarjousnumero = 00043", " Voimassa 31.12.2024 asti", "R2",
                    {storedRowLine({"1002", "TEE", "3.00", "10.00", "", "30.00"})});
    // Given in reverse: the sorted List1 puts 0042 first, which the expected lines and references
    // rely on.
    s.listDocuments({"002A0043.0BX", "002A0042.0BX"});
    std::vector<std::string> listed;
    s.t.driver.whenModal("cdtil", [&] {
        for (int n = 0; n < s.cdtil().tlist.listCount(); ++n) {
            listed.push_back(s.cdtil().tlist.list(n));
        }
        // The blank marks row 0; Enter on row 1 marks that one and takes both.
        s.t.driver.typeText(" ");
        s.t.driver.pressKey(ui::kKeyDown);
        s.t.driver.pressKey(ui::kKeyReturn);
    });
    s.t.boxes.queueAnswer(ui::kAnswerYes);
    takeStoredDocumentIntoSale(*s.t, StoredDocumentMode::Offers);

    ASSERT_EQ(listed.size(), 2U);
    // The list leaves out the last five characters before the "@", so "toistaiseksi" appears as
    // "toistaise". The date fills the ten characters from position 11, after three blanks, five
    // digits and two blanks.
    EXPECT_EQ(platform::trimRight(listed[0]),
              "   00042  " + platform::mid(listed[0], 11, 10) + "  toistaise");
    // Here the same cut removes the word "asti".
    EXPECT_TRUE(listed[1].ends_with("  31.12.2024")) << listed[1];
    ASSERT_EQ(s.t->sale.saleLineCount, 2);
    EXPECT_EQ(platform::trim(s.line(1).itemCode.view()), "1001");
    EXPECT_EQ(platform::trim(s.line(2).itemCode.view()), "1002");
    // Each reference brings a leading blank; the mark's text is trimmed in front.
    EXPECT_EQ(invoicing::customerReference(*s.t), " R1 R2");
    EXPECT_EQ(s.cdtil().mark().text, "R1 R2");
    EXPECT_TRUE(s.w().maframe.visible());
    // One KAHVI at 10.00 and three TEE at 10.00 make 40.00.
    EXPECT_EQ(s.w().Annettu[2].text(), "40.00");
    EXPECT_TRUE(s.w().Annettu[2].enabled());
    EXPECT_EQ(s.w().myframe.height(), SaleWindow::kPaymentLineFrameHeight);
    EXPECT_EQ(s.t->devices.customerDisplayBuffer.substr(20, 8), "YHTEENSÄ"_w);
    EXPECT_EQ(s.prompts().back(), " Saako nämä tarjousrivit poistaa tarjouskannasta ? "_w);
    EXPECT_EQ(s.t.boxes.shown().back().title, " Kysymys");
    EXPECT_FALSE(platform::fileExists(s.t->dataFolder + "002A0042.0BX"));
    EXPECT_FALSE(platform::fileExists(s.t->dataFolder + "002A0043.0BX"));
    // The focus is set after the box about deleting, so it must end up here.
    EXPECT_EQ(s.t.driver.focusedName(), "Annettu(0)");
}

// Esc in cdtil takes nothing: no line, the mark emptied, the documents in place. A header whose
// "@" comes before column 54 lists no text instead of a text running backwards.
TEST(StoredDocumentTake, NothingMarkedEntersNothing) {
    StoredDocumentTakeTill s;
    s.writeDocument("002A0001.0BT", " Tilausnumero = 00001", " Toimitusaika = VIIKKO 3", "",
                    {storedRowLine({"1001", "KAHVI", "1.00", "10.00", "", "10.00"})});
    // In this header the "@" stands in column 39, and 39 - 54 is below zero, so the row ends after
    // the date and its two blanks.
    testing_support::writeBytes(s.t->dataFolder + "002A0002.0BT",
                                "00004201.01.2024 Tilausnumero = 00002 @MY = MYY\r\n");
    s.listDocuments({"002A0001.0BT", "002A0002.0BT"});
    std::vector<std::string> listed;
    s.t.driver.whenModal("cdtil", [&] {
        for (int n = 0; n < s.cdtil().tlist.listCount(); ++n) {
            listed.push_back(s.cdtil().tlist.list(n));
        }
        s.t.driver.pressKey(ui::kKeyEscape);
    });
    // A mark from an earlier search is put in place to show that taking nothing forgets it.
    s.cdtil().setMark({StoredDocumentMark::Kind::Found, "002A0001.0BT"});
    takeStoredDocumentIntoSale(*s.t, StoredDocumentMode::Orders);
    ASSERT_EQ(listed.size(), 2U);
    EXPECT_TRUE(platform::trimRight(listed[0]).ends_with("VIIKKO 3")) << listed[0];
    EXPECT_EQ(listed[1], "   00002  01.01.2024  ");
    EXPECT_EQ(s.t->sale.saleLineCount, 0);
    EXPECT_EQ(s.cdtil().mark().text, "");
    // No box at all: with nothing chosen the take returns before payment and the question about
    // deleting.
    EXPECT_TRUE(s.t.boxes.shown().empty());
    EXPECT_TRUE(platform::fileExists(s.t->dataFolder + "002A0001.0BT"));
}

// A .0IX recipe with a 10 % discount from cdbon: each row at 90 % of its stored price per unit
// unless the product's own price is lower; the file goes.
TEST(StoredDocumentTake, ARecipeDiscountOnlyLowersPrices) {
    StoredDocumentTakeTill s;
    // Without this value the discount is not asked and the price share stays 100.
    s.t->registry.set("Riroruvar", "Bonus", "1");
    testing_support::writeBytes(
        s.t->dataFolder + "SETTI.0IX",
        "000000" + std::string("01.01.2024") + " Pikakoodi = SETTI @MY = MYY\r\n" +
            storedRowLine({"1001", "KAHVI", "2.00", "10.00", "", "20.00"}) + "\r\n" +
            storedRowLine({"1002", "TEE", "1.00", "12.00", "", "12.00"}) + "\r\n");
    s.listDocuments({"SETTI.0IX"});
    std::string label;
    StoredDocumentMark::Kind markAsked = StoredDocumentMark::Kind::None;
    // Reads the mark while the question is open, as the rows must be announced before it is asked.
    s.t.driver.whenModal("cdbon", [&] {
        label = s.t.app.form<customers::BonusDialog>().Label1.caption();
        markAsked = s.cdtil().mark().kind;
        s.t.driver.typeText("10\r");
    });
    takeStoredDocumentIntoSale(*s.t, StoredDocumentMode::Recipe);
    EXPECT_EQ(label, "Alennus");
    EXPECT_EQ(markAsked, StoredDocumentMark::Kind::RowsComing)
        << "the products found leave the line fields to the rows";
    ASSERT_EQ(s.t->sale.saleLineCount, 2);
    // 20.00 at 90 % is 18.00, for 2 pieces 9.00 each, which is below the product's 10.00. The
    // second row gives 12.00 x 0.9 = 10.80, which is not, so the product's price stands.
    EXPECT_EQ(s.line(1).unitPrice, money("9.00"));
    EXPECT_EQ(s.line(2).unitPrice, money("10.00")) << "10.80 would be above the price shown";
    EXPECT_FALSE(platform::fileExists(s.t->dataFolder + "SETTI.0IX"));
    // A recipe ends without payment: the sale goes on.
    EXPECT_FALSE(s.w().maframe.visible());
}

// A recipe is taken only by a plain name of the data folder.
TEST(StoredDocumentTake, ARecipeNameOutsideTheDataFolderTakesNothing) {
    StoredDocumentTakeTill s;
    core::makeDirectoryQuietly(s.t->dataFolder + "sub");
    // The file exists and holds a row that could be entered, so it is the name that keeps the sale
    // empty.
    testing_support::writeBytes(s.t->dataFolder + "sub/X.0ID",
                                "X @MY = MYY\r\n" +
                                    storedRowLine({"1001", "KAHVI", "1.00", "10.00", "", "10.00"}) +
                                    "\r\n");
    s.listDocuments({"sub/X.0ID"});
    takeStoredDocumentIntoSale(*s.t, StoredDocumentMode::KeptRecipe);
    EXPECT_EQ(s.t->sale.saleLineCount, 0);
}

// The offers taken and deleted on Yes, killed at every change: both are there or neither, and
// the next start needs no hand work.
TEST(StoredDocumentTake, DeletingTheTakenOffersIsAllOrNothing) {
    StoredDocumentTakeTill s;
    for (const char* name : {"002A0042.0BX", "002A0043.0BX"}) {
        s.writeDocument(name, " Tarjousnumero = 00042", " Voimassa toistaiseksi ", "",
                        {storedRowLine({"1001", "KAHVI", "1.00", "10.00", "", "10.00"})});
    }
    // The first callback prepares a run, the second does it, and the third starts the till on what
    // the kill left behind and says whether that went without a message. The last one selects the
    // offers by their ending.
    const auto table = testing_support::killAtEveryChange(
        s.t.folder->path(),
        [&] {
            s.t->files.closeAll();
            s.t.boxes.clear();
            // Queued anew for each run, as a run goes through cdtil and the question about
            // deleting again.
            s.t.driver.whenModal("cdtil", [&] {
                s.t.driver.typeText(" ");
                s.t.driver.pressKey(ui::kKeyDown);
                s.t.driver.pressKey(ui::kKeyReturn);
            });
            s.t.boxes.queueAnswer(ui::kAnswerYes);
        },
        [&] {
            core::manageDataFiles(*s.t, 0);
            // List1 is filled inside the run, as the take reads its names from there.
            s.listDocuments({"002A0042.0BX", "002A0043.0BX"});
            takeStoredDocumentIntoSale(*s.t, StoredDocumentMode::Offers);
        },
        [&] {
            s.t.boxes.clear();
            core::manageDataFiles(*s.t, 0);
            core::checkDatabaseAtStart(*s.t);
            // An empty list of boxes means the start had nothing to tell the cashier.
            return s.t.boxes.shown().empty();
        },
        [](const std::string& name) { return name.ends_with(".0BX"); });
    // Without this a table with no kill points would pass too.
    EXPECT_GT(table.points, 0);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

}  // namespace
}  // namespace sale
