// The collective invoice made from the invoice browser while the sale window is open: the
// document and the ledger lines take the payment term and due date of the invoiced customer,
// whatever customer the sale window shows, and the window keeps its own.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/key_register.h"
#include "core/record_files.h"
#include "core/write_mode_scope.h"
#include "customers/key_info_record.h"
#include "customers/party_access.h"
#include "customers/payment_terms.h"
#include "invoicing/account_balance.h"
#include "invoicing/invoice_window.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/collective_lines.h"
#include "tests/support/commit_till.h"
#include "tests/support/text_columns.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::padded;
using testing_support::readBytes;
using testing_support::writeBytes;

// The document is read as records of fixed length: record n starts at byte (n - 1) * 84, so record
// 7 starts at 504.
constexpr std::size_t kDocumentRecord = 84;
// The distance from one ledger line to the next: the second line starts at byte 1264.
constexpr std::size_t kLedgerLine = 1262 + 2;

// The constructor opens the sale window, because the invoice has to be made while that window is
// open.
struct CollectiveTill : testing_support::CommitTill {
    CollectiveTill() {
        w().show();
        t->registry.set("Asiakas", "Laskusarja ulk", "K");
        t->registry.set("Asiakas", "Reskontra", "myynti.dat");
        t->registry.set("Tilit", "UlkLasDeb", "1700");
        t->registry.set("Tilit", "UlkLasKre", "3000");
    }
    // The payment term lies in the customer's notes after ME=, so ME=30 PV NETTO gives the term 30
    // PV NETTO. The record is read, changed and written back inside one bracket. The returned key
    // number is what pendingLines needs.
    int32_t customer(const std::string& code, const std::string& notes) {
        const int32_t number = data.addKey("A" + code, code);
        core::WriteModeScope bracket(*t);
        customers::readKeyInfo(*t, number).notesText = notes;
        customers::writeKeyInfo(*t, number);
        bracket.commit();
        return number;
    }
    // Writes the file that the collective view lists. Its first line is the customer number in six
    // digits and a date, padded to 98 characters: customer 12 begins with 00001201.12.2025.
    void pendingLines(int32_t customer) {
        char header[8];
        std::snprintf(header, sizeof header, "%06d", customer);
        const std::vector<std::string> lines = {
            padded(std::string(header) + "01.12.2025", 98), "Kuitti 000123 01.12.25",
            testing_support::invoiceGoodsLine("1234567890123 Kahvi", "100.00", "124.00", "24"), ""};
        std::string bytes;
        for (const std::string& line : lines) bytes += line + "\r\n";
        writeBytes(invoicing::pendingInvoiceLinesPath(*t, customer), bytes);
    }
    // The click acts on the collective view's list, so the files are listed and the view chosen
    // first. A failed ASSERT leaves this method but not the test that called it, which goes on to
    // its own checks.
    void makeCollectiveInvoice() {
        auto& browser = t.app.form<invoicing::InvoiceWindow>(*t);
        browser.show();
        browser.setFocus();
        invoicing::listInvoiceFiles(*t);
        browser.Opt[invoicing::kCollectiveView].setValue(true);
        ASSERT_EQ(browser.List1.listCount(), 1);
        t.driver.click(browser.Command1);
    }
    // Record n (from 1) of the stored invoice document, blanks at its end removed.
    std::string documentRecord(const std::string& name, std::size_t n) {
        // A document too short to hold record n makes substr throw, which fails the test.
        const std::string bytes = readBytes(t->dataFolder + name);
        return platform::trimRight(bytes.substr((n - 1) * kDocumentRecord, kDocumentRecord));
    }
};

TEST(CollectiveInvoiceTerms, TheInvoicedCustomersTermWhateverTheSaleWindowShows) {
    const struct {
        const char* name;
        const char* saleCustomer;  // in the sale window's customer field
    } cases[] = {{"another customer", "TOINEN"}, {"no customer", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new till; the check for exactly one document relies on that.
        CollectiveTill h;
        const int32_t invoiced = h.customer("MEIKA", "ME=30 PV NETTO");
        // A term of 7 days would give 16.12.2025, so a mix-up with the sale window's customer
        // shows in the due date.
        h.customer("TOINEN", "ME=7 PV NETTO");
        h.pendingLines(invoiced);
        // Field, notes and current term are set to agree with each other; this is the state that
        // has to be found again after the invoice.
        h.w().akoodi0.setText(c.saleCustomer);
        h.w().asrek[1].setText(std::string(c.saleCustomer).empty() ? "" : "ME=7 PV NETTO");
        customers::setCurrentPaymentTerm(*h.t,
                                         std::string(c.saleCustomer).empty() ? "" : "7 PV NETTO");

        h.makeCollectiveInvoice();
        // A message box shown during the run fails the test, and its prompt goes into the report.
        for (const auto& box : h.t.boxes.shown()) ADD_FAILURE() << box.prompt;

        // Today is 09.12.2025: 30 days on is 08.01.2026.
        const std::vector<std::string> documents = platform::listFolder(h.t->dataFolder, "*.lku");
        ASSERT_EQ(documents.size(), 1u);
        const std::string& document = documents[0];
        EXPECT_EQ(h.documentRecord(document, 7), "30 PV NETTO");
        EXPECT_EQ(h.documentRecord(document, 8), "08.01.2026");
        EXPECT_EQ(h.documentRecord(document, 13), "MEIKA");
        const std::string ledger = readBytes(h.t->dataFolder + "MYYNTI.DAT");
        ASSERT_EQ(ledger.size(), 2 * kLedgerLine);
        for (const std::size_t line : {0u, 1u}) {
            // The customer code stands at offset 21, filled to ten characters, and the due date at
            // 49 with two digits each for year, month and day.
            EXPECT_EQ(ledger.substr(line * kLedgerLine + 21, 10), "MEIKA     ");
            EXPECT_EQ(ledger.substr(line * kLedgerLine + 49, 6), "260108");
        }

        // The sale window shows its own customer again, with its notes and term.
        EXPECT_EQ(h.w().akoodi0.text(), c.saleCustomer);
        EXPECT_EQ(h.w().asrek[1].text(),
                  std::string(c.saleCustomer).empty() ? "" : "ME=7 PV NETTO");
        EXPECT_EQ(customers::currentPaymentTerm(*h.t),
                  std::string(c.saleCustomer).empty() ? "" : "7 PV NETTO");
    }
}

}  // namespace
}  // namespace sale
