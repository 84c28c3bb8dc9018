// A cash sale's receipt handed to the printer, with the disk of the program folder, where the
// receipt is spooled and its hand-over recorded, failing for good from any write, flush,
// truncation, rename or delete of the paying Enter on, until the first box, when room is made.
// The sale is stored once, every fault met is told, and the receipt never prints twice: the
// till that printed it never asks whether it did, and a record it could not remove is told with
// what to answer should a till started again ask. A receipt not printed is told so.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "admin/settings_window.h"
#include "core/menu_window.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "devices/cash_drawer.h"
#include "devices/receipt_printing.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace app::receipt_handover_failing_disk_testing {

using namespace platform::literals;
using testing_support::CashSaleRoad;
using testing_support::FailingDiskRow;

// Product 1001 sold and paid with 50, the fault from `call` of the paying Enter on (none without
// one); a sale told as not stored is paid by the next Enter on the paid field. Then two more
// documents, which send ahead of themselves what waits in either of the two spools they take in
// turn, and the drawer opened.
FailingDiskRow sellWithFault(std::optional<int> call, int error) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    CashSaleRoad road(*t, *t.folder);
    program.start();
    road.setSaleStart();
    road.addCountedProduct();
    t.app.form<admin::SettingsWindow>(*t).Chk[0].setValue(ui::kChecked);
    core::switchModule(*t, core::kSaleJob);
    t.driver.typeText(std::string(CashSaleRoad::kCountedCode) + "\r\r\r");
    EXPECT_EQ(t.driver.focusedName(), "Annettu(0)");

    FailingDiskRow row;
    const std::string folder = program.program.path();
    row.armAt(t, call, error, folder);
    t.driver.typeText(std::string(CashSaleRoad::kPaid) + "\r");
    row.end();
    const bool paid = t->sale.saleLineCount == 0;
    if (!row.told.empty()) {
        row.expectToldTruly(paid, "Tositetta ei tallennettu"_w, folder);
        if (!paid) t.driver.typeText(std::string(CashSaleRoad::kPaid) + "\r");
    }
    EXPECT_EQ(t.driver.focusedName(), "mop(0)");
    t.driver.pressKey(ui::kKeyReturn);
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi0");
    for (int document = 0; document < 2; ++document) {
        ui::ListBox& buffer = core::menuWindow(*t).L[5];
        buffer.clear();
        buffer.addItem("SEURAAVA");
        devices::printReceiptBuffer(*t, "");
    }
    // And the drawer opened again, which sends a kick left waiting in its spool.
    devices::openCashDrawer(*t);
    // This till never stopped: it knows what its printer took and never asks.
    for (const ui::ShownBox& box : row.told)
        EXPECT_EQ(box.prompt.find("Kassa pysähtyi"_w), std::string::npos);
    row.printed = testing_support::occurrences(road.printed(), " Y=");
    row.keep(t);
    row.keepAlso(folder, "ohjelmakansio/");
    return row;
}

class ReceiptHandOverFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(ReceiptHandOverFailingDisk, IsToldTrulyAndTheReceiptNeverPrintsTwice) {
    testing_support::runFailingProgramDiskTable(
        [](std::optional<int> call) { return sellWithFault(call, GetParam().error); },
        {"Tuloste on tallessa tiedostossa DALMO.KP", "Vain tuloste jäi tulostamatta"_w});
}

INSTANTIATE_TEST_SUITE_P(Errors, ReceiptHandOverFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::receipt_handover_failing_disk_testing
