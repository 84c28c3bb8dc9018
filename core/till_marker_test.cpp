#include "core/till_marker.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/log_record.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/till_pointer.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/planted_kinds.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::bytesOf;
using testing_support::numberedPrompt;
using testing_support::readBytes;
using testing_support::TestTill;
using testing_support::writeBytes;
using testing_support::writeNumberedMessages;

void writeJournalOf(TestTill& t, std::size_t records, std::size_t extraBytes = 0) {
    writeBytes(t.folder->file("DALMO.004"), std::string(records * 104 + extraBytes, 'x'));
}

// How a log-out says it ended its till's day: as this program marks it, or as data sets written
// before did.
enum class Mark { none, current, old };

// As the user log writes its events: a log-out, and the end of a session left open, name their
// user in the line number too.
LogRecord sessionRecord(char type, const char* till, int32_t previous = 0) {
    LogRecord record;
    record.recordType = std::string(1, type);
    record.tillId = till;
    record.userCode = "ABC";
    if (type == '6' || type == '7') record.lineNumber = "ABC";
    record.productChainLink = previous;
    return record;
}

// Till 01's closed day (records 2 to 5, its log-out 5 closing the day begun at count 1) and its
// open day from record 6 on, with till 02's closed log-out in between.
std::string closedAndOpenDay(Mark mark) {
    LogRecord logOut = sessionRecord('6', "01", 2);
    if (mark == Mark::current) {
        logOut.attribute = 1;
        logOut.extra = 1;
    } else if (mark == Mark::old) {
        logOut.keyRecordNumber = -1;
    }
    LogRecord otherLogOut = sessionRecord('6', "02");
    otherLogOut.attribute = 1;
    return bytesOf(sessionRecord('0', "01")) + bytesOf(sessionRecord('3', "01", 1)) +
           bytesOf(sessionRecord('M', "01")) + bytesOf(sessionRecord('A', "01")) + bytesOf(logOut) +
           bytesOf(sessionRecord('3', "01", 5)) + bytesOf(sessionRecord('M', "01")) +
           bytesOf(otherLogOut) + bytesOf(sessionRecord('A', "01"));
}

// A marker is believed only when the journal agrees: one naming a start at or before the day the
// till closed last is taken from the journal (the record after that close) and the user told,
// unless it names the very day that close ended, whose close stopped before the marker went and
// is finished from its plan. Data sets with the earlier mark are read alike. One naming a start
// past the day's first sale (record 7) would keep that sale out of every settlement: the journal
// must agree below the marker too; the login before it (record 6) settles nothing.
TEST(TillMarker, AMarkerBeforeTheTillsLastCloseIsRepairedFromTheJournal) {
    struct Case {
        Mark mark;
        std::optional<std::string> marker;
        std::string kept;
        bool told;
    };
    const std::vector<Case> cases = {
        {Mark::current, "5", "5", false},
        {Mark::current, "6", "6", false},
        {Mark::current, "7", "5", true},
        {Mark::current, "8", "5", true},
        {Mark::current, "9", "5", true},
        {Mark::current, "1", "1", false},
        {Mark::current, "0", "5", true},
        {Mark::current, "2", "5", true},
        {Mark::current, "4", "5", true},
        {Mark::current, std::nullopt, "5", true},
        {Mark::old, "5", "5", false},
        {Mark::old, "1", "5", true},
        {Mark::old, "0", "5", true},
        {Mark::old, std::nullopt, "5", true},
        {Mark::none, "0", "0", false},
        {Mark::none, std::nullopt, "0", true},
        // No close of the till marked at all: nothing to measure the marker by below it.
        {Mark::none, "7", "7", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mark)) + " " + c.marker.value_or("-"));
        TestTill t("01");
        manageDataFiles(*t, 0);
        writeBytes(t.folder->file("DALMO.004"), closedAndOpenDay(c.mark));
        if (c.marker) writeBytes(t.folder->file("DALMO.01@"), *c.marker + "\r\n");
        writeTillMarker(*t);
        EXPECT_EQ(readBytes(t.folder->file("DALMO.01@")), c.kept + "\r\n");
        ASSERT_EQ(t.boxes.shown().size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(t.boxes.shown()[0].title, " HUOMAUTUS");
            EXPECT_NE(t.boxes.shown()[0].prompt.find("tapahtumasta " +
                                                     std::to_string(std::stoi(c.kept) + 1)),
                      std::string::npos);
        }
    }
}

