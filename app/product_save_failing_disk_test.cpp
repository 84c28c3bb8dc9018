// A new product saved in the product window of a started till, as a user types it in, with the
// data folder's disk failing for good from any write, flush, truncation, rename or delete of the
// save on, until the first box, when room is made: the box says whether the product is stored,
// and the user's next Enter on the window's own road leaves what an uncut save leaves, file by
// file: the product once, its creation event and its count once, the inventory voucher's number
// taken once, and the window's inventory receipt with the product's lines once.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/item_index.h"
#include "core/module_switch.h"
#include "core/till.h"
#include "platform/text.h"
#include "products/product_window.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/file_calls.h"
#include "tests/support/kill_table.h"
#include "tests/support/record_bytes.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace app::product_save_failing_disk_testing {

using namespace platform::literals;
using testing_support::FailingDiskRow;

std::vector<std::string> listLines(const ui::ListBox& list) {
    std::vector<std::string> lines;
    for (int n = 0; n < list.listCount(); ++n) lines.push_back(list.list(n));
    return lines;
}

enum class Stock { Counted, Serials };

// Product 777 typed in as new in the product window of a started till, up to its inventory month,
// whose Enter saves it. With serials, the product keeps serial numbers: its stock is the two typed
// in the serial dialog, which the save posts.
products::ProductWindow& typeNewProduct(testing_support::TestTill& t, Stock stock) {
    core::switchModule(*t, core::kProductsJob);
    products::ProductWindow& w = t.app.form<products::ProductWindow>(*t);
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi1");
    // Code, Enter on a code the register lacks, name, notes, group (created), class, price,
    // unit, VAT, average price, stock 10 (or two serials), alert limit: the focus on the
    // inventory month.
    const bool serials = stock == Stock::Serials;
    if (serials) t->registry.set("Asiakas", "IMEI", "IMEI");
    t.driver.typeText(serials ? "777\r\rpuhelin/\rIMEI\r\rleivat"
                              : "777\r\ruusi tuote\rmuistiin\r\rleivat");
    t.boxes.queueAnswer(ui::kAnswerYes);
    bool counted = false;
    if (serials) {
        t.driver.whenModal("cdser2", [&] {
            counted = true;
            t.driver.typeText("S1\rS2\r\r");
        });
    }
    t.driver.typeText("\r\r3.50\r\r\r1.20\r");
    if (serials) {
        EXPECT_TRUE(counted);
        EXPECT_EQ(w.tryh[6].text(), "2");
        EXPECT_EQ(t.driver.focusedName(), "tryh(7)");
        t.driver.typeText("\r");
    } else {
        t.driver.typeText("10\r\r");
    }
    EXPECT_EQ(t.driver.focusedName(), "tryh(8)");
    return w;
}

// Product 777 typed in and saved with the fault from `call` of the save's Enter on (none without
// one). A product the box tells as not stored is saved by the next Enter on the month, where the
// window leaves the user. A user who `givesUp` ends the program at the first box offering to
// try again, and starts it again: a product stored whose finishing the end left is named by that
// start, and one not stored is typed in again.
FailingDiskRow saveWithFault(std::optional<int> call, int error, Stock stock,
                             bool givesUp = false) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    program.start();
    products::ProductWindow& w = typeNewProduct(t, stock);

    FailingDiskRow row;
    row.givesUp = givesUp;
    row.armAt(t, call, error, t->dataFolder);
    row.step([&] { t.driver.pressKey(ui::kKeyReturn); });
    const bool finishingLeft = testing_support::finishingLeftOf(t->dataFolder, "DALMO.002");
    // The user who gave up starts the program again, as does every row of such a table.
    std::optional<testing_support::TestTill> again;
    const auto startAgain = [&] {
        program.startAgainAfter(t, again, [&](auto& next) { row.keepToldAtStart(next); });
    };
    if (row.ended) startAgain();
    const bool stored = testing_support::seenByAnotherTill(
        row.ended ? *again : t,
        [](core::Till& other) { return core::findItemByCode(other, "777").found(); });
    row.expectToldTruly(stored, "Tuotetta ei tallennettu"_w, t->dataFolder);
    if (stored) row.expectStoredToldFirst();
    if (row.ended) {
        row.expectNamedAtStart(stored, finishingLeft, "Tuote 777 (UUSI TUOTE)");
        if (!stored) {
            typeNewProduct(*again, stock);
            again->driver.pressKey(ui::kKeyReturn);
        }
        EXPECT_EQ(testing_support::readBytes(t->dataFolder + "DALMO.002").size(), 2u * 356);
        row.keep(*again);
        return row;
    }
    if (!row.told.empty()) {
        const std::string focus = t.driver.focusedName();
        if (stored) {
            EXPECT_EQ(focus, "Tkoodi1");
        } else {
            // Still open where the save is made, the month kept.
            EXPECT_EQ(focus, "tryh(8)");
            const std::size_t boxes = row.told.size();
            t.driver.pressKey(ui::kKeyReturn);
            EXPECT_EQ(row.told.size(), boxes);
            EXPECT_EQ(t.driver.focusedName(), "Tkoodi1");
        }
    }
    // The signed-in person and the one product, never the product twice.
    EXPECT_EQ(testing_support::readBytes(t->dataFolder + "DALMO.002").size(), 2u * 356);
    row.shown = listLines(w.tuolista);
    if (givesUp) {
        startAgain();
        row.expectNamedAtStart(stored, finishingLeft, "Tuote 777 (UUSI TUOTE)");
    }
    row.keep(givesUp ? *again : t);
    return row;
}

class ProductSaveFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(ProductSaveFailingDisk, IsToldTrulyAndTheNextEnterSavesTheProductOnce) {
    testing_support::runFailingDiskTable([](std::optional<int> call) {
        return saveWithFault(call, GetParam().error, Stock::Counted);
    });
}

// The serials typed are posted once, with the save that stores the product: a save taken back
// keeps them for the next Enter, which logs each once and leaves the two in stock.
TEST_P(ProductSaveFailingDisk, WithSerialsIsToldTrulyAndTheNextEnterPostsTheSerialsOnce) {
    testing_support::runFailingDiskTable([](std::optional<int> call) {
        FailingDiskRow row = saveWithFault(call, GetParam().error, Stock::Serials);
        EXPECT_EQ(row.files["777.SER"], "S1\r\nS2\r\n");
        return row;
    });
}

// The user gives up at the first box that offers to try again, which ends the program: a product
// stored was told so before it, the next start names one whose finishing the end left, and one
// not stored is typed in again after that start. Every row ends as an uncut save and a start.
TEST_P(ProductSaveFailingDisk, GivenUpIsToldTrulyAndTheNextStartNamesTheStoredProduct) {
    int ended = 0;
    int named = 0;
    testing_support::runFailingDiskTable([&](std::optional<int> call) {
        FailingDiskRow row = saveWithFault(call, GetParam().error, Stock::Counted, true);
        ended += row.ended ? 1 : 0;
        named += row.toldAtStart.empty() ? 0 : 1;
        return row;
    });
    EXPECT_GT(ended, 0);
    EXPECT_GT(named, 0);
}

INSTANTIATE_TEST_SUITE_P(Errors, ProductSaveFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::product_save_failing_disk_testing
