// The product window's inventory receipt printed by Enter on the empty code, after a product was
// saved, as the user keys it on a started till, with the data folder's disk failing for good from
// any write, flush, truncation, rename or delete of the print on, until the first box, when room
// is made: the box says whether the receipt is printed, and the user's next Enter on the empty
// code leaves what an uncut print leaves, file by file, the receipt printed once.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/module_switch.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "products/product_window.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace app::inventory_receipt_failing_disk_testing {

using namespace platform::literals;
using testing_support::FailingDiskRow;

// Product 777 saved as new with a stock of 10, then its inventory receipt printed by Enter on the
// code emptied by Esc; the fault from `call` of that Enter on (none without one).
FailingDiskRow printWithFault(std::optional<int> call, int error) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    testing_support::CashSaleRoad road(*t, *t.folder);
    program.start();
    core::switchModule(*t, core::kProductsJob);
    products::ProductWindow& w = t.app.form<products::ProductWindow>(*t);
    t.driver.typeText("777\r\ruusi tuote\rmuistiin\r\rleivat");
    t.boxes.queueAnswer(ui::kAnswerYes);
    t.driver.typeText("\r\r3.50\r\r\r1.20\r10\r\r\r");
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi1");
    EXPECT_GT(w.tuolista.listCount(), 0);
    // The code the save left in its field emptied.
    t.driver.pressKey(ui::kKeyEscape);

    FailingDiskRow row;
    row.armAt(t, call, error, t->dataFolder);
    t.driver.pressKey(ui::kKeyReturn);
    row.end();
    const std::size_t printed = testing_support::occurrences(road.printed(), "UUSI TUOTE");

    if (!row.told.empty()) {
        row.expectInUserWords(t->dataFolder);
        if (printed == 0) {
            EXPECT_EQ(t.driver.focusedName(), "Tkoodi1");
            EXPECT_GT(w.tuolista.listCount(), 0);
            const std::size_t boxes = row.told.size();
            t.driver.pressKey(ui::kKeyReturn);
            EXPECT_EQ(row.told.size(), boxes);
        }
    }
    EXPECT_EQ(w.tuolista.listCount(), 0);
    {
        core::WriteModeScope next(*t);
        next.commit();
    }
    row.printed = testing_support::occurrences(road.printed(), "UUSI TUOTE");
    EXPECT_EQ(row.printed, 1u);
    row.keep(t);
    return row;
}

class InventoryReceiptFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(InventoryReceiptFailingDisk, IsToldTrulyAndPrintedOnce) {
    testing_support::runFailingDiskTable(
        [](std::optional<int> call) { return printWithFault(call, GetParam().error); });
}

INSTANTIATE_TEST_SUITE_P(Errors, InventoryReceiptFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::inventory_receipt_failing_disk_testing
