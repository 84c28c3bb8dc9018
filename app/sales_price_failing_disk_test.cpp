// A sales price set in the pricing dialog of a started till's goods receipt, as the user keys it,
// with the data folder's disk failing for good from any write, flush, truncation, rename or
// delete of the change on, until the first box, when room is made: the box says whether the price
// is stored, the dialog stays open on the price when it is not, and the user's next Enter there
// leaves what an uncut change leaves, file by file: one new version of the product, one event.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/module_switch.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/pricing_dialog.h"
#include "platform/text.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/money.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace app::sales_price_failing_disk_testing {

using namespace platform::literals;
using testing_support::FailingDiskRow;

// Product 1001 (10.00) on a goods receipt line from the shop's own supplier, five of it; on its
// net price, Up from the quantity, "<" opens the pricing dialog, where 12.90 is typed over the
// price and Enter stores it, the fault from `call` of that Enter on (none without one). A price
// told as not stored is stored by the next Enter on the price, where the dialog leaves the user.
FailingDiskRow priceWithFault(std::optional<int> call, int error) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    testing_support::CashSaleRoad road(*t, *t.folder);
    program.start();
    road.addCountedProduct();
    core::switchModule(*t, core::kGoodsReceiptJob);
    goodsin::GoodsReceiptWindow& w = t.app.form<goodsin::GoodsReceiptWindow>(*t);
    t.driver.typeText("\r1001\r5");
    EXPECT_EQ(t.driver.focusedName(), "osto(0)");
    t.driver.pressKey(ui::kKeyUp);
    EXPECT_EQ(t.driver.focusedName(), "osto(1)");

    FailingDiskRow row;
    bool opened = false;
    t.driver.whenModal("cdhin", [&] {
        opened = true;
        goodsin::PricingDialog& dialog = t.app.form<goodsin::PricingDialog>(*t);
        EXPECT_EQ(t.driver.focusedName(), "mhinta");
        t.driver.typeText("12.90");
        row.armAt(t, call, error, t->dataFolder);
        // What the line shows while each box is read.
        std::vector<std::string> shownAtBoxes;
        const auto told = t.boxes.onShow;
        t.boxes.onShow = [&, told](const ui::ShownBox& box) {
            shownAtBoxes.push_back(w.Mhinta.caption());
            told(box);
        };
        t.driver.pressKey(ui::kKeyReturn);
        row.end();
        const bool stored = road.product("1001").salesPrice == testing_support::money("12.90");
        if (row.told.empty()) return;
        row.expectToldTruly(stored, "Myyntihintaa ei tallennettu"_w, t->dataFolder);
        if (stored) return;
        EXPECT_EQ(shownAtBoxes, std::vector<std::string>(shownAtBoxes.size(), "10.00"));
        // Still open on the price typed, the line's price as the disk holds it.
        EXPECT_TRUE(dialog.visible());
        EXPECT_EQ(t.driver.focusedName(), "mhinta");
        EXPECT_EQ(platform::Currency::parse(dialog.mhinta.text()), testing_support::money("12.90"));
        EXPECT_EQ(w.Mhinta.caption(), "10.00");
        const std::size_t boxes = row.told.size();
        t.driver.pressKey(ui::kKeyReturn);
        EXPECT_EQ(row.told.size(), boxes);
    });
    t.driver.typeText("<");
    EXPECT_TRUE(opened);
    EXPECT_FALSE(t.app.existingForm<goodsin::PricingDialog>()->isLoaded());
    EXPECT_EQ(t.driver.focusedName(), "osto(1)");
    row.shown = {w.Mhinta.caption(), std::to_string(road.product("1001").salesPrice.raw())};
    row.keep(t);
    return row;
}

class SalesPriceFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(SalesPriceFailingDisk, IsToldTrulyAndTheNextEnterStoresThePriceOnce) {
    testing_support::runFailingDiskTable(
        [](std::optional<int> call) { return priceWithFault(call, GetParam().error); });
}

INSTANTIATE_TEST_SUITE_P(Errors, SalesPriceFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::sales_price_failing_disk_testing
