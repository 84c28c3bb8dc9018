// A day close whose data folder's disk fails for good from any write, flush, truncation, rename
// or delete of the close on (from the Yes to closing the day), until the first box, when room is
// made: wherever the failure falls, the day's end and the plan's removal among them, the cashier's
// Retry ends the day as an uncut close does, file by file: the data set with its one log-out
// marked as the day's end, the marker and the plan gone, and the exports once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/added_violations.h"
#include "tests/support/day_close_machine.h"
#include "tests/support/fresh_start.h"
#include "tests/support/kill_table.h"

namespace app::day_close_failing_disk_testing {

using namespace platform::literals;

using day_close_testing::Files;

// What a start and its day close may change of the data set as the day left it: the person's
// record (the session's end marked as the day's), the journal records appended, the marker of the
// till's open day and the till's pointer to its last journal record.
std::vector<testing_support::MayChange> dayCloseRecords(
    const testing_support::DataSetBefore& before) {
    using testing_support::MayChange;
    return {MayChange::record("DALMO.002", 1), before.appendedTo("DALMO.004"),
            MayChange::whole("DALMO.01@"), MayChange::record("DALMO.01H", 1)};
}

class DayCloseFailingDisk : public day_close_testing::DayCloseMachine,
                            public testing::WithParamInterface<std::pair<const char*, int>> {
  protected:
    // What the close leaves: the exports and the data set's own files.
    struct Left {
        Files exports;
        testing_support::FolderBytes dataSet;
    };
    Left left() {
        testing_support::FolderBytes dataSet = testing_support::folderBytes(data());
        std::erase_if(dataSet, [](const auto& file) {
            return !testing_support::isDataSetFile(file.first) ||
                   (file.first == "DALMO.UND" && file.second.empty());
        });
        return {exported(), std::move(dataSet)};
    }
    // The close as kept, run at `time` with the disk failing from its `call` on (see
    // closeWithFault).
    bool closeFailingFrom(double time, int call, std::vector<std::string>& prompts,
                          bool giveUp = false) {
        home.clock->set(time);
        return closeWithFault(
            [call](const std::string& folder) {
                return testing_support::armFailingDisk(call, GetParam().second, folder);
            },
            prompts, giveUp);
    }
};

TEST_P(DayCloseFailingDisk, IsToldAndTheRetryEndsTheDayAsAnUncutClose) {
    set("Tilit", "Erittely", "1");
    sellTheDay();
    keep();
    const testing_support::DataSetBefore before(data());
    // Every close at the same moment, so that the records' times compare.
    const double closingTime = home.clock->now() + 0.01;
    const auto closeAt = [&](int call, std::vector<std::string>& prompts) {
        return closeFailingFrom(closingTime, call, prompts);
    };
    std::vector<std::string> uncutPrompts;
    ASSERT_FALSE(closeAt(1 << 30, uncutPrompts));
    const Left uncut = left();
    ASSERT_FALSE(dayOpen());
    EXPECT_EQ(before.wrongAfter(data(), dayCloseRecords(before)), "");
    int told = 0;
    for (int call = 1;; ++call) {
        SCOPED_TRACE("the disk failing from call " + std::to_string(call));
        ASSERT_LT(call, 600);
        std::vector<std::string> prompts;
        const bool met = closeAt(call, prompts);
        if (!met) break;
        // The day close's question and at least one box on the failure.
        EXPECT_GT(prompts.size(), 1u);
        told += prompts.size() > 1 ? 1 : 0;
        EXPECT_FALSE(dayOpen());
        EXPECT_FALSE(platform::fileExists(data() + "DALMO.01L"));
        const Left cut = left();
        EXPECT_EQ(cut.exports, uncut.exports);
        for (const auto& [name, bytes] : uncut.dataSet) {
            EXPECT_TRUE(cut.dataSet.contains(name) && cut.dataSet.at(name) == bytes) << name;
        }
        for (const auto& [name, bytes] : cut.dataSet)
            EXPECT_TRUE(uncut.dataSet.contains(name)) << name;
        EXPECT_EQ(before.wrongAfter(data(), dayCloseRecords(before)), "");
    }
    EXPECT_GT(told, 3);
}

// The cashier takes the close's word, gives up at any box that offers to try again (which ends
// the program) and starts the program again: a close stopped with its plan made and its day still
// open is named by that start ("Päivää ei päätetty"), also when its day's end was stored and its
// finishing left, and only then. The close run then ends the day once: the exports as an uncut
// close (and a close of the empty day after it) leaves them, every record the closes do not
// change as it was, and the data set sound.
TEST_P(DayCloseFailingDisk, GivenUpIsNamedAtTheNextStartAndTheNextCloseEndsTheDayOnce) {
    set("Tilit", "Erittely", "1");
    sellTheDay();
    keep();
    const testing_support::DataSetBefore before(data());
    const double closingTime = home.clock->now() + 0.01;
    std::vector<std::string> uncutPrompts;
    ASSERT_FALSE(closeFailingFrom(closingTime, 1 << 30, uncutPrompts));
    const Files uncut = exported();
    home.clock->set(closingTime);
    startAndClose();
    const Files uncutAndEmptyDay = exported();
    int named = 0;
    for (int call = 1;; ++call) {
        SCOPED_TRACE("the disk failing from call " + std::to_string(call));
        ASSERT_LT(call, 600);
        std::vector<std::string> prompts;
        const bool met = closeFailingFrom(closingTime, call, prompts, true);
        if (!met) break;
        const bool planLeft = platform::fileExists(data() + "DALMO.01L");
        const bool openBefore = dayOpen();
        testing_support::TestTill next(home, "01");
        start(next);
        const bool toldNotClosed = told(next, " HUOMAUTUS", "Päivää ei päätetty"_w);
        EXPECT_EQ(toldNotClosed, planLeft && openBefore);
        named += toldNotClosed ? 1 : 0;
        home.clock->set(closingTime);
        closeTheDay(next);
        EXPECT_FALSE(dayOpen());
        EXPECT_FALSE(platform::fileExists(data() + "DALMO.01L"));
        const Files files = exported();
        EXPECT_TRUE(files == uncut || files == uncutAndEmptyDay);
        EXPECT_EQ(before.wrongAfter(data(), dayCloseRecords(before)), "");
    }
    EXPECT_GT(named, 0);
}

INSTANTIATE_TEST_SUITE_P(Errors, DayCloseFailingDisk,
                         testing::Values(std::pair{"EIO", EIO}, std::pair{"ENOSPC", ENOSPC},
                                         std::pair{"EROFS", EROFS}, std::pair{"EDQUOT", EDQUOT}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace app::day_close_failing_disk_testing
