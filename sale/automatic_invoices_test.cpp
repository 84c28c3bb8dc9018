// The automatic invoices through the real sale window: the files of the data folder become
// invoiced sales as the module switch brings the sale to the front.

#include "invoicing/automatic_invoices.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/log_record.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/write_mode_scope.h"
#include "customers/party_access.h"
#include "customers/payment_terms.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/commit_till.h"
#include "tests/support/kill_table.h"
#include "tests/support/product_data_set.h"

namespace sale {
namespace {

using core::LogRecord;
using namespace platform::literals;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::writeBytes;

// A product line of an automatic-invoice file: the code in 13 columns, the text, TAB, quantity.
std::string itemLine(const std::string& code, const std::string& text, const std::string& qty) {
    std::string line = code;
    line.resize(13, ' ');
    return line + text + "\t" + qty + "\r\n";
}

std::string textLine(const std::string& text) {
    return std::string(13, ' ') + text + "\r\n";
}

struct AutomaticTill : testing_support::CommitTill {
    AutomaticTill() {
        w().show();
        data.addProduct(testing_support::sampleProduct("ABC", "KUUKAUSIMAKSU"));
        data.addProduct(testing_support::sampleProduct("DEF", "HUOLTO"));
    }
    // A customer with its notes; returns its key record number.
    int32_t customer(const std::string& code, const std::string& notes) {
        const int32_t number = data.addKey("A" + code, code + " OY");
        core::WriteModeScope bracket(*t);
        customers::readKeyInfo(*t, number).notesText = notes;
        customers::writeKeyInfo(*t, number);
        bracket.leave();
        return number;
    }
    std::string notes(int32_t number) {
        return customers::readKeyInfo(*t, number).notesText.trimmed();
    }
    void file(const std::string& name, const std::string& bytes) {
        writeBytes(t->dataFolder + name, bytes);
    }
    bool has(const std::string& name) { return platform::fileExists(t->dataFolder + name); }
    void run(bool yes = true) {
        if (yes) t.boxes.queueAnswer(ui::kAnswerYes);
        invoicing::makeAutomaticInvoices(*t);
    }
    std::vector<LogRecord> journal() { return recordsOf<LogRecord>(journalBytes()); }
    // The closing records of the vouchers, by customer key.
    std::vector<int32_t> invoicedCustomers() {
        std::vector<int32_t> customers;
        for (const LogRecord& r : journal()) {
            if (r.recordType.str() == "A" && r.attribute != 14)
                customers.push_back(r.keyRecordNumber);
        }
        return customers;
    }
    std::vector<std::string> prompts() {
        std::vector<std::string> shown;
        for (const ui::ShownBox& box : t.boxes.shown()) shown.push_back(box.prompt);
        return shown;
    }
};

TEST(AutomaticInvoices, EachFileBecomesAnInvoicedSaleWithItsTermAndReference) {
    AutomaticTill a;
    const int32_t first = a.customer("1001", "LASKUTUS\r\nref=order 55\r\nMUUTA");
    const int32_t second = a.customer("1002", "ME=7 PV NETTO");
    a.file("1001.bil", itemLine("ABC", "MONTHLY FEE", "1") + textLine("TAMMIKUU 2025") +
                           itemLine("DEF", "HUOLTO", "2"));
    a.file("1002.BIL", itemLine("ABC", "MONTHLY FEE", "3"));
    a.file("0001.bix", "ROWS");
    a.run();

    ASSERT_EQ(a.prompts().at(0), " Tehdäänkö nyt automaattilaskut?  "_w);
    EXPECT_EQ(a.t.boxes.shown().at(0).title, " Kysymys");
    EXPECT_EQ(a.t.boxes.shown().at(0).style & ui::kDefaultButton2, ui::kDefaultButton2);
    EXPECT_EQ(a.prompts().size(), 1u) << a.prompts().back();
    EXPECT_EQ(a.invoicedCustomers(), (std::vector<int32_t>{first, second}));
    for (const char* gone : {"1001.bil", "1002.BIL", "0001.bix"}) EXPECT_FALSE(a.has(gone)) << gone;

    // The first voucher: product ABC with the text MONTHLY FEE (a text record before it) and
    // quantity 1, the text line, and product DEF twice under its own name.
    std::vector<std::string> lines;
    for (const LogRecord& r : a.journal()) {
        const std::string type = r.recordType.str();
        if (r.keyRecordNumber != first || (type != "M" && type != "T" && type != "Q")) continue;
        lines.push_back(type + " " + r.itemCode.trimmed() +
                        (type == "M" ? " " + core::formatAmount(r.amount3, 100) : ""));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"T ABC", "M ABC 1", "Q ", "M DEF 2"}));

    // Both customers keep the term; the first invoice carries the customer's reference.
    EXPECT_EQ(a.notes(first), "LASKUTUS\r\nref=order 55\r\nMUUTA\r\nME=14 PÄIVÄÄ NETTO"_w);
    EXPECT_EQ(a.notes(second), "ME=14 PÄIVÄÄ NETTO"_w);
    const std::vector<std::string> invoices = platform::listFolder(a.t->dataFolder, "*.lku");
    ASSERT_EQ(invoices.size(), 2u);
    const std::string firstInvoice = readBytes(a.t->dataFolder + invoices[0]);
    for (const char* text : {"ORDER 55", "MONTHLY FEE", "TAMMIKUU 2025", "HUOLTO"})
        EXPECT_NE(firstInvoice.find(text), std::string::npos) << text;
    EXPECT_EQ(readBytes(a.t->dataFolder + invoices[1]).find("ORDER 55"), std::string::npos);
    // The window waits for the next customer.
    EXPECT_EQ(a->sale.saleLineCount, 0);
    EXPECT_EQ(a.w().akoodi0.text(), "");
    EXPECT_FALSE(a.w().maframe.visible());
}

