#include "dayclose/resumable_day_close.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "core/log_record.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/till_pointer.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/added_violations.h"
#include "tests/support/failing_disk_table.h"
#include "tests/support/file_calls.h"
#include "tests/support/product_data_set.h"
#include "tests/support/record_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace dayclose {
namespace {

using testing::HasSubstr;
using testing_support::DataSetBefore;
using testing_support::MayChange;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;

using namespace platform::literals;

const std::string kEarlier = "earlier\r\n";
const std::string kDayText = "AAAA\r\nBBBB\r\n";

// Till 01 on a data set whose journal holds its header keys, its day begun at record 3.
class ResumableDayClose : public testing::Test {
  protected:
    ResumableDayClose() {
        writeBytes(marker(), "3\r\n");
        writeJournal(true);
    }

    // The day's records 3 to 8, the last of them, with `logOut`, the log-out of its close (the
    // closing of the till logs out before the day is closed); till 01's login 2 before them.
    // With `since`, a ninth record of till 01 of that type after the day; with `closed`, the
    // log-out marked as the end of the day begun at record 3, as the close marks it.
    void writeJournal(bool logOut, std::optional<core::LogRecordType> since = std::nullopt,
                      bool closed = false) {
        std::string journal;
        for (int32_t n = 1; n <= (since ? 9 : 8); ++n) {
            core::LogRecord record;
            record.setType(n == 2   ? core::LogRecordType::SystemOpened
                           : n == 9 ? *since
                                    : core::LogRecordType::ItemChanged);
            record.eventTime = 45000 + n * 0.001;
            record.storeId = "01";
            record.tillId = n == 2 || n >= 8 ? "01" : "02";
            record.userCode = "ABC";
            if (n == 8 && logOut) {
                record.setType(core::LogRecordType::SystemClosed);
                record.lineNumber = "ABC";
                record.productChainLink = 2;
                if (closed) {
                    record.attribute = 1;
                    record.extra = 3;
                }
            }
            journal += testing_support::bytesOf(record);
        }
        t->files.closeAll();
        writeBytes(path("DALMO.004"), journal);
        core::TillPointerRecord pointers;
        pointers.baseLogRecord = platform::Currency::fromUnits(logOut ? 8 : 2);
        pointers.lastLogRecord = platform::Currency::fromUnits(8);
        writeBytes(path("DALMO.01H"), testing_support::bytesOf(pointers));
        core::manageDataFiles(*t, 0);
    }
    core::LogRecord journalRecord(int32_t n) const {
        return testing_support::recordsOf<core::LogRecord>(readBytes(path("DALMO.004")))
            .at(static_cast<std::size_t>(n - 1));
    }

    std::string path(const std::string& name) const { return t.folder->file(name); }
    std::string marker() const { return path("DALMO.01@"); }
    std::string planFile() const { return path("DALMO.01L"); }
    std::string exportFile() const { return path("VIITE.DAT"); }
    DayClosePlan storedPlan() const { return decodeDayClosePlan(readBytes(planFile())).value(); }

    // The plan of the day's close: its settlement names till 01 and the time of record 3, where
    // the day began (day 45000 is 15 March 2023; 0.003 of a day is 259 seconds).
    DayClosePlan planOfTheDay() const {
        DayClosePlan plan;
        plan.dayStart = 3;
        plan.dayEnd = 8;
        plan.settlementLines = {" KASSA 01 LASKETTU  15.03.23 00:04:19", " KASSATILITYS"};
        return plan;
    }

    // The day's close marked on its log-out and the marker gone past the day, as a close stopped
    // after its marker went leaves them.
    void endTheDay() {
        writeJournal(true, std::nullopt, true);
        writeBytes(marker(), "8\r\n");
    }

