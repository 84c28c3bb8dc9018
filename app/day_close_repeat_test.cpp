// A day close stopped at any change, then the program started again (with its start-up check)
// and the till closed again by the user, as after any stop: the export files hold what one uncut
// day close writes, byte for byte, whatever the change the first close died at.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "admin/old_data_purge.h"
#include "admin/settings_window.h"
#include "app/program_start.h"
#include "core/amount_format.h"
#include "core/log_record.h"
#include "core/menu_window.h"
#include "core/module_switch.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/till.h"
#include "dayclose/day_close_plan.h"
#include "platform/currency.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale_window.h"
#include "sale/voucher_commit.h"
#include "tests/support/added_violations.h"
#include "tests/support/commit_till.h"
#include "tests/support/data_set_soundness.h"
#include "tests/support/day_close_machine.h"
#include "tests/support/file_calls.h"
#include "tests/support/product_data_set.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "tests/support/voucher_records.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using day_close_testing::Files;
using day_close_testing::kDayCloseQuestion;
using day_close_testing::kEvening;
using day_close_testing::Lines;
using testing_support::CutShort;
using testing_support::DataSetBefore;
using testing_support::goodsLine;
using testing_support::MayChange;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::TestTill;
using namespace platform::literals;

using DayCloseRepeat = day_close_testing::DayCloseMachine;

// What a day close and the starts around it may change of the data set in `data`: the journal's
// records (voucher_records.h), the marker of the open day and the plan of the close.
std::vector<MayChange> closeRecords(const std::string& data) {
    std::vector<MayChange> close = testing_support::journalRecords(data);
    close.push_back(MayChange::whole("DALMO.01@"));
    close.push_back(MayChange::whole("DALMO.01L"));
    return close;
}

// What the user is told of a file error is Finnish, without the program's inner names.
void expectFinnishOnly(const std::vector<std::string>& prompts) {
    for (const std::string& prompt : prompts) {
        for (const char* internal : {"slot", "is not", "error", "failed", "errno"}) {
            EXPECT_EQ(prompt.find(internal), std::string::npos) << prompt;
        }
    }
}

