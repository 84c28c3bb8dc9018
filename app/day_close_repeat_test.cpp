// A day close stopped at any change, then the program started again (with its start-up check)
// and the till closed again by the user, as after any stop: the export files hold what one uncut
// day close writes, byte for byte, whatever the change the first close died at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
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
#include "platform/currency.h"
#include "platform/day_number.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale_window.h"
#include "sale/voucher_commit.h"
#include "tests/support/commit_till.h"
#include "tests/support/file_calls.h"
#include "tests/support/product_data_set.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using testing_support::CutShort;
using testing_support::goodsLine;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::TestTill;
using Files = std::map<std::string, std::string>;
using Lines = std::vector<std::string>;
using namespace platform::literals;

const double kEvening = platform::dayNumber(2024, 3, 5) + 0.75;
const std::string kDayCloseQuestion = "Päätetäänkö päivän myynti ?"_w;

// The files a day close writes or must leave alone, by name ("-" for a file that does not exist),
// and the till's running settlement number.
const std::vector<std::string> kCompared = {"VIITE.DAT", "TILITYS.DAT", "20240305.DAT",
                                            "MYYNNIT.TXT", "KASS2403.DAT"};

// What the user is told of a file error is Finnish, without the program's inner names.
void expectFinnishOnly(const std::vector<std::string>& prompts) {
    for (const std::string& prompt : prompts) {
        for (const char* internal : {"slot", "is not", "error", "failed", "errno"}) {
            EXPECT_EQ(prompt.find(internal), std::string::npos) << prompt;
        }
    }
}

// One machine: the program folder with its data set, and the home folder of the till, which holds
// its registry file and the lock of the running copy. Every start is a till of its own on them, as
// the program started again after a stop.
class DayCloseRepeat : public testing::Test {
  protected:
    DayCloseRepeat() {
        testing_support::installShippedTables(program.path());
        fs::copy_file(testing_support::resourceFolder() + "DALMO.MSG", program.file("DALMO.MSG"));
        home.clock->set(kEvening);
        set("Tilit", "ViiteErittely", "VIITE.DAT");
        set("Tilit", "TilitysTiedosto", "TILITYS.DAT");
        set("Tilit", "TilitysNumero", "41");
        set("Asiakas", "DataOut", data() + "MYYNNIT.TXT");
        set("Asiakas", "Reskontra", "Ei");
    }

    void set(const std::string& section, const std::string& key, const std::string& value) {
        home->registry.set(section, key, value);
    }
    std::string data() const { return program.path() + "DATASET/"; }
    bool dayOpen() const { return platform::fileExists(data() + "DALMO.01@"); }

    // Starts the program and logs in; throws when the start does not reach the menu, so that a
    // child process fails visibly too.
    void start(TestTill& till) {
        till.driver.whenModal("cfsala", [&till] { till.driver.typeText("1234\r"); });
        startProgram(*till, {program.path(), executable.path(), home.folder->file("noxwin.lock"),
                             till.launcher});
        if (platform::trim(till->users.loginCode.str()).empty()) {
            throw std::runtime_error("the program did not start");
        }
    }

    // Closes the till by the menu's "Sulje kassa" and answers Yes to closing the day.
    static void closeTheDay(TestTill& till) {
        till.boxes.queueAnswer(ui::kAnswerYes);
        core::switchModule(*till, core::kMenuJob);
        core::menuWindow(*till).Opt[9].setFocus();
        try {
            till.driver.pressKey(ui::kKeyReturn);
        } catch (const core::ProgramExit&) {
            return;
        }
        throw std::runtime_error("closing the till did not end the program");
    }

    // In a child process: the program started, the till closed and the day close cut short at its
    // n-th change, counted from the Yes to closing the day. True when it was cut short.
    bool closeCutShortAt(int change, CutShort how) {
        return testing_support::runCutShortAt(change, how, [&] {
            testing_support::holdChangeCount();
            TestTill first(home, "01");
            start(first);
            first.boxes.onShow = [](const ui::ShownBox& box) {
                if (box.prompt == kDayCloseQuestion) testing_support::countChangesFromHere();
            };
            closeTheDay(first);
        });
    }

    // A day closed while an export file cannot be written: the day ends all the same, and
    // " VIRHETILANNE" names the file and the plan file that keeps its lines for the next close.
    void closeToldOfKeptLines(const std::string& path) {
        TestTill till(home, "01");
        start(till);
        closeTheDay(till);
        EXPECT_FALSE(dayOpen());
        const auto& shown = till.boxes.shown();
        const auto told = std::find_if(shown.begin(), shown.end(), [&](const auto& box) {
            return box.title == " VIRHETILANNE" && box.prompt.find(path) != std::string::npos &&
                   box.prompt.find("DALMO.01L") != std::string::npos;
        });
        EXPECT_NE(told, shown.end());
        EXPECT_TRUE(platform::fileExists(data() + "DALMO.01L"));
    }

