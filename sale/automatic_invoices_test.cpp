// The automatic invoices through the real sale window: the files of the data folder become
// invoiced sales as the module switch brings the sale to the front.

#include "invoicing/automatic_invoices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/amount_format.h"
#include "core/log_record.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "core/write_mode_scope.h"
#include "customers/party_access.h"
#include "customers/payment_terms.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "tests/support/commit_till.h"
#include "tests/support/file_calls.h"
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

std::string invoiceTextLine(const std::string& text) {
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
        bracket.commit();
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
    a.file("1001.bil", itemLine("ABC", "MONTHLY FEE", "1") + invoiceTextLine("TAMMIKUU 2025") +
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

// A file whose delete is refused at the commit that settles it: moved to its .bir (an unknown
// customer) or invoiced. One box names the file, says its delete waits and what the file left
// standing means (later brackets that try the delete again tell it waiting again); the run
// stops there, and the next start deletes the file.
TEST(AutomaticInvoices, AFileWhoseDeleteIsRefusedAtItsCommitIsToldInOneBox) {
    struct Case {
        const char* code;
        bool knownCustomer;
        const char* means;
    };
    for (const Case& c : {Case{"1001", false, "rivit on lisätty tiedostoon 1001.bir."},
                          Case{"1004", true, "Automaattilasku on laskutettu: poista tiedosto"}}) {
        SCOPED_TRACE(c.code);
        AutomaticTill a;
        const std::string name = std::string(c.code) + ".bil";
        if (c.knownCustomer) a.customer(c.code, "");
        a.file(name, itemLine("ABC", "NEW", "1"));
        {
            const testing_support::RefusedDelete held(name);
            a.run();
        }
        std::vector<std::string> named;
        for (const std::string& prompt : a.prompts()) {
            if (prompt.find(name) != std::string::npos) named.push_back(prompt);
        }
        ASSERT_GE(named.size(), 1u);
        for (const std::string& prompt : named) {
            EXPECT_TRUE(
                prompt.starts_with(" Tiedostoa " + a.t->dataFolder + name + " ei voitu poistaa: "))
                << prompt;
            EXPECT_NE(prompt.find("Poisto on tallessa"_w), std::string::npos) << prompt;
        }
        EXPECT_NE(named[0].find(platform::toWindows1252(c.means)), std::string::npos) << named[0];
        EXPECT_EQ(a.invoicedCustomers().size(), c.knownCustomer ? 1u : 0u);
        EXPECT_TRUE(a.has(name));
        a.t.boxes.clear();
        a.t->files.closeAll();
        core::manageDataFiles(*a.t, 0);
        core::checkDatabaseAtStart(*a.t);
        EXPECT_TRUE(a.t.boxes.shown().empty());
        EXPECT_FALSE(a.has(name));
    }
}

// A file is invoiced whole or not at all: a line that cannot be billed as written leaves none
// of the file in a sale, keeps the file as <code>.bir (named with its reason in one box), and the
// run goes on. Decimal quantities are read with a comma or a point.
TEST(AutomaticInvoices, AFileWithALineThatCannotBeBilledIsKeptWholeAndTheRunGoesOn) {
    const struct {
        const char* code;
        std::string bytes;
        bool invoiced;
        const char* quantity;  // of the ABC line, when invoiced
        const char* named;     // in the box of a kept file
    } cases[] = {
        {"1001", itemLine("ABC", "MAKSU", "1") + itemLine("DEF", "HUOLTO", "kaksi"), false, "",
         "kaksi"},
        {"1002", itemLine("ABC", "MAKSU", "1") + itemLine("DEF", "HUOLTO", ""), false, "", "2"},
        {"1003", itemLine("ABC", "MAKSU", "1") + itemLine("DEF", "HUOLTO", "0"), false, "", "2"},
        {"1004", itemLine("ABC", "MAKSU", "1") + itemLine("DEF", "HUOLTO", "99999999"), false, "",
         "2"},
        {"1005", itemLine("ABC", "MAKSU", "1") + itemLine("GONE", "VANHA", "1"), false, "", "GONE"},
        {"1006", itemLine("ABC", "MAKSU", "2 kpl"), false, "", "2 kpl"},
        {"1007", itemLine("ABC", "MAKSU", "1,5"), true, "1.5", ""},
        {"1008", itemLine("ABC", "MAKSU", " 2.25 "), true, "2.25", ""},
    };
    AutomaticTill a;
    std::vector<int32_t> invoiced;
    std::vector<int32_t> kept;
    for (const auto& c : cases) {
        const int32_t number = a.customer(c.code, "");
        (c.invoiced ? invoiced : kept).push_back(number);
        a.file(std::string(c.code) + ".bil", c.bytes);
    }
    a.file("0001.bix", "ROWS");
    const std::size_t journalBefore = a.journal().size();
    a.run();

    EXPECT_EQ(a.invoicedCustomers(), invoiced);
    EXPECT_EQ(platform::listFolder(a.t->dataFolder, "*.lku").size(), invoiced.size());
    EXPECT_FALSE(a.has("0001.bix"));
    EXPECT_EQ(a->sale.saleLineCount, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string name = std::string(c.code) + ".bil";
        EXPECT_FALSE(a.has(name));
        if (c.invoiced) {
            EXPECT_FALSE(a.has(std::string(c.code) + ".bir"));
            continue;
        }
        EXPECT_EQ(readBytes(a.t->dataFolder + c.code + ".bir"), c.bytes);
        std::vector<std::string> naming;
        for (const std::string& prompt : a.prompts()) {
            if (prompt.find(name) != std::string::npos) naming.push_back(prompt);
        }
        ASSERT_EQ(naming.size(), 1u);
        EXPECT_NE(naming[0].find(std::string(c.code) + ".bir"), std::string::npos);
        EXPECT_NE(naming[0].find(c.named), std::string::npos) << naming[0];
    }
    // Nothing of a kept file reached the journal; the invoiced ones carry their decimal
    // quantities.
    std::vector<std::string> quantities;
    const std::vector<LogRecord> journal = a.journal();
    for (std::size_t n = journalBefore; n < journal.size(); ++n) {
        const LogRecord& r = journal[n];
        EXPECT_EQ(std::find(kept.begin(), kept.end(), r.keyRecordNumber), kept.end())
            << r.recordType.str();
        if (r.recordType.str() == "M") quantities.push_back(core::formatAmount(r.amount3, 100));
    }
    EXPECT_EQ(quantities, (std::vector<std::string>{"1.5", "2.25"}));
}

// Killed at any write of its commit, clean or torn, an automatic invoice leaves its file invoiced
// and gone, or not invoiced and in place: never invoiced and still there to be invoiced again.
TEST(AutomaticInvoices, AFileGoesWithItsVoucherOrNotAtAll) {
    AutomaticTill a;
    a.customer("1001", "");
    a.file("1001.bil", itemLine("ABC", "MONTHLY FEE", "1"));
    a.w().takeAutomaticInvoiceCustomer(*a, "1001");
    ASSERT_TRUE(a.w().enterAutomaticInvoiceLine(*a, {"ABC", "MONTHLY FEE", "1"}));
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
