#include "users/user_log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "cards/cards_state.h"
#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/item_index.h"
#include "core/journal.h"
#include "core/log_record.h"
#include "core/login_initialisation.h"
#include "core/number_series.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/settings_pages.h"
#include "core/till.h"
#include "core/till_pointer.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/receipt_device.h"
#include "tests/support/record_bytes.h"
#include "tests/support/shipped_tables.h"
#include "tests/support/till_fixture.h"
#include "users/login_window.h"
#include "users/password_scramble.h"
#include "users/person_record.h"
#include "users/users_state.h"

namespace users {
namespace {

using core::LogRecord;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;
using Lines = std::vector<std::string>;

const std::string kSys = personKeyOf("SYS");
const std::string kMyy = personKeyOf("MYY");

// One run of the program on the data set "KAUPPA": the login window shown, user-log slips
// ticked on the receipt settings page and printed on a device file.
struct ProgramRun {
    explicit ProgramRun(TestTill& till)
        : t(till), printer(*t, t.folder->file("lp-" + std::to_string(++runs))) {
        testing_support::installShippedTables(t->programFolder);
        if (!platform::folderExists(t.folder->path() + "KAUPPA")) t.folder->subfolder("KAUPPA");
        t.hooks.reloadSettingsPages = admin::reloadCreatedSettingsWindow;
        t.hooks.initialiseAtLogin = [](core::Till& run) {
            return core::prepareDataSetAtLogin(run);
        };
        settings().Chk[3].setValue(ui::kChecked);
        loginWindow(*t).show();
    }
    admin::SettingsWindow& settings() { return t.app.form<admin::SettingsWindow>(*t); }
    void logIn(const std::string& code) {
        LoginWindow& login = loginWindow(*t);
        if (!login.visible()) login.show();
        t.driver.typeText("\x1b" + code + "\r");
    }
    // Ends the run as a switched-off machine does: every file let go, nothing written.
    void switchOff() { t->files.closeAll(); }

    TestTill& t;
    static inline int runs = 0;
    testing_support::ReceiptDevice printer;
};

class UserLog : public testing::Test {
  protected:
    static std::string timeLine(double time) {
        return " Aika .. : " + core::formatDateShort(time) + "  klo " + core::formatTime(time);
    }
    static std::vector<LogRecord> journalOf(TestTill& till) {
        return recordsOf<LogRecord>(readBytes(till->dataFolder + "DALMO.004"));
    }
    std::vector<LogRecord> journal() { return journalOf(t); }
    core::TillPointerRecord pointers() {
        const auto records =
            recordsOf<core::TillPointerRecord>(readBytes(t->dataFolder + "DALMO.01H"));
        return records.empty() ? core::TillPointerRecord{} : records[0];
    }
    // A person as the personnel register saves one.
    void addPerson(core::Till& till, const std::string& code, const std::string& name,
                   const std::string& password) {
        core::enterWriteMode(till);
        platform::File& items = till.files.at(core::kItemSlot);
        PersonRecord person;
        person.personKey = personKeyOf(code);
        person.personName = name;
        person.scrambledPassword = scramblePassword(password, kScramble);
        const int32_t number = core::recordCount(items, PersonRecord::kSize) + 1;
        core::writeRecord(items, number, person);
        core::insertItemIndexEntry(till, person.personKey.view(), number);
        core::leaveWriteMode(till);
    }
    PersonRecord personOf(const std::string& code) {
        for (const PersonRecord& person :
             recordsOf<PersonRecord>(readBytes(t->dataFolder + "DALMO.002"))) {
            if (person.code() == code) return person;
        }
        return {};
    }

