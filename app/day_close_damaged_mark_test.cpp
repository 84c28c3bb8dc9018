// The log-out that closed the till's day, written over in one field afterwards, with the next
// day's marker kept or lost, in the layout a fresh start makes (till 01, its work folder the data
// folder): the closed day stays closed. The next close settles the next day alone, writes what it
// writes with the mark whole, and the user is told which record was read as the close and why.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/log_record.h"
#include "platform/file.h"
#include "tests/support/added_violations.h"
#include "tests/support/day_close_machine.h"
#include "tests/support/record_bytes.h"
#include "tests/support/voucher_records.h"

namespace app {
namespace {

using day_close_testing::Files;
using day_close_testing::Lines;
using testing_support::DataSetBefore;
using testing_support::goodsLine;
using testing_support::MayChange;
using testing_support::readBytes;
using testing_support::TestTill;
using namespace platform::literals;

using DayCloseDamagedMark = day_close_testing::DayCloseMachine;

// A Long or an Integer as the records store it, low byte first.
std::string littleEndian(int64_t value, std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// How often `part` stands in `text`.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// A reference as the reference payment file holds it: twenty digits.
std::string referenceField(const std::string& reference) {
    return std::string(20 - reference.size(), '0') + reference;
}

struct Damage {
    const char* name;
    std::size_t offset;  // of the field in the 104-byte record
    std::string bytes;   // empty: the bytes are made from the mark's number
};

TEST_F(DayCloseDamagedMark, AClosedDayStaysClosedWhicheverFieldOfItsMarkIsWrittenOver) {
    set("Tilit", "Erittely", "1");
    // A day before, closed: a cash sale of 5.00 (reference 777), so that the journal holds an
    // older close to fall back to.
    home.clock->set(day_close_testing::kEvening - 1);
    {
        TestTill earlier(home, "01");
        start(earlier);
        testing_support::appendProduct(*earlier, testing_support::sampleProduct("2002", "TEE"));
        sell(earlier, goodsLine("2002", "TEE 777", "1", "5.00"), 1, "*");
        closeTheDay(earlier);
    }
    home.clock->set(day_close_testing::kEvening);
    // The day whose close is written over: cash sales of 20.00 (reference 12345) and 30.00
    // (998877) and 10.00 on a customer's account, three sale lines; closed.
    sellTheDay();
    startAndClose();
    const std::string closedDay = readBytes(data() + "DALMO.004");
    const auto records = testing_support::recordsOf<core::LogRecord>(closedDay);
    int32_t mark = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].recordType.str() == "6" && records[i].attribute == 1) {
            mark = static_cast<int32_t>(i + 1);
        }
    }
    ASSERT_GT(mark, 0);
    ASSERT_GT(records[mark - 1].extra, 0);
    // The next day: one cash sale of 10.00 with reference 4321.
    {
        TestTill next(home, "01");
        start(next);
        sell(next, goodsLine("1001", "KAHVI 4321", "1", "10.00"), 1, "*");
    }
    ASSERT_TRUE(dayOpen());
    keep();
    const std::string journal = readBytes(data() + "DALMO.004");

    // The next day's close with the mark whole, held to sums of its own: the next day's cash
    // alone, each reference of the three days once, the five sale lines of the three days.
    startAndClose();
    const Files whole = exported();
    ASSERT_EQ(amountOf(printer.texts().back(), " Käteismaksut"_w), "10.00");
    for (const char* reference : {"777", "12345", "998877", "4321"}) {
        ASSERT_EQ(occurrences(whole.at("VIITE.DAT"), referenceField(reference)), 1u) << reference;
    }
    ASSERT_EQ(occurrences(whole.at("MYYNNIT.TXT"), "\r\n"), 5u);

    const std::vector<Damage> damages = {
        {"type 6 -> 5", 0, "5"},
        {"type 6 -> 7", 0, "7"},
        {"type 6 -> A", 0, "A"},
        {"user blank", 22, "   "},
        {"user another", 22, "XYZ"},
        {"line number another user", 7, "XYZ"},
        {"attribute 0", 82, littleEndian(0, 2)},
        {"attribute 2", 82, littleEndian(2, 2)},
        {"amount1 10.00", 42, littleEndian(100000, 8)},
        {"amount4 bytes", 66, "\x12\x34\x56\x78\x9a\xbc\xde\x7f"},
        {"key record 3", 25, littleEndian(3, 4)},
        {"document text", 88, "KAHVI "},
        {"account event kind", 94, littleEndian(1, 2)},
        {"customer link", 96, littleEndian(7, 4)},
        {"session link past the mark", 84, ""},
        {"day's start past the mark", 100, ""},
    };
    for (const Damage& damage : damages) {
        for (const bool markerLost : {false, true}) {
            SCOPED_TRACE(std::string(damage.name) + (markerLost ? ", marker lost" : ""));
            restore();
            std::string damaged = journal;
            const std::string bytes =
                damage.bytes.empty() ? littleEndian(mark + 5, 4) : damage.bytes;
            damaged.replace(static_cast<std::size_t>(mark - 1) * 104 + damage.offset, bytes.size(),
                            bytes);
            ASSERT_NE(damaged, journal);
            testing_support::writeBytes(data() + "DALMO.004", damaged);
            if (markerLost) platform::deleteFile(data() + "DALMO.01@");
            const DataSetBefore before(data());
            std::vector<MayChange> close = testing_support::journalRecords(data());
            close.push_back(MayChange::whole("DALMO.01@"));
            close.push_back(MayChange::whole("DALMO.01L"));

            TestTill till(home, "01");
            start(till);
            if (markerLost) {
                EXPECT_EQ(readBytes(data() + "DALMO.01@"), std::to_string(mark) + "\r\n");
            }
            closeTheDay(till);

            const Lines settlement = printer.texts().back();
            EXPECT_EQ(amountOf(settlement, " Käteismaksut"_w), "10.00");
            const Files files = exported();
            for (const char* reference : {"777", "12345", "998877", "4321"}) {
                EXPECT_EQ(occurrences(files.at("VIITE.DAT"), referenceField(reference)), 1u)
                    << reference;
            }
            EXPECT_EQ(occurrences(files.at("MYYNNIT.TXT"), "\r\n"), 5u);
            for (const auto& [name, content] : whole) EXPECT_EQ(files.at(name), content) << name;
            EXPECT_FALSE(dayOpen());

            // The mark is named, as the record the day's start was found by; no sound record is.
            const std::string named = "tapahtuma " + std::to_string(mark);
            EXPECT_TRUE(told(till, " HUOMAUTUS", named + " on vioittunut"_w) ||
                        told(till, " HUOMAUTUS",
                             "tapahtuma " + std::to_string(mark + 1) +
                                 ", kassan edellisen "
                                 "päivän lopetuksen ("_w +
                                 named +
                                 ", jonka päivän lopetuksen "
                                 "merkintä on vioittunut)"_w));
            for (const auto& box : till.boxes.shown()) {
                EXPECT_EQ(box.prompt.find("DALMO.004 tietue"), std::string::npos) << box.prompt;
            }
            EXPECT_TRUE(std::none_of(settlement.begin(), settlement.end(), [](const auto& line) {
                return line.starts_with(" - vioittunut tapahtuma ");
            }));
            EXPECT_EQ(before.wrongAfter(close), "");
        }
    }
}

}  // namespace
}  // namespace app