    TestTill t;
    testing_support::ProductDataSet data{t};
};

// A close run again finds each export as the stopped run left it; what that run wrote of the
// day's lines is completed, never doubled, and only what it did not write is left alone.
TEST_F(ResumableDayClose, ARepeatFinishesTheAppendWhereTheStoppedRunLeftIt) {
    struct Case {
        const char* label;
        int64_t lengthBefore;              // as recorded; -1: the file did not exist
        std::optional<std::string> found;  // the file at the repeat; nullopt: absent
        std::string expected;
        bool named;  // the user is told to look at the file
    };
    const std::vector<Case> cases = {
        {"nothing written yet", 9, kEarlier, kEarlier + kDayText, false},
        {"half written", 9, kEarlier + "AAAA\r\nBB", kEarlier + kDayText, false},
        {"written whole", 9, kEarlier + kDayText, kEarlier + kDayText, false},
        {"whole, another till's after", 9, kEarlier + kDayText + "X\r\n",
         kEarlier + kDayText + "X\r\n", false},
        {"created, nothing written", -1, "", kDayText, false},
        {"created half", -1, "AAAA", kDayText, false},
        {"not created yet", -1, std::nullopt, kDayText, false},
        {"another till's after half", 9, kEarlier + "AA" + "X\r\n", kEarlier + "AAX\r\n" + kDayText,
         true},
        {"shorter than before", 9, "ear", "ear" + kDayText, true},
        {"taken away", 9, std::nullopt, kDayText, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        platform::deleteFile(exportFile());
        if (c.found) writeBytes(exportFile(), *c.found);
        DayClosePlan plan = planOfTheDay();
        plan.appends = {{exportFile(), c.lengthBefore, kDayText, false}};
        ResumingAppender appender(*t, plan);
        ASSERT_EQ(appender.begun(exportFile()), kDayText);
        appender.append(exportFile(), "composed anew");
        EXPECT_EQ(readBytes(exportFile()), c.expected);
        EXPECT_TRUE(plan.appends[0].done);
        ASSERT_EQ(appender.notes().size(), c.named ? 1u : 0u);
        if (c.named) {
            EXPECT_THAT(appender.notes()[0].prompt, HasSubstr(exportFile()));
        }
    }

    // An append done before the stop is not looked at again.
    writeBytes(exportFile(), kEarlier);
    DayClosePlan plan = planOfTheDay();
    plan.appends = {{exportFile(), 9, kDayText, true}};
    ResumingAppender appender(*t, plan);
    appender.append(exportFile(), kDayText);
    EXPECT_EQ(readBytes(exportFile()), kEarlier);
}

// The file's length and the lines are in the plan on the disk before the first byte goes out,
// with the appends done so far; a plan that cannot be kept writes nothing.
TEST_F(ResumableDayClose, AnAppendIsRecordedBeforeItsFirstByte) {
    writeBytes(exportFile(), kEarlier);
    DayClosePlan plan = planOfTheDay();
    ResumingAppender appender(*t, plan);
    EXPECT_EQ(appender.begun(exportFile()), std::nullopt);
    appender.append(exportFile(), kDayText);
    EXPECT_EQ(readBytes(exportFile()), kEarlier + kDayText);
    EXPECT_EQ(storedPlan().appends,
              (std::vector<PlannedAppend>{{exportFile(), 9, kDayText, false}}));
    appender.append(path("MYYNNIT.TXT"), "M\r\n");
    EXPECT_EQ(storedPlan().appends,
              (std::vector<PlannedAppend>{{exportFile(), 9, kDayText, true},
                                          {path("MYYNNIT.TXT"), -1, "M\r\n", false}}));

    {
        testing_support::FailingChange lost(1);
        EXPECT_THROW(appender.append(path("TILITYS.DAT"), "T\r\n"), platform::FileError);
    }
    EXPECT_FALSE(platform::fileExists(path("TILITYS.DAT")));
    EXPECT_TRUE(appender.notes().empty());
    // What this run gave up is not left for a run again to write.
    appender.append(path("SIIRTO.DAT"), "S\r\n");
    EXPECT_EQ(storedPlan().appends,
              (std::vector<PlannedAppend>{{exportFile(), 9, kDayText, true},
                                          {path("MYYNNIT.TXT"), -1, "M\r\n", true},
                                          {path("SIIRTO.DAT"), -1, "S\r\n", false}}));
}

// Lines that can neither be appended nor kept in the plan (the data folder read only) stop the
// close: the plan on the disk stays as last stored, so that the next close writes them, and the
// user is told which file lacks them and that the day was not closed.
TEST_F(ResumableDayClose, LinesNeitherWrittenNorKeptStopTheClose) {
    writeBytes(exportFile(), kEarlier);
    DayClosePlan plan = planOfTheDay();
    ResumingAppender appender(*t, plan);
    appender.append(exportFile(), kDayText);
    const std::string stored = readBytes(planFile());
    const std::string sales = path("MYYNNIT.TXT");
    {
        const testing_support::ReadOnlyFolder readOnly(t.folder->path());
        EXPECT_THROW(appender.append(sales, "M\r\n"), platform::FileError);
        bool halted = false;
        try {
            appender.keep(sales, "M\r\n");
        } catch (const DayCloseHalted& error) {
            halted = true;
            EXPECT_THAT(error.what(), HasSubstr("Päivän rivejä ei kirjoitettu tiedostoon "_w +
                                                sales + " eikä niitä voitu säilyttää "_w));
            EXPECT_THAT(error.what(), HasSubstr(planFile() + ", joten päivää ei päätetty"_w));
        }
        EXPECT_TRUE(halted);
    }
    EXPECT_EQ(readBytes(planFile()), stored);
    EXPECT_FALSE(platform::fileExists(sales));
    EXPECT_EQ(plan.appends, (std::vector<PlannedAppend>{{exportFile(), 9, kDayText, true}}));
    EXPECT_TRUE(plan.carried.empty());

    // With the folder writable again the same appender keeps them.
    EXPECT_TRUE(appender.keep(sales, "M\r\n"));
    EXPECT_EQ(storedPlan().carried,
              (std::vector<PlannedAppend>{{sales, kNotBegun, "M\r\n", false}}));
}

TEST_F(ResumableDayClose, OnlyAPlanOfTheRunningDayIsPending) {
    EXPECT_FALSE(findPendingDayClose(*t).plan);

    storeDayClosePlan(*t, planOfTheDay());
    PendingDayClose pending = findPendingDayClose(*t);
    ASSERT_TRUE(pending.plan);
    EXPECT_EQ(*pending.plan, planOfTheDay());
    EXPECT_FALSE(pending.unreadable);

    // A close stopped after its marker went: the marker now names a later day, or none.
    writeJournal(true, std::nullopt, true);
    for (const char* markerText : {"5\r\n", ""}) {
        SCOPED_TRACE(markerText);
        platform::deleteFile(marker());
        if (*markerText != '\0') writeBytes(marker(), markerText);
        storeDayClosePlan(*t, planOfTheDay());
        EXPECT_FALSE(findPendingDayClose(*t).plan);
        EXPECT_FALSE(platform::fileExists(planFile()));
    }
    EXPECT_TRUE(t.boxes.shown().empty());
}

// A close stopped after its marker went leaves its appends to the next close; that close says
// it wrote lines only when it wrote some: an append the stopped close had finished (all but the
// mark of it in the plan) or one with no lines writes nothing, and says nothing.
TEST_F(ResumableDayClose, TheNextCloseTellsOfCarriedLinesOnlyWhenItWritesThem) {
    struct Case {
        const char* label;
        int64_t lengthBefore;
        std::string found;
        std::string bytes;
        std::string expected;
        bool told;
    };
    const std::vector<Case> cases = {
        {"finished all but its mark", 9, kEarlier + kDayText, kDayText, kEarlier + kDayText, false},
        {"no lines", 9, kEarlier, "", kEarlier, false},
        {"no lines, a new file", -1, "", "", "", false},
        {"cut short", 9, kEarlier + "AAAA\r\n", kDayText, kEarlier + kDayText, true},
        {"not begun", 9, kEarlier, kDayText, kEarlier + kDayText, true},
        {"kept for later", kNotBegun, kEarlier, kDayText, kEarlier + kDayText, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        writeBytes(exportFile(), c.found);
        DayClosePlan stopped = planOfTheDay();
        stopped.appends = {{exportFile(), c.lengthBefore, c.bytes, false}};
        storeDayClosePlan(*t, stopped);
        endTheDay();

        PendingDayClose pending = findPendingDayClose(*t);
        ASSERT_FALSE(pending.plan);
        ASSERT_TRUE(pending.carried);
        ResumingAppender carried(*t, *pending.carried);
        const std::vector<ExportMessage> messages = carried.writeCarried();
        EXPECT_EQ(readBytes(exportFile()), c.expected);
        ASSERT_EQ(messages.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_THAT(messages[0].prompt,
                        HasSubstr("kirjoitettiin nyt tiedostoon " + exportFile()));
        }
        EXPECT_TRUE(pending.carried->carried[0].done);
    }
}

// Carried lines whose writing meets one failing change anywhere: the user is told they were
// written exactly when the file holds them, and the next close writes them once in all.
TEST_F(ResumableDayClose, CarriedLinesAreToldAsWrittenExactlyWhenTheyAre) {
    for (int change = 1;; ++change) {
        SCOPED_TRACE("change " + std::to_string(change) + " fails");
        ASSERT_LT(change, 50);
        writeBytes(exportFile(), kEarlier);
        DayClosePlan ended = planOfTheDay();
        ended.carried = {{exportFile(), kNotBegun, kDayText, false}};
        storeDayClosePlan(*t, ended);
        endTheDay();
        PendingDayClose pending = findPendingDayClose(*t);
        ASSERT_TRUE(pending.carried);
        DayClosePlan plan = *pending.carried;
        std::vector<ExportMessage> messages;
        bool failed = false;
        {
            const testing_support::FailingChange failing(change);
            messages = ResumingAppender(*t, plan).writeCarried();
            failed = failing.failed();
        }
        const bool written = readBytes(exportFile()) == kEarlier + kDayText;
        EXPECT_TRUE(written || readBytes(exportFile()) == kEarlier);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].prompt.find("kirjoitettiin nyt") != std::string::npos, written)
            << messages[0].prompt;
        // The next close, from the plan the disk holds.
        PendingDayClose next = findPendingDayClose(*t);
        if (next.carried) ResumingAppender(*t, *next.carried).writeCarried();
        EXPECT_EQ(readBytes(exportFile()), kEarlier + kDayText);
        if (!failed) break;
    }
}

// A plan that cannot be read says where it lies and that the day was not closed; it stays for
// the user to look at.
TEST_F(ResumableDayClose, AnUnreadablePlanStopsTheClose) {
    const std::string whole = encodeDayClosePlan(planOfTheDay());
    writeBytes(planFile(), whole.substr(0, whole.size() / 2));
    const PendingDayClose pending = findPendingDayClose(*t);
    EXPECT_TRUE(pending.unreadable);
    EXPECT_FALSE(pending.plan);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_THAT(t.boxes.shown()[0].prompt, HasSubstr(planFile()));
    EXPECT_TRUE(platform::fileExists(planFile()));
}

// The plan lies in the shared folder: one whose appends lead out of the data folder (but to the
// export file this till's own settings name) is set aside whole under the name its message gives,
// and the close starts afresh.
TEST_F(ResumableDayClose, APlanLeadingOutOfTheDataFolderIsSetAsideWhole) {
    testing_support::TempFolder outside;
    writeBytes(outside.file("precious.txt"), "arvokas");
    ASSERT_EQ(::symlink(outside.file("precious.txt").c_str(), path("LINKKI.TXT").c_str()), 0);
    const std::string up = outside.fromBeside();
    t->registry.set("Asiakas", "DataOut", outside.file("myynnit.txt"));
    // The till's own work folder is no more the plan's than any other folder outside.
    t->workFolder = outside.subfolder("tyo");
    writeBytes(t->workFolder + "DALMO.000", "oma");
    const struct {
        std::string path;
        bool setAside;
    } cases[] = {
        {outside.file("precious.txt"), true}, {path(up + "precious.txt"), true},
        {path("LINKKI.TXT"), true},           {exportFile(), false},
        {outside.file("myynnit.txt"), false}, {t->workFolder + "DALMO.000", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        platform::deleteFile(planFile() + ".VIALLINEN");
        t.boxes.clear();
        DayClosePlan plan = planOfTheDay();
        plan.appends = {{c.path, 0, kDayText, false}};
        storeDayClosePlan(*t, plan);
        const std::string stored = readBytes(planFile());
        const PendingDayClose pending = findPendingDayClose(*t);
        EXPECT_FALSE(pending.unreadable);
        EXPECT_EQ(pending.plan.has_value(), !c.setAside);
        EXPECT_EQ(readBytes(outside.file("precious.txt")), "arvokas");
        EXPECT_EQ(readBytes(t->workFolder + "DALMO.000"), "oma");
        if (c.setAside) {
            EXPECT_FALSE(platform::fileExists(planFile()));
            EXPECT_EQ(readBytes(planFile() + ".VIALLINEN"), stored);
            ASSERT_EQ(t.boxes.shown().size(), 1u);
            EXPECT_THAT(t.boxes.shown()[0].prompt, HasSubstr(planFile() + ".VIALLINEN"));
        } else {
            EXPECT_TRUE(t.boxes.shown().empty());
        }
    }
}

// A plan the journal does not bear out (anyone who can write the data folder can leave one: its
// checksum is a sum anyone can make) is set aside and named; nothing of it is written, the day
// stays open, and the close composes the day anew from the journal. The plans the day's close
// leaves, stopped before or after its marker went, are taken.
TEST_F(ResumableDayClose, APlanTheJournalDoesNotBearOutIsSetAside) {
    enum class Journal { logOut, noLogOut, closed };
    const struct {
        const char* label;
        std::function<void(DayClosePlan&)> change;
        Journal journal;
        const char* marker;
        bool setAside;
    } cases[] = {
        {"the running day's own", [](DayClosePlan&) {}, Journal::logOut, "3\r\n", false},
        {"the running day's, its end marked", [](DayClosePlan&) {}, Journal::closed, "3\r\n",
         false},
        {"an ended day's own", [](DayClosePlan&) {}, Journal::closed, "9\r\n", false},
        {"the day's end past the journal", [](DayClosePlan& p) { p.dayEnd = 11; }, Journal::logOut,
         "3\r\n", true},
        {"the day's end one past the journal", [](DayClosePlan& p) { p.dayEnd = 9; },
         Journal::logOut, "3\r\n", true},
        {"the day's end at its start", [](DayClosePlan& p) { p.dayEnd = 3; }, Journal::logOut,
         "3\r\n", true},
        {"no log-out of the close", [](DayClosePlan&) {}, Journal::noLogOut, "3\r\n", true},
        {"the day's end before the log-out", [](DayClosePlan& p) { p.dayEnd = 7; }, Journal::logOut,
         "3\r\n", true},
        {"planted settlement lines",
         [](DayClosePlan& p) {
             p.settlementLines = {" KASSATILITYS", " KATEINEN 10000,00"};
         },
         Journal::logOut, "3\r\n", true},
        {"another till's settlement",
         [](DayClosePlan& p) { p.settlementLines[0] = " KASSA 02 LASKETTU  15.03.23 00:04:19"; },
         Journal::logOut, "3\r\n", true},
        {"another day's settlement",
         [](DayClosePlan& p) { p.settlementLines[0] = " KASSA 01 LASKETTU  14.03.23 00:04:19"; },
         Journal::logOut, "3\r\n", true},
        {"an ended day the journal shows no close of", [](DayClosePlan&) {}, Journal::logOut,
         "9\r\n", true},
        {"a day before the one the latest close ended", [](DayClosePlan& p) { p.dayStart = 2; },
         Journal::closed, "9\r\n", true},
        {"an ended day's, another till's settlement",
         [](DayClosePlan& p) { p.settlementLines[0] = " KASSA 02 LASKETTU  15.03.23 00:04:19"; },
         Journal::closed, "9\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        writeJournal(c.journal != Journal::noLogOut, std::nullopt, c.journal == Journal::closed);
        writeBytes(marker(), c.marker);
        const std::string journal = readBytes(path("DALMO.004"));
        writeBytes(exportFile(), kEarlier);
        platform::deleteFile(planFile() + ".VIALLINEN");
        t.boxes.clear();
        DayClosePlan plan = planOfTheDay();
        plan.appends = {{exportFile(), 9, kDayText, false}};
        c.change(plan);
        storeDayClosePlan(*t, plan);
        const std::string stored = readBytes(planFile());
        const PendingDayClose pending = findPendingDayClose(*t);
        EXPECT_FALSE(pending.unreadable);
        EXPECT_EQ(readBytes(marker()), c.marker);
        EXPECT_EQ(readBytes(path("DALMO.004")), journal);
        if (!c.setAside) {
            EXPECT_TRUE(t.boxes.shown().empty());
            EXPECT_FALSE(platform::fileExists(planFile() + ".VIALLINEN"));
            // The running day's is repeated; an ended day's leaves its append to finish.
            EXPECT_EQ(pending.plan.has_value(), *c.marker == '3');
            EXPECT_EQ(pending.carried.has_value(), *c.marker == '9');
            continue;
        }
        EXPECT_FALSE(pending.plan);
        EXPECT_FALSE(pending.carried);
        EXPECT_FALSE(platform::fileExists(planFile()));
        EXPECT_EQ(readBytes(planFile() + ".VIALLINEN"), stored);
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_THAT(t.boxes.shown()[0].prompt, HasSubstr(planFile() + ".VIALLINEN"));
        EXPECT_THAT(t.boxes.shown()[0].prompt, HasSubstr("alusta kassan tapahtumista"_w));
        EXPECT_EQ(readBytes(exportFile()), kEarlier);
    }
}

// A folder or a link in the plan's place, or at its set-aside name, keeps no close from going on:
// what is in the plan's place is set aside under the next free name and told once.
TEST_F(ResumableDayClose, AFolderOrLinkAtThePlansNamesIsSetAsideAndTheCloseGoesOn) {
    testing_support::TempFolder outside;
    writeBytes(outside.file("precious.txt"), "arvokas");
    const struct {
        std::string what;
        std::function<void()> plant;
        std::string asideAs;
    } cases[] = {
        {"a folder at the plan's name", [&] { ASSERT_EQ(::mkdir(planFile().c_str(), 0777), 0); },
         planFile() + ".VIALLINEN"},
        {"a link at the plan's name",
         [&] { ASSERT_EQ(::symlink(outside.file("precious.txt").c_str(), planFile().c_str()), 0); },
         planFile() + ".VIALLINEN"},
        {"a folder at its set-aside name and a link at the plan's",
         [&] {
             ASSERT_EQ(::mkdir((planFile() + ".VIALLINEN").c_str(), 0777), 0);
             ASSERT_EQ(::symlink(outside.file("precious.txt").c_str(), planFile().c_str()), 0);
         },
         planFile() + ".VIALLINEN2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(planFile() + ".VIALLINEN");
        std::filesystem::remove_all(planFile() + ".VIALLINEN2");
        std::filesystem::remove_all(planFile());
        t.boxes.clear();
        c.plant();
        const PendingDayClose pending = findPendingDayClose(*t);
        EXPECT_FALSE(pending.plan);
        EXPECT_FALSE(pending.unreadable);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(c.asideAs)));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(planFile())));
        EXPECT_EQ(readBytes(outside.file("precious.txt")), "arvokas");
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_THAT(t.boxes.shown()[0].prompt, HasSubstr(c.asideAs));
        EXPECT_THAT(t.boxes.shown()[0].prompt, HasSubstr("Tietokansion tiedosto"));
        // Once set aside, the close finds nothing to tell.
        t.boxes.clear();
        EXPECT_FALSE(findPendingDayClose(*t).plan);
        EXPECT_TRUE(t.boxes.shown().empty());
    }
}

