/*
 * Checks the mode returned for customer notes and the copy kept by the invoice window, and that
 * the answer itself needs no window.
 */
#include "invoicing/invoice_print_mode.h"

#include <gtest/gtest.h>

#include <string>

#include "invoicing/invoice_window.h"
#include "tests/support/till_fixture.h"

namespace invoicing {
namespace {

TEST(InvoicePrintMode, FromTheCustomersFreeText) {
    struct Case {
        std::string notes;
        std::string mode;
    };
    // The fourth row holds both marks and VAT wins; the fifth is cut at its line end and loses its
    // trailing blanks.
    const Case cases[] = {
        {"", "S"},
        {"laskutus kuukausittain", "S"},
        {"Tulosta #r", "R"},
        {"#R\r\nVAT=DE123456789", "VAT=DE123456789"},
        {"vat=fi123   \r\nLR=500", "VAT=FI123"},
        {"toimitus VAT=SE5566", "VAT=SE5566"},
    };
    testing_support::TestTill t;
    for (const Case& c : cases) {
        // The module switch unloads the window; the mode loads it again.
        if (auto* loaded = t.app.existingForm<InvoiceWindow>()) loaded->unload();
        EXPECT_EQ(getInvoicePrintMode(*t, c.notes), c.mode) << c.notes;
        // Kept by the invoice window, loaded (hidden) for it.
        InvoiceWindow& invoices = t.app.form<InvoiceWindow>(*t);
        EXPECT_EQ(invoices.printMode(), c.mode) << c.notes;
        EXPECT_FALSE(invoices.visible());
    }
}

TEST(InvoicePrintMode, ATillWithoutWindowsOnlyAnswers) {
    testing_support::TestTill t;
    // A null app makes the mode function skip the window and just return its answer.
    t->app = nullptr;
    EXPECT_EQ(getInvoicePrintMode(*t, "#R"), "R");
}

}  // namespace
}  // namespace invoicing