    // A program started, the day closed, the program ended.
    void startAndClose() {
        TestTill till(home, "01");
        start(till);
        closeTheDay(till);
    }

    // Sales of one start: two cash sales whose lines carry references and one on a customer's
    // account.
    void sellTheDay() {
        TestTill day(home, "01");
        start(day);
        testing_support::appendProduct(*day, testing_support::sampleProduct("1001", "KAHVI"));
        sell(day, goodsLine("1001", "KAHVI 12345", "2", "10.00"), 1, "*");
        sell(day, goodsLine("1001", "KAHVI", "1", "10.00"), 5, "ASIAKAS1");
        sell(day, goodsLine("1001", "KAHVI 998877", "3", "10.00"), 1, "*");
    }

    static void sell(TestTill& till, const sale::SaleLineRecord& line, int16_t code,
                     const std::string& customer) {
        till->currentModule = '0';
        const std::string total = core::formatAmount(
            platform::Currency::fromRaw(line.quantity.raw() / platform::Currency::kScale *
                                        line.unitPrice.raw()),
            -20);
        sale::SaleWindow& w = sale::saleWindow(*till);
        till->sale.line(++till->sale.saleLineCount) = line;
        w.akoodi0.setTag("T");
        w.Annettu[0].setTag(std::to_string(code));
        w.akoodi0.setText(customer);
        w.ASYHT.setCaption(total);
        w.ASYHT.setTag(total);
        w.maots.setTag(total);
        if (!sale::commitSaleVoucher(*till)) throw std::runtime_error("the sale was not stored");
    }

    // The day sold and kept as it stands before its close, then closed uncut: what the close
    // writes.
    Files sellAndCloseUncut() {
        // Detail level 1 asks for the day's sale lines, which "Rerez" asks for anyway.
        set("Tilit", "Erittely", "1");
        sellTheDay();
        keep();
        startAndClose();
        return exported();
    }

    // In a child process: the program started, the till closed and the day close cut off by a
    // power cut at its n-th flush, counted from the Yes to closing the day, or after its end.
    // True when the cut came before the end.
    bool closePowerCutAt(int flush) {
        return testing_support::cutPowerAt(flush, program.path(), [&] {
            testing_support::holdChangeCount();
            TestTill first(home, "01");
            start(first);
            first.boxes.onShow = [](const ui::ShownBox& box) {
                if (box.prompt == kDayCloseQuestion) testing_support::countChangesFromHere();
            };
            closeTheDay(first);
        });
    }

    // The program folder (data set, work files, printer) and the registry file as they stand.
    void keep() const { keep(beforeClose); }
    void keep(const TempFolder& into) const {
        const std::string copy = into.path();
        fs::copy(program.path(), copy + "/program", fs::copy_options::recursive);
        fs::copy_file(home.folder->file("registry-01.ini"), copy + "/registry.ini");
    }
    // A fault armed in the data set's folder when the day close is asked for, ended by the call
    // it returns (the cause gone), which says whether the fault was met.
    using DayCloseFault = std::function<std::function<bool()>(const std::string& dataFolder)>;
    // The close as it stood when kept, run again with the fault armed from the Yes on until the
    // first box after it; true when the fault was met. The prompts of the boxes shown are added
    // to `told`.
    bool closeWithFault(const DayCloseFault& fault, std::vector<std::string>& told) {
        restore();
        TestTill first(home, "01");
        start(first);
        std::function<bool()> endFault;
        bool met = false;
        const auto end = [&] {
            if (endFault && endFault()) met = true;
            endFault = nullptr;
        };
        first.boxes.onShow = [&](const ui::ShownBox& box) {
            if (box.prompt == kDayCloseQuestion) {
                endFault = fault(std::filesystem::canonical(data()).string() + "/");
            } else {
                end();
            }
            told.push_back(box.prompt);
        };
        try {
            closeTheDay(first);
        } catch (const platform::FileError&) {
            // Ended by the failure: the start that follows is the program started again.
        }
        end();
        return met;
    }
    // The same with the data set's `flush`-th flush from the Yes on failing.
    bool closeWithFailingFlush(int flush, std::vector<std::string>& told) {
        return closeWithFault(
            [flush](const std::string& folder) {
                return testing_support::armFailingFlush(flush, folder);
            },
            told);
    }
    // As they stood when kept.
    void restore() { restore(beforeClose); }
    void restore(const TempFolder& from) {
        const std::string copy = from.path();
        for (const fs::directory_entry& entry : fs::directory_iterator(program.path())) {
            fs::remove_all(entry.path());
        }
        fs::copy(copy + "/program", program.path(), fs::copy_options::recursive);
        fs::copy_file(copy + "/registry.ini", home.folder->file("registry-01.ini"),
                      fs::copy_options::overwrite_existing);
    }