// The first close deletes the day marker, and so does a repeat finding nothing to settle after
// the day (its own login, a product changed); a repeat after whose day a sale was recorded leaves
// it naming the day's end, so that this opens the next day. Either way the plan goes after the
// marker.
TEST_F(ResumableDayClose, TheEndOfTheCloseSettlesTheMarkerThenRemovesThePlan) {
    using Type = core::LogRecordType;
    struct Case {
        bool repeat;
        std::optional<Type> since;
        const char* marker;  // "-" when deleted
    };
    for (const Case& c : {Case{false, std::nullopt, "-"}, Case{false, Type::SaleLine, "-"},
                          Case{true, std::nullopt, "-"}, Case{true, Type::SystemOpened, "-"},
                          Case{true, Type::ItemChanged, "-"}, Case{true, Type::SaleLine, "8\r\n"},
                          Case{true, Type::MoneyMovement, "8\r\n"}}) {
        SCOPED_TRACE(
            std::string(c.repeat ? "repeat" : "first run") +
            (c.since ? ", recorded since: " + std::string(1, static_cast<char>(*c.since)) : ""));
        writeJournal(true, c.since);
        writeBytes(marker(), "3\r\n");
        storeDayClosePlan(*t, planOfTheDay());
        DayCloseEnd(planOfTheDay(), c.repeat).finish(*t);
        EXPECT_EQ(platform::fileExists(marker()) ? readBytes(marker()) : "-", c.marker);
        EXPECT_FALSE(platform::fileExists(planFile()));
        EXPECT_TRUE(t.boxes.shown().empty());
    }
}

