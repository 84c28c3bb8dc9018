// A goods receipt of a started till as the user keys it, one line posted and the voucher closed,
// with the disk of the data folder, or of the program folder beside it, failing for good from any
// write, flush, truncation, rename or delete of the posting on, until the first box, when room is
// made: the box says whether the line is posted, and the user's next Enter on the window's own road
// leaves what an uncut receipt leaves, file by file: the purchase and its stock change once, the
// voucher's number taken once and the voucher printed once.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/module_switch.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "platform/text.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/goods_receipt_outcome.h"
#include "tests/support/product_data_set.h"
#include "tests/support/started_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace app::goods_receipt_failing_disk_testing {

using namespace platform::literals;
using testing_support::FailingDiskRow;
using testing_support::purchasesIn;
using testing_support::vouchersIn;

// How the next start names the line stored: the product and the purchase voucher.
const std::string kNamedLine = "Tavaran vastaanoton rivi (tuote 1001";

// The user's own state folder, where the seal of the voucher's owed print lies.
enum class Disk { Data, Program, Own };

// Five of product 1001 for 12.50 from the shop's own supplier, posted by Enter on the line's total
// and the voucher closed by Enter on an empty code; the fault from `call` of the posting on (none
// without one). A line told as not posted is posted by the next Enter on its total, where the
// window leaves the user; a voucher left open is closed by the next Enter on the empty code.
// A started till with product 1001 in its register and the goods receipt window keyed up to the
// line's total: the shop's own supplier, the product, five of it and their total.
struct KeyedLine {
    testing_support::TestTill t;
    testing_support::StartedProgram program{t};
    testing_support::CashSaleRoad road{*t, *t.folder};

    KeyedLine() {
        program.start();
        road.addCountedProduct();
        core::switchModule(*t, core::kGoodsReceiptJob);
        EXPECT_EQ(t.driver.focusedName(), "akoodi2");
        t.driver.typeText("\r1001\r5\r12.50");
        EXPECT_EQ(t.driver.focusedName(), "osto(2)");
    }
};

FailingDiskRow receiveWithFault(std::optional<int> call, int error, Disk disk) {
    KeyedLine keyed;
    testing_support::TestTill& t = keyed.t;
    testing_support::StartedProgram& program = keyed.program;
    testing_support::CashSaleRoad& road = keyed.road;
    goodsin::GoodsReceiptWindow& w = t.app.form<goodsin::GoodsReceiptWindow>(*t);

    const char* const ownState = std::getenv("XDG_STATE_HOME");
    const std::string folder = disk == Disk::Data      ? t->dataFolder
                               : disk == Disk::Program ? program.program.path()
                                                       : std::string(ownState) + "/";
    std::filesystem::create_directories(folder);
    FailingDiskRow row;
    row.armAt(t, call, error, folder);
    t.driver.pressKey(ui::kKeyReturn);
    const bool posted = t->goodsin.goodsReceiptLineCount == 1;
    if (!row.told.empty()) {
        row.expectToldTruly(posted, " Riviä ei kirjattu"_w, folder);
        if (!posted) {
            EXPECT_EQ(t.driver.focusedName(), "osto(2)");
            t.driver.pressKey(ui::kKeyReturn);
        }
    }
    EXPECT_EQ(t->goodsin.goodsReceiptLineCount, 1);
    EXPECT_EQ(t.driver.focusedName(), "Tkoodi2");
    const std::size_t boxes = row.told.size();
    t.driver.pressKey(ui::kKeyReturn);
    row.end();
    // A voucher the printer took is never told as not printed.
    const std::size_t printedAtBox = testing_support::occurrences(road.printed(), "OSTOKUITTI");
    for (std::size_t i = boxes; i < row.told.size() && printedAtBox > 0; ++i)
        EXPECT_EQ(row.told[i].prompt.find("ei tulostettu"_w), std::string::npos);
    if (row.told.size() > boxes && t->goodsin.supplierLinePosted) {
        // The voucher still open: the next Enter on the empty code closes it.
        EXPECT_EQ(t.driver.focusedName(), "Tkoodi2");
        t.driver.pressKey(ui::kKeyReturn);
    }
    EXPECT_FALSE(t->goodsin.supplierLinePosted);
    EXPECT_EQ(t.driver.focusedName(), "akoodi2");
    // The till's next change finishes what a box said the disk did not confirm.
    {
        core::WriteModeScope next(*t);
        next.commit();
    }
    // This till never stopped: it knows what its printer took and never asks.
    for (const ui::ShownBox& box : row.told)
        EXPECT_EQ(box.prompt.find("Kassa pysähtyi"_w), std::string::npos);
    row.shown = w.ostkuitti.lines();
    row.printed = testing_support::occurrences(road.printed(), "OSTOKUITTI");
    row.keep(t);
    return row;
}

