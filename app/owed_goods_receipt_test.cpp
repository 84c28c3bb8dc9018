// A goods receipt killed at every change of its line's posting and of its voucher's print, in
// the layout the program makes for till 01 (its work folder the data folder): the next start
// offers the voucher, once, whenever its line is stored and its print was not stored, always when
// the voucher never reached the printer's spool, telling the cashier to decline a voucher already
// on the paper (a print the printer took before its bracket was taken back); the cashier's Yes
// prints it byte for byte as an uncut receipt printed it. A
// line not stored is keyed again after the start. Every row ends with the data folder as the
// uncut receipt leaves it, sound, with no mark left, and the voucher on paper once; a start after
// it offers nothing more. A mark not of the till's own layout, or naming a voucher the series has
// not given, is set aside, named, and prints nothing.

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/module_switch.h"
#include "core/till.h"
#include "devices/owed_goods_receipt.h"
#include "platform/text.h"
#include "tests/support/added_violations.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/file_calls.h"
#include "tests/support/goods_receipt_outcome.h"
#include "tests/support/kill_table.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace app::owed_goods_receipt_testing {

using namespace platform::literals;
using testing_support::occurrences;
using testing_support::purchasesIn;
using testing_support::vouchersIn;

const std::string kOffer = "Ostokuitti 000001: sen rivit on tallennettu"_w;
const std::string kInterruptedPrint = "Kassa pysähtyi kesken tulostuksen"_w;
const std::string kVoucher = "OSTOKUITTI";

// What a start after the receipt found and did, and the receipt as it then stands.
struct NextStart {
    std::vector<std::string> told;
    std::size_t offers = 0;
    bool stored = false;
    // The data set's files once a line not stored is keyed again and its voucher closed.
    testing_support::FolderBytes files;
    std::vector<std::string> vouchers;
    // Vouchers still waiting in the program folder's spools for the next print.
    std::size_t spooled = 0;
    bool markLeft = false;
};

class OwedGoodsReceiptAfterKill : public testing::Test {
  protected:
    testing_support::TestTill t;
    testing_support::StartedProgram program{t};
    testing_support::CashSaleRoad road{*t, *t.folder};

    void SetUp() override {
        program.start();
        road.addCountedProduct();
        core::switchModule(*t, core::kGoodsReceiptJob);
        t.driver.typeText("\r1001\r5\r12.50");
        ASSERT_EQ(t.driver.focusedName(), "osto(2)");
        t->files.closeAll();
        // The till that receives lives in the children; the parent only starts the program again.
        t->instanceLock.reset();
    }

    std::string data() { return t->dataFolder; }

    // The line posted and the voucher closed in a child killed just before its n-th change;
    // true when it was killed.
    bool receiveKilledAt(int change) {
        return testing_support::runCutShortAt(change, testing_support::CutShort::Killed, [&] {
            t.driver.typeText("\r\r");
            t->files.closeAll();
        });
    }

    std::size_t spooledVouchers() const {
        std::size_t documents = 0;
        for (const auto& [name, bytes] : testing_support::folderBytes(program.program.path())) {
            if (name.starts_with("DALMO.KP")) documents += occurrences(bytes, kVoucher);
        }
        return documents;
    }

    // The program started again as the cashier starts it, who sees the paper: Yes to the voucher
    // offered, and to a print cut short, only when the voucher is not on it. With `keyAgain` a line
    // not stored is keyed again and its voucher closed.
    NextStart startAgain(bool keyAgain = true) {
        NextStart found;
        testing_support::TestTill again(t, "01");
        again.boxes.onShow = [&](const ui::ShownBox& box) {
            found.told.push_back(box.prompt);
            if (box.prompt.find(kInterruptedPrint) != std::string::npos) {
                const bool onPaper = occurrences(road.printed(), kVoucher) > 0;
                again.boxes.queueAnswer(onPaper ? ui::kAnswerNo : ui::kAnswerYes);
            }
            if (box.prompt.starts_with(kOffer)) {
                ++found.offers;
                const bool onPaper = occurrences(road.printed(), kVoucher) > 0;
                again.boxes.queueAnswer(onPaper ? ui::kAnswerNo : ui::kAnswerYes);
            }
        };
        program.startAgainIn(again);
        found.stored = purchasesIn(data()) == 1;
        found.markLeft = std::filesystem::exists(devices::owedGoodsReceiptPath(*again));
        if (keyAgain && !found.stored) {
            core::switchModule(*again, core::kGoodsReceiptJob);
            again.driver.typeText("\r1001\r5\r12.50\r\r");
        }
        again->files.closeAll();
        found.files = testing_support::folderBytes(data());
        std::erase_if(found.files, [](const auto& file) {
            return file.first == "DALMO.UND" && file.second.empty();
        });
        found.vouchers = vouchersIn(road.printed());
        found.spooled = spooledVouchers();
        return found;
    }
};