// A close stopped halfway through its reference payments; the user starts again, sells once more
// and closes the till. The kept settlement is printed again under the repeat heading, the day's
// files are finished as an uncut close would have left them, and the sale made after the stop
// opens the next day, whose close exports it once.
TEST_F(DayCloseRepeat, AStoppedCloseIsPrintedAgainAndWhatCameAfterItOpensTheNextDay) {
    const Files uncut = sellAndCloseUncut();
    const Lines uncutSettlement = printer.texts().back();
    restore();
    const DataSetBefore before(data());
    // The closes, and the sale between them of the product in record 2 to the cash customer.
    const std::vector<MayChange> closes =
        testing_support::voucherRecords(data(), {.products = {2}}, closeRecords(data()));

    // The first change after which the reference file holds anything is its batch, torn.
    const auto tornAt = [&](int change) {
        restore();
        closeCutShortAt(change, CutShort::Torn);
        return platform::fileExists(data() + "VIITE.DAT") &&
               !readBytes(data() + "VIITE.DAT").empty();
    };
    int low = 1;
    int high = 128;
    ASSERT_TRUE(tornAt(high));
    while (low < high) {
        const int middle = (low + high) / 2;
        if (tornAt(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    ASSERT_TRUE(tornAt(low));
    ASSERT_NE(readBytes(data() + "VIITE.DAT"), uncut.at("VIITE.DAT"));
    {
        TestTill again(home, "01");
        start(again);
        sell(again, goodsLine("1001", "KAHVI 555", "1", "10.00"), 1, "*");
        closeTheDay(again);
    }
    const Lines repeated = printer.texts().back();
    ASSERT_FALSE(repeated.empty());
    EXPECT_EQ(repeated[0], core::centreReceiptLine("*** UUSINTA ***"));
    EXPECT_EQ(Lines(repeated.begin() + 1, repeated.end()), uncutSettlement);
    EXPECT_EQ(exported(), uncut);
    ASSERT_TRUE(dayOpen());

    startAndClose();
    const Files nextDay = exported();
    EXPECT_FALSE(dayOpen());
    const std::string references = nextDay.at("VIITE.DAT");
    ASSERT_EQ(references.substr(0, uncut.at("VIITE.DAT").size()), uncut.at("VIITE.DAT"));
    const std::string nextBatch = references.substr(uncut.at("VIITE.DAT").size());
    EXPECT_EQ(nextBatch.size(), 3u * 92);
    EXPECT_NE(nextBatch.find("00000000000000000555"), std::string::npos);
    EXPECT_EQ(nextDay.at("MYYNNIT.TXT"), uncut.at("MYYNNIT.TXT") + "240305" + std::string(25, ' ') +
                                             "1001" + std::string(9, ' ') +
                                             "        8.06           1\r\n");
    EXPECT_EQ(nextDay.at("TilitysNumero"), "43");
    EXPECT_EQ(before.wrongAfter(closes), "");
}

// An export file that cannot be written (a folder of its name) keeps the day's lines in the plan
// file; the next day close writes them first, once, so that the files end as if nothing had
// failed. A second failure keeps them again.
TEST_F(DayCloseRepeat, AFileThatCannotBeWrittenIsWrittenOnceByTheNextClose) {
    const Files uncut = sellAndCloseUncut();
    startAndClose();
    const Files twoDays = exported();
    startAndClose();
    const Files threeDays = exported();
    for (const char* name : {"VIITE.DAT", "TILITYS.DAT", "MYYNNIT.TXT"}) {
        for (const int failures : {1, 2}) {
            SCOPED_TRACE(std::string(name) + " failing " + std::to_string(failures) + " times");
            restore();
            fs::create_directory(data() + name);
            for (int close = 1; close <= failures; ++close) closeToldOfKeptLines(data() + name);
            fs::remove(data() + name);
            startAndClose();
            EXPECT_EQ(exported(), failures == 1 ? twoDays : threeDays);
            EXPECT_FALSE(platform::fileExists(data() + "DALMO.01L"));
        }
    }
    EXPECT_NE(uncut.at("TilitysNumero"), "41");
}

// The bookkeeping entry file, which each close writes anew, is one of the close's exports: one
// that cannot be written (a folder of its name) neither stops the close nor loses the day's
// entries. They are kept and go into the file first at the next close, before that day's own.
TEST_F(DayCloseRepeat, BookkeepingEntriesThatCannotBeWrittenGoFirstIntoTheNextClosesFile) {
    set("Tilit", "Erittely", "3");
    const std::string entryFile = data() + "AdeEko.txt";
    const auto sellNextDay = [&] {
        TestTill next(home, "01");
        start(next);
        sell(next, goodsLine("1001", "KAHVI 777", "1", "10.00"), 1, "*");
    };
    // The other exports, which the entry file's failure leaves as they are.
    const auto otherExports = [&] {
        Files files = exported();
        files.erase("AdeEko.txt");
        return files;
    };
    sellTheDay();
    keep();
    startAndClose();
    const Files uncut = otherExports();
    const std::string firstDay = readBytes(entryFile);
    ASSERT_FALSE(firstDay.empty());
    sellNextDay();
    startAndClose();
    const std::string nextDayAlone = readBytes(entryFile);
    ASSERT_FALSE(nextDayAlone.empty());
    ASSERT_NE(nextDayAlone, firstDay);

    restore();
    fs::create_directory(entryFile);
    closeToldOfKeptLines(entryFile);
    EXPECT_EQ(otherExports(), uncut);
    fs::remove(entryFile);
    sellNextDay();
    startAndClose();
    EXPECT_EQ(readBytes(entryFile), firstDay + nextDayAlone);
    EXPECT_FALSE(platform::fileExists(data() + "DALMO.01L"));
    // The next day's close writes its own day alone again.
    sellNextDay();
    startAndClose();
    EXPECT_EQ(readBytes(entryFile).find(firstDay), std::string::npos);
}

// A day marker lost or damaged while the till has an unsettled day: the next start repairs it from
// the journal, from the record after the till's last closed day, and says so; the day close then
// writes what it would have written had the marker been whole, and nothing of the closed day twice.
TEST_F(DayCloseRepeat, ALostOrDamagedMarkerIsRepairedFromTheJournalAtTheNextStart) {
    set("Tilit", "Erittely", "1");
    sellTheDay();
    startAndClose();
    int32_t closedAt = 0;
    const std::string journal = readBytes(data() + "DALMO.004");
    const auto records = testing_support::recordsOf<core::LogRecord>(journal);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].recordType.str() == "6" && records[i].attribute == 1) {
            closedAt = static_cast<int32_t>(i + 1);
        }
    }
    ASSERT_GT(closedAt, 0);
    {
        TestTill next(home, "01");
        start(next);
        sell(next, goodsLine("1001", "KAHVI 4321", "2", "10.00"), 1, "*");
    }
    const std::size_t journalCount = readBytes(data() + "DALMO.004").size() / 104;
    keep();
    startAndClose();
    const Files whole = exported();

    struct Case {
        const char* name;
        std::optional<std::string> marker;
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt},
        {"empty", ""},
        {"letters", "abc\r\n"},
        {"negative", "-5\r\n"},
        {"decimal", "5.0\r\n"},
        {"blank first line", "\r\n5\r\n"},
        {"ten digits", "1234567890"},
        {"beyond the journal", "99999\r\n"},
        // Whole numbers the journal contradicts: the closed day, or before it.
        {"zero", "0\r\n"},
        {"inside the closed day", std::to_string(closedAt - 1) + "\r\n"},
        // Or past the open day's sale: those records would be settled by no close.
        {"the journal's count", std::to_string(journalCount) + "\r\n"},
        {"before the sale's closing record", std::to_string(journalCount - 1) + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restore();
        if (c.marker) {
            testing_support::writeBytes(data() + "DALMO.01@", *c.marker);
        } else {
            platform::deleteFile(data() + "DALMO.01@");
        }
        TestTill till(home, "01");
        start(till);
        EXPECT_EQ(readBytes(data() + "DALMO.01@"), std::to_string(closedAt) + "\r\n");
        const auto& shown = till.boxes.shown();
        const auto note = std::find_if(shown.begin(), shown.end(), [&](const auto& box) {
            return box.title == " HUOMAUTUS" &&
                   box.prompt.find("tapahtumasta " + std::to_string(closedAt + 1)) !=
                       std::string::npos;
        });
        EXPECT_NE(note, shown.end());
        closeTheDay(till);
        EXPECT_EQ(exported(), whole);
    }

    // The start of the very day the journal shows closed, as a close stopped before its marker
    // went leaves it, but with its plan gone: the start keeps it, and the close settles only what
    // came after that close, and says so.
    restore();
    testing_support::writeBytes(data() + "DALMO.01@",
                                std::to_string(records[closedAt - 1].extra) + "\r\n");
    {
        TestTill till(home, "01");
        start(till);
        EXPECT_EQ(readBytes(data() + "DALMO.01@"),
                  std::to_string(records[closedAt - 1].extra) + "\r\n");
        closeTheDay(till);
        const auto& shown = till.boxes.shown();
        EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                               [&](const auto& box) {
                                   return box.title == " HUOMAUTUS" &&
                                          box.prompt.find("tapahtumasta " +
                                                          std::to_string(closedAt + 1)) !=
                                              std::string::npos;
                               }),
                  shown.end());
    }
    EXPECT_EQ(exported(), whole);
}