// The day close asks the journal on both sides of the marker too: a marker written over with a
// number past the day's first sale is repaired before the close settles from it.
TEST(TillMarker, TheDayCloseSettlesFromTheFirstUnsettledRecordWhateverTheMarkerSays) {
    struct Case {
        int32_t marked;
        int32_t start;
        bool told;
    };
    for (const Case& c : {Case{5, 5, false}, Case{6, 6, false}, Case{7, 5, true}, Case{8, 5, true},
                          Case{9, 5, true}, Case{2, 5, true}}) {
        SCOPED_TRACE(c.marked);
        TestTill t("01");
        writeBytes(t.folder->file("DALMO.004"), closedAndOpenDay(Mark::current));
        writeBytes(t.folder->file("DALMO.01@"), std::to_string(c.marked) + "\r\n");
        manageDataFiles(*t, 0);
        EXPECT_EQ(dayStartAgreedByJournal(*t, c.marked), std::optional<int32_t>(c.start));
        EXPECT_EQ(readBytes(t.folder->file("DALMO.01@")),
                  std::to_string(c.told ? c.start : c.marked) + "\r\n");
        EXPECT_EQ(t.boxes.shown().size(), c.told ? 1u : 0u);
    }
}

// The mark goes on the till's own log-out that ends the day, found back along the till's session
// events from its pointer; it records the day's start, and nothing else of the record changes.
// A "6" that is no log-out in every field (a sale's closing record whose type letter changed) is
// never marked, nor read as a mark.
TEST(TillMarker, TheDaysLogOutIsMarkedWithTheDaysStart) {
    struct Case {
        const char* name;
        std::optional<std::string> marker;
        int32_t dayEnd;
        int32_t marked;  // 0: none
        int32_t start;
    };
    // Records 10 ("3", after 5) and 11 (a log-out after it) are added to the day of
    // closedAndOpenDay, whose log-out 5 is left unmarked.
    for (const Case& c :
         {Case{"the latest log-out", "5", 1000, 11, 5}, Case{"up to the day's end", "1", 9, 5, 1},
          Case{"no marker: the journal's day", std::nullopt, 1000, 11, 0},
          // A day without a log-out of its own (nobody was logged in at its close) ends at the
          // next log-out when the till settled nothing in between, and otherwise stays unmarked.
          Case{"the next log-out, nothing between", "1", 4, 5, 1},
          Case{"no log-out up to the end, sales after it", "1", 2, 0, 0}}) {
        SCOPED_TRACE(c.name);
        TestTill t("01");
        const std::string journal = closedAndOpenDay(Mark::none) +
                                    bytesOf(sessionRecord('3', "01", 5)) +
                                    bytesOf(sessionRecord('6', "01", 10));
        writeBytes(t.folder->file("DALMO.004"), journal);
        TillPointerRecord pointers;
        pointers.baseLogRecord = platform::Currency::fromUnits(11);
        pointers.lastLogRecord = platform::Currency::fromUnits(11);
        writeBytes(t.folder->file("DALMO.01H"), bytesOf(pointers));
        if (c.marker) writeBytes(t.folder->file("DALMO.01@"), *c.marker + "\r\n");
        manageDataFiles(*t, 0);
        WriteModeScope bracket(*t);
        EXPECT_EQ(markDayClosed(*t, c.dayEnd), c.marked > 0);
        bracket.commit();

        std::string expected = journal;
        if (c.marked > 0) {
            const std::size_t at = static_cast<std::size_t>(c.marked - 1) * 104;
            expected.replace(at + 82, 2, std::string("\x01\x00", 2));
            expected.replace(at + 100, 4,
                             std::string(1, static_cast<char>(c.start)) + std::string(3, '\0'));
        }
        EXPECT_EQ(readBytes(t.folder->file("DALMO.004")), expected);
    }
}

