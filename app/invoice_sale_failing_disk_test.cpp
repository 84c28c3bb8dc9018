// A sale on invoice made at the till of a started program, as the cashier makes it: a customer's
// sale paid "LA", the invoice questions answered, with the data folder's disk failing for good
// from any write, flush, truncation, rename or delete of the payment on, until the first box, when
// room is made: the box says whether the voucher and its invoice are stored, a box that offers
// Retry is answered Retry, and a sale told as not stored is paid again on the window's own road.
// Every row leaves what an uncut sale leaves, file by file: the voucher once, the invoice number
// taken once, the invoice stored once with its pair in the sales ledger once, and handed to the
// print program once.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/record_files.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/customer_document_sale.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace app::invoice_sale_failing_disk_testing {

using namespace platform::literals;
using testing_support::CashSaleRoad;
using testing_support::FailingDiskRow;

// The shop hands its invoices to an outside sales ledger, MYYNTI.DAT of the data folder.
void setInvoiceLedger(core::Till& till) {
    till.registry.set("Asiakas", "Reskontra", "MYYNTI.DAT");
    till.registry.set("Tilit", "UlkLasDeb", "1700");
    till.registry.set("Tilit", "UlkLasKre", "3000");
}

// Customer 100 buys product 1001 on invoice; the fault from `call` of the paying Enter on (none
// without one). A sale told as not stored is paid again by the next "LA" on the paid field.
FailingDiskRow invoiceWithFault(std::optional<int> call, int error) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    CashSaleRoad road(*t, *t.folder);
    setInvoiceLedger(*t);
    testing_support::ringUpForInvoiceCustomer(t, program, road);
    EXPECT_EQ(t.driver.focusedName(), "Annettu(0)");

    FailingDiskRow row;
    testing_support::tenderInFailingRow(t, row, call, error, "LA");
    EXPECT_EQ(t->sale.saleLineCount, 0);
    EXPECT_EQ(t.driver.focusedName(), "mop(0)");
    t.driver.pressKey(ui::kKeyReturn);
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi0");
    // The till's next change finishes what a box said the disk did not confirm.
    {
        core::WriteModeScope next(*t);
        next.commit();
    }
    row.printed = program.launcher.started.size();
    row.keep(t);
    return row;
}

TEST(InvoiceSaleFailingDisk, AnUncutSaleStoresOneVoucherOneInvoiceAndOnePair) {
    const FailingDiskRow uncut = invoiceWithFault(std::nullopt, 0);
    EXPECT_TRUE(uncut.told.empty());
    EXPECT_EQ(uncut.printed, 1u);
    std::size_t invoices = 0;
    for (const auto& [name, bytes] : uncut.files) {
        if (name.ends_with(".lku")) ++invoices;
        EXPECT_FALSE(name.starts_with("DALMO.01J")) << "the owed mark goes with the invoice";
    }
    EXPECT_EQ(invoices, 1u);
    ASSERT_TRUE(uncut.files.contains("MYYNTI.DAT"));
    EXPECT_EQ(testing_support::occurrences(uncut.files.at("MYYNTI.DAT"), "1700"), 1u);
    EXPECT_EQ(testing_support::occurrences(uncut.files.at("MYYNTI.DAT"), "3000"), 1u);
}

class InvoiceSaleFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(InvoiceSaleFailingDisk, IsToldTrulyAndTheInvoiceIsStoredOnce) {
    testing_support::runFailingDiskTable(
        [](std::optional<int> call) { return invoiceWithFault(call, GetParam().error); });
}

INSTANTIATE_TEST_SUITE_P(Errors, InvoiceSaleFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::invoice_sale_failing_disk_testing