// A purge run while the till's day is open, cutting an earlier closed day away: the day stays
// whole, and its close writes what a close without the purge writes.
TEST_F(DayCloseRepeat, APurgeKeepsTheOpenDayForItsClose) {
    set("Tilit", "Erittely", "1");
    home.clock->set(kEvening - 10);
    {
        TestTill earlier(home, "01");
        start(earlier);
        testing_support::appendProduct(*earlier, testing_support::sampleProduct("2002", "TEE"));
        sell(earlier, goodsLine("2002", "TEE 777", "1", "5.00"), 1, "*");
        closeTheDay(earlier);
    }
    home.clock->set(kEvening);
    sellTheDay();
    keep();
    startAndClose();
    const Files whole = exported();
    const Lines settlement = printer.texts().back();

    restore();
    const std::string marker = readBytes(data() + "DALMO.01@");
    {
        TestTill till(home, "01");
        start(till);
        purgeUpTo(till, static_cast<int32_t>(kEvening) - 5);
        ASSERT_LT(std::stoi(readBytes(data() + "DALMO.01@")), std::stoi(marker));
        closeTheDay(till);
    }
    EXPECT_EQ(exported(), whole);
    // The same settlement. Its heading's time and its list of the till's events begin with the
    // record at the day's start, which without the purge is the earlier day's last record.
    const Lines purged = printer.texts().back();
    const auto figures = [](const Lines& lines) {
        const auto from = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with(" KASSA 01 LASKETTU");
        });
        const auto to = std::find(from, lines.end(), "          TAPAHTUMAT KIRJASI          ");
        return from == lines.end() ? Lines() : Lines(from + 1, to);
    };
    EXPECT_FALSE(figures(settlement).empty());
    EXPECT_EQ(figures(purged), figures(settlement));
}