// Records of other kinds whose type letter became "6", with the attribute 1 of a cash payment or
// a cash purchase: each keeps a field a log-out leaves empty, so none ends a day, and the day's
// start stays with the till's true close.
TEST(TillMarker, ARecordOfAnotherKindWithTypeSixIsNoDaysEnd) {
    const auto money = [](char type) {
        LogRecord record = sessionRecord(type, "01");
        record.voucherNumber = "000007";
        record.lineNumber = "002";
        record.attribute = 1;
        return record;
    };
    LogRecord cashClose = money('A');
    cashClose.amount2 = cashClose.amount4 = cashClose.amount5 = platform::Currency::fromUnits(20);
    cashClose.keyRecordNumber = 3;
    cashClose.link = -4;
    LogRecord deposit = money('N');
    deposit.amount2 = deposit.amount4 = deposit.amount5 = platform::Currency::fromUnits(-50);
    LogRecord cashPurchase = money('H');
    cashPurchase.amount2 = platform::Currency::fromUnits(2);
    cashPurchase.amount3 = platform::Currency::fromUnits(3);
    cashPurchase.link = 744;
    LogRecord zeroSale = money('A');
    zeroSale.keyRecordNumber = 3;
    LogRecord marked = sessionRecord('6', "01", 2);
    marked.attribute = 1;
    marked.extra = 1;
    EXPECT_TRUE(marksDayClosed(marked));
    LogRecord oldMark = sessionRecord('6', "01", 2);
    oldMark.keyRecordNumber = -1;
    EXPECT_TRUE(marksDayClosed(oldMark));

    for (LogRecord changed : {cashClose, deposit, cashPurchase, zeroSale}) {
        SCOPED_TRACE(changed.recordType.str());
        changed.recordType = "6";
        EXPECT_FALSE(marksDayClosed(changed));
        changed.extra = 1;
        EXPECT_FALSE(marksDayClosed(changed));

        TestTill t("01");
        // Record 3 closed the day begun at 1; the sale of record 5 is unsettled.
        writeBytes(t.folder->file("DALMO.004"),
                   bytesOf(sessionRecord('0', "01")) + bytesOf(sessionRecord('3', "01", 1)) +
                       bytesOf(marked) + bytesOf(sessionRecord('3', "01", 3)) +
                       bytesOf(money('M')) + bytesOf(changed));
        manageDataFiles(*t, 0);
        const JournalDayStart found = dayStartFromJournal(*t, t->files.at(kJournalSlot));
        EXPECT_EQ(found.start, 3);
        EXPECT_EQ(found.closedDayStart, 1);
        EXPECT_TRUE(found.unsettled);
    }
}