// A marker or plan that cannot be changed stops the end as not done, naming the file, with the
// plan kept while the marker stands; the same end finished again once the cause is gone makes
// the steps not yet made and leaves what an end never stopped leaves.
TEST_F(ResumableDayClose, AnEndStoppedByAFileThatWillNotGoIsFinishedByRunningItAgain) {
    for (const char* held : {"DALMO.01@", "DALMO.01L"}) {
        SCOPED_TRACE(held);
        writeJournal(true);
        writeBytes(marker(), "3\r\n");
        storeDayClosePlan(*t, planOfTheDay());
        DayCloseEnd end(planOfTheDay(), false);
        try {
            testing_support::RefusedDelete inUse(held);
            end.finish(*t);
            ADD_FAILURE() << "the end was not stopped";
        } catch (const DayEndUnfinished& error) {
            EXPECT_THAT(error.what(), HasSubstr(path(held) + " ei voitu poistaa"));
        }
        EXPECT_EQ(platform::fileExists(marker()), std::string(held) == "DALMO.01@");
        EXPECT_TRUE(platform::fileExists(planFile()));
        EXPECT_EQ(journalRecord(8).attribute, 1);
        const std::string markedJournal = readBytes(path("DALMO.004"));
        end.finish(*t);
        EXPECT_EQ(readBytes(path("DALMO.004")), markedJournal);
        EXPECT_FALSE(platform::fileExists(marker()));
        EXPECT_FALSE(platform::fileExists(planFile()));
        EXPECT_TRUE(t.boxes.shown().empty());
    }
}