TEST_F(OwedGoodsReceiptAfterKill, TheNextStartOffersAStoredVoucherOnceAndItIsOnPaperOnce) {
    const testing_support::KeptFolders kept({t.folder->path(), program.program.path()});
    ASSERT_EQ(data(), program.program.path() + "DATASET/");
    const testing_support::DataSetBefore before(data());

    ASSERT_FALSE(receiveKilledAt(100000));
    const NextStart uncut = startAgain();
    ASSERT_TRUE(uncut.stored);
    ASSERT_EQ(uncut.offers, 0u);
    ASSERT_EQ(uncut.vouchers.size(), 1u);
    ASSERT_FALSE(uncut.markLeft);
    EXPECT_EQ(testing_support::describe(testing_support::addedViolations(before.unsound, data())),
              "");

    int offered = 0;
    int stored = 0;
    std::optional<testing_support::FolderBytes> notStored;
    for (int change = 1;; ++change) {
        SCOPED_TRACE("killed at change " + std::to_string(change));
        ASSERT_LT(change, 400);
        kept.restore();
        const bool killed = receiveKilledAt(change);
        const std::size_t printedBeforeStart = occurrences(road.printed(), kVoucher);
        const std::size_t spooledBeforeStart = spooledVouchers();
        const NextStart next = startAgain();
        if (!killed) break;
        std::string told;
        for (const std::string& box : next.told) told += "\n" + platform::toUtf8(box);
        SCOPED_TRACE("told at the start:" + told);
        stored += next.stored ? 1 : 0;
        // A stored line leaves what the uncut receipt and its start leave; one not stored, keyed
        // again after the start, what every other such row leaves (the start's own records
        // stand before the line's then).
        if (next.stored) {
            EXPECT_EQ(next.files, uncut.files);
        } else if (notStored) {
            EXPECT_EQ(next.files, *notStored);
        } else {
            notStored = next.files;
        }
        EXPECT_EQ(
            testing_support::describe(testing_support::addedViolations(before.unsound, data())),
            "");
        EXPECT_FALSE(next.markLeft);
        // The voucher once: printed before the kill, by the start's offer, waiting in the spool,
        // or, for a line not stored, by the receipt keyed again; and byte for byte the uncut one.
        EXPECT_EQ(next.vouchers.size() + next.spooled, 1u);
        for (const std::string& voucher : next.vouchers) EXPECT_EQ(voucher, uncut.vouchers.front());
        EXPECT_LE(next.offers, 1u);
        if (!next.stored) {
            EXPECT_EQ(next.offers, 0u);
        }
        if (next.stored && printedBeforeStart == 0 && spooledBeforeStart == 0) {
            EXPECT_EQ(next.offers, 1u);
        }
        if (next.offers == 0) continue;
        ++offered;
        // Offered once: a start after it offers nothing and prints no voucher.
        const NextStart later = startAgain();
        EXPECT_EQ(later.offers, 0u);
        EXPECT_EQ(later.vouchers.size(), next.vouchers.size());
        EXPECT_EQ(purchasesIn(data()), 1);
        EXPECT_FALSE(later.markLeft);
    }
    EXPECT_GT(offered, 0);
    EXPECT_GT(stored, offered);
}

// A mark at the till's name that is not of the till's own layout, or that names a voucher the
// series has not given, is set aside and named; nothing prints and the start goes on.
TEST_F(OwedGoodsReceiptAfterKill, AMarkNotOfTheTillsOwnIsSetAsideAndNothingPrints) {
    devices::OwedGoodsReceipt notGiven{"000777", {{}, {" ************ OSTOKUITTI *** "}, false}};
    const std::string marks[] = {"OSTOKUITTI\r\ntosite=000001\r\nlaji=XX\r\n",
                                 devices::encodeOwedGoodsReceipt(notGiven)};
    for (const std::string& bytes : marks) {
        SCOPED_TRACE(platform::toUtf8(bytes));
        const std::string mark = data() + "DALMO.01T";
        std::filesystem::remove(mark + ".VIALLINEN");
        testing_support::writeBytes(mark, bytes);
        const std::size_t printedBefore = occurrences(road.printed(), kVoucher);

        const NextStart next = startAgain(false);

        EXPECT_EQ(next.offers, 0u);
        EXPECT_FALSE(next.markLeft);
        EXPECT_EQ(testing_support::readBytes(mark + ".VIALLINEN"), bytes);
        bool named = false;
        for (const std::string& told : next.told)
            named = named || told.find(mark + ".VIALLINEN") != std::string::npos;
        EXPECT_TRUE(named);
        EXPECT_EQ(occurrences(road.printed(), kVoucher), printedBefore);
    }
}

}  // namespace app::owed_goods_receipt_testing
