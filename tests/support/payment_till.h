#pragma once
// A voucher on the payment frame as the line entry leaves it when the paid field is confirmed:
// one product line of the exact total (or none) on a CommitTill, the totals in till.sale.payment,
// and the tender step run on a text put into the paid field. Header-only, for the sale's tests.
//
//     PaymentTill p("12.32", "12.30");
//     p.enter("20");
//     EXPECT_EQ(p.w().paymentCodeText(), "1");

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "sale/credit_receipt_service_of_sale.h"
#include "sale/payment_entry.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "tests/support/commit_till.h"
#include "tests/support/product_data_set.h"
#include "ui/message_box.h"

namespace testing_support {

// The data files an uncut payment leaves (PaymentTill::dataFiles), as a payment that met a file
// error may rightly leave them: a receipt that could not be printed, or whose print's own
// bookkeeping failed after the voucher was stored, leaves the day's first print unmarked in
// record 1 of DALMO.000 (its bytes 36 to 43); the next print marks it.
inline std::vector<std::string> withPrintUnmarkedAsIn(std::vector<std::string> uncut,
                                                      const std::vector<std::string>& found) {
    constexpr std::size_t lastPrintDay = 36;
    const std::string unmarked(8, '\0');
    if (!found.empty() && !uncut.empty() && found[0].size() >= lastPrintDay + 8 &&
        found[0].compare(lastPrintDay, 8, unmarked) == 0) {
        uncut[0].replace(lastPrintDay, 8, unmarked);
    }
    return uncut;
}

// A voucher of one product line (or none) with its totals on the payment frame, as the line
// entry leaves it when the paid field is confirmed.
struct PaymentTill : CommitTill {
    PaymentTill(const char* exact, const char* toPay, bool goods = true,
                const std::string& customer = "*") {
        // Option 4 of the paid voucher makes the sale's credit receipt, as in the program.
        t->services.creditReceipts = &sale::creditReceiptsOfSale();
        w().show();
        w().maframe.setVisible(true);
        if (goods) {
            product = data.addProduct(sampleProduct("1001", "KAHVI"));
            SaleLineRecord line = goodsLine("1001", "KAHVI", "1", exact);
            line.lineTotal = money(exact);
            add(line);
            t->sale.saleLines[0].lineTotal = money(exact);
        }
        w().akoodi0.setText(customer);
        sale::setVoucherTotals(*t, exact, toPay);
        sale::showPaymentFrame(*t, w(), core::PaymentFrameKind::Payment);
        w().malab[0].setCaption("Yhteens\xE4");
    }
    void enter(const std::string& text) {
        w().Annettu[0].setText(text);
        sale::processPaymentEntry(*t);
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> shown;
        for (const ui::ShownBox& box : t.boxes.shown()) shown.push_back(box.prompt);
        return shown;
    }
    bool paidFieldFocused() { return t.app.activeControl() == &w().Annettu[0]; }
    // After the boxes `told` of a payment: the focus on a control the cashier sees and may use,
    // the step's helper box hidden, and either the voucher paid (after-sale options, nothing told
    // as not stored or taken back) or still open on the paid field, told so. True when paid.
    bool expectWindowToGoOn(const std::vector<std::string>& told) {
        const ui::Control* focused = t.app.activeControl();
        EXPECT_NE(focused, nullptr);
        if (focused != nullptr) {
            EXPECT_TRUE(focused->isShown()) << t.driver.focusedName();
            EXPECT_TRUE(focused->enabled()) << t.driver.focusedName();
        }
        EXPECT_FALSE(w().APUTXT.visible());
        if (t->sale.saleLineCount == 0) {
            EXPECT_EQ(t.driver.focusedName(), "mop(0)");
            for (const std::string& prompt : told) {
                EXPECT_EQ(prompt.find("ei tallennettu"), std::string::npos) << prompt;
                EXPECT_EQ(prompt.find("peruttu"), std::string::npos) << prompt;
            }
            return true;
        }
        EXPECT_FALSE(told.empty());
        EXPECT_TRUE(paidFieldFocused()) << t.driver.focusedName();
        return false;
    }
    // As the program's last stop tells an error that escaped an input: an open bracket taken
    // back, the error's text shown in the box.
    void tellEscapedErrorsAsTheProgram() {
        t.app.onEscapedError = [this](std::exception_ptr error) {
            if (t->writeModeDepth > 0) core::abandonWriteMode(*t);
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                t.boxes.show(e.what(), ui::kOkOnly, " VIRHETILANNE");
            }
            return true;
        };
    }

    int32_t product = 0;
};

}  // namespace testing_support