    TestTill t;
};

// What a session event of the log holds: its type, lineNumber, userCode and link.
struct Event {
    char type;
    std::string lineNumber;
    std::string userCode;
    int32_t link;
};

void expectEvents(const std::vector<LogRecord>& journal, int32_t first,
                  const std::vector<Event>& events, const std::string& label) {
    ASSERT_EQ(journal.size(), static_cast<std::size_t>(first - 1) + events.size()) << label;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const LogRecord& record = journal[first - 1 + i];
        const Event& event = events[i];
        SCOPED_TRACE(label + " record " + std::to_string(first + i));
        EXPECT_EQ(record.recordType.str(), std::string(1, event.type));
        EXPECT_EQ(record.lineNumber.str(), platform::left(event.lineNumber + "   ", 3));
        EXPECT_EQ(record.userCode.str(), event.userCode);
        EXPECT_EQ(record.itemCode.str(), personKeyOf(event.userCode));
        EXPECT_EQ(record.storeId.str(), "01");
        EXPECT_EQ(record.tillId.str(), "01");
        EXPECT_EQ(record.keyRecordNumber, 0);
        // The fields that mark a log-out ending its day.
        EXPECT_EQ(record.attribute, 0);
        EXPECT_EQ(record.extra, 0);
        EXPECT_EQ(record.productChainLink, event.link);
    }
}

TEST_F(UserLog, EachLoginHistoryLeavesItsEventsChainedPerTill) {
    ProgramRun run(t);
    run.logIn("abc");
    // The data set's first record, then the nine header keys of a till without events of its own.
    std::vector<LogRecord> log = journal();
    ASSERT_EQ(log.size(), 11u);
    EXPECT_EQ(log[0].recordType.str(), "0");
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(log[n].recordType.str(), "B") << n;
    expectEvents(log, 11, {{'3', "", "SYS", 1}}, "first login");
    EXPECT_EQ(pointers().baseLogRecord.roundedUnits(), 11);
    EXPECT_EQ(pointers().lastLogRecord.roundedUnits(), 11);

    // A hand-over: "5" for the person handing over, "4" for the one taking over, one time.
    addPerson(*t, "MYY", "MAIJA MYYJÄ"_w, "MYY1");
    run.logIn("myy1");
    log = journal();
    expectEvents(log, 12, {{'5', "SYS", "SYS", 11}, {'4', "SYS", "MYY", 12}}, "hand-over");
    EXPECT_EQ(log[11].eventTime, log[12].eventTime);
    EXPECT_EQ(pointers().baseLogRecord.roundedUnits(), 13);

    // The same person again writes nothing; switched off, the next run ends the session first.
    run.logIn("myy1");
    EXPECT_EQ(journal().size(), 13u);
    const double handOver = log[12].eventTime;
    run.switchOff();
    t.clock->advanceMs(3'600'000);
    {
        TestTill next(t, "01");
        ProgramRun again(next);
        again.logIn("myy1");
        log = journal();
        expectEvents(log, 14, {{'7', "MYY", "MYY", 13}, {'3', "", "MYY", 14}}, "switched off");
        EXPECT_EQ(log[13].eventTime, handOver);
        EXPECT_GT(log[14].eventTime, handOver);

        // The close box logs out: "6"; the next run opens without "7".
        EXPECT_THROW(next.driver.close(loginWindow(*next)), core::ProgramExit);
        expectEvents(journal(), 16, {{'6', "MYY", "MYY", 15}}, "log-out");
    }
    TestTill last(t, "01");
    ProgramRun third(last);
    // A DALMO.YVI without lines adds nothing and goes as well.
    writeBytes(t->dataFolder + "DALMO.YVI", "");
    // The log-out ended the till's day (begun at count 10): the next event, composed from it,
    // does not take its mark.
    std::string bytes = readBytes(t->dataFolder + "DALMO.004");
    bytes.replace(15 * 104 + 82, 2, std::string("\x01\x00", 2));
    bytes.replace(15 * 104 + 100, 4, std::string("\x0a\x00\x00\x00", 4));
    writeBytes(t->dataFolder + "DALMO.004", bytes);
    third.logIn("abc");
    expectEvents(journal(), 17, {{'3', "", "SYS", 16}}, "after a log-out");
    EXPECT_FALSE(platform::fileExists(t->dataFolder + "DALMO.YVI"));
    EXPECT_EQ(pointers().baseLogRecord.roundedUnits(), 17);
    EXPECT_EQ(pointers().lastLogRecord.roundedUnits(), 17);
}

// The till's pointer record in DALMO.01H is a shared file's: bytes written over it may hold any
// number. A pointer that no record number can be leads to no record, as a till's first login
// finds; one past the journal finds no record there. Either way the next login writes its own
// session event, ends no session of another's record, and counts with no number it read.
TEST_F(UserLog, ADamagedPointerRecordLeadsTheFirstLoginToNoRecord) {
    struct Case {
        std::string what;
        int64_t raw;   // the session pointer as written over the record, in 1/10,000
        int32_t link;  // where the new event's chain leads
    };
    constexpr int64_t kUnit = 10'000;
    const Case cases[] = {
        {"the smallest number", std::numeric_limits<int64_t>::min(), 0},
        {"the largest number", std::numeric_limits<int64_t>::max(), 0},
        {"a negative record", -5 * kUnit, 0},
        {"a part of a record", 11 * kUnit + 5'000, 0},
        {"past the largest record number", (int64_t{1} << 31) * kUnit, 0},
        {"past the journal", 1000 * kUnit, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestTill till;
        {
            ProgramRun run(till);
            run.logIn("abc");
            run.switchOff();
        }
        const std::size_t before = journalOf(till).size();
        std::string pointer;
        for (const int64_t raw : {c.raw, c.raw}) {
            for (int n = 0; n < 8; ++n)
                pointer += static_cast<char>((static_cast<uint64_t>(raw) >> (8 * n)) & 0xFF);
        }
        writeBytes(till->dataFolder + "DALMO.01H", pointer);
        TestTill next(till, "01");
        ProgramRun again(next);
        again.logIn("abc");
        const std::vector<LogRecord> log = journalOf(till);
        ASSERT_EQ(log.size(), before + 1);
        EXPECT_EQ(log.back().recordType.str(), "3");
        EXPECT_EQ(log.back().productChainLink, c.link);
        const auto stored =
            recordsOf<core::TillPointerRecord>(readBytes(till->dataFolder + "DALMO.01H"));
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored[0].baseLogRecord.raw(), static_cast<int64_t>(log.size()) * kUnit);
    }
}

TEST_F(UserLog, SlipsShowTheEventItsTimeAndPersonAndEachEventRestampsThePerson) {
    ProgramRun run(t);
    writeBytes(t.folder->path() + "KAUPPA/DALMO.YVI",
               "OHITETAAN\r\nHUOLTO KÄVI\r\n TARKASTETTU\r\n"_w);
    run.logIn("abc");
    EXPECT_FALSE(platform::fileExists(t->dataFolder + "DALMO.YVI"));
    const std::string rule = " ------------------------------------ ";
    const std::string blank(38, ' ');
    const Lines opened = {" **********  KÄYTTÄJÄLOKI  ********** "_w,
                          blank,
                          blank,
                          blank,
                          rule,
                          " Loki .. : Kassajärjestelmä on avattu "_w,
                          "HUOLTO KÄVI"_w,
                          " TARKASTETTU",
                          timeLine(journal().back().eventTime),
                          " Kuka .. : PÄÄKÄYTTÄJÄ"_w,
                          rule};
    ASSERT_EQ(run.printer.texts().size(), 1u);
    EXPECT_EQ(run.printer.texts()[0], opened);
    const PersonRecord sys = personOf("SYS");
    EXPECT_EQ(sys.validFrom, journal().back().eventTime);
    EXPECT_EQ(sys.lastTouchedAt, sys.validFrom);

    // A hand-over: two slips with the shop's headers (an empty second one left out); DALMO.YVI
    // is read at a "3" only.
    addPerson(*t, "MYY", "MAIJA MYYJÄ    "_w, "MYY1");
    writeBytes(t->dataFolder + "DALMO.YVI", "OHITETAAN\r\nEI NÄY\r\n"_w);
    t->shopHeader1 = "KAUPPA OY";
    t->shopHeader3 = "KATU 1";
    t.clock->advanceMs(60'000);
    run.logIn("myy1");
    const auto texts = run.printer.texts();
    ASSERT_EQ(texts.size(), 3u);
    const std::string handOverTime = timeLine(journal().back().eventTime);
    const auto handOver = [&](const std::string& event, const std::string& name) {
        return Lines{" **********  KÄYTTÄJÄLOKI  ********** "_w,
                     blank,
                     core::centreReceiptLine("KAUPPA OY"),
                     core::centreReceiptLine("KATU 1"),
                     blank,
                     rule,
                     event,
                     handOverTime,
                     " Kuka .. : " + name,
                     rule};
    };
    EXPECT_EQ(texts[1], handOver(" Loki .. : Kassa annettu seuraavalle  ", "PÄÄKÄYTTÄJÄ"_w));
    EXPECT_EQ(texts[2], handOver(" Loki .. : Kassa on otettu vastaan    ", "MAIJA MYYJÄ"_w));
    EXPECT_TRUE(platform::fileExists(t->dataFolder + "DALMO.YVI"));
    EXPECT_GT(personOf("MYY").validFrom, sys.validFrom);
    EXPECT_EQ(personOf("MYY").validFrom, journal().back().eventTime);
    EXPECT_GT(personOf("SYS").validFrom, sys.validFrom);
    // Each event rebuilt the receipt end text: its line "@" names the seller now acting.
    const ui::ListBox& endText = run.settings().tekstilista;
    ASSERT_GT(endText.listCount(), 0);
    EXPECT_EQ(endText.list(endText.listCount() - 1),
              core::centreReceiptLine(t->signIn.sellerName.view()));
    EXPECT_EQ(t->signIn.sellerName.trimmed(), "MAIJA MYYJÄ"_w);
}

TEST_F(UserLog, AnEventNamingNobodyHasABlankNameAndTheSlipKeepsTheTimeAsComposed) {
    ProgramRun run(t);
    run.logIn("abc");
    t->cards.blacklistStatusLines = {" SULKULISTA ON VANHENTUNUT", ""};
    // Another till's clock ran ahead: the journal's last record is later than this till's time.
    LogRecord& event = t->users.userLogRecord;
    event.setType(core::LogRecordType::SystemClosed);
    event.userCode = "XYZ";
    event.lineNumber = "XYZ";
    const double composed = t.clock->now();
    event.eventTime = composed;
    core::enterWriteMode(*t);
    LogRecord ahead;
    ahead.setType(core::LogRecordType::FreeText);
    ahead.eventTime = composed + 1;
    core::appendLogRecord(*t, ahead);
    core::leaveWriteMode(*t);
    writeUserLogEvent(*t);

    const Lines slip = run.printer.texts().back();
    ASSERT_GE(slip.size(), 4u);
    EXPECT_EQ(slip[slip.size() - 2], " SULKULISTA ON VANHENTUNUT");
    EXPECT_EQ(slip[slip.size() - 3], " Kuka .. :  ");
    EXPECT_EQ(slip[slip.size() - 4], timeLine(composed));
    EXPECT_EQ(journal().back().eventTime, composed + 1);
    EXPECT_EQ(journal().back().userCode.str(), "XYZ");
    EXPECT_EQ(pointers().baseLogRecord.roundedUnits(), static_cast<int64_t>(journal().size()));
}

// The card settlement state at the first login: an unsent batch is only told of; otherwise the
// last batch's summary moves on to wait for the feedback reading.
class CardSettlementAtLogin : public UserLog {
  protected:
    // Card settlement in use: the data set's bank settings name a settlement bank, which the
    // login's load of the settings pages shows in yrtie(4).
    static void settleCards(ProgramRun& run) {
        run.t.hooks.initialiseAtLogin = [](core::Till& till) {
            if (!core::prepareDataSetAtLogin(till)) return false;
            till.bankSettings.settlementBank = "01";
            core::reloadSettingsPages(till);
            return true;
        };
    }
    // Stores the batch file's name pattern in the bank settings of the data set.
    static void nameBatches(core::Till& till, const std::string& pattern) {
        core::enterWriteMode(till);
        till.bankSettings.settlementFile = pattern;
        core::writeRecord(till.files.at(core::kSystemSlot), 4, till.bankSettings);
        core::leaveWriteMode(till);
    }
};

TEST_F(CardSettlementAtLogin, AnUnsentBatchIsToldOfOutsideTheBracketAndTheSummaryStays) {
    ProgramRun run(t);
    run.logIn("abc");
    // The batch number of a data set whose batch series was never stepped: till 01 times 1000.
    nameBatches(*t, "eraXXXX.dat ");
    run.switchOff();
    TestTill next(t, "01");
    ProgramRun again(next);
    settleCards(again);
    const std::string data = t.folder->path() + "KAUPPA/";
    writeBytes(data + "DALMO.015", "YHTEENVETO 1\r\nYHTEENVETO 2\r\n");
    writeBytes(data + "DALMO.P15", "AIEMPI\r\n");
    writeBytes(data + "ERA1000.DAT", "");
    int16_t depthAtBox = -1;
    next.boxes.onShow = [&](const ui::ShownBox&) { depthAtBox = next->writeModeDepth; };
    again.logIn("abc");
    ASSERT_EQ(next.boxes.shown().size(), 1u);
    EXPECT_EQ(next.boxes.shown()[0].title, "HUOMAUTUS");
    EXPECT_EQ(
        next.boxes.shown()[0].prompt,
        " Korttimaksuja ei ole vielä siirretty pankkiin \r\n - uudet maksutapahtumat lisätään erään "_w);
    EXPECT_EQ(depthAtBox, 0);
    EXPECT_EQ(readBytes(data + "DALMO.015"), "YHTEENVETO 1\r\nYHTEENVETO 2\r\n");
    EXPECT_EQ(readBytes(data + "DALMO.P15"), "AIEMPI\r\n");
    EXPECT_EQ(journal().back().recordType.str(), "3");
}

TEST_F(CardSettlementAtLogin, WithoutABatchFileTheSummaryIsMovedOnceItsLinesAreSafe) {
    struct Case {
        const char* label;
        bool settles;
        bool pendingUnwritable;  // DALMO.P15 is a folder
        bool summaryStays;
        std::string pending;  // DALMO.P15 after the login
    };
    const std::vector<Case> cases = {
        {"moved", true, false, false, "AIEMPI\r\nYHTEENVETO 1\r\nYHTEENVETO 2\r\n"},
        {"no card settlement", false, false, true, "AIEMPI\r\n"},
        {"append fails", true, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestTill till;
        ProgramRun run(till);
        if (c.settles) settleCards(run);
        const std::string data = till.folder->path() + "KAUPPA/";
        writeBytes(data + "DALMO.015", "YHTEENVETO 1\r\nYHTEENVETO 2");
        if (c.pendingUnwritable) {
            till.folder->subfolder("KAUPPA/DALMO.P15");
        } else {
            writeBytes(data + "DALMO.P15", "AIEMPI\r\n");
        }
        // A new data set names no batch file, so none is waiting.
        run.logIn("abc");
        EXPECT_EQ(platform::fileExists(data + "DALMO.015"), c.summaryStays);
        if (c.summaryStays) {
            EXPECT_EQ(readBytes(data + "DALMO.015"), "YHTEENVETO 1\r\nYHTEENVETO 2");
        }
        if (!c.pendingUnwritable) {
            EXPECT_EQ(readBytes(data + "DALMO.P15"), c.pending);
        }
        EXPECT_EQ(till.boxes.shown().size(), c.pendingUnwritable ? 1u : 0u);
        EXPECT_EQ(journalOf(till).back().recordType.str(), "3");
    }
}

// A summary moved whose DALMO.015 another program holds, so that its delete is refused at the
// login's commit and again at the next: each refusal is told, the first with the word not to move
// it by hand, and the next logins move it no second time; once the delete goes, DALMO.P15 holds it
// once.
TEST_F(CardSettlementAtLogin, ASummaryWhoseDeleteIsRefusedIsNotMovedTwice) {
    const std::string data = t.folder->path() + "KAUPPA/";
    const std::string summary = "YHTEENVETO 1\r\nYHTEENVETO 2\r\n";
    for (int login = 0; login < 3; ++login) {
        const bool refused = login < 2;
        TestTill till(t, "01");
        ProgramRun run(till);
        settleCards(run);
        if (!platform::fileExists(data + "DALMO.P15")) {
            writeBytes(data + "DALMO.015", summary);
            writeBytes(data + "DALMO.P15", "AIEMPI\r\n");
        }
        {
            std::optional<testing_support::RefusedDelete> held;
            if (refused) held.emplace("DALMO.015");
            run.logIn("abc");
        }
        // The delete that fails is told each time; the first time with what the file left means.
        bool toldDelete = false;
        bool toldNotByHand = false;
        for (const ui::ShownBox& box : till.boxes.shown()) {
            toldDelete =
                toldDelete || box.prompt.find("DALMO.015 ei voitu poistaa") != std::string::npos;
            toldNotByHand = toldNotByHand || box.prompt.find("älä siirrä sitä itse uudelleen"_w) !=
                                                 std::string::npos;
        }
        EXPECT_EQ(toldDelete, refused);
        if (login == 0) {
            EXPECT_TRUE(toldNotByHand);
        }
        EXPECT_EQ(platform::fileExists(data + "DALMO.015"), refused);
        EXPECT_EQ(readBytes(data + "DALMO.P15"), "AIEMPI\r\n" + summary);
        run.switchOff();
    }
}

}  // namespace
}  // namespace users
