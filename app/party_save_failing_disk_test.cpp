// A new customer stored from the sale window and a new supplier from the goods receipt window of a
// started till, as they are typed in, with the data folder's disk failing for good from any
// write, flush, truncation, rename or delete of the save on, until the first box, when room is
// made: the box says whether the party is stored, and the next Enter on the window's own road
// leaves what an uncut save leaves, file by file: the party's key, its sorted copy and its
// information record once. A user who gives up at a box that ends the program is told at the next
// start of a party stored whose finishing the end left.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// Customer 555 typed in with a new group in the sale window of a started till, up to the start
// of its notes, whose Enter stores it.
sale::SaleWindow& typeCustomer(testing_support::TestTill& t) {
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
    return w;
}

// Supplier 777 typed in with a new group in the goods receipt window of a started till, up to its
// notes, whose Enter stores it.
goodsin::GoodsReceiptWindow& typeSupplier(testing_support::TestTill& t) {
    core::switchModule(*t, core::kGoodsReceiptJob);
    goodsin::GoodsReceiptWindow& w = t.app.form<goodsin::GoodsReceiptWindow>(*t);
    EXPECT_EQ(t.driver.focusedName(), "akoodi2");
    t.driver.typeText("777\rKATU 1\r\r\r12,5\rtukut");
    t.boxes.queueAnswer(ui::kAnswerYes);
    t.driver.typeText("\r\r");
    EXPECT_EQ(t.driver.focusedName(), "torek(1)");
    return w;
}

// How a party is saved in a row: its window's road, the keys of its save, the key it is stored
// under, what the box says when it is not stored, how the next start names it, and the window's
// texts of the result.
struct PartyRoad {
    std::function<void(testing_support::TestTill&)> type;
    std::string saveKeys;
    std::string key;
    std::string notStored;
    std::string named;
    std::string focusAtNotes;
    std::string focusAfter;
    std::function<std::vector<std::string>(testing_support::TestTill&)> shown;
};

PartyRoad customerRoad() {
    return {
        [](testing_support::TestTill& t) { typeCustomer(t); },
        "\r\r",
        "A555",
        "Asiakasta ei tallennettu"_w,
        "Asiakas 555 (MATTI MEIK\xc4L\xc4INEN)",
        "asrek(1)",
        "Tkoodi0",
        [](testing_support::TestTill& t) -> std::vector<std::string> {
            sale::SaleWindow& w = sale::saleWindow(*t);
            return {w.Asframe.caption(), w.asrek[0].text(), w.asrek[1].text(), w.aryhma[11].text()};
        }};
}

PartyRoad supplierRoad() {
    return {[](testing_support::TestTill& t) { typeSupplier(t); },
            "\r",
            "H777",
            "Toimittajaa ei tallennettu"_w,
            "Toimittaja 777 (KATU 1)",
            "torek(1)",
            "Tkoodi2",
            [](testing_support::TestTill& t) -> std::vector<std::string> {
                auto& w = t.app.form<goodsin::GoodsReceiptWindow>(*t);
                return {w.toFrame.caption(), w.torek[0].text(), w.tryhma[10].text(),
                        w.tryhma[11].text()};
            }};
}

// The party typed in and saved with the fault from `call` of its save on (none without one). A
// party told as not stored is stored by the next Enter at its notes, where the window leaves the
// user. A user who `givesUp` ends the program at the first box offering to try again, and starts
// it again: a party stored whose finishing the end left is named by that start, and one not
// stored is typed in again.
FailingDiskRow saveWithFault(const PartyRoad& road, std::optional<int> call, int error,
                             bool givesUp = false) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    program.start();
    road.type(t);

    FailingDiskRow row;
    row.givesUp = givesUp;
    row.armAt(t, call, error, t->dataFolder);
    row.step([&] { t.driver.typeText(road.saveKeys); });
    const bool finishingLeft = testing_support::finishingLeftOf(t->dataFolder, "DALMO.005");
    std::optional<testing_support::TestTill> again;
    const auto startAgain = [&] {
        program.startAgainAfter(t, again, [&](auto& next) { row.keepToldAtStart(next); });
    };
    if (row.ended) startAgain();
    const bool done = seenAsKey(row.ended ? *again : t, road.key);
    row.expectToldTruly(done, road.notStored, t->dataFolder);
    if (done) row.expectStoredToldFirst();
    if (row.ended) {
        row.expectNamedAtStart(done, finishingLeft, road.named);
        if (!done) {
            road.type(*again);
            again->driver.typeText(road.saveKeys);
        }
        EXPECT_TRUE(seenAsKey(*again, road.key));
        row.keep(*again);
        return row;
    }
    if (!row.told.empty() && !done) {
        // Still open on its notes, as they would have been stored, and Enter there stores it.
        EXPECT_EQ(t.driver.focusedName(), road.focusAtNotes);
        const std::size_t boxes = row.told.size();
        t.driver.pressKey(ui::kKeyReturn);
        EXPECT_EQ(row.told.size(), boxes);
    }
    EXPECT_EQ(t.driver.focusedName(), road.focusAfter);
    EXPECT_GT(core::findKeyIndexPosition(*t, road.key), 0);
    row.shown = road.shown(t);
    if (givesUp) {
        startAgain();
        row.expectNamedAtStart(done, finishingLeft, road.named);
    }
    row.keep(givesUp ? *again : t);
    return row;
}

// The user gives up at the first box that offers to try again, which ends the program: a party
// stored was told so before it, the next start names one whose finishing the end left, and one
// not stored is typed in again after that start. Every row ends as an uncut save and a start.
void giveUpEveryRow(const PartyRoad& road, int error) {
    int ended = 0;
    int named = 0;
    testing_support::runFailingDiskTable([&](std::optional<int> call) {
        FailingDiskRow row = saveWithFault(road, call, error, true);
        ended += row.ended ? 1 : 0;
        named += row.toldAtStart.empty() ? 0 : 1;
        return row;
    });
    EXPECT_GT(ended, 0);
    EXPECT_GT(named, 0);
}

class SupplierSaveFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(SupplierSaveFailingDisk, IsToldTrulyAndTheNextEnterStoresTheSupplierOnce) {
    testing_support::runFailingDiskTable([](std::optional<int> call) {
        return saveWithFault(supplierRoad(), call, GetParam().error);
    });
}

TEST_P(SupplierSaveFailingDisk, GivenUpIsToldTrulyAndTheNextStartNamesTheStoredSupplier) {
    giveUpEveryRow(supplierRoad(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Errors, SupplierSaveFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

class CustomerSaveFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(CustomerSaveFailingDisk, IsToldTrulyAndTheNextEnterStoresTheCustomerOnce) {
    testing_support::runFailingDiskTable([](std::optional<int> call) {
        return saveWithFault(customerRoad(), call, GetParam().error);
    });
}

TEST_P(CustomerSaveFailingDisk, GivenUpIsToldTrulyAndTheNextStartNamesTheStoredCustomer) {
    giveUpEveryRow(customerRoad(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Errors, CustomerSaveFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::party_save_failing_disk_testing