    Files exported() {
        Files files;
        for (const std::string& name : kCompared) {
            const std::string path = data() + name;
            files[name] = platform::fileExists(path) ? readBytes(path) : "-";
        }
        files["TilitysNumero"] = home->registry.get("Tilit", "TilitysNumero", "");
        return files;
    }

    TempFolder program;
    TempFolder executable;
    TempFolder beforeClose;
    TestTill home;
    testing_support::ReceiptDevice printer{*home, program.file("lp0")};
};

// A close stopped halfway through its reference payments; the user starts again, sells once more
// and closes the till. The kept settlement is printed again under the repeat heading, the day's
// files are finished as an uncut close would have left them, and the sale made after the stop
// opens the next day, whose close exports it once.
TEST_F(DayCloseRepeat, AStoppedCloseIsPrintedAgainAndWhatCameAfterItOpensTheNextDay) {
    const Files uncut = sellAndCloseUncut();
    const Lines uncutSettlement = printer.texts().back();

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
    sellTheDay();
    keep();
    startAndClose();
    const Files uncut = exported();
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
    EXPECT_EQ(exported(), uncut);
    fs::remove(entryFile);
    sellNextDay();
    startAndClose();
    EXPECT_EQ(readBytes(entryFile), firstDay + nextDayAlone);
    EXPECT_FALSE(platform::fileExists(data() + "DALMO.01L"));
    // The close after that writes its own day alone again.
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
        admin::SettingsWindow& page = till.app.form<admin::SettingsWindow>(*till);
        page.show();
        page.luesivut(*till);
        page.pvmix.setTag(std::to_string(static_cast<int>(kEvening) - 5));
        core::enterWriteMode(*till);
        admin::purgeOldData(*till, page);
        core::leaveWriteMode(*till);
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
// under it.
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

    struct Case {
        const char* name;
        std::size_t from;  // the first byte overwritten
        std::string bytes;
    };
    std::string garbage(104, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(0xA7 + i * 29);
    for (const Case& c : {Case{"overwritten", 0, garbage}, Case{"letters", 50, "KYMMENEN"}}) {
        SCOPED_TRACE(c.name);
        restore();
        std::string damaged = journal;
        damaged.replace((line - 1) * 104 + c.from, c.bytes.size(), c.bytes);
        testing_support::writeBytes(data() + "DALMO.004", damaged);
        TestTill till(home, "01");
        start(till);
        closeTheDay(till);
        const auto& shown = till.boxes.shown();
        EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                               [&](const auto& box) {
                                   return box.title == " HUOMAUTUS" &&
                                          box.prompt.find(": " + std::to_string(line) + ".") !=
                                              std::string::npos;
                               }),
                  shown.end());
        const Lines settlement = printer.texts().back();
        const auto at = std::find(settlement.begin(), settlement.end(), difference);
        ASSERT_NE(at, settlement.end());
        ASSERT_NE(at + 1, settlement.end());
        EXPECT_EQ(*(at + 1), " - vioittunut tapahtuma " + std::to_string(line));
    }
}

// A flush of the data set that fails anywhere in a day close (from the Yes on) is never passed
// over as stored: the next start and close leave what one uncut close leaves, nothing written
// twice or lost.
TEST_F(DayCloseRepeat, AfterAFailingFlushTheNextCloseWritesWhatAnUncutCloseWrites) {
    const Files uncut = sellAndCloseUncut();
    startAndClose();
    const Files uncutAndNextDay = exported();
    for (int flush = 1;; ++flush) {
        SCOPED_TRACE("flush " + std::to_string(flush) + " fails");
        ASSERT_LT(flush, 400);
        std::vector<std::string> told;
        const bool failed = closeWithFailingFlush(flush, told);
        const Files& expected = dayOpen() ? uncut : uncutAndNextDay;
        startAndClose();
        const Files files = exported();
        for (const auto& [name, bytes] : expected) EXPECT_EQ(files.at(name), bytes) << name;
        if (!failed) break;
    }
}

// The same for one write of the close (from the Yes on) that fails as a lost connection would.
TEST_F(DayCloseRepeat, AfterAFailingWriteTheNextCloseWritesWhatAnUncutCloseWrites) {
    const Files uncut = sellAndCloseUncut();
    startAndClose();
    const Files uncutAndNextDay = exported();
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
        if (!failed) break;
    }
}