// The day's log-out carries the mark and the day's start. A day whose journal holds no log-out
// to mark keeps its marker and its plan, first run or repeat: a marker gone without the mark
// would be repaired from the journal at the next start and bring the day back, exported again.
TEST_F(ResumableDayClose, ADayWithNoLogOutToMarkKeepsItsMarkerAndPlan) {
    DayCloseEnd(planOfTheDay(), false).finish(*t);
    EXPECT_EQ(journalRecord(8).attribute, 1);
    EXPECT_EQ(journalRecord(8).extra, 3);
    EXPECT_FALSE(platform::fileExists(marker()));

    for (const bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "repeat" : "first run");
        t.boxes.clear();
        writeJournal(false);
        writeBytes(marker(), "3\r\n");
        storeDayClosePlan(*t, planOfTheDay());
        const std::string journal = readBytes(path("DALMO.004"));
        DayCloseEnd(planOfTheDay(), repeat).finish(*t);
        EXPECT_EQ(readBytes(path("DALMO.004")), journal);
        EXPECT_EQ(readBytes(marker()), "3\r\n");
        EXPECT_TRUE(platform::fileExists(planFile()));
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_THAT(t.boxes.shown()[0].prompt, HasSubstr("uloskirjautumista"));
    }
}

// A power cut at any flush of the close's end, or after it, never finds the plan gone while the
// marker is not yet settled (the next close would take the day for one still open), and after the
// end both have reached the disk: the close stays ended.
TEST_F(ResumableDayClose, APowerCutNeverUndoesTheEndOfTheClose) {
    for (const bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "repeat" : "first run");
        // The repeat of a day the till sold more after, which keeps the marker.
        writeJournal(true, repeat ? std::optional(core::LogRecordType::SaleLine) : std::nullopt);
        for (int flush = 1;; ++flush) {
            SCOPED_TRACE(flush);
            writeBytes(marker(), "3\r\n");
            storeDayClosePlan(*t, planOfTheDay());
            t->files.closeAll();
            const DataSetBefore before(t->dataFolder);
            const bool cut = testing_support::cutPowerAt(
                flush, t.folder->path(), [&] { DayCloseEnd(planOfTheDay(), repeat).finish(*t); });
            const bool settled =
                repeat ? platform::fileExists(marker()) && readBytes(marker()) == "8\r\n"
                       : !platform::fileExists(marker());
            if (!platform::fileExists(planFile())) {
                EXPECT_TRUE(settled);
            }
            // The end marks the day's log-out with the day's start in a bracket, whose rollback
            // journal a cut inside it leaves for the next start, then settles the marker and
            // removes the plan.
            EXPECT_EQ(
                before.wrongAfter(t->dataFolder,
                                  {MayChange::record("DALMO.004", 8), MayChange::whole("DALMO.UND"),
                                   MayChange::whole("DALMO.01@"), MayChange::whole("DALMO.01L")}),
                "");
            if (!cut) {
                EXPECT_TRUE(settled);
                EXPECT_FALSE(platform::fileExists(planFile()));
                break;
            }
        }
    }
}