// The start's offer of a voucher whose lines the ended run stored and never printed.
const std::string kOffered = "Ostokuitti ";
const std::string kOfferAsks = "Tulostetaanko ostokuitti nyt?";

// The offers of the voucher's print the next start made, taken out of what it told.
std::vector<ui::ShownBox> takeOffers(FailingDiskRow& row) {
    std::vector<ui::ShownBox> offers;
    std::erase_if(row.toldAtStart, [&](const ui::ShownBox& box) {
        if (!box.prompt.starts_with(kOffered) || box.prompt.find(kOfferAsks) == std::string::npos)
            return false;
        offers.push_back(box);
        return true;
    });
    return offers;
}

// The line keyed and posted as above, with the fault from `call` of the posting on, the user
// giving up at the first box that offers to try again, which ends the program, and starting it
// again: a line stored whose finishing the end left is named by that start, and the voucher of a
// line stored is offered by it and printed at the cashier's Yes; a line not stored is keyed and
// posted again after it, its voucher closed. A line stored before the end never goes in twice,
// and the voucher prints once.
FailingDiskRow receiveGivingUp(std::optional<int> call, int error) {
    KeyedLine keyed;
    testing_support::TestTill& t = keyed.t;

    FailingDiskRow row;
    row.givesUp = true;
    row.armAt(t, call, error, t->dataFolder);
    row.step([&] {
        t.driver.pressKey(ui::kKeyReturn);
        // The voucher closed by Enter on the empty code once its line is posted.
        if (t->goodsin.goodsReceiptLineCount == 1) t.driver.pressKey(ui::kKeyReturn);
    });
    if (!row.ended) {
        // A box that offered no way out leaves the window where the receipt goes on: a line
        // not posted is posted by the next Enter on its total, and the voucher closed.
        if (t->goodsin.goodsReceiptLineCount == 0) t.driver.pressKey(ui::kKeyReturn);
        if (t->goodsin.supplierLinePosted) t.driver.pressKey(ui::kKeyReturn);
    }
    const bool finishingLeft = testing_support::finishingLeftOf(t->dataFolder, "DALMO.004");
    const std::size_t printedBeforeEnd =
        testing_support::occurrences(keyed.road.printed(), "OSTOKUITTI");
    std::optional<testing_support::TestTill> again;
    keyed.program.startAgainAfter(t, again, [&](auto& next) { row.keepToldAtStart(next); });
    if (!row.ended) {
        EXPECT_EQ(purchasesIn(t->dataFolder), 1);
        // The voucher was printed before the end: nothing of it is owed.
        EXPECT_TRUE(takeOffers(row).empty());
        row.expectNamedAtStart(true, finishingLeft, kNamedLine);
        row.printed = testing_support::occurrences(keyed.road.printed(), "OSTOKUITTI");
        row.shown = vouchersIn(keyed.road.printed());
        row.keep(*again);
        return row;
    }
    const bool stored = purchasesIn(t->dataFolder) == 1;
    row.expectToldTruly(stored, " Riviä ei kirjattu"_w, t->dataFolder);
    if (stored) row.expectStoredToldFirst();
    // Offered when stored and not printed before the end; one printed whose print's bracket was
    // taken back may be offered too, and its print then finds the printer took it.
    const std::vector<ui::ShownBox> offers = takeOffers(row);
    EXPECT_LE(offers.size(), stored ? 1U : 0U);
    if (stored && printedBeforeEnd == 0) {
        EXPECT_EQ(offers.size(), 1U);
    }
    for (const ui::ShownBox& offer : offers) {
        EXPECT_NE(offer.prompt.find(kOffered + "000001: sen rivit on tallennettu"),
                  std::string::npos)
            << platform::toUtf8(offer.prompt);
        EXPECT_NE(offer.prompt.find("Älä kirjaa tavaroita uudelleen."_w), std::string::npos);
    }
    row.expectNamedAtStart(stored, finishingLeft, kNamedLine);
    if (!stored) {
        core::switchModule(**again, core::kGoodsReceiptJob);
        again->driver.typeText("\r1001\r5\r12.50\r\r");
    }
    EXPECT_EQ(purchasesIn(t->dataFolder), 1);
    EXPECT_FALSE(std::filesystem::exists(t->workFolder + "DALMO.01T"));
    row.printed = testing_support::occurrences(keyed.road.printed(), "OSTOKUITTI");
    row.shown = vouchersIn(keyed.road.printed());
    row.keep(*again);
    return row;
}

