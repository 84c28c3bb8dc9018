// A cash sale of a serial-numbered product, its serial typed after the name, as the cashier keys
// it on a started till, with the data folder's disk failing for good from any write, flush,
// truncation, rename or delete of the payment on, until the first box, when room is made: the box
// says whether the sale is stored, and the cashier's next Enter on the paid field leaves what an
// uncut sale leaves, file by file: the serial out of stock and in the product's log once, the
// sale line once, one receipt.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "admin/settings_window.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/product_data_set.h"
#include "tests/support/started_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace app::serial_sale_failing_disk_testing {

using namespace platform::literals;
using testing_support::FailingDiskRow;

// Phone 2001 (serials SN1 and SN2 in stock) sold with serial SN1 and paid with 50; the fault from
// `call` of the paying Enter on (none without one). A sale told as not stored is paid by the next
// Enter on the paid field, where the window leaves the cashier.
FailingDiskRow sellWithFault(std::optional<int> call, int error) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    testing_support::CashSaleRoad road(*t, *t.folder);
    program.start();
    road.setSaleStart();
    t->registry.set("Asiakas", "IMEI", "IMEI");
    products::ProductRecord phone = testing_support::sampleProduct("2001", "PUHELIN/");
    phone.notes = "IMEI";
    testing_support::appendProduct(*t, phone);
    testing_support::writeBytes(t->dataFolder + "2001.SER", "SN1\r\nSN2\r\n");
    t.app.form<admin::SettingsWindow>(*t).Chk[0].setValue(ui::kChecked);
    core::switchModule(*t, core::kSaleJob);
    sale::SaleWindow& w = sale::saleWindow(*t);
    t.driver.typeText("2001\r");
    EXPECT_EQ(t.driver.focusedName(), "Tnimi");
    // The serial after the name, the quantity as proposed, and the empty code to the payment.
    t.driver.typeText(" SN1\r\r\r");
    EXPECT_EQ(t.driver.focusedName(), "Annettu(0)");

    FailingDiskRow row;
    row.armAt(t, call, error, t->dataFolder);
    t.driver.typeText("50\r");
    row.end();
    const bool paid = t->sale.saleLineCount == 0;
    if (!row.told.empty()) {
        row.expectToldTruly(paid, "Tositetta ei tallennettu"_w, t->dataFolder);
        if (!paid) {
            EXPECT_EQ(t.driver.focusedName(), "Annettu(0)");
            const std::size_t boxes = row.told.size();
            t.driver.typeText("50\r");
            EXPECT_EQ(row.told.size(), boxes);
        }
    }
    EXPECT_EQ(t.driver.focusedName(), "mop(0)");
    t.driver.pressKey(ui::kKeyReturn);
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi0");
    EXPECT_EQ(testing_support::readBytes(t->dataFolder + "2001.SER"), "SN2\r\n");
    row.shown = w.myykuitti.lines();
    row.printed = testing_support::occurrences(road.printed(), " Y=");
    EXPECT_EQ(row.printed, 1u);
    row.keep(t);
    return row;
}

class SerialSaleFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(SerialSaleFailingDisk, IsToldTrulyAndTheNextEnterSellsTheSerialOnce) {
    testing_support::runFailingDiskTable(
        [](std::optional<int> call) { return sellWithFault(call, GetParam().error); });
}

INSTANTIATE_TEST_SUITE_P(Errors, SerialSaleFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::serial_sale_failing_disk_testing
