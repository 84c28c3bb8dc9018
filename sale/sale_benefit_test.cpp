// The customer's benefit through the sale: the price the lookup gives, the benefit key on the
// entered line and on the committed journal record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/key_register.h"
#include "core/log_record.h"
#include "customers/key_info_record.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/commit_till.h"
#include "ui/key_codes.h"

namespace sale {
namespace {

using testing_support::CommitTill;
using testing_support::money;

// Runs one sale from the keyboard to the journal, so the discount has to survive the customer
// lookup, the line entry and the commit in turn.
TEST(SaleBenefitRoad, ACustomersDiscountPricesTheLineAndItsKeyIsCommitted) {
    CommitTill c;
    products::ProductRecord coffee = testing_support::sampleProduct("1001", "KAHVI");
    coffee.salesPrice = money("10.00");
    c.data.addProduct(coffee);
    c->settingsLoadedTime = c.t.clock->now();
    SaleWindow& w = c.w();
    w.show();
    // The customer 100 with a discount of 10 %, stored as the customer frame stores it.
    w.akoodi0.setText("100");
    w.asrek[0].setText("VIRTANEN OY");
    w.aryhma[10].setText("10");
    w.aryhma[11].setText("*");
    customers::maintainKeyInfoRecord(*c, customers::KeyInfoOperation::saveFromForm);
    // The form is emptied after the save, so the 10.00 expected in aryhma(10) further down can
    // only come from looking the customer up again, not from the text set here.
    w.akoodi0.setText("");
    for (ui::TextBox& box : w.asrek) box.setText("");
    for (ui::TextBox& box : w.aryhma) box.setText("");
    // Counted before the sale starts, so that the journal check at the end skips whatever was
    // there already.
    const auto journalBefore = testing_support::recordsOf<core::LogRecord>(c.journalBytes()).size();

    w.Tkoodi0.setFocus();
    c.t.driver.pressKey(ui::kKeyUp);
    ASSERT_EQ(c.t.driver.focusedName(), "akoodi0");
    c.t.driver.typeText("100\r");
    ASSERT_EQ(w.aryhma[10].text(), "10.00");
    c.t.driver.typeText("1001\r");
    // The list price of 10.00 stays visible in ovhtxt while Mhinta takes it less 10 %: 10.00 -
    // 1.00 = 9.00.
    EXPECT_EQ(w.ovhtxt.text(), "10.00");
    EXPECT_EQ(w.ale.text(), "10");
    EXPECT_EQ(w.Mhinta.text(), "9.00");
    c.t.driver.typeText("\r");
    ASSERT_EQ(c->sale.saleLineCount, 1);
    // The key text includes the percentage. Were the line entered under any other key, this call
    // would return a different record number and the comparison below would fail.
    const int32_t discountKey = core::findOrCreateKeyRecord(*c, "DASIAKASALENNUS 10%");
    EXPECT_EQ(c->sale.line(1).benefitKeyRecord, discountKey);
    EXPECT_EQ(c->sale.line(1).unitPrice, money("9.00"));

    // The first Enter leads to the payment field, the second pays with nothing typed there.
    c.t.driver.pressKey(ui::kKeyReturn);
    ASSERT_EQ(c.t.driver.focusedName(), "Annettu(0)");
    c.t.driver.pressKey(ui::kKeyReturn);
    ASSERT_EQ(c->sale.saleLineCount, 0) << "paid and stored";

    const auto journal = testing_support::recordsOf<core::LogRecord>(c.journalBytes());
    std::vector<core::LogRecord> lines;
    for (std::size_t n = journalBefore; n < journal.size(); ++n) {
        if (journal[n].recordType.str() == "M") lines.push_back(journal[n]);
    }
    // Must stop the test on failure, as lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].extra, discountKey);
    EXPECT_EQ(lines[0].amount2, money("9.00"));
}

}  // namespace
}  // namespace sale