class GoodsReceiptFailingDisk : public testing::TestWithParam<testing_support::DiskError> {};

TEST_P(GoodsReceiptFailingDisk, IsToldTrulyAndTheNextEnterPostsTheLineAndPrintsTheVoucherOnce) {
    testing_support::runFailingDiskTable([](std::optional<int> call) {
        return receiveWithFault(call, GetParam().error, Disk::Data);
    });
}

// The program folder's disk (where the voucher's print is spooled, the data folder beneath it as
// a fresh installation has it) failing from every call: every fault that costs anything is told,
// and the data folder ends as an uncut receipt leaves it. The voucher is never printed twice; a
// print that could not be handed over is told as waiting in its spool for the next print there,
// or as not printed with how it is had again. A fault met only by removing the print's hand-over
// record once the printer has it may pass untold: the record left costs a question at the next
// print, never a print.
TEST_P(GoodsReceiptFailingDisk, OnTheProgramFolderIsToldTrulyAndNeverPrintedTwice) {
    testing_support::runFailingProgramDiskTable(
        [](std::optional<int> call) {
            return receiveWithFault(call, GetParam().error, Disk::Program);
        },
        {"Vain tuloste jäi tulostamatta"_w, "Tuloste on tallessa tiedostossa DALMO.KP"},
        [](const FailingDiskRow&) { return true; });
}

// The user's own state folder failing from every call, where the seal of the voucher's owed print
// is written before the line is stored and removed once the voucher has printed, and where the
// print's hand-over record lies: a seal that cannot be written stops the line before it is
// stored, told as the failure of the user's own folder, and every row ends with the data folder
// as an uncut receipt leaves it. The voucher is never printed twice; one not printed is told as
// waiting in its spool, or as not printed with how it is had again. Only a fault met once the
// printer has the voucher (the hand-over record's removal) may pass untold.
TEST_P(GoodsReceiptFailingDisk, OnTheUsersOwnFolderIsToldTrulyAndNeverPrintedTwice) {
    int sealFailed = 0;
    testing_support::runFailingProgramDiskTable(
        [&](std::optional<int> call) {
            FailingDiskRow row = receiveWithFault(call, GetParam().error, Disk::Own);
            const std::string ownFolderFailed = "Kassan käyttäjän oman kansion tiedostoa "_w;
            for (const ui::ShownBox& box : row.told) {
                if (box.prompt.find(" Riviä ei kirjattu"_w) == std::string::npos) continue;
                ++sealFailed;
                EXPECT_NE(box.prompt.find(ownFolderFailed), std::string::npos)
                    << platform::toUtf8(box.prompt);
                EXPECT_NE(box.prompt.find("kassan käyttäjän omassa kansiossa on tilaa"_w),
                          std::string::npos)
                    << platform::toUtf8(box.prompt);
            }
            return row;
        },
        {"Vain tuloste jäi tulostamatta"_w, "Tuloste on tallessa tiedostossa DALMO.KP"},
        [](const FailingDiskRow& row) { return row.printed > 0; });
    EXPECT_GT(sealFailed, 0);
}

// The user gives up at the first box that offers to try again: a stored line was told so before
// it, the next start names one whose finishing the end left, and every row ends with the data
// folder as an uncut receipt leaves it, the line once. The voucher of a line stored before the end
// was open with the program and never printed: the next start offers it, and the cashier's Yes
// prints it, byte for byte as the uncut receipt printed it, once.
TEST_P(GoodsReceiptFailingDisk, GivenUpIsToldTrulyAndTheNextStartNamesTheStoredLine) {
    int ended = 0;
    int named = 0;
    testing_support::forEveryFailingCall(
        [&](std::optional<int> call) {
            FailingDiskRow row = receiveGivingUp(call, GetParam().error);
            ended += row.ended ? 1 : 0;
            named += row.toldAtStart.empty() ? 0 : 1;
            return row;
        },
        [](const FailingDiskRow& uncut, const FailingDiskRow& cut) {
            EXPECT_FALSE(cut.told.empty());
            EXPECT_EQ(cut.files, uncut.files);
            EXPECT_EQ(cut.printed, uncut.printed);
            EXPECT_EQ(cut.shown, uncut.shown);
        });
    EXPECT_GT(ended, 0);
    EXPECT_GT(named, 0);
}

INSTANTIATE_TEST_SUITE_P(Errors, GoodsReceiptFailingDisk,
                         testing::ValuesIn(testing_support::kDiskErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace app::goods_receipt_failing_disk_testing
