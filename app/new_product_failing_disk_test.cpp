// A product made at the sale through the new-product dialog of a started till, as the cashier
// keys it, with the data folder's disk failing for good from any write, flush, truncation, rename
// or delete of the store on, until the first box, when room is made: the box says whether the
// product is stored (as another till sees it), a product not stored leaves its code in the sale's
// code field, whose next Enter opens the dialog again, and the data folder then holds what an
// uncut store leaves, file by file: the product once.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/item_index.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"

namespace app::new_product_failing_disk_testing {

using namespace platform::literals;
using testing_support::CashSaleRoad;
using testing_support::FailingDiskRow;

// The new product's code typed at the sale and its dialog filled in and confirmed.
void makeNewProduct(testing_support::TestTill& t) {
    t.driver.whenModal("cdnew", [&] { t.driver.typeText(CashSaleRoad::kNewProductKeys); });
    t.driver.typeText(std::string(CashSaleRoad::kNewCode) + "\r");
}

bool seenStored(testing_support::TestTill& t) {
    return testing_support::seenByAnotherTill(t, [](core::Till& other) {
        return core::findItemByCode(other, CashSaleRoad::kNewCode).recordNumber > 0;
    });
}

FailingDiskRow newProductWithFault(std::optional<int> call, int error) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    CashSaleRoad road(*t, *t.folder);
    program.start();
    core::switchModule(*t, core::kSaleJob);
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi0");

    FailingDiskRow row;
    row.armAt(t, call, error, t->dataFolder);
    makeNewProduct(t);
    row.end();
    const bool stored = seenStored(t);
    row.expectToldTruly(stored, "Uutta tuotetta ei tallennettu"_w, t->dataFolder);
    if (!stored) {
        EXPECT_EQ(t.driver.focusedName(), "Tkoodi0");
        const std::size_t boxes = row.told.size();
        makeNewProduct(t);
        EXPECT_EQ(row.told.size(), boxes);
        EXPECT_TRUE(seenStored(t));
    }
    // The product is on the sale's line, its quantity asked.
    row.shown = {t.driver.focusedName()};
    // The till's next change finishes what a box said the disk did not confirm.
    {
        core::WriteModeScope next(*t);
        next.commit();
    }
    row.keep(t);
    return row;
}

class NewProductFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(NewProductFailingDisk, IsToldTrulyAndTheNextEnterOnTheCodeStoresTheProductOnce) {
    testing_support::runFailingDiskTable(
        [](std::optional<int> call) { return newProductWithFault(call, GetParam().error); });
}

INSTANTIATE_TEST_SUITE_P(Errors, NewProductFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::new_product_failing_disk_testing
