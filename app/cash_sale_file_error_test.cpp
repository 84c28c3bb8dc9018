// A cash sale whose data folder fails at the payment, as a cashier meets it: the disk full from
// any write of the commit on, one write or one flush failing. Whatever failed, the box says in
// Finnish what became of the sale, the window is left where the cashier can see the focus and go
// on, the receipt picture shows only what is stored or still open, and once the cause is gone the
// next Enter ends the sale as an uncut one does, once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "admin/settings_window.h"
#include "core/log_record.h"
#include "core/module_switch.h"
#include "core/program_exit.h"
#include "core/till.h"
#include "platform/own_state_folder.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/added_violations.h"
#include "tests/support/cash_sale_road.h"
#include "tests/support/data_set_soundness.h"
#include "tests/support/file_calls.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"
#include "tests/support/started_program.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace app {
namespace {

using testing_support::CashSaleRoad;
using namespace platform::literals;

// The fault armed for the paying Enter in the data folder; it ends with the first box, as the
// cashier makes room or gets the folder back, and its end says whether it was met.
using Fault = std::function<std::function<bool()>(int point, const std::string& dataFolder)>;

struct SaleOutcome {
    std::vector<ui::ShownBox> told;
    bool met = false;
    // The data set's files after the sale (and its retry), and how many receipts were printed.
    testing_support::FolderBytes stored;
    std::size_t receipts = 0;
    // What the sale did to the data set beyond the records a sale writes; "" for nothing.
    std::string wrong;
    // A box offering to try again was answered Cancel and ended the program.
    bool ended = false;
};

// The cashier gives up at the first box that offers to try again (every box before it read with
// the disk still failing) and ends the program; the disk works again for the next start.
enum class Answer { Retry, GiveUp };

testing_support::FolderBytes dataSetFiles(const std::string& folder) {
    testing_support::FolderBytes files = testing_support::folderBytes(folder);
    std::erase_if(files, [](const auto& file) {
        return !testing_support::isDataSetFile(file.first) ||
               (file.first == "DALMO.UND" && file.second.empty());
    });
    return files;
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The window after a box: the focus on a control the cashier sees and may use, the step's helper
// box hidden, and either the sale paid (after-sale options) or still open on the paid field with
// the receipt picture as it stood before the payment.
void expectWindowToGoOn(testing_support::TestTill& t, const std::vector<std::string>& pictureBefore,
                        bool paid) {
    sale::SaleWindow& w = sale::saleWindow(*t);
    const ui::Control* focused = t.app.activeControl();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->isShown()) << t.driver.focusedName();
    EXPECT_TRUE(focused->enabled()) << t.driver.focusedName();
    EXPECT_FALSE(w.APUTXT.visible());
    if (paid) {
        EXPECT_EQ(t.driver.focusedName(), "mop(0)");
        return;
    }
    EXPECT_EQ(t.driver.focusedName(), "Annettu(0)");
    EXPECT_EQ(w.Annettu[0].text(), "13.50");
    EXPECT_EQ(w.myykuitti.lines(), pictureBefore);
    for (const std::string& line : w.myykuitti.lines()) {
        EXPECT_EQ(line.find("Maksettu"), std::string::npos) << line;
        EXPECT_EQ(line.find("Y="), std::string::npos) << line;
    }
}

// A started till sells the two products for 50; the fault from `point` of the paying Enter (none
// without one). After a box the cashier pays again, once the cause is gone. A cashier who gives
// up starts the program again (so does every row then): a sale stored was told so before the box
// that ended the program, the start names a sale whose finishing was left and offers its receipt,
// and a sale not stored is made again.
SaleOutcome sellWithFault(const Fault& fault, std::optional<int> point,
                          Answer answer = Answer::Retry) {
    testing_support::TestTill t;
    testing_support::StartedProgram program(t);
    CashSaleRoad road(*t, *t.folder);
    program.start();
    road.setSaleStart();
    road.addCountedProduct();
    testing_support::typeTheSale(t);
    sale::SaleWindow& w = sale::saleWindow(*t);
    const std::vector<std::string> pictureBefore = w.myykuitti.lines();
    const testing_support::DataSetBefore before(dataSetFiles(t->dataFolder));

    SaleOutcome outcome;
    std::function<bool()> endFault;
    const auto end = [&] {
        if (endFault && endFault()) outcome.met = true;
        endFault = nullptr;
    };
    const bool givesUp = answer == Answer::GiveUp;
    t.boxes.onShow = [&](const ui::ShownBox& box) {
        outcome.told.push_back(box);
        const bool offersRetry = (box.style & 0xF) == ui::kRetryCancel;
        if (givesUp && !offersRetry) return;
        end();
        if (offersRetry) t.boxes.queueAnswer(givesUp ? ui::kAnswerCancel : ui::kAnswerRetry);
    };
    if (point) endFault = fault(*point, t->dataFolder);
    try {
        t.driver.typeText(std::string(CashSaleRoad::kPaid) + "\r");
    } catch (const core::ProgramExit&) {
        outcome.ended = true;
    }
    end();
    const bool receiptPrinted = countOf(road.printed(), " Y=") > 0;
    std::optional<testing_support::TestTill> again;
    std::vector<std::string> toldAtStart;
    const auto startAgain = [&] {
        t->files.closeAll();
        t->instanceLock.reset();
        again.emplace(t, "01");
        again->boxes.onShow = [&](const ui::ShownBox& box) {
            toldAtStart.push_back(box.prompt);
            // The stored sale's receipt is offered: the cashier takes it unless the customer
            // already holds it.
            if (box.prompt.find("on tallennettu") != std::string::npos &&
                box.prompt.find("Tosite") != std::string::npos) {
                again->boxes.queueAnswer(receiptPrinted ? ui::kAnswerNo : ui::kAnswerYes);
            }
        };
        program.startAgainIn(*again);
    };
    if (outcome.ended) {
        startAgain();
        // Stored or not, by the journal as the start left it.
        bool voucherStored = false;
        for (const core::LogRecord& record : testing_support::recordsOf<core::LogRecord>(
                 testing_support::readBytes(t->dataFolder + "DALMO.004"))) {
            voucherStored = voucherStored || (record.recordType.str() == "A" &&
                                              record.voucherNumber.str() == "000001");
        }
        const auto offersEnd =
            std::find_if(outcome.told.begin(), outcome.told.end(),
                         [](const auto& box) { return (box.style & 0xF) == ui::kRetryCancel; });
        if (voucherStored) {
            const auto toldStored =
                std::find_if(outcome.told.begin(), outcome.told.end(), [](const auto& box) {
                    return box.prompt.find("tallennettu") != std::string::npos ||
                           box.prompt.find("tallennetuksi") != std::string::npos;
                });
            EXPECT_LT(toldStored, offersEnd);
            // A sale whose receipt the end kept from the printer is named by the next start.
            if (!receiptPrinted) {
                EXPECT_TRUE(std::any_of(toldAtStart.begin(), toldAtStart.end(), [](const auto& p) {
                    return p.find("Tosite 000001 on tallennettu") != std::string::npos;
                }));
            }
        } else {
            testing_support::typeTheSale(*again);
            again->driver.typeText(std::string(CashSaleRoad::kPaid) + "\r");
            EXPECT_EQ(again->driver.focusedName(), "mop(0)");
        }
    } else if (!outcome.told.empty()) {
        // Stored or not, by the data: a stored voucher has left the sale in memory.
        const bool paid = t->sale.saleLineCount == 0;
        for (const ui::ShownBox& box : outcome.told) {
            const std::string& prompt = box.prompt;
            SCOPED_TRACE(platform::toUtf8(prompt));
            for (const char* internal : {"slot", "is not", "open", "error", "failed"}) {
                EXPECT_EQ(prompt.find(internal), std::string::npos) << internal;
            }
            // The file (or the data folder whose change could not be finished) and the cause
            // are named.
            EXPECT_TRUE(prompt.find("DALMO.") != std::string::npos ||
                        prompt.find(t->dataFolder) != std::string::npos);
            if (paid) {
                EXPECT_EQ(prompt.find("ei tallennettu"), std::string::npos);
                EXPECT_EQ(prompt.find("peruttu"), std::string::npos);
            } else if (prompt.find(platform::userStateFolder()) != std::string::npos) {
                // The receipt's seal in the user's own folder could not be written: that folder
                // is the one to see to, not the data folder.
                EXPECT_NE(prompt.find("kassan käyttäjän omassa kansiossa on tilaa"_w),
                          std::string::npos);
                EXPECT_EQ(prompt.find("tietokansio"), std::string::npos);
            }
        }
        if (!paid) {
            EXPECT_NE(outcome.told.back().prompt.find("Tositetta ei tallennettu"),
                      std::string::npos)
                << platform::toUtf8(outcome.told.back().prompt);
        }
        expectWindowToGoOn(t, pictureBefore, paid);
        if (!paid) {
            const std::size_t boxes = outcome.told.size();
            t.driver.typeText(std::string(CashSaleRoad::kPaid) + "\r");
            EXPECT_EQ(outcome.told.size(), boxes);
            EXPECT_EQ(t.driver.focusedName(), "mop(0)");
        }
    } else {
        EXPECT_EQ(t.driver.focusedName(), "mop(0)");
    }
    if (!outcome.ended) {
        t.driver.pressKey(ui::kKeyReturn);
        EXPECT_EQ(t.driver.focusedName(), "Tkoodi0");
        EXPECT_FALSE(w.APUTXT.visible());
        if (givesUp) startAgain();
    }
    t->files.closeAll();
    if (again) (*again)->files.closeAll();
    outcome.stored = dataSetFiles(t->dataFolder);
    outcome.receipts = countOf(road.printed(), " Y=");
    // The voucher: the series in the control record, the stock of the two products sold (the
    // counted one and the one made at the sale, after the first record's person), the journal
    // records appended, the customer's key and the till's pointer to its last journal record.
    using testing_support::MayChange;
    std::vector<MayChange> voucher = {MayChange::record("DALMO.000", 1),
                                      {"DALMO.002", 2, 3},
                                      before.appendedTo("DALMO.004"),
                                      MayChange::record("DALMO.01H", 1)};
    for (const MayChange& key : before.keyRecords("A*")) voucher.push_back(key);
    outcome.wrong = before.wrongAfter(outcome.stored, voucher);
    return outcome;
}

// Each point of the fault's sweep tried until the sale goes through untouched, or, with
// `untilUnmet`, until the fault is no longer met: a fault met is then always told.
void sweep(const char* name, const Fault& fault, bool untilUnmet = false,
           Answer answer = Answer::Retry) {
    const SaleOutcome uncut = sellWithFault(fault, std::nullopt, answer);
    ASSERT_TRUE(uncut.told.empty());
    ASSERT_EQ(uncut.receipts, 1u);
    EXPECT_EQ(uncut.wrong, "");
    int told = 0;
    int ended = 0;
    for (int point = 1;; ++point) {
        SCOPED_TRACE(std::string(name) + " at " + std::to_string(point));
        ASSERT_LT(point, 200);
        const SaleOutcome cut = sellWithFault(fault, point, answer);
        ended += cut.ended ? 1 : 0;
        if (untilUnmet ? !cut.met : cut.told.empty()) break;
        if (untilUnmet) {
            EXPECT_FALSE(cut.told.empty());
        }
        ++told;
        EXPECT_EQ(cut.stored, uncut.stored);
        EXPECT_EQ(cut.wrong, "");
        EXPECT_LE(cut.receipts, 1u);
        EXPECT_SOUND_DATA_SET(cut.stored);
        // A program ended leaves one receipt: the stored sale's, from the next start when it had
        // not printed, or the sale's made again.
        if (cut.ended) {
            EXPECT_EQ(cut.receipts, 1u);
        }
    }
    EXPECT_GT(told, 3);
    if (answer == Answer::GiveUp) {
        EXPECT_GT(ended, 0);
    }
}

TEST(CashSaleFileError, AFullDiskAtAnyWriteIsToldTrulyAndTheNextEnterEndsTheSaleOnce) {
    sweep("the disk full", [](int point, const std::string&) {
        auto full = std::make_shared<std::optional<testing_support::DiskFullFrom>>();
        full->emplace(point);
        return [full] {
            const bool met = full->has_value() && (*full)->reached();
            full->reset();
            return met;
        };
    });
}

TEST(CashSaleFileError, AFailingWriteIsToldTrulyAndTheNextEnterEndsTheSaleOnce) {
    sweep("a failing write",
          [](int point, const std::string&) { return testing_support::armFailingChange(point); });
}

TEST(CashSaleFileError, AFailingFlushIsToldTrulyAndTheNextEnterEndsTheSaleOnce) {
    sweep("a failing flush",
          [](int point, const std::string&) { return testing_support::armFailingFlush(point); });
}

// The data folder made read only, its rights taken away or the folder gone, from any change of
// the payment on until the first box.
TEST(CashSaleFileError, AFolderThatRefusesChangesIsToldTrulyAndTheNextEnterEndsTheSaleOnce) {
    for (const auto& [name, error] :
         {std::pair{"read only", EROFS}, std::pair{"no permission", EACCES},
          std::pair{"the folder gone", ENOENT}}) {
        sweep(name, [error](int point, const std::string& dataFolder) {
            return testing_support::armRefusedChanges(point, error, dataFolder);
        });
    }
}

// The data folder's disk failing for good from any write, flush, truncation, rename or delete of
// the payment on, until the first box, when room is made or the disk comes back: EIO, a full
// disk or quota, a file system stopped after a disk error. Wherever it began, the sale is stored
// once (a commit decided is never told as not stored, nor paid again), or not at all and stored
// once by the next Enter; every failure met is told, naming what failed.
class CashSaleFailingDisk : public testing::TestWithParam<std::pair<const char*, int>> {};

// The disk failing from every call of the payment on, in the data folder as the program sees it.
void sweepFailingDisk(const std::pair<const char*, int>& disk, Answer answer) {
    sweep(
        disk.first,
        [error = disk.second](int point, const std::string& dataFolder) {
            const std::string folder = std::filesystem::canonical(dataFolder).string() + "/";
            return testing_support::armFailingDisk(point, error, folder);
        },
        true, answer);
}

TEST_P(CashSaleFailingDisk, IsToldTrulyAndTheSaleIsStoredOnce) {
    sweepFailingDisk(GetParam(), Answer::Retry);
}

// The same with the cashier giving up at the first box that offers to try again, which ends the
// program: a stored sale was told so before it, the next start names one whose receipt did not
// print and offers the receipt, and a sale not stored is made again after it; the data set ends
// as after an uncut sale and a start.
TEST_P(CashSaleFailingDisk, GivenUpIsToldTrulyAndTheNextStartNamesTheStoredSale) {
    sweepFailingDisk(GetParam(), Answer::GiveUp);
}

INSTANTIATE_TEST_SUITE_P(Errors, CashSaleFailingDisk,
                         testing::Values(std::pair{"EIO", EIO}, std::pair{"ENOSPC", ENOSPC},
                                         std::pair{"EROFS", EROFS}, std::pair{"EDQUOT", EDQUOT}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace app