// The close of record 5 written over in one field: still at the place of the till's session
// events (the login of record 6 names it, or the pointer does when it is the till's last), and in
// every other field the close, it ends its day, and a marker repaired from the journal names it and
// why. A log-out never marked, one written over in two fields, and one off the chain end no day.
TEST(TillMarker, AMarkWrittenOverInOneFieldStillEndsItsDay) {
    struct Case {
        const char* name;
        std::function<void(LogRecord&)> damage;
        bool lastEvent;  // the close is the till's last session event: records 6 to 9 gone
        bool endsDay;
    };
    const auto money = platform::Currency::fromUnits(10);
    const std::vector<Case> cases = {
        {"type 5", [](LogRecord& r) { r.recordType = "5"; }, false, true},
        {"type A", [](LogRecord& r) { r.recordType = "A"; }, false, true},
        {"user blank", [](LogRecord& r) { r.userCode = ""; }, false, true},
        {"attribute 0", [](LogRecord& r) { r.attribute = 0; }, false, true},
        {"amount1", [&](LogRecord& r) { r.amount1 = money; }, false, true},
        {"link", [](LogRecord& r) { r.link = 3; }, false, true},
        {"day's start past it", [](LogRecord& r) { r.extra = 7; }, false, true},
        {"session link past it", [](LogRecord& r) { r.productChainLink = 8; }, false, true},
        {"type 5, the last event", [](LogRecord& r) { r.recordType = "5"; }, true, true},
        {"attribute 0, the last event", [](LogRecord& r) { r.attribute = 0; }, true, true},
        {"never marked", [](LogRecord& r) { r.attribute = 0, r.extra = 0; }, false, false},
        {"two fields", [&](LogRecord& r) { r.attribute = 0, r.amount2 = money; }, false, false},
        {"type and user", [](LogRecord& r) { r.recordType = "A", r.userCode = "XYZ"; }, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestTill t("01");
        std::string journal = closedAndOpenDay(Mark::current);
        LogRecord close = sessionRecord('6', "01", 2);
        close.attribute = 1;
        close.extra = 1;
        c.damage(close);
        journal.replace(4 * 104, 104, bytesOf(close));
        if (c.lastEvent) journal.resize(5 * 104);
        writeBytes(t.folder->file("DALMO.004"), journal);
        TillPointerRecord pointers;
        pointers.baseLogRecord = platform::Currency::fromUnits(c.lastEvent ? 5 : 6);
        writeBytes(t.folder->file("DALMO.01H"), bytesOf(pointers));
        manageDataFiles(*t, 0);

        const JournalDayStart found = dayStartFromJournal(*t, t->files.at(kJournalSlot));
        EXPECT_EQ(found.start, c.endsDay ? 5 : 0);
        EXPECT_EQ(found.damagedMark, c.endsDay);
        EXPECT_EQ(found.unsettled, !c.lastEvent);

        writeTillMarker(*t);
        if (c.lastEvent) {
            // Nothing after the close: the day begins now, and nothing needs telling.
            EXPECT_EQ(readBytes(t.folder->file("DALMO.01@")), "5\r\n");
            EXPECT_TRUE(t.boxes.shown().empty());
            continue;
        }
        EXPECT_EQ(readBytes(t.folder->file("DALMO.01@")), c.endsDay ? "5\r\n" : "0\r\n");
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        const std::string& prompt = t.boxes.shown()[0].prompt;
        if (c.endsDay) {
            EXPECT_NE(prompt.find("tapahtumasta 6, kassan edellisen päivän lopetuksen "
                                  "(tapahtuma 5, jonka päivän lopetuksen merkintä on "
                                  "vioittunut)"_w),
                      std::string::npos)
                << prompt;
        } else {
            EXPECT_NE(prompt.find("tapahtumasta 1, tapahtumatiedoston alusta"), std::string::npos)
                << prompt;
        }
    }
}

// Off the till's chain of session events, a record with the close's remains ends no day: the
// login of record 6 names another record as the session before it.
TEST(TillMarker, RemainsOfACloseOffTheTillsSessionChainEndNoDay) {
    TestTill t("01");
    std::string journal = closedAndOpenDay(Mark::current);
    LogRecord close = sessionRecord('5', "01", 2);
    close.attribute = 1;
    close.extra = 1;
    journal.replace(4 * 104, 104, bytesOf(close));
    journal.replace(5 * 104, 104, bytesOf(sessionRecord('3', "01", 2)));
    writeBytes(t.folder->file("DALMO.004"), journal);
    TillPointerRecord pointers;
    pointers.baseLogRecord = platform::Currency::fromUnits(6);
    writeBytes(t.folder->file("DALMO.01H"), bytesOf(pointers));
    manageDataFiles(*t, 0);
    const JournalDayStart found = dayStartFromJournal(*t, t->files.at(kJournalSlot));
    EXPECT_EQ(found.start, 0);
    EXPECT_FALSE(found.damagedMark);
}

TEST(TillMarker, HoldsTheJournalLengthAtTheStartOfTheDay) {
    TestTill t("01");
    manageDataFiles(*t, 0);
    writeJournalOf(t, 3, 50);  // a torn last record is not counted
    writeTillMarker(*t);
    EXPECT_EQ(readBytes(t.folder->file("DALMO.01@")), "3\r\n");

    // A restart later in the day keeps the day's start.
    writeJournalOf(t, 10);
    writeTillMarker(*t);
    EXPECT_EQ(readBytes(t.folder->file("DALMO.01@")), "3\r\n");
    EXPECT_TRUE(t.boxes.shown().empty());
}

// A marker left empty would be kept for the rest of the day, and the day close would find no
// start in it.
TEST(TillMarker, AWriteCutShortLeavesNoMarkerOrAWholeOne) {
    using testing_support::CutShort;
    for (const CutShort how : {CutShort::Killed, CutShort::Torn}) {
        for (int change = 1;; ++change) {
            SCOPED_TRACE("change " + std::to_string(change));
            TestTill t("01");
            writeJournalOf(t, 3);
            const bool cut =
                testing_support::runCutShortAt(change, how, [&] { writeTillMarker(*t); });
            const std::string marker = t.folder->file("DALMO.01@");
            EXPECT_TRUE(!platform::fileExists(marker) || readBytes(marker) == "3\r\n")
                << readBytes(marker);
            writeTillMarker(*t);
            EXPECT_EQ(readBytes(marker), "3\r\n");
            EXPECT_TRUE(t.boxes.shown().empty());
            if (!cut) break;
        }
    }
}

TEST(TillMarker, InsideTheBracketTheJournalStaysOpenForWriting) {
    TestTill t("01");
    manageDataFiles(*t, 0);
    writeJournalOf(t, 5);
    enterWriteMode(*t);
    writeTillMarker(*t);
    EXPECT_EQ(readBytes(t.folder->file("DALMO.01@")), "5\r\n");
    ASSERT_TRUE(t->files.isOpen(kJournalSlot));
    EXPECT_EQ(t->files.at(kJournalSlot).access(), platform::Access::ReadWrite);
    leaveWriteMode(*t);
}

TEST(TillMarker, AMarkerThatCannotBeWrittenEndsTheProgramWithMessage127) {
    TestTill t("01");
    writeNumberedMessages(*t);
    manageDataFiles(*t, 0);
    {
        const testing_support::RefusedChangesFrom readOnly(1, EROFS, t->dataFolder);
        EXPECT_THROW(writeTillMarker(*t), ProgramExit);
    }
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt, numberedPrompt(127));
    EXPECT_FALSE(t->files.isOpen(kSystemSlot));
}