// A record of the day overwritten with bytes, or with letters in an amount, is named by the close
// and left out: the settlement's difference is the missing line's value, with the record named
// under it. A line overwritten whole no longer names the text record the sale wrote just before
// it: that text, which nothing ties to a line, is named with it rather than dropped unseen.
TEST_F(DayCloseRepeat, ADamagedRecordOfTheDayIsNamedUnderTheDifference) {
    set("Tilit", "TilitysTiedosto", "");
    sellTheDay();
    keep();
    const std::string journal = readBytes(data() + "DALMO.004");
    const auto records = testing_support::recordsOf<core::LogRecord>(journal);
    std::size_t line = records.size();
    while (line > 0 && records[line - 1].recordType.str() != "M") --line;
    ASSERT_GT(line, 0u);
    const core::LogRecord& lost = records[line - 1];
    const std::string difference =
        " Täsmäytysero"_w + std::string(10, ' ') +
        core::formatAmount(platform::times(lost.amount2, lost.amount3), 14);

    // The day's last sale line has a text of its own.
    ASSERT_EQ(lost.link, static_cast<int32_t>(line - 1));
    ASSERT_EQ(records[line - 2].recordType.str(), "T");

    struct Case {
        const char* name;
        std::size_t from;  // the first byte overwritten
        std::string bytes;
        std::vector<std::size_t> named;
    };
    std::string garbage(104, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(0xA7 + i * 29);
    for (const Case& c : {Case{"overwritten", 0, garbage, {line - 1, line}},
                          Case{"letters", 50, "KYMMENEN", {line}}}) {
        SCOPED_TRACE(c.name);
        restore();
        std::string damaged = journal;
        damaged.replace((line - 1) * 104 + c.from, c.bytes.size(), c.bytes);
        testing_support::writeBytes(data() + "DALMO.004", damaged);
        TestTill till(home, "01");
        start(till);
        closeTheDay(till);
        std::string numbers;
        Lines namedLines;
        for (const std::size_t named : c.named) {
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(named);
            namedLines.push_back(" - vioittunut tapahtuma " + std::to_string(named));
        }
        EXPECT_TRUE(told(till, " HUOMAUTUS", ": " + numbers + "."));
        const Lines settlement = printer.texts().back();
        const auto at = std::find(settlement.begin(), settlement.end(), difference);
        ASSERT_NE(at, settlement.end());
        ASSERT_GE(settlement.end() - (at + 1), static_cast<std::ptrdiff_t>(namedLines.size()));
        EXPECT_EQ(Lines(at + 1, at + 1 + static_cast<std::ptrdiff_t>(namedLines.size())),
                  namedLines);
    }
}

// A flush of the data set that fails anywhere in a day close (from the Yes on) is never passed
// over as stored: the next start and close leave what one uncut close leaves, nothing written
// twice or lost.
TEST_F(DayCloseRepeat, AfterAFailingFlushTheNextCloseWritesWhatAnUncutCloseWrites) {
    const Files uncut = sellAndCloseUncut();
    startAndClose();
    const Files uncutAndNextDay = exported();
    restore();
    const DataSetBefore before(data());
    const std::vector<MayChange> closes = closeRecords(data());
    for (int flush = 1;; ++flush) {
        SCOPED_TRACE("flush " + std::to_string(flush) + " fails");
        ASSERT_LT(flush, 400);
        std::vector<std::string> told;
        const bool failed = closeWithFailingFlush(flush, told);
        const Files& expected = dayOpen() ? uncut : uncutAndNextDay;
        startAndClose();
        const Files files = exported();
        for (const auto& [name, bytes] : expected) EXPECT_EQ(files.at(name), bytes) << name;
        EXPECT_EQ(before.wrongAfter(closes), "");
        if (!failed) break;
    }
}

// The same for one write of the close (from the Yes on) that fails as a lost connection would.
TEST_F(DayCloseRepeat, AfterAFailingWriteTheNextCloseWritesWhatAnUncutCloseWrites) {
    const Files uncut = sellAndCloseUncut();
    startAndClose();
    const Files uncutAndNextDay = exported();
    restore();
    const DataSetBefore before(data());
    const std::vector<MayChange> closes = closeRecords(data());
    for (int change = 1;; ++change) {
        SCOPED_TRACE("change " + std::to_string(change) + " fails");
        ASSERT_LT(change, 400);
        std::vector<std::string> told;
        const bool failed = closeWithFault(
            [change](const std::string&) { return testing_support::armFailingChange(change); },
            told);
        expectFinnishOnly(told);
        const Files& expected = dayOpen() ? uncut : uncutAndNextDay;
        startAndClose();
        const Files files = exported();
        for (const auto& [name, bytes] : expected) EXPECT_EQ(files.at(name), bytes) << name;
        EXPECT_EQ(before.wrongAfter(closes), "");
        if (!failed) break;
    }
}

// How the data folder refuses the close's changes (EROFS read only, EACCES its rights taken away,
// ENOENT the folder gone), by name.
class DayCloseRefused : public DayCloseRepeat,
                        public testing::WithParamInterface<std::pair<const char*, int>> {};

// And for the data folder made read only, its rights taken away or the folder gone, from any
// change of the close on until the first box. The user is told that the day was not closed
// exactly when it was left open; either way the next close (the one offered at once, or one run
// later when the user gave that up) settles the day once, as uncut. Each way of refusing is a
// case of its own, so that they run side by side.
TEST_P(DayCloseRefused, AfterAFolderRefusingChangesTheNextCloseWritesWhatAnUncutCloseWrites) {
    const int error = GetParam().second;
    const Files uncut = sellAndCloseUncut();
    startAndClose();
    const Files uncutAndNextDay = exported();
    restore();
    const DataSetBefore before(data());
    const std::vector<MayChange> closes = closeRecords(data());
    const std::vector<std::string> notClosed = {"ei päätetty"_w, "jättää päivän auki"_w,
                                                "kassan sulkeminen päättää päivän"_w};
    for (const bool giveUp : {false, true}) {
        int told = 0;
        for (int change = 1;; ++change) {
            SCOPED_TRACE("from change " + std::to_string(change) +
                         (giveUp ? ", the close given up" : ", the close run again"));
            ASSERT_LT(change, 400);
            std::vector<std::string> prompts;
            const bool refused = closeWithFault(
                [change, error](const std::string& folder) {
                    return testing_support::armRefusedChanges(change, error, folder);
                },
                prompts, giveUp);
            expectFinnishOnly(prompts);
            if (refused) ++told;
            const bool toldNotClosed =
                std::any_of(prompts.begin(), prompts.end(), [&](const std::string& prompt) {
                    return std::any_of(notClosed.begin(), notClosed.end(),
                                       [&](const std::string& part) {
                                           return prompt.find(part) != std::string::npos;
                                       });
                });
            if (giveUp) {
                EXPECT_EQ(dayOpen(), toldNotClosed);
            }
            // A close refused once its day was settled may leave the day's marker behind (its
            // delete refused too): the next close then finds the day settled and closes an empty
            // one, as the next day's close would. Either way nothing is written twice or lost. It
            // runs at the uncut close's minute: a close composed anew heads the reference file
            // with its own time.
            home.clock->set(kEvening);
            startAndClose();
            const Files files = exported();
            EXPECT_TRUE(files == uncut || files == uncutAndNextDay);
            EXPECT_EQ(before.wrongAfter(closes), "");
            if (!refused) break;
        }
        EXPECT_GT(told, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, DayCloseRefused,
                         testing::Values(std::pair{"EROFS", EROFS}, std::pair{"EACCES", EACCES},
                                         std::pair{"ENOENT", ENOENT}),
                         [](const auto& info) { return std::string(info.param.first); });

struct Table {
    const char* name;
    const char* salesBreakdown;  // "MyyntiErittely" of section "Tilit"
    CutShort how;
    const char* detailLevel = "1";  // "Erittely" of section "Tilit"
    int half = 1;                   // every other change from the first (1) or the second (2)
};

void PrintTo(const Table& table, std::ostream* out) {
    *out << table.name << (table.half == 1 ? ", odd changes" : ", even changes");
}

class DayCloseCutShort : public DayCloseRepeat, public testing::WithParamInterface<Table> {};

// Every change of a day close cut short (from the Yes on), each followed by a start and the day
// closed again, to the very last: the finished plan's removal, after the day has ended. Whatever
// the point, the files are as one uncut close leaves them; a close stopped after its day was
// closed leaves the next close a day with nothing to settle, which writes nothing, as a second
// close after an uncut one writes nothing. Every other change is a case of its own, so that the
// halves run side by side.
TEST_P(DayCloseCutShort, ThenRunAgainItWritesWhatAnUncutCloseWrites) {
    const Table& table = GetParam();
    set("Tilit", "MyyntiErittely", table.salesBreakdown);
    const Files uncut = sellAndCloseUncut(table.detailLevel);
    ASSERT_NE(uncut.at("VIITE.DAT"), "-");
    ASSERT_NE(uncut.at("MYYNNIT.TXT"), "");
    startAndClose();
    EXPECT_EQ(exported(), uncut);
    EXPECT_FALSE(dayOpen());
    restore();
    const DataSetBefore before(data());
    const std::vector<MayChange> closes = closeRecords(data());

    int points = 0;
    int broken = 0;
    // Whether the last point of this half found the day ended and its plan still standing.
    bool endedWithPlan = false;
    int change = table.half;
    for (;; change += 2) {
        SCOPED_TRACE("cut short at change " + std::to_string(change));
        ASSERT_LT(change, 200);
        restore();
        if (!closeCutShortAt(change, table.how)) break;
        ++points;
        const bool planStands = platform::fileExists(data() + "DALMO.01L");
        endedWithPlan = !dayOpen() && planStands;
        // The next start names a close stopped with its day still open, whose settlement the
        // cashier may hold, and the close that follows finishes it once.
        const bool stoppedInTheDay = dayOpen() && planStands;
        {
            TestTill next(home, "01");
            start(next);
            EXPECT_EQ(told(next, " HUOMAUTUS",
                           "Päivää ei päätetty: päivän lopetus jäi kesken, ja seuraava kassan "
                           "sulkeminen päättää sen."_w),
                      stoppedInTheDay);
            closeTheDay(next);
        }
        const Files files = exported();
        for (const auto& [name, bytes] : uncut) EXPECT_EQ(files.at(name), bytes) << name;
        if (files != uncut) ++broken;
        // As after the uncut close and the one after it: the day ended, its plan gone.
        EXPECT_FALSE(dayOpen());
        if (dayOpen()) ++broken;
        EXPECT_FALSE(platform::fileExists(data() + "DALMO.01L"));
        const std::string wrong = before.wrongAfter(closes);
        EXPECT_EQ(wrong, "");
        if (!wrong.empty()) ++broken;
    }
    // The close's last change is this half's when the other half's next point is no cut.
    restore();
    if (!closeCutShortAt(change - 1, table.how)) {
        EXPECT_TRUE(endedWithPlan);
    }
    std::printf("day close, %s: %d of %d points broken\n", table.name, broken, points);
    EXPECT_GT(points, 5);
    EXPECT_SOUND_DATA_SET(data());
}

// The close of a second day, the first day's exports present, cut off by a power cut at every
// flush (from the Yes on) with only what reached the disk kept, each followed by a start and the
// day closed again: no settlement line or reference batch twice or torn, the plan of the close
// lasting before the appends it records.
class DayClosePowerCut : public DayCloseRepeat, public testing::WithParamInterface<const char*> {};

TEST_P(DayClosePowerCut, ThenRunAgainItWritesWhatAnUncutCloseWrites) {
    // "MyyntiErittely" of section "Tilit": the settlement file, or the transfer file as well.
    set("Tilit", "MyyntiErittely", GetParam());
    sellAndCloseUncut();
    {
        TestTill day(home, "01");
        start(day);
        sell(day, goodsLine("1001", "KAHVI 555", "1", "10.00"), 1, "*");
    }
    ASSERT_TRUE(dayOpen());
    TempFolder beforeSecondClose;
    keep(beforeSecondClose);
    startAndClose();
    const Files uncut = exported();
    // A second close finds the day closed already and writes nothing.
    startAndClose();
    EXPECT_EQ(exported(), uncut);
    restore(beforeSecondClose);
    const DataSetBefore before(data());
    const std::vector<MayChange> closes = closeRecords(data());

    for (int flush = 1;; ++flush) {
        SCOPED_TRACE("power cut at flush " + std::to_string(flush));
        ASSERT_LT(flush, 400);
        restore(beforeSecondClose);
        const bool beforeTheEnd = closePowerCutAt(flush);
        startAndClose();
        const Files files = exported();
        for (const auto& [name, bytes] : uncut) EXPECT_EQ(files.at(name), bytes) << name;
        EXPECT_FALSE(platform::fileExists(data() + "DALMO.01L"));
        EXPECT_EQ(before.wrongAfter(closes), "");
        if (!beforeTheEnd) break;
    }
    EXPECT_SOUND_DATA_SET(data());
}

INSTANTIATE_TEST_SUITE_P(EveryFlush, DayClosePowerCut, testing::Values("", "Rerez"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param != '\0' ? "Transfer" : "Settlement");
                         });

INSTANTIATE_TEST_SUITE_P(
    EveryChange, DayCloseCutShort,
    testing::Values(Table{"settlement file, killed", "", CutShort::Killed, "1", 1},
                    Table{"settlement file, killed", "", CutShort::Killed, "1", 2},
                    Table{"settlement file, torn", "", CutShort::Torn, "1", 1},
                    Table{"settlement file, torn", "", CutShort::Torn, "1", 2},
                    Table{"transfer file, killed", "Rerez", CutShort::Killed, "1", 1},
                    Table{"transfer file, killed", "Rerez", CutShort::Killed, "1", 2},
                    Table{"transfer file, torn", "Rerez", CutShort::Torn, "1", 1},
                    Table{"transfer file, torn", "Rerez", CutShort::Torn, "1", 2},
                    Table{"entry file, killed", "", CutShort::Killed, "3", 1},
                    Table{"entry file, killed", "", CutShort::Killed, "3", 2},
                    Table{"entry file, torn", "", CutShort::Torn, "3", 1},
                    Table{"entry file, torn", "", CutShort::Torn, "3", 2}),
    [](const testing::TestParamInfo<Table>& info) {
        const std::string files = *info.param.detailLevel == '3'       ? "Entries"
                                  : *info.param.salesBreakdown != '\0' ? "Transfer"
                                                                       : "Settlement";
        return files + (info.param.how == CutShort::Killed ? "Killed" : "Torn") +
               (info.param.half == 1 ? "Odd" : "Even");
    });

}  // namespace
}  // namespace app