// The day's lines exported to a folder whose disk fails for good from any call on, room made at
// the box; then the lines kept for the next close, written by it while that disk fails again from
// any call on. A box given while lines stand in the file says they may be there; once the disk
// works, the lines stand in the file once, as an uncut close leaves them.
TEST_F(ResumableDayClose, LinesLeftInAFailingExportFileStandOnceAfterTheNextClose) {
    const testing_support::TempFolder exportFolder;
    const std::string file = exportFolder.file("MYYNNIT.TXT");
    const std::string disk = std::filesystem::canonical(exportFolder.path()).string() + "/";
    t->registry.set("Asiakas", "DataOut", file);
    const FailureText failed = [&](const platform::FileError& error, bool kept) {
        return std::string(error.what()) + ".\r\nPäivän myyntirivejä ei voitu viedä tiedostoon "_w +
               file + ". " + (kept ? keptForNextDayClose(*t, file) : std::string());
    };
    for (const testing_support::DiskError& diskError : testing_support::kDiskErrors) {
        for (const bool atTheNextClose : {false, true}) {
            for (int call = 1;; ++call) {
                SCOPED_TRACE(std::string(diskError.name) +
                             (atTheNextClose ? " at the next close" : " at the day's close") +
                             " from call " + std::to_string(call));
                ASSERT_LT(call, 30);
                writeBytes(file, kEarlier);
                platform::deleteFile(planFile());
                writeBytes(marker(), "3\r\n");
                const DataSetBefore dataSetBefore(t->dataFolder);
                std::string before;
                std::vector<std::string> told;
                bool met = false;
                std::function<bool()> ending;
                const auto end = [&] {
                    if (ending && ending()) met = true;
                    ending = nullptr;
                };
                t.boxes.onShow = [&](const ui::ShownBox& box) {
                    end();
                    // A failure's box, given while the file is not as it was before the step.
                    if (box.title != " VIRHETILANNE" || readBytes(file) == before) return;
                    EXPECT_THAT(box.prompt, HasSubstr("kaikki, osa tai ei mitään"_w));
                    told.push_back(box.prompt);
                };
                const auto arm = [&](bool now) {
                    before = readBytes(file);
                    if (now) ending = testing_support::armFailingDisk(call, diskError.error, disk);
                };
                DayClosePlan plan = planOfTheDay();
                {
                    ResumingAppender appender(*t, plan);
                    arm(!atTheNextClose);
                    appendExportBatch(*t, ExportBatch{file, kDayText, {}}, appender, failed);
                    end();
                }
                endTheDay();
                PendingDayClose next = findPendingDayClose(*t);
                if (next.carried) {
                    ResumingAppender carried(*t, *next.carried);
                    arm(atTheNextClose);
                    showExportMessages(*t, carried.writeCarried());
                    end();
                }
                // The close after it, the disk working.
                PendingDayClose last = findPendingDayClose(*t);
                if (last.carried) ResumingAppender(*t, *last.carried).writeCarried();
                EXPECT_EQ(readBytes(file), kEarlier + kDayText);
                // The closes keep their plan and the day's marker, and touch nothing else than
                // the log-out the day's end marks closed.
                EXPECT_EQ(
                    dataSetBefore.wrongAfter(t->dataFolder, {MayChange::record("DALMO.004", 8),
                                                             MayChange::whole("DALMO.01@"),
                                                             MayChange::whole("DALMO.01L")}),
                    "");
                if (!met) break;
            }
        }
    }
}

}  // namespace
}  // namespace dayclose
