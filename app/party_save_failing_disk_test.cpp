// A new customer stored from the sale window and a new supplier from the goods receipt window of a
// started till, as they are typed in, with the data folder's disk failing for good from any
// write, flush, truncation, rename or delete of the save on, until the first box, when room is
// made: the box says whether the party is stored, and the next Enter on the window's own road
// leaves what an uncut save leaves, file by file: the party's key, its sorted copy and its
// information record once.

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "core/key_register.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "platform/text.h"
#include "sale/sale_window.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace app::party_save_failing_disk_testing {

using namespace platform::literals;
using testing_support::FailingDiskRow;

bool seenAsKey(testing_support::TestTill& t, const std::string& key) {
    return testing_support::seenByAnotherTill(
        t, [&key](core::Till& other) { return core::findKeyIndexPosition(other, key) > 0; });
}

// Customer 555 typed in with a new group up to the start of its notes, whose Enter stores it;
// the fault from `call` of that Enter on (none without one). A customer told as not stored is
// stored by the next Enter there, where the window leaves the cashier.
FailingDiskRow saveCustomerWithFault(std::optional<int> call, int error) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    program.start();
    core::switchModule(*t, core::kSaleJob);
    sale::SaleWindow& w = sale::saleWindow(*t);
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi0");
    t.driver.pressKey(ui::kKeyUp);
    t.driver.typeText("555\rMATTI MEIK\xc4L\xc4INEN\rkatu 2");
    t.driver.pressKey(ui::kKeyDown);
    t.driver.typeText("12,5\rkanta");
    t.boxes.queueAnswer(ui::kAnswerYes);
    t.driver.typeText("\r\rx\r");
    EXPECT_EQ(t.driver.focusedName(), "asrek(1)");

    FailingDiskRow row;
    row.armAt(t, call, error, t->dataFolder);
    t.driver.typeText("\r\r");
    row.end();
    const bool done = seenAsKey(t, "A555");
    row.expectToldTruly(done, "Asiakasta ei tallennettu"_w, t->dataFolder);
    if (!row.told.empty() && !done) {
        // Still open on its notes, as they would have been stored, and Enter there stores it.
        EXPECT_EQ(t.driver.focusedName(), "asrek(1)");
        EXPECT_EQ(w.asrek[1].text(), "x");
        const std::size_t boxes = row.told.size();
        t.driver.pressKey(ui::kKeyReturn);
        EXPECT_EQ(row.told.size(), boxes);
    }
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi0");
    EXPECT_GT(core::findKeyIndexPosition(*t, "A555"), 0);
    row.shown = {w.Asframe.caption(), w.asrek[0].text(), w.asrek[1].text(), w.aryhma[11].text()};
    row.keep(t);
    return row;
}

// Supplier 777 typed in with a new group up to its notes, whose Enter stores it; the fault from
// `call` of that Enter on. A supplier told as not stored is stored by the next Enter there.
FailingDiskRow saveSupplierWithFault(std::optional<int> call, int error) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    program.start();
    core::switchModule(*t, core::kGoodsReceiptJob);
    goodsin::GoodsReceiptWindow& w = t.app.form<goodsin::GoodsReceiptWindow>(*t);
    EXPECT_EQ(t.driver.focusedName(), "akoodi2");
    t.driver.typeText("777\rKATU 1\r\r\r12,5\rtukut");
    t.boxes.queueAnswer(ui::kAnswerYes);
    t.driver.typeText("\r\r");
    EXPECT_EQ(t.driver.focusedName(), "torek(1)");

    FailingDiskRow row;
    row.armAt(t, call, error, t->dataFolder);
    t.driver.pressKey(ui::kKeyReturn);
    row.end();
    const bool done = seenAsKey(t, "H777");
    row.expectToldTruly(done, "Toimittajaa ei tallennettu"_w, t->dataFolder);
    if (!row.told.empty() && !done) {
        EXPECT_EQ(t.driver.focusedName(), "torek(1)");
        const std::size_t boxes = row.told.size();
        t.driver.pressKey(ui::kKeyReturn);
        EXPECT_EQ(row.told.size(), boxes);
    }
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi2");
    EXPECT_GT(core::findKeyIndexPosition(*t, "H777"), 0);
    row.shown = {w.toFrame.caption(), w.torek[0].text(), w.tryhma[10].text(), w.tryhma[11].text()};
    row.keep(t);
    return row;
}

class SupplierSaveFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(SupplierSaveFailingDisk, IsToldTrulyAndTheNextEnterStoresTheSupplierOnce) {
    testing_support::runFailingDiskTable(
        [](std::optional<int> call) { return saveSupplierWithFault(call, GetParam().error); });
}

INSTANTIATE_TEST_SUITE_P(Errors, SupplierSaveFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

class CustomerSaveFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(CustomerSaveFailingDisk, IsToldTrulyAndTheNextEnterStoresTheCustomerOnce) {
    testing_support::runFailingDiskTable(
        [](std::optional<int> call) { return saveCustomerWithFault(call, GetParam().error); });
}

INSTANTIATE_TEST_SUITE_P(Errors, CustomerSaveFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::party_save_failing_disk_testing
