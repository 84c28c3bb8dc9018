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
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/module_switch.h"
#include "core/read_set_open.h"
#include "core/till.h"
#include "devices/owed_goods_receipt.h"
#include "devices/owed_receipt_seal.h"
#include "platform/text.h"
#include "tests/support/added_violations.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/file_calls.h"
#include "tests/support/goods_receipt_outcome.h"
#include "tests/support/kill_table.h"
#include "tests/support/owed_mark_seal.h"
#include "tests/support/planted_kinds.h"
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
    // The printer's bytes.
    std::string printed;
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

    // The line posted in a child whose run ends with the voucher still open: its mark and seal
    // left for the next start.
    void receiveLineAndEnd() {
        ASSERT_FALSE(testing_support::runCutShortAt(100000, testing_support::CutShort::Killed, [&] {
            t.driver.typeText("\r");
            t->files.closeAll();
        }));
    }

    // The program started again as the cashier starts it, who sees the paper: Yes to the voucher
    // offered, and to a print cut short, only when the voucher is not on it. With `keyAgain` a line
    // not stored is keyed again and its voucher closed. `afterStart` runs in the till started,
    // before what it left is read.
    NextStart startAgain(bool keyAgain = true,
                         const std::function<void(testing_support::TestTill&)>& afterStart = {}) {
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
        if (afterStart) afterStart(again);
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
        found.printed = road.printed();
        found.vouchers = vouchersIn(found.printed);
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

// A mark as a run that ended with its voucher open leaves it, and what a person who can write the
// folder it lies in makes of it, in the layout the program makes for till 01 (its work folder the
// data folder) and in a till's own work folder: only the mark the run left, with its seal, offers
// the voucher, which then prints once, byte for byte as an uncut receipt prints it. One put back
// after its voucher printed, one of another till or of an earlier day, one whose lines were
// changed, one planted naming the stored voucher, one damaged or cut, and whatever else stands at
// its name are set aside and named, and the start prints and writes what a start with no mark
// does. A mark that could not be removed once its voucher printed, its seal saying so, goes
// without a word and prints nothing.
TEST_F(OwedGoodsReceiptAfterKill, OnlyTheMarkTheEndedRunLeftOffersItsVoucher) {
    const std::string markName = "DALMO.01T";
    const std::string sealPath =
        devices::owedReceiptSealPath(*t, devices::SealedMark::GoodsReceipt);
    ASSERT_FALSE(sealPath.empty());
    const testing_support::KeptFolders beforeLine({t.folder->path(), program.program.path()});
    ASSERT_FALSE(receiveKilledAt(100000));
    const NextStart uncut = startAgain(false);
    ASSERT_EQ(uncut.vouchers.size(), 1u);
    beforeLine.restore();
    receiveLineAndEnd();
    ASSERT_EQ(purchasesIn(data()), 1);
    const std::string mark = testing_support::readBytes(data() + markName);
    const std::string seal = testing_support::readBytes(sealPath);
    const std::optional<devices::OwedGoodsReceipt> owed = devices::decodeOwedGoodsReceipt(mark);
    ASSERT_TRUE(owed.has_value());
    ASSERT_EQ(owed->voucher, "000001");
    ASSERT_TRUE(seal.starts_with("SINETTI\r\n"));
    // The mark outside the work folder, for a link to lead to.
    const std::string elsewhere = t.folder->file("elsewhere");
    testing_support::writeBytes(elsewhere, mark);
    const testing_support::KeptFolders left({t.folder->path(), program.program.path()});

    // The voucher's first line of goods, its quantity 5 made 50.
    std::string changed = mark;
    const std::size_t five = changed.find(" 5", changed.find("kuitti="));
    ASSERT_NE(five, std::string::npos);
    changed.insert(five + 2, "0");
    devices::OwedGoodsReceipt planted = *owed;
    planted.print.voucher.push_back(" KAIKKI MAKSETTU ");

    // The seal the ended run left is there, owed (else it went with the voucher's print), or
    // settled: the voucher printed, but the mark could not be removed.
    using testing_support::Sealed;
    struct Row {
        std::string name;
        // The mark's bytes, or another kind of entry at its name (a link to the mark).
        std::optional<testing_support::PlantedKind> kind;
        std::string bytes;
        Sealed sealed;
        // The ended run's voucher was printed first.
        bool printedFirst = false;
        bool dayLater = false;
        bool otherTill = false;
    };
    std::vector<Row> rows = {
        {"the mark the ended run left", std::nullopt, mark, Sealed::Owed},
        {"left after its voucher printed, its removal failed", std::nullopt, mark, Sealed::Settled},
        {"put back after its voucher printed", std::nullopt, mark, Sealed::No, true},
        {"another till's", std::nullopt, mark, Sealed::No, false, false, true},
        {"another day's", std::nullopt, mark, Sealed::No, true, true},
        {"its lines changed", std::nullopt, changed, Sealed::Owed},
        {"planted naming the stored voucher", std::nullopt,
         devices::encodeOwedGoodsReceipt(planted), Sealed::Owed},
        {"damaged", std::nullopt, "OSTOKUITTI\r\ntosite=000001\r\nlaji=XX\r\n", Sealed::Owed},
        {"cut", std::nullopt, mark.substr(0, mark.size() - 3), Sealed::Owed},
    };
    for (const testing_support::PlantedKind kind : testing_support::plantableKinds())
        rows.push_back({testing_support::describe(kind), kind, "", Sealed::Owed});
    const double startTime = t.clock->now();
    for (const bool ownFolder : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name + (ownFolder ? ", own work folder" : ", till 01"));
            // What a start does with the mark of the row, or with none; the data set after it.
            const auto run = [&](bool withMark) {
                left.restore();
                t.clock->set(startTime);
                std::filesystem::remove(sealPath);
                std::filesystem::remove(data() + markName);
                // What earlier rows set aside, of any kind: each row sets aside under the plain
                // name.
                for (const auto& entry : std::filesystem::directory_iterator(data())) {
                    if (entry.path().filename().string().starts_with(markName + ".VIALLINEN"))
                        std::filesystem::remove_all(entry.path());
                }
                const auto plant = [&](const std::string& path) {
                    std::filesystem::remove_all(path);
                    if (!withMark) return;
                    if (row.kind) {
                        testing_support::plant(*row.kind, path, elsewhere);
                    } else {
                        testing_support::writeBytes(path, row.bytes);
                    }
                    testing_support::putSeal(row.sealed, sealPath, seal);
                    if (row.otherTill) testing_support::putOtherTillsSeal(sealPath, seal);
                };
                const auto putTheLeftMark = [&](const std::string& path) {
                    testing_support::putLeftMark(path, mark, sealPath, seal);
                };
                const auto later = [&] {
                    if (row.dayLater) t.clock->set(t.clock->now() + 1);
                };
                NextStart next;
                if (!ownFolder) {
                    if (row.printedFirst) {
                        putTheLeftMark(data() + markName);
                        next = startAgain(false);
                    }
                    plant(data() + markName);
                    later();
                    const NextStart after = startAgain(false);
                    next.told.insert(next.told.end(), after.told.begin(), after.told.end());
                    next.offers += after.offers;
                    next.printed = after.printed;
                    next.vouchers = after.vouchers;
                    next.markLeft = after.markLeft;
                } else {
                    next = startAgain(false, [&](testing_support::TestTill& again) {
                        again->workFolder = t.folder->subfolder("kassa1");
                        const std::string path = devices::owedGoodsReceiptPath(*again);
                        const core::ReadSetOpen readable(*again);
                        if (row.printedFirst) {
                            putTheLeftMark(path);
                            devices::offerOwedGoodsReceipt(*again);
                        }
                        plant(path);
                        later();
                        devices::offerOwedGoodsReceipt(*again);
                        EXPECT_FALSE(std::filesystem::exists(path));
                        std::filesystem::remove_all(path + ".VIALLINEN");
                    });
                }
                testing_support::FolderBytes files = testing_support::folderBytes(data());
                std::erase_if(files,
                              [](const auto& file) { return file.first.ends_with(".VIALLINEN"); });
                return std::pair(next, files);
            };
            const auto [untouched, untouchedFiles] = run(false);
            const testing_support::DataSetBefore dataSetBefore(data());
            const auto [next, files] = run(true);
            std::size_t named = 0;
            for (const std::string& told : next.told)
                named += occurrences(told, markName + ".VIALLINEN");
            EXPECT_FALSE(next.markLeft);
            EXPECT_FALSE(std::filesystem::exists(sealPath));
            EXPECT_EQ(files, untouchedFiles);
            EXPECT_EQ(dataSetBefore.wrongAfter(
                          {testing_support::MayChange::whole(markName + ".VIALLINEN")}),
                      "");
            // The voucher printed first, when it was, as the uncut receipt printed it.
            EXPECT_EQ(untouched.offers, row.printedFirst ? 1u : 0u);
            EXPECT_EQ(untouched.vouchers,
                      row.printedFirst ? uncut.vouchers : std::vector<std::string>{});
            if (&row == &rows.front()) {
                // The voucher the mark holds, once, as the uncut receipt printed it, and nothing
                // set aside.
                EXPECT_EQ(next.offers, 1u);
                EXPECT_EQ(named, 0u);
                EXPECT_EQ(next.vouchers, uncut.vouchers);
                continue;
            }
            EXPECT_EQ(next.offers, untouched.offers);
            EXPECT_EQ(named, row.sealed == Sealed::Settled ? 0u : 1u);
            EXPECT_EQ(next.printed, untouched.printed);
            if (row.sealed == Sealed::Settled) {
                EXPECT_EQ(next.told, untouched.told);
            }
        }
    }
}

}  // namespace app::owed_goods_receipt_testing