TEST(AutomaticInvoices, NothingIsAskedWithoutFilesAndNoKeepsEveryFile) {
    AutomaticTill a;
    a.customer("1001", "");
    a.file("0001.bix", "ROWS");
    a.run(false);
    EXPECT_TRUE(a.t.boxes.shown().empty());
    EXPECT_TRUE(a.has("0001.bix"));

    a.file("1001.bil", itemLine("ABC", "MONTHLY FEE", "1"));
    a.run(false);
    ASSERT_EQ(a.t.boxes.shown().size(), 1u);
    EXPECT_TRUE(a.has("1001.bil"));
    EXPECT_TRUE(a.has("0001.bix"));
    EXPECT_TRUE(a.invoicedCustomers().empty());
}

// An unknown customer's file joins its .bir, never replacing it; an unreadable file and one with
// a product line without TAB are named and kept; the run goes on past all three.
TEST(AutomaticInvoices, FilesThatCannotBeInvoicedAreNamedAndTheRunGoesOn) {
    AutomaticTill a;
    const int32_t customer = a.customer("1004", "");
    a.customer("1002", "");
    a.customer("1003", "");
    a.file("1001.bil", itemLine("ABC", "NEW", "1"));
    a.file("1001.bir", "OLD\r\n");
    a.file("1002.bil", "ABC          MONTHLY FEE 1\r\n");
    a.file("1003.bil", itemLine("ABC", "X", "1"));
    a.file("1004.bil", itemLine("ABC", "MONTHLY FEE", "1"));
    {
        const platform::File held = platform::File::openExclusive(a.t->dataFolder + "1003.bil");
        a.run();
    }
    const std::vector<std::string> prompts = a.prompts();
    ASSERT_EQ(prompts.size(), 4u);
    EXPECT_EQ(prompts[1], " Asiakasta 1001 ei löydy "_w);
    EXPECT_EQ(a.t.boxes.shown()[1].title, "Virhe");
    EXPECT_EQ(a.t.boxes.shown()[1].style, ui::kOkOnly + ui::kIconInformation);
    EXPECT_NE(prompts[2].find("1002.bil"), std::string::npos);
    EXPECT_NE(prompts[2].find("sarkain"), std::string::npos);
    EXPECT_NE(prompts[3].find("1003.bil"), std::string::npos);
    EXPECT_EQ(readBytes(a.t->dataFolder + "1001.bir"), "OLD\r\n" + itemLine("ABC", "NEW", "1"));
    EXPECT_FALSE(a.has("1001.bil"));
    EXPECT_TRUE(a.has("1002.bil"));
    EXPECT_TRUE(a.has("1003.bil"));
    EXPECT_FALSE(a.has("1004.bil"));
    EXPECT_EQ(a.invoicedCustomers(), (std::vector<int32_t>{customer}));
}

// A sale the commit refuses (a product gone from the register) is emptied; its file, the later
// files and the .bix files stay, and the run stops.
TEST(AutomaticInvoices, ARefusedCommitKeepsTheFileEmptiesTheSaleAndStopsTheRun) {
    AutomaticTill a;
    a.customer("1001", "");
    a.customer("1002", "");
    a.file("1001.bil", itemLine("ABC", "MONTHLY FEE", "1") + itemLine("GONE", "VANHA", "1"));
    a.file("1002.bil", itemLine("ABC", "MONTHLY FEE", "1"));
    a.file("0001.bix", "ROWS");
    const std::string before = a.journalBytes();
    a.run();
    EXPECT_TRUE(a.has("1001.bil"));
    EXPECT_TRUE(a.has("1002.bil"));
    EXPECT_TRUE(a.has("0001.bix"));
    EXPECT_TRUE(a.invoicedCustomers().empty());
    EXPECT_EQ(a->sale.saleLineCount, 0);
    ASSERT_FALSE(a.prompts().empty());
    EXPECT_NE(a.prompts().back().find("1001.bil"), std::string::npos);
}

// Killed at any write of its commit, clean or torn, an automatic invoice leaves its file invoiced
// and gone, or not invoiced and in place: never invoiced and still there to be invoiced again.
TEST(AutomaticInvoices, AFileGoesWithItsVoucherOrNotAtAll) {
    AutomaticTill a;
    a.customer("1001", "");
    a.file("1001.bil", itemLine("ABC", "MONTHLY FEE", "1"));
    a.w().takeAutomaticInvoiceCustomer(*a, "1001");
    a.w().enterAutomaticInvoiceLine(*a, {"ABC", "MONTHLY FEE", "1"});
    a.w().prepareAutomaticInvoicePayment(*a, "1001");
    const SaleState sale = a->sale;
    const auto table = testing_support::killAtEveryChange(
        a.t.folder->path(),
        [&] {
            a->files.closeAll();
            a->writeModeDepth = 0;
            a->sale = sale;
            a.t.boxes.clear();
        },
        [&] {
            core::manageDataFiles(*a, 0);
            if (!a.w().commitAutomaticInvoice(*a, a->dataFolder + "1001.bil")) {
                throw std::runtime_error("not stored");
            }
        },
        [&] {
            core::manageDataFiles(*a, 0);
            core::checkDatabaseAtStart(*a);
            return a.t.boxes.shown().empty();
        },
        [](const std::string& name) {
            return name.rfind("DALMO.0", 0) == 0 || name.ends_with(".bil");
        });
    EXPECT_GT(table.points, 10);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

}  // namespace
}  // namespace sale
