// Two tills on one data set, both with an open day, and a purge of what lies before those days: the
// purge deletes the other till's lock file and marker, yet this till's close of every till's
// sales still knows that till by its login in the journal and settles its sale. A till id that no
// till of the data set ever had still names its record as damaged.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/log_record.h"
#include "tests/support/day_close_machine.h"

namespace app {
namespace {

using day_close_testing::kEvening;
using day_close_testing::Lines;
using testing_support::readBytes;
using testing_support::TestTill;
using namespace platform::literals;

constexpr std::size_t kTillOffset = 20;  // the till id's two bytes in a journal record

// The numbers (from 1) of the journal's records of the type, in journal order.
std::vector<int32_t> numbersOf(const std::vector<core::LogRecord>& records, char type) {
    std::vector<int32_t> numbers;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].recordType.view()[0] == type) numbers.push_back(static_cast<int32_t>(i + 1));
    }
    return numbers;
}

std::string withTill(std::string journal, int32_t number, const std::string& tillId) {
    journal.replace(static_cast<std::size_t>(number - 1) * core::LogRecord::kSize + kTillOffset, 2,
                    tillId);
    return journal;
}

class DayCloseAfterPurge : public day_close_testing::DayCloseMachine {
  protected:
    DayCloseAfterPurge() {
        set("Asiakas", "PäätäMyynti"_w, "Yhteen");
        set("Tilit", "TilitysTiedosto", "");
        set("Tilit", "Erittely", "3");
    }

    // A week before the day, till 01 logs in: the data set's first records, which the purge
    // takes. On the day till 01 sells the first two sales, and till 03, logged in before them,
    // the third: the day's login and the third sale's records are till 03's, and till 03 has its
    // lock file and its day's marker in the data folder.
    void sellOnTwoTills() {
        home.clock->set(kEvening - 7);
        {
            TestTill early(home, "01");
            start(early);
        }
        home.clock->set(kEvening);
        const int32_t before =
            static_cast<int32_t>(readBytes(data() + "DALMO.004").size() / core::LogRecord::kSize);
        sellTheDay();
        std::string journal = readBytes(data() + "DALMO.004");
        const auto records = testing_support::recordsOf<core::LogRecord>(journal);
        const std::vector<int32_t> logins = numbersOf(records, '3');
        ASSERT_EQ(logins.size(), 2u);
        ASSERT_GT(logins[1], before);
        thirdSale = {numbersOf(records, 'M').at(2), numbersOf(records, 'T').at(1),
                     numbersOf(records, 'A').at(2)};
        for (const int32_t number : {logins[1], thirdSale[0], thirdSale[1], thirdSale[2]}) {
            journal = withTill(journal, number, "03");
        }
        testing_support::writeBytes(data() + "DALMO.004", journal);
        testing_support::writeBytes(data() + "DALMO.03H", "");
        testing_support::writeBytes(data() + "DALMO.03@", std::to_string(logins[1] - 1) + "\r\n");
    }

    // Till 01 purges what lies before the day, then closes the day of every till.
    Lines purgeAndClose() {
        {
            TestTill till(home, "01");
            start(till);
            purgeUpTo(till, static_cast<int32_t>(kEvening) - 1);
            EXPECT_FALSE(told(till, " HUOMAUTUS", "ei poistettu")) << "the purge was refused";
        }
        // What the close must find its way without, and the week before gone.
        EXPECT_FALSE(platform::fileExists(data() + "DALMO.03H"));
        EXPECT_FALSE(platform::fileExists(data() + "DALMO.03@"));
        const auto kept =
            testing_support::recordsOf<core::LogRecord>(readBytes(data() + "DALMO.004"));
        EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [](const core::LogRecord& record) {
            return record.eventTime >= static_cast<int32_t>(kEvening);
        }));
        TestTill till(home, "01");
        start(till);
        closeTheDay(till);
        boxes = till.boxes.shown();
        return printer.texts().back();
    }

    // Whether the close's box names records of the journal as damaged.
    bool namedDamaged() const {
        return std::any_of(boxes.begin(), boxes.end(), [](const ui::ShownBox& box) {
            return box.title == " HUOMAUTUS" && box.prompt.find("DALMO.004") != std::string::npos;
        });
    }

    std::vector<int32_t> thirdSale;  // its sale line, text and closing record
    std::vector<ui::ShownBox> boxes;
};

TEST_F(DayCloseAfterPurge, AnotherTillKnownByItsLoginIsSettledAfterThePurgeDeletedItsFiles) {
    ASSERT_NO_FATAL_FAILURE(sellOnTwoTills());
    const Lines settlement = purgeAndClose();

    EXPECT_FALSE(namedDamaged());
    EXPECT_TRUE(std::none_of(settlement.begin(), settlement.end(), [](const auto& line) {
        return line.starts_with(" - vioittunut tapahtuma ");
    }));
    // 20.00 and 30.00 in cash, 10.00 on account: every sale of both tills.
    EXPECT_EQ(amountOf(settlement, " Käteismaksut"_w), "50.00");
    EXPECT_EQ(amountOf(settlement, " Käteismyynti"_w), "50.00");
}

// The third sale's record with a till id no till of the data set ever had: named, and its money
// in no total.
TEST_F(DayCloseAfterPurge, ARecordOfATillThatNeverLoggedInIsNamedAfterThePurge) {
    ASSERT_NO_FATAL_FAILURE(sellOnTwoTills());
    keep();
    const std::string journal = readBytes(data() + "DALMO.004");
    // Without the line, 30.00 leaves the product sales; without the closing record, the cash
    // payments. The text record carries no money.
    const std::vector<std::pair<int32_t, std::pair<const char*, const char*>>> cases = {
        {thirdSale[0], {"50.00", "20.00"}},
        {thirdSale[1], {"50.00", "50.00"}},
        {thirdSale[2], {"20.00", "50.00"}},
    };
    for (const auto& [number, sums] : cases) {
        SCOPED_TRACE("record " + std::to_string(number) + " before the purge");
        restore();
        testing_support::writeBytes(data() + "DALMO.004", withTill(journal, number, "09"));
        const Lines settlement = purgeAndClose();
        // The purge numbered the kept records anew.
        const auto kept =
            testing_support::recordsOf<core::LogRecord>(readBytes(data() + "DALMO.004"));
        const auto damaged = std::find_if(kept.begin(), kept.end(), [](const auto& record) {
            return record.tillId.str() == "09";
        });
        ASSERT_NE(damaged, kept.end());
        const auto renumbered = std::to_string(damaged - kept.begin() + 1);
        EXPECT_TRUE(namedDamaged());
        EXPECT_EQ(std::count(settlement.begin(), settlement.end(),
                             " - vioittunut tapahtuma " + renumbered),
                  2);
        EXPECT_EQ(amountOf(settlement, " Käteismaksut"_w), sums.first);
        EXPECT_EQ(amountOf(settlement, " Käteismyynti"_w), sums.second);
    }
}

}  // namespace
}  // namespace app