// Whatever anyone lays at the marker's name in place of a file is set aside and named, never
// followed or read, and the marker is made anew from the journal: the till starts.
TEST(TillMarker, AnEntryThatIsNoFileAtTheMarkersNameIsSetAsideAndTheMarkerMadeAnew) {
    for (const testing_support::PlantedKind kind : testing_support::plantableKinds()) {
        SCOPED_TRACE(testing_support::describe(kind));
        TestTill t("01");
        manageDataFiles(*t, 0);
        writeJournalOf(t, 3);
        const std::string outside = t.folder->file("muualla/arvokas");
        std::filesystem::create_directory(t.folder->file("muualla"));
        writeBytes(outside, "12\r\n");
        const std::string marker = t.folder->file("DALMO.01@");
        testing_support::plant(kind, marker, outside);

        writeTillMarker(*t);

        EXPECT_EQ(readBytes(marker), "3\r\n");
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(marker)));
        EXPECT_EQ(readBytes(outside), "12\r\n");
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::symlink_status(marker + ".VIALLINEN")));
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        const std::string& prompt = t.boxes.shown()[0].prompt;
        EXPECT_NE(prompt.find(marker + ".VIALLINEN"), std::string::npos) << prompt;
        EXPECT_NE(prompt.find(testing_support::toldAs(kind)), std::string::npos) << prompt;
    }
}

TEST(TillMarker, StoppedTillsLoseTheirMarkers) {
    TestTill t("01");
    manageDataFiles(*t, 0);  // holds its own DALMO.01H
    writeBytes(t.folder->file("DALMO.02H"), "");
    writeBytes(t.folder->file("dalmo.03h"), "");
    for (const char* name : {"DALMO.01@", "DALMO.02@", "dalmo.03@", "DALMO.04@"}) {
        writeBytes(t.folder->file(name), "7\r\n");
    }
    EXPECT_TRUE(checkOtherTillsStopped(*t));
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_EQ(platform::listFolder(t->dataFolder, "*@"), std::vector<std::string>{"DALMO.01@"});
    // The lock files are only probed, never removed.
    EXPECT_TRUE(platform::fileExists(t.folder->file("DALMO.02H")));
}

TEST(TillMarker, TheOwnFilesAreKnownWhateverTheirCase) {
    TestTill t("0a");
    manageDataFiles(*t, 0);  // holds DALMO.0aH
    writeBytes(t.folder->file("dalmo.0A@"), "7\r\n");
    writeBytes(t.folder->file("DALMO.0B@"), "7\r\n");
    EXPECT_TRUE(checkOtherTillsStopped(*t));
    EXPECT_EQ(platform::listFolder(t->dataFolder, "*@"), std::vector<std::string>{"dalmo.0A@"});
}

TEST(TillMarker, AWorkingTillStopsThePurgeWithMessage155) {
    TestTill t("01");
    TestTill other(t, "02");
    writeNumberedMessages(*t);
    manageDataFiles(*t, 0);
    manageDataFiles(*other, 0);  // holds DALMO.02H open
    writeBytes(t.folder->file("DALMO.02@"), "7\r\n");
    EXPECT_FALSE(checkOtherTillsStopped(*t));
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.shown()[0].prompt, numberedPrompt(155));
    EXPECT_TRUE(platform::fileExists(t.folder->file("DALMO.02@")));

    // In the menu the other till has closed its data files and counts as stopped.
    manageDataFiles(*other, 5);
    EXPECT_TRUE(checkOtherTillsStopped(*t));
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMO.02@")));
}

// A marker whose delete the folder refuses is named with its cause; once it can go, the check
// passes.
TEST(TillMarker, AMarkerThatCannotBeDeletedIsNamedNotTakenForAWorkingTill) {
    using namespace platform::literals;
    TestTill t("01");
    writeNumberedMessages(*t);
    manageDataFiles(*t, 0);
    writeBytes(t.folder->file("DALMO.02@"), "7\r\n");
    {
        testing_support::RefusedDelete refused("DALMO.02@");
        EXPECT_FALSE(checkOtherTillsStopped(*t));
    }
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    const std::string& prompt = t.boxes.shown()[0].prompt;
    EXPECT_NE(prompt, numberedPrompt(155));
    EXPECT_NE(prompt.find(t.folder->file("DALMO.02@")), std::string::npos) << prompt;
    EXPECT_NE(prompt.find("Vanhoja tietoja ei poistettu"_w), std::string::npos) << prompt;
    EXPECT_TRUE(checkOtherTillsStopped(*t));
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMO.02@")));
}

}  // namespace
}  // namespace core