namespace app {
namespace {

// What anyone who can write the data folder may leave at the plan's name, in the layout a fresh
// start makes (till 01, its work folder the data folder): a plan of the running day in the close's
// own layout ending at the journal's records + 0, + 1 (where the close's log-out goes) or + 3, one
// of another day, till 02's under till 01's name, the day's own put back after its close and a
// later one finished, a folder or a pipe. None is printed as the settlement; the close writes what
// an untouched close of the same day writes, and the plan is named. A plan damaged or cut short
// stops the close with nothing written, named, until it is moved away as told.
TEST_F(DayCloseRepeat, APlanTheJournalDoesNotBearOutDecidesNothing) {
    const std::string planFile = data() + "DALMO.01L";
    const Files uncut = sellAndCloseUncut("3");
    // The plan the day's close keeps, as a close stopped just after storing it leaves it.
    std::string genuine;
    for (int change = 1; genuine.empty(); ++change) {
        ASSERT_LT(change, 100);
        restore();
        ASSERT_TRUE(closeCutShortAt(change, CutShort::Killed));
        if (platform::fileExists(planFile)) genuine = readBytes(planFile);
    }
    restore();
    const Files beforeClose = exported();
    const auto records = static_cast<int32_t>(readBytes(data() + "DALMO.004").size() / 104);
    const dayclose::DayClosePlan own = dayclose::decodeDayClosePlan(genuine).value();
    const auto planOf = [&](const std::function<void(dayclose::DayClosePlan&)>& change) {
        dayclose::DayClosePlan plan = own;
        change(plan);
        return dayclose::encodeDayClosePlan(plan);
    };
    const auto plantedEnding = [&](int32_t past) {
        return planOf([&](dayclose::DayClosePlan& plan) {
            plan.dayEnd = records + past;
            plan.settlementLines = {" ISTUTETTU TILITYS", " KATEINEN          99999,99"};
            for (dayclose::ExportBatch* batch : {&plan.references, &plan.settlement.lines,
                                                 &plan.salesExport, &plan.bookkeepingEntries})
                batch->bytes = "ISTUTETTU\r\n";
        });
    };
    const auto plantFile = [&](const std::string& bytes) {
        return [&, bytes] { testing_support::writeBytes(planFile, bytes); };
    };
    const auto sameDay = [&] { restore(); };
    // The day's own plan put back once its close and the next day's close have finished.
    const auto laterDay = [&] {
        restore();
        startAndClose();
        startAndClose();
        TestTill day(home, "01");
        start(day);
        sell(day, goodsLine("1001", "KAHVI 555", "1", "10.00"), 1, "*");
    };
    struct Case {
        const char* label;
        std::function<void()> state;
        std::function<void()> plant;
        bool stopsTheClose = false;
    };
    std::string damaged = genuine;
    damaged[damaged.size() / 2] ^= 0x01;
    const std::vector<Case> cases = {
        {"the running day's, ending at the records", sameDay, plantFile(plantedEnding(0))},
        {"the running day's, ending at the records + 1", sameDay, plantFile(plantedEnding(1))},
        {"the running day's, ending at the records + 3", sameDay, plantFile(plantedEnding(3))},
        {"another day's", sameDay,
         plantFile(planOf([](dayclose::DayClosePlan& plan) { ++plan.dayStart; }))},
        {"till 02's at till 01's name", sameDay, plantFile(planOf([](dayclose::DayClosePlan& plan) {
             for (std::string& line : plan.settlementLines) {
                 if (line.starts_with(" KASSA 01 ")) line.replace(7, 2, "02");
             }
         }))},
        {"put back after its close and a later one", laterDay, plantFile(genuine)},
        {"a folder", sameDay, [&] { fs::create_directory(planFile); }},
        {"a pipe", sameDay, [&] { ASSERT_EQ(::mkfifo(planFile.c_str(), 0600), 0); }},
        {"damaged", sameDay, plantFile(damaged), true},
        {"cut short", sameDay, plantFile(genuine.substr(0, genuine.size() / 2)), true},
    };
    // One close from a start: the boxes it showed and what it printed.
    struct Close {
        std::vector<std::string> told;
        std::vector<Lines> printed;
    };
    const auto close = [&] {
        Close outcome;
        const std::size_t before = printer.texts().size();
        TestTill till(home, "01");
        start(till);
        closeTheDay(till);
        for (const auto& box : till.boxes.shown()) outcome.told.push_back(box.prompt);
        const auto texts = printer.texts();
        outcome.printed.assign(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end());
        return outcome;
    };
    const auto settlementOf = [](const Close& outcome) {
        for (const Lines& text : outcome.printed) {
            if (std::any_of(text.begin(), text.end(), [](const std::string& line) {
                    return line.starts_with(" KASSA 01 LASKETTU");
                }))
                return text;
        }
        return Lines{};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.state();
        const Close untouched = close();
        const Files expected = exported();
        ASSERT_FALSE(settlementOf(untouched).empty());
        c.state();
        c.plant();
        const std::string planted =
            fs::is_regular_file(planFile) ? readBytes(planFile) : std::string();
        const Close found = close();
        for (const Lines& text : found.printed) {
            for (const std::string& line : text)
                EXPECT_EQ(line.find("ISTUTETTU"), std::string::npos) << line;
        }
        const bool named = std::any_of(found.told.begin(), found.told.end(), [&](const auto& told) {
            return told.find(planFile) != std::string::npos;
        });
        EXPECT_TRUE(named);
        if (c.stopsTheClose) {
            EXPECT_TRUE(settlementOf(found).empty());
            EXPECT_EQ(exported(), beforeClose);
            EXPECT_TRUE(dayOpen());
            EXPECT_EQ(readBytes(planFile), planted);
            // Moved away as told, the next close settles the day from the journal.
            fs::remove(planFile);
            close();
        } else {
            EXPECT_EQ(settlementOf(found), settlementOf(untouched));
            EXPECT_FALSE(fs::exists(fs::symlink_status(planFile)));
            EXPECT_TRUE(fs::exists(fs::symlink_status(planFile + ".VIALLINEN")));
            if (!planted.empty()) {
                EXPECT_EQ(readBytes(planFile + ".VIALLINEN"), planted);
            }
        }
        EXPECT_EQ(exported(), expected);
        EXPECT_FALSE(dayOpen());
        fs::remove_all(planFile + ".VIALLINEN");
    }
    EXPECT_EQ(exported(), uncut);
    EXPECT_SOUND_DATA_SET(data());
}

// A flush that fails once anywhere in a day close: a close told as not done leaves no plan for the
// next close to take up as its own repeat, and a close whose plan stands is not told as not done.
TEST_F(DayCloseRepeat, ACloseToldAsNotDoneLeavesNoPlanBehind) {
    sellAndCloseUncut();
    restore();
    const DataSetBefore before(data());
    const std::vector<MayChange> closes = closeRecords(data());
    const std::string notClosed = "Päivän myyntiä ei päätetty"_w;
    int told = 0;
    for (int flush = 1;; ++flush) {
        SCOPED_TRACE("flush " + std::to_string(flush) + " fails");
        ASSERT_LT(flush, 400);
        std::vector<std::string> prompts;
        const bool failed = closeWithFailingFlush(flush, prompts);
        EXPECT_EQ(before.wrongAfter(closes), "");
        if (!failed) break;
        const bool toldNotClosed = std::any_of(
            prompts.begin(), prompts.end(),
            [&](const std::string& prompt) { return prompt.find(notClosed) != std::string::npos; });
        if (toldNotClosed) {
            ++told;
            EXPECT_FALSE(platform::fileExists(data() + "DALMO.01L"));
        }
    }
    EXPECT_GT(told, 0);
}

}  // namespace
}  // namespace app
