#include "core/journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "core/record_files.h"
#include "core/wait_notice.h"
#include "core/write_mode_scope.h"
#include "core/writer_lock.h"
#include "platform/text.h"
#include "tests/support/added_violations.h"
#include "tests/support/file_calls.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using platform::Currency;
using testing_support::DataSetBefore;
using testing_support::MayChange;
using testing_support::put;
using testing_support::putText;
using testing_support::TestTill;
using namespace platform::literals;

// A sale line as the layout table places it, byte by byte.
std::string saleLineBytes() {
    std::string bytes(104, '\0');
    putText(bytes, 0, "M");
    putText(bytes, 1, "000123");
    putText(bytes, 7, "002");
    put<double>(bytes, 10, 45001.5);
    putText(bytes, 18, "01");
    putText(bytes, 20, "02");
    putText(bytes, 22, "ABC");
    put<int32_t>(bytes, 25, 77);
    putText(bytes, 29, "6410000000001");
    put<int64_t>(bytes, 42, 125'000);
    put<int64_t>(bytes, 50, 99'000);
    put<int64_t>(bytes, 58, 20'000);
    put<int64_t>(bytes, 66, -1);
    put<int64_t>(bytes, 74, 5);
    put<int16_t>(bytes, 82, 24);
    put<int32_t>(bytes, 84, 4567);
    putText(bytes, 88, "-     ");
    put<int16_t>(bytes, 94, 1);
    put<int32_t>(bytes, 96, -890);
    put<int32_t>(bytes, 100, 1234);
    return bytes;
}

TEST(JournalLayout, LogRecordFieldsLieAtTheirOffsets) {
    const std::string bytes = saleLineBytes();
    const auto record = platform::decodeRecord<LogRecord>(std::span<const char>(bytes));
    EXPECT_EQ(record.type(), LogRecordType::SaleLine);
    EXPECT_EQ(record.voucherNumber.str(), "000123");
    EXPECT_EQ(record.lineNumber.str(), "002");
    EXPECT_DOUBLE_EQ(record.eventTime, 45001.5);
    EXPECT_EQ(record.storeId.str(), "01");
    EXPECT_EQ(record.tillId.str(), "02");
    EXPECT_EQ(record.userCode.str(), "ABC");
    EXPECT_EQ(record.keyRecordNumber, 77);
    EXPECT_EQ(record.itemCode.str(), "6410000000001");
    EXPECT_EQ(record.amount1, Currency::fromRaw(125'000));
    EXPECT_EQ(record.amount2, Currency::fromRaw(99'000));
    EXPECT_EQ(record.amount3, Currency::fromUnits(2));
    EXPECT_EQ(record.amount4, Currency::fromRaw(-1));
    EXPECT_EQ(record.amount5, Currency::fromRaw(5));
    EXPECT_EQ(record.attribute, 24);
    EXPECT_EQ(record.productChainLink, 4567);
    EXPECT_EQ(record.documentText.str(), "-     ");
    EXPECT_EQ(record.accountEventKind, 1);
    EXPECT_EQ(record.link, -890);
    EXPECT_EQ(record.extra, 1234);
    const auto encoded = platform::encodeRecord(record);
    EXPECT_EQ(std::string(encoded.begin(), encoded.end()), bytes);
}

TEST(JournalLayout, TextRecordKeepsTheFirstFiftyBytesAndCarriesItsLineAtFifty) {
    std::string bytes = saleLineBytes();
    putText(bytes, 0, "T");
    const std::string line = "Takuu 2 vuotta, sarjanumero 12345678901234567890123456";
    ASSERT_EQ(line.size(), 54u);
    putText(bytes, 50, line);

    const auto text = platform::decodeRecord<LogTextRecord>(std::span<const char>(bytes));
    EXPECT_EQ(text.type(), LogRecordType::SaleLineText);
    EXPECT_EQ(text.voucherNumber.str(), "000123");
    EXPECT_DOUBLE_EQ(text.eventTime, 45001.5);
    EXPECT_EQ(text.keyRecordNumber, 77);
    EXPECT_EQ(text.itemCode.str(), "6410000000001");
    EXPECT_EQ(text.amount1, Currency::fromRaw(125'000));
    EXPECT_EQ(text.lineText.str(), line);
    const auto encoded = platform::encodeRecord(text);
    EXPECT_EQ(std::string(encoded.begin(), encoded.end()), bytes);
}

class JournalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        manageDataFiles(*t, 0);
        enterWriteMode(*t);
        writeRecord(t->files.at(kSystemSlot), 1, ControlRecord{});
        leaveWriteMode(*t);
    }

    // Appends records with the given event times inside one bracket.
    std::vector<int32_t> append(const std::vector<double>& times) {
        std::vector<int32_t> numbers;
        enterWriteMode(*t);
        for (double time : times) {
            LogRecord record;
            record.setType(LogRecordType::SaleLine);
            record.eventTime = time;
            numbers.push_back(appendLogRecord(*t, record));
        }
        leaveWriteMode(*t);
        return numbers;
    }

    LogRecord journalRecord(int32_t n) {
        return readRecord<LogRecord>(t->files.at(kJournalSlot), n).value();
    }
    TillPointerRecord storedPointers() {
        return readRecord<TillPointerRecord>(t->files.at(kTillLockSlot), 1).value();
    }

    TestTill t{"01"};
};

TEST_F(JournalTest, AnEmptyJournalTakesTheFirstRecordWithItsOwnTime) {
    EXPECT_EQ(append({45000.25}), std::vector<int32_t>{1});
    EXPECT_DOUBLE_EQ(journalRecord(1).eventTime, 45000.25);
    EXPECT_EQ(storedPointers().lastLogRecord, Currency::fromUnits(1));
}

TEST_F(JournalTest, AppendNumbersRecordsAndNeverLetsTimeGoBack) {
    append({45000.5});
    enterWriteMode(*t);
    LogRecord behind;  // another till's clock is ahead of ours
    behind.setType(LogRecordType::SaleLine);
    behind.eventTime = 45000.4;
    EXPECT_EQ(appendLogRecord(*t, behind), 2);
    EXPECT_DOUBLE_EQ(behind.eventTime, 45000.5);

    LogTextRecord text;
    text.setType(LogRecordType::SaleLineText);
    text.eventTime = 45000.3;
    text.lineText = "lisäteksti"_w;
    EXPECT_EQ(appendLogTextRecord(*t, text), 3);
    EXPECT_DOUBLE_EQ(text.eventTime, 45000.5);

    LogRecord ahead;
    ahead.eventTime = 45000.75;
    EXPECT_EQ(appendLogRecord(*t, ahead), 4);
    EXPECT_DOUBLE_EQ(ahead.eventTime, 45000.75);
    leaveWriteMode(*t);

    EXPECT_DOUBLE_EQ(journalRecord(2).eventTime, 45000.5);
    EXPECT_EQ(readRecord<LogTextRecord>(t->files.at(kJournalSlot), 3)->lineText.trimmed(),
              "lisäteksti"_w);
    EXPECT_DOUBLE_EQ(journalRecord(4).eventTime, 45000.75);
    EXPECT_EQ(storedPointers().lastLogRecord, Currency::fromUnits(4));
    EXPECT_EQ(t->tillPointers.lastLogRecord, Currency::fromUnits(4));
}

// A damaged record's time is never carried forward: bytes written over it (0x7f: 3.4e305, 0x41:
// the year 8092, a NaN) or a time more than a day past the clock would date every later record of
// every till with it. A time a day ahead at most (another till's clock) is still carried.
TEST_F(JournalTest, ATimeThatCannotBeIsNeverCarriedForward) {
    const double now = t.clock->now();  // 45000.5
    const auto timeOfBytes = [](char byte) {
        return platform::decodeRecord<LogRecord>(
                   std::span<const char>(std::string(104, byte).data(), 104))
            .eventTime;
    };
    struct Case {
        const char* name;
        double damaged;
        double next;  // the time the next record takes
    };
    for (const Case& c :
         {Case{"0x7f bytes", timeOfBytes('\x7f'), now}, Case{"0x41 bytes", timeOfBytes('A'), now},
          Case{"0xff bytes (NaN)", timeOfBytes('\xff'), now},
          Case{"before the calendar", -3.0, now},
          Case{"a day and a minute ahead", now + 1 + 1.0 / 1440, now},
          Case{"half a day ahead", now + 0.5, now + 0.5}, Case{"a day ahead", now + 1, now + 1}}) {
        SCOPED_TRACE(c.name);
        const int32_t count = recordCount(t->files.at(kJournalSlot), LogRecord::kSize);
        enterWriteMode(*t);
        LogRecord damaged;
        damaged.setType(LogRecordType::SaleLine);
        damaged.eventTime = now;
        const int32_t at = appendLogRecord(*t, damaged);
        damaged.eventTime = c.damaged;
        writeRecord(t->files.at(kJournalSlot), at, damaged);
        LogRecord next;
        next.setType(LogRecordType::SaleLine);
        next.eventTime = now;
        EXPECT_EQ(appendLogRecord(*t, next), count + 2);
        leaveWriteMode(*t);
        EXPECT_EQ(next.eventTime, c.next);
        EXPECT_EQ(journalRecord(count + 2).eventTime, c.next);
    }
}

TEST_F(JournalTest, AppendKeepsTheTillsSessionHead) {
    enterWriteMode(*t);
    writeRecord(t->files.at(kTillLockSlot), 1,
                TillPointerRecord{Currency::fromUnits(1), Currency::fromUnits(7)});
    leaveWriteMode(*t);
    append({45000.5, 45000.6});
    EXPECT_EQ(storedPointers().lastLogRecord, Currency::fromUnits(2));
    EXPECT_EQ(storedPointers().baseLogRecord, Currency::fromUnits(7));
}

TEST_F(JournalTest, TwoTillsNumberTheirRecordsInOneSequence) {
    TestTill t2(t, "02");
    manageDataFiles(*t2, 0);
    const DataSetBefore before(t->dataFolder);
    append({45000.5});
    enterWriteMode(*t2);
    LogRecord record;
    record.setType(LogRecordType::SaleLine);
    record.eventTime = 45000.6;
    EXPECT_EQ(appendLogRecord(*t2, record), 2);
    leaveWriteMode(*t2);
    EXPECT_EQ(append({45000.7}), std::vector<int32_t>{3});
    EXPECT_EQ(t2->tillPointers.lastLogRecord, Currency::fromUnits(2));
    EXPECT_EQ(storedPointers().lastLogRecord, Currency::fromUnits(3));
    EXPECT_EQ(before.wrongAfter({MayChange::from("DALMO.004", 1), MayChange::record("DALMO.01H", 1),
                                 MayChange::record("DALMO.02H", 1), MayChange::whole("DALMO.RWL"),
                                 MayChange::whole("DALMO.UND")}),
              "");
}

TEST_F(JournalTest, FirstRecordOfDateIsFoundByBinarySearch) {
    append({10.25, 10.75, 11.5, 13.1});
    const struct {
        double day;
        int32_t first;
    } cases[] = {{12, 4}, {10, 1}, {11, 3}, {13, 4}, {14, 5}, {9, 1}, {-3, 1}, {50000, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(findFirstLogRecordOfDate(*t, c.day), c.first) << "day " << c.day;
    }
    // The records of days 10 to 11.
    EXPECT_EQ(findFirstLogRecordOfDate(*t, 12) - findFirstLogRecordOfDate(*t, 10), 3);
}

TEST_F(JournalTest, DateSearchOnAnEmptyJournalGivesOne) {
    EXPECT_EQ(findFirstLogRecordOfDate(*t, 10), 1);
}

TEST_F(JournalTest, PurgeMarkCopiesTheTillsLatestSessionEvent) {
    append({45000.1, 45000.2});
    enterWriteMode(*t);
    LogRecord login;
    login.setType(LogRecordType::SystemOpened);
    login.voucherNumber = "000000";
    login.eventTime = 45000.3;
    login.storeId = "01";
    login.tillId = "01";
    login.userCode = "SYS";
    login.itemCode = std::string(10, '\1') + "SYS";
    login.productChainLink = 1;
    const int32_t loginNumber = appendLogRecord(*t, login);
    writeRecord(
        t->files.at(kTillLockSlot), 1,
        TillPointerRecord{Currency::fromUnits(loginNumber), Currency::fromUnits(loginNumber)});
    leaveWriteMode(*t);
    append({45000.4});

    t.clock->set(45001.25);
    manageDataFiles(*t, 3);  // the purge has left its bracket
    const int32_t mark = logRecordCount(*t);
    EXPECT_EQ(mark, 5);
    LogRecord expected = login;
    expected.setType(LogRecordType::PurgeMark);
    expected.eventTime = 45001.25;
    expected.productChainLink = 0;
    EXPECT_EQ(platform::encodeRecord(journalRecord(mark)), platform::encodeRecord(expected));
    EXPECT_EQ(storedPointers().lastLogRecord, Currency::fromUnits(mark));
    EXPECT_EQ(storedPointers().baseLogRecord, Currency::fromUnits(loginNumber));
}

TEST_F(JournalTest, APurgeMarkOutsideTheBracketLeavesNoWriteLockBehind) {
    append({45000.1});
    const DataSetBefore before(t->dataFolder);
    manageDataFiles(*t, 3);
    EXPECT_EQ(logRecordCount(*t), 2);
    EXPECT_EQ(t->files.at(kJournalSlot).share(), platform::Share::DenyNone);
    // Another till's next bracket gets the journal at once.
    ASSERT_NO_THROW(platform::File::openWriteLocked(t.folder->file("DALMO.004")));
    TestTill other(t, "02");
    manageDataFiles(*other, 0);
    enterWriteMode(*other);
    EXPECT_TRUE(other.boxes.shown().empty());
    leaveWriteMode(*other);

    // An append that fails lets go of the journal as well.
    manageDataFiles(*t, 5);
    LogRecord record;
    EXPECT_THROW(appendLogRecord(*t, record), std::logic_error);  // no till lock open
    EXPECT_FALSE(t->files.isOpen(kJournalSlot));
    EXPECT_NO_THROW(platform::File::openWriteLocked(t.folder->file("DALMO.004")));
    // The purge mark alone: the other till's bracket wrote nothing, the failed append nothing.
    EXPECT_EQ(
        before.wrongAfter({MayChange::record("DALMO.004", 2), MayChange::record("DALMO.01H", 1),
                           MayChange::whole("DALMO.RWL"), MayChange::whole("DALMO.UND")}),
        "");
}

// The purge mark (and soon the user log) appends outside the bracket: a till that is writing is
// waited for as the bracket waits, not taken for a failure.
TEST_F(JournalTest, AnAppendOutsideTheBracketWaitsForATillThatIsWriting) {
    append({45000.1});
    testing_support::writeNumberedMessages(*t);
    TestTill writer(t, "02");
    manageDataFiles(*writer, 0);
    const DataSetBefore before(t->dataFolder);
    enterWriteMode(*writer);
    const double start = t.clock->now();
    std::optional<WaitNoticeText> told;
    t.clock->onWait = [&] {
        if (!told && (told = shownWaitNotice(*t))) leaveWriteMode(*writer);
    };

    LogRecord record;
    record.setType(LogRecordType::FreeText);
    record.eventTime = 45000.2;
    EXPECT_EQ(appendLogRecord(*t, record), 2);
    t.clock->onWait = nullptr;
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->text, testing_support::numberedPrompt(113));
    EXPECT_FALSE(shownWaitNotice(*t).has_value());
    EXPECT_TRUE(t.boxes.shown().empty());
    const double waitedSeconds = (t.clock->now() - start) * 86400.0;
    EXPECT_GE(waitedSeconds, 5.0);
    EXPECT_LT(waitedSeconds, 5.25);
    EXPECT_EQ(t->files.at(kJournalSlot).share(), platform::Share::DenyNone);
    EXPECT_EQ(before.wrongAfter({MayChange::from("DALMO.004", 2), MayChange::record("DALMO.01H", 1),
                                 MayChange::whole("DALMO.RWL"), MayChange::whole("DALMO.UND")}),
              "");
}

// How many wait for a lock on the file now, as the system's lock table shows it.
int waitersForALockOn(const std::string& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) return 0;
    const std::string inode = ":" + std::to_string(file.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    std::string line;
    int waiting = 0;
    while (std::getline(locks, line)) {
        if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos)
            ++waiting;
    }
    return waiting;
}

bool someoneWaitsForALockOn(const std::string& path) {
    return waitersForALockOn(path) > 0;
}

// A pass that counts the journal while another till finishes a dead till's bracket (the rollback
// journal held to itself, under the writer lock) waits for it and counts what is committed, instead
// of leaving the pass with the other till's hold.
TEST_F(JournalTest, ACountWhileAnotherTillFinishesADeadBracketWaitsForIt) {
    append({45000.1});
    append({45000.2});
    TestTill reader(t, "02");
    manageDataFiles(*reader, 0);
    testing_support::writeBytes(t->dataFolder + "DALMO.UND", "keskeneräinen");
    std::optional<platform::File> writerLock =
        platform::File::openWriteLocked(t->dataFolder + "DALMO.RWL");
    std::optional<platform::File> journal =
        platform::File::openExclusive(t->dataFolder + "DALMO.UND");
    // The wait is the writer lock's alone: no data file's byte moves for it.
    const DataSetBefore before(t->dataFolder);
    int32_t counted = 0;
    std::thread pass([&] { counted = committedLogRecordCount(*reader); });
    // Let go once the pass waits on the writer lock: the journal first, as the finishing ends.
    while (!someoneWaitsForALockOn(t->dataFolder + "DALMO.RWL")) std::this_thread::yield();
    journal.reset();
    writerLock.reset();
    pass.join();
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(before.wrongAfter({MayChange::whole("DALMO.RWL"), MayChange::whole("DALMO.UND")}),
              "");
}

// With tills stopped often, one till's finishing of a dead bracket may follow another's at once.
// A pass that waited for the first reads the rollback journal holding the writer lock, so that the
// second, waiting behind it, begins only after the read, and the pass counts what is committed
// instead of ending on the second's hold.
TEST_F(JournalTest, ACountBetweenTwoFinishingsOfDeadBracketsReadsBeforeTheSecond) {
    append({45000.1});
    append({45000.2});
    TestTill reader(t, "02");
    manageDataFiles(*reader, 0);
    const std::string writerLockPath = t->dataFolder + "DALMO.RWL";
    const std::string journalPath = t->dataFolder + "DALMO.UND";
    testing_support::writeBytes(journalPath, "keskeneräinen");
    const DataSetBefore before(t->dataFolder);
    std::optional<platform::File> writerLock = platform::File::openWriteLocked(writerLockPath);
    std::optional<platform::File> journal = platform::File::openExclusive(journalPath);
    std::optional<int32_t> counted;
    std::string failure;
    std::thread pass([&] {
        try {
            counted = committedLogRecordCount(*reader);
        } catch (const platform::FileError& error) {
            failure = error.what();
        }
    });
    while (waitersForALockOn(writerLockPath) < 1) std::this_thread::yield();
    std::atomic<bool> passEnded = false;
    bool secondHeldTheJournal = false;
    std::thread second([&] {
        const std::optional<platform::File> lock =
            WriterLock::take(t->dataFolder, std::chrono::minutes(10));
        const platform::File held = platform::File::openExclusive(journalPath);
        secondHeldTheJournal = lock.has_value();
        while (!passEnded) std::this_thread::yield();
    });
    while (waitersForALockOn(writerLockPath) < 2) std::this_thread::yield();
    journal.reset();
    writerLock.reset();
    pass.join();
    passEnded = true;
    second.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(counted, 2);
    EXPECT_TRUE(secondHeldTheJournal);
    EXPECT_EQ(before.wrongAfter({MayChange::whole("DALMO.RWL"), MayChange::whole("DALMO.UND")}),
              "");
}

// A rollback journal held while the reader holds the writer lock is held by no till's bracket:
// no wait ends it, and the pass is told so by the file error, naming the journal.
TEST_F(JournalTest, ACountMeetingAJournalHeldByNoTillIsToldTheFile) {
    append({45000.1});
    TestTill reader(t, "02");
    manageDataFiles(*reader, 0);
    testing_support::writeBytes(t->dataFolder + "DALMO.UND", "keskeneräinen");
    const DataSetBefore before(t->dataFolder);
    const platform::File held = platform::File::openExclusive(t->dataFolder + "DALMO.UND");
    try {
        committedLogRecordCount(*reader);
        ADD_FAILURE() << "a held journal was counted past";
    } catch (const platform::FileError& error) {
        EXPECT_TRUE(error.isSharingConflict());
        EXPECT_EQ(
            std::string(error.what()),
            "Tiedostoa " + t->dataFolder + "DALMO.UND ei voi avata: toinen kassa käyttää sitä"_w);
    }
    // Only the writer lock's file, which the reader makes to take the lock.
    EXPECT_EQ(before.wrongAfter({MayChange::whole("DALMO.RWL")}), "");
}

// Outside a bracket the record goes straight to the journal file (inside one the rollback
// journal is written first and meets the full disk before the record is begun).
TEST_F(JournalTest, AFullDiskIsToldAndItsTornRecordNotCounted) {
    append({45000.1});
    LogRecord record;
    record.setType(LogRecordType::SaleLine);
    record.eventTime = 45000.2;
    try {
        testing_support::DiskFullFrom full(1);
        appendLogRecord(*t, record);
        ADD_FAILURE() << "the append went through on a full disk";
    } catch (const platform::FileError& error) {
        EXPECT_EQ(std::string(error.what()), "Tiedostoon " + t.folder->file("DALMO.004") +
                                                 " ei voi kirjoittaa: levy on täynnä"_w);
        EXPECT_EQ(error.failure().kind, platform::OpenFailure::Kind::DiskFull);
    }
    EXPECT_EQ(platform::fileLength(t.folder->file("DALMO.004")), 104 + 52);
    const std::string torn = testing_support::readBytes(t.folder->file("DALMO.004")).substr(104);
    // With room again, the next record goes over the torn one, which is kept and named first.
    t.boxes.clear();
    EXPECT_EQ(appendLogRecord(*t, record), 2);
    EXPECT_EQ(platform::fileLength(t.folder->file("DALMO.004")), 2 * 104);
    EXPECT_EQ(journalRecord(2).type(), LogRecordType::SaleLine);
    EXPECT_EQ(testing_support::readBytes(t.folder->file("DALMO.004.VAJAA")), torn);
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_NE(t.boxes.shown()[0].prompt.find("DALMO.004.VAJAA"), std::string::npos);
}

// A journal cut inside its last record (a copy cut off, another till's write that never ended):
// the next append, inside its bracket, keeps the part under a name of its own, never over one
// kept before, and names it once the bracket has committed; a bracket taken back keeps nothing
// and leaves the part where it was.
TEST_F(JournalTest, ATornLastRecordIsKeptUnderItsOwnNameBeforeTheAppendTakesItsPlace) {
    append({45000.1});
    const std::string whole = testing_support::readBytes(t.folder->file("DALMO.004"));
    const std::string firstPart = saleLineBytes().substr(0, 70);
    const std::string secondPart = saleLineBytes().substr(0, 30);

    testing_support::writeBytes(t.folder->file("DALMO.004"), whole + firstPart);
    manageDataFiles(*t, 0);
    {
        WriteModeScope bracket(*t);
        LogRecord record;
        record.setType(LogRecordType::SaleLine);
        record.eventTime = 45000.2;
        appendLogRecord(*t, record);
        EXPECT_TRUE(t.boxes.shown().empty());
        bracket.abandon();
    }
    EXPECT_EQ(testing_support::readBytes(t.folder->file("DALMO.004")), whole + firstPart);
    EXPECT_FALSE(platform::fileExists(t.folder->file("DALMO.004.VAJAA")));
    EXPECT_TRUE(t.boxes.shown().empty());

    for (const auto& [part, kept] :
         {std::pair{firstPart, "DALMO.004.VAJAA"}, std::pair{secondPart, "DALMO.004.VAJAA2"}}) {
        SCOPED_TRACE(kept);
        t.boxes.clear();
        std::string before = testing_support::readBytes(t.folder->file("DALMO.004"));
        before.resize(before.size() / 104 * 104);
        testing_support::writeBytes(t.folder->file("DALMO.004"), before + part);
        manageDataFiles(*t, 0);
        const int32_t n = append({45000.3}).front();
        EXPECT_EQ(n, static_cast<int32_t>(before.size() / 104) + 1);
        EXPECT_EQ(platform::fileLength(t.folder->file("DALMO.004")), n * 104);
        EXPECT_EQ(testing_support::readBytes(t.folder->file(kept)), part);
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_NE(t.boxes.shown()[0].prompt.find(kept), std::string::npos);
        EXPECT_NE(t.boxes.shown()[0].prompt.find(std::to_string(part.size()) + " tavua"),
                  std::string::npos);
    }
    EXPECT_EQ(testing_support::readBytes(t.folder->file("DALMO.004.VAJAA")), firstPart);
}

TEST_F(JournalTest, CounterResetRestartsTheEmptiedSeriesOnly) {
    ControlRecord before;
    before.voucherSeries = 101;
    before.purchaseVoucherSeries = 102;
    before.inventoryVoucherSeries = 103;
    before.campaignNumberCounter = 104;
    before.accountEventSeries = 105;
    before.externalInvoiceSeries = 106;
    before.internalInvoiceSeries = 107;
    before.cardBatchSeries = 108;
    before.batchRangeFirst = 109;
    before.batchRangeLast = 110;
    before.documentSeriesBT = 111;
    before.documentSeriesBX = 112;
    before.lastCustomerNumber = 113;
    before.invoiceSeriesAtPurge = 114;
    enterWriteMode(*t);
    writeRecord(t->files.at(kSystemSlot), 1, before);
    writeRecord(t->files.at(kTillLockSlot), 1,
                TillPointerRecord{Currency::fromUnits(70), Currency::fromUnits(80)});
    t.clock->set(45002.5);
    manageDataFiles(*t, 2);
    leaveWriteMode(*t);

    const ControlRecord after = readRecord<ControlRecord>(t->files.at(kSystemSlot), 1).value();
    ControlRecord expected = before;
    expected.voucherSeries = 0;
    expected.purchaseVoucherSeries = 0;
    expected.inventoryVoucherSeries = 0;
    expected.accountEventSeries = 0;
    expected.externalInvoiceSeries = 0;
    expected.cardBatchSeries = 0;
    expected.batchRangeLast = 0;
    expected.batchRangeFirst = 1;
    expected.lastChangeTime = 45002.5;
    expected.lastCounterChangeTime = 45002.5;
    EXPECT_EQ(platform::encodeRecord(after), platform::encodeRecord(expected));
    EXPECT_EQ(storedPointers().lastLogRecord, Currency::fromUnits(1));
    EXPECT_EQ(storedPointers().baseLogRecord, Currency::fromUnits(1));
}

// A pass counting the journal outside a bracket stops where the last committed bracket left it:
// the records another till's open bracket has already written (its held changes let go for a
// print) are counted only once that bracket commits; a till counts its own bracket's whole.
TEST(JournalCount, APassCountsOnlyWhatIsCommitted) {
    TestTill writer;
    TestTill reader(writer, "02");
    manageDataFiles(*writer, 0);
    manageDataFiles(*reader, 0);
    const int32_t before = logRecordCount(*reader);
    enterWriteMode(*writer);
    for (int n = 0; n < 3; ++n) {
        LogRecord record;
        record.setType(LogRecordType::SaleLine);
        appendLogRecord(*writer, record);
    }
    EXPECT_EQ(committedLogRecordCount(*writer), before + 3);
    manageDataFiles(*writer, 5);
    refreshReadSet(*reader);
    EXPECT_EQ(logRecordCount(*reader), before + 3);
    EXPECT_EQ(committedLogRecordCount(*reader), before);
    manageDataFiles(*writer, 6);
    leaveWriteMode(*writer);
    refreshReadSet(*reader);
    EXPECT_EQ(committedLogRecordCount(*reader), before + 3);
}

}  // namespace
}  // namespace core