// And for the data folder made read only or its rights taken away from any change of the close
// on, until the first box; the day is then settled once, as uncut.
TEST_F(DayCloseRepeat, AfterAFolderRefusingChangesTheNextCloseWritesWhatAnUncutCloseWrites) {
    const Files uncut = sellAndCloseUncut();
    startAndClose();
    const Files uncutAndNextDay = exported();
    for (const auto& [name, error] :
         {std::pair{"read only", EROFS}, std::pair{"no permission", EACCES}}) {
        int told = 0;
        for (int change = 1;; ++change) {
            SCOPED_TRACE(std::string(name) + " from change " + std::to_string(change));
            ASSERT_LT(change, 400);
            std::vector<std::string> prompts;
            const bool refused = closeWithFault(
                [change, error](const std::string& folder) {
                    return testing_support::armRefusedChanges(change, error, folder);
                },
                prompts);
            expectFinnishOnly(prompts);
            if (refused) ++told;
            // A close refused once its day was settled may leave the day's marker behind (its
            // delete refused too): the next close then finds the day settled and closes an empty
            // one, as the next day's close would. Either way nothing is written twice or lost.
            startAndClose();
            const Files files = exported();
            EXPECT_TRUE(files == uncut || files == uncutAndNextDay);
            if (!refused) break;
        }
        EXPECT_GT(told, 2);
    }
}

struct Table {
    const char* name;
    const char* salesBreakdown;  // "MyyntiErittely" of section "Tilit"
    CutShort how;
};

void PrintTo(const Table& table, std::ostream* out) {
    *out << table.name;
}

class DayCloseCutShort : public DayCloseRepeat, public testing::WithParamInterface<Table> {};

// Every change of a day close cut short (from the Yes on), each followed by a start and the day
// closed again. A close stopped after its day was closed (its marker gone) leaves the next close a
// day of its own.
TEST_P(DayCloseCutShort, ThenRunAgainItWritesWhatAnUncutCloseWrites) {
    const Table& table = GetParam();
    set("Tilit", "MyyntiErittely", table.salesBreakdown);
    const Files uncut = sellAndCloseUncut();
    ASSERT_NE(uncut.at("VIITE.DAT"), "-");
    ASSERT_NE(uncut.at("MYYNNIT.TXT"), "");
    startAndClose();
    const Files uncutAndNextDay = exported();

    int points = 0;
    int broken = 0;
    for (int change = 1;; ++change) {
        SCOPED_TRACE("cut short at change " + std::to_string(change));
        ASSERT_LT(change, 200);
        restore();
        if (!closeCutShortAt(change, table.how)) break;
        ++points;
        const Files& expected = dayOpen() ? uncut : uncutAndNextDay;
        startAndClose();
        const Files files = exported();
        for (const auto& [name, bytes] : expected) EXPECT_EQ(files.at(name), bytes) << name;
        if (files != expected) ++broken;
    }
    std::printf("day close, %s: %d of %d points broken\n", table.name, broken, points);
    EXPECT_GT(points, 10);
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
    startAndClose();
    const Files uncutAndNextDay = exported();

    for (int flush = 1;; ++flush) {
        SCOPED_TRACE("power cut at flush " + std::to_string(flush));
        ASSERT_LT(flush, 400);
        restore(beforeSecondClose);
        const bool beforeTheEnd = closePowerCutAt(flush);
        const Files& expected = dayOpen() ? uncut : uncutAndNextDay;
        startAndClose();
        const Files files = exported();
        for (const auto& [name, bytes] : expected) EXPECT_EQ(files.at(name), bytes) << name;
        if (!beforeTheEnd) break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFlush, DayClosePowerCut, testing::Values("", "Rerez"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param != '\0' ? "Transfer" : "Settlement");
                         });

INSTANTIATE_TEST_SUITE_P(EveryChange, DayCloseCutShort,
                         testing::Values(Table{"settlement file, killed", "", CutShort::Killed},
                                         Table{"settlement file, torn", "", CutShort::Torn},
                                         Table{"transfer file, killed", "Rerez", CutShort::Killed},
                                         Table{"transfer file, torn", "Rerez", CutShort::Torn}),
                         [](const testing::TestParamInfo<Table>& info) {
                             return std::string(*info.param.salesBreakdown != '\0' ? "Transfer"
                                                                                   : "Settlement") +
                                    (info.param.how == CutShort::Killed ? "Killed" : "Torn");
                         });

}  // namespace
}  // namespace app

namespace app {
namespace {

// A flush that fails once anywhere in a day close: a close told as not done leaves no plan for the
// next close to take up as its own repeat, and a close whose plan stands is not told as not done.
TEST_F(DayCloseRepeat, ACloseToldAsNotDoneLeavesNoPlanBehind) {
    sellAndCloseUncut();
    const std::string notClosed = "Päivän myyntiä ei päätetty"_w;
    int told = 0;
    for (int flush = 1;; ++flush) {
        SCOPED_TRACE("flush " + std::to_string(flush) + " fails");
        ASSERT_LT(flush, 400);
        std::vector<std::string> prompts;
        const bool failed = closeWithFailingFlush(flush, prompts);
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
