/*
 * Runs the start-up check against files in a test folder. The fixture builds a small data set,
 * mostly through the program's own calls, and keeps byte copies of the indexes and keys as they
 * came out. The tests then damage files or raise the counter, run the check on a clock moved
 * forward, and compare the bytes on disk with those copies. The stored update counter and the time
 * stamped with it tell a repair from a check that found nothing. Refusals must leave the files
 * untouched, and repairs held up by another till, a full disk or a cut must still succeed later.
 */
#include "core/startup_check.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/first_records.h"
#include "core/item_index.h"
#include "core/key_register.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/added_violations.h"
#include "tests/support/file_calls.h"
#include "tests/support/record_bytes.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace core {
namespace {

using testing_support::bytesOf;
using testing_support::DataSetBefore;
using testing_support::MayChange;
using testing_support::readBytes;
using testing_support::recordsOf;
using testing_support::TestTill;
using testing_support::writeBytes;
using namespace platform::literals;

using Entries = std::vector<std::pair<std::string, int32_t>>;

std::string itemBytes(const std::string& code) {
    products::ProductRecord item;
    item.code = code;
    item.name = "TUOTE " + code;
    return bytesOf(item);
}

// A data set of a person, products and keys, built the way the program builds it, with a receipt
// printer port so that the check runs. `sound` keeps the indexes as they were built.
class StartupCheck : public testing::Test {
  protected:
    // The order matters: the control record, the first person and that person's index entry are
    // written as raw bytes before the data files are opened, and only then can the program's own
    // insertions extend them.
    void SetUp() override {
        t->registry.set("Kuitit", "Portti", "LPT1");
        writeBytes(file("DALMO.000"), bytesOf(newControlRecord(t.clock->now())));
        // The ten 0x01 bytes make this key sort ahead of codes that begin with a digit, so record
        // 1 is also the first index entry.
        writeBytes(file("DALMO.002"), itemBytes(std::string(10, '\x01') + "SYS"));
        writeBytes(file("DALMO.001"),
                   bytesOf(IndexEntryRecord{platform::FixedString<13>(users::personKeyOf("SYS")), 1,
                                            platform::FixedString<1>(" ")}));
        manageDataFiles(*t, 0);
        enterWriteMode(*t);
        // Unsorted on purpose and with one code twice. Record 1 is taken, so the items become
        // records 2 to 5, and the sorted index reads SYS, 100, 100, 200, 300: five entries of 18
        // bytes, 90 in all.
        for (const char* code : {"300", "100", "200", "100"}) addItem(code);
        leaveWriteMode(*t);
        ensureHeaderKeys(*t, 9);
        for (const char* key : {"A1001", "H55", "A0500"}) findOrCreateKeyRecord(*t, key);
        // The slots are released before the sound copies are taken, so each test starts with no
        // file held by this till.
        t->files.closeAll();
        soundItemIndex = readBytes(file("DALMO.001"));
        soundKeys = readBytes(file("DALMO.005"));
        soundKeyIndex = readBytes(file("DALMO.006"));
    }

    // Appends the item record first and its index entry after it, so the entry points at a record
    // that exists. Must be called inside the write-mode bracket, as SetUp does.
    void addItem(const std::string& code) {
        // Counted before the append: with one 356-byte record in the file the new item gets number
        // 2.
        const int32_t n = recordCount(t->files.at(kItemSlot), 356) + 1;
        writeBytes(file("DALMO.002"), readBytes(file("DALMO.002")) + itemBytes(code));
        insertItemIndexEntry(*t, code, n);
    }

    std::string file(const std::string& name) { return t.folder->file(name); }
    ControlRecord control() { return recordsOf<ControlRecord>(readBytes(file("DALMO.000"))).at(0); }
    // Rewrites only the counter and keeps the rest of the record, the stored change time included,
    // so raising it here does not make repaired() true.
    void setUpdateCounter(int16_t counter) {
        ControlRecord record = control();
        record.updateCounter = counter;
        writeBytes(file("DALMO.000"), bytesOf(record));
    }
    // A repair stamps the counter's change time; the check alone writes nothing.
    bool repaired() { return control().lastCounterChangeTime == t.clock->now(); }
    // The clock moves on a minute first, so that a stamp left by SetUp or by an earlier check
    // differs from the current time. Without that, repaired() could not tell a new repair from an
    // old stamp; it has to be asked before the clock moves again.
    void check() {
        t.clock->advanceMs(60'000);
        checkDatabaseAtStart(*t);
    }
    // A repair stamps the control record and rewrites the indexes: the item index, damaged here,
    // and the keys with their index, sound here, which come out as they were.
    void expectOnlyRepaired(const DataSetBefore& before) {
        EXPECT_EQ(before.wrongAfter(t->dataFolder, {MayChange::record("DALMO.000", 1),
                                                    MayChange::whole("DALMO.001")}),
                  "");
    }
    // Byte equality covers order, record numbers and length at once. The counter must be back at 0
    // as well, or the next start would repair again.
    void expectSoundIndexes() {
        EXPECT_EQ(readBytes(file("DALMO.001")), soundItemIndex);
        EXPECT_EQ(readBytes(file("DALMO.005")), soundKeys);
        EXPECT_EQ(readBytes(file("DALMO.006")), soundKeyIndex);
        EXPECT_EQ(control().updateCounter, 0);
    }

    TestTill t{"01"};
    std::string soundItemIndex;
    std::string soundKeys;
    std::string soundKeyIndex;
};

TEST_F(StartupCheck, ASoundDataSetIsLeftAsItIs) {
    const std::string system = readBytes(file("DALMO.000"));
    check();
    EXPECT_EQ(readBytes(file("DALMO.000")), system);
    expectSoundIndexes();
    EXPECT_TRUE(t.boxes.shown().empty());
    // The read set is open again for the session.
    EXPECT_EQ(t->writeModeDepth, 0);
    EXPECT_EQ(t->files.at(kItemIndexSlot).access(), platform::Access::Read);
}

// The raised counter makes a run visible: a check that runs repairs and leaves 0, one that returns
// at once leaves the 7.
TEST_F(StartupCheck, RunsOnlyWithAPrinterPortAndWithoutAvainTest) {
    struct Case {
        std::string port;
        std::string keyTest;
        bool runs;
    };
    // The registry and the files carry over from round to round, so each round sets the counter
    // and both settings again.
    for (const Case& c : {Case{"", "", false}, Case{"LPT1", "1", false}, Case{"LPT1", "", true}}) {
        setUpdateCounter(7);
        t->registry.set("Kuitit", "Portti", c.port);
        t->registry.set("Asiakas", "AvainTest", c.keyTest);
        check();
        EXPECT_EQ(control().updateCounter, c.runs ? 0 : 7) << c.port << "/" << c.keyTest;
    }
}

// The files are sound here, so the counter alone has to bring about the repair.
TEST_F(StartupCheck, AnInterruptedIndexInsertionIsRepairedEvenWhenTheIndexesLookRight) {
    setUpdateCounter(7);
    check();
    EXPECT_TRUE(repaired());
    expectSoundIndexes();
    EXPECT_TRUE(t.boxes.shown().empty());
}

// Each damage is made from the sound copies and touches one file. The counter stays at 0, so the
// check has to find the damage by itself.
TEST_F(StartupCheck, DamagedIndexesAreRebuiltFromTheirBaseFiles) {
    const auto damages = std::vector<std::pair<const char*, std::function<void()>>>{
        {"item index one entry short",
         [&] {
             // Cuts the last 18-byte entry: 72 bytes for four entries, while DALMO.002 holds five
             // records.
             writeBytes(file("DALMO.001"), soundItemIndex.substr(0, soundItemIndex.size() - 18));
         }},
        {"item index with a torn entry",
         [&] { writeBytes(file("DALMO.001"), soundItemIndex + "xyz"); }},
        {"item entry beyond DALMO.002",
         [&] {
             auto entries = recordsOf<IndexEntryRecord>(soundItemIndex);
             // Five entries, so the last one gets number 6, one past the end of DALMO.002. The
             // length and the key order stay right, and only the range gives it away.
             entries.back().recordNumber = static_cast<int32_t>(entries.size()) + 1;
             std::string bytes;
             for (const auto& entry : entries) bytes += bytesOf(entry);
             writeBytes(file("DALMO.001"), bytes);
         }},
        {"item entry numbered 0",
         [&] {
             auto entries = recordsOf<IndexEntryRecord>(soundItemIndex);
             // Record numbers start at 1, so 0 is the value just below the range.
             entries.front().recordNumber = 0;
             std::string bytes;
             for (const auto& entry : entries) bytes += bytesOf(entry);
             writeBytes(file("DALMO.001"), bytes);
         }},
        {"item entries out of order",
         [&] {
             // Exchanges the first two entries. The length and the set of entries stay the same,
             // which leaves only the order to notice.
             writeBytes(file("DALMO.001"), soundItemIndex.substr(18, 18) +
                                               soundItemIndex.substr(0, 18) +
                                               soundItemIndex.substr(36));
         }},
        {"key index out of order",
         [&] {
             // Moves the first 43-byte record to the end, again without changing the length.
             writeBytes(file("DALMO.006"), soundKeyIndex.substr(43) + soundKeyIndex.substr(0, 43));
         }},
        {"key index with a torn record",
         [&] { writeBytes(file("DALMO.006"), soundKeyIndex + std::string(10, 'x')); }},
        {"key index one record short",
         [&] { writeBytes(file("DALMO.006"), soundKeyIndex.substr(43)); }},
    };
    // The rounds build on each other: expectSoundIndexes() shows that the previous damage is gone
    // before the next one is made.
    for (const auto& [damage, make] : damages) {
        make();
        check();
        EXPECT_TRUE(repaired()) << damage;
        expectSoundIndexes();
    }
}

// Two items may share a code, so the order check has to accept equal neighbours and object only to
// a key smaller than the one before it.
TEST_F(StartupCheck, EqualNeighboursInTheItemIndexAreNoDamage) {
    const auto entries = recordsOf<IndexEntryRecord>(soundItemIndex);
    ASSERT_EQ(entries[1].key, entries[2].key);  // the two items "100"
    check();
    EXPECT_FALSE(repaired());
}

TEST_F(StartupCheck, TheRepairNumbersTheKeyRecordsAfresh) {
    auto keys = recordsOf<KeyRecord>(soundKeys);
    // Positions count from 0, so this record should carry number 3 and the one below number 6. The
    // first record is left alone, because damage there makes the repair refuse.
    keys[2].recordNumber = 99;
    keys[5].recordNumber = 1;
    std::string bytes;
    for (const auto& key : keys) bytes += bytesOf(key);
    // A torn record at the end of DALMO.005 would fail every later check.
    writeBytes(file("DALMO.005"), bytes + "torn");
    // Makes the repair certain, whatever the check itself notices in DALMO.005. Afterwards the
    // four torn bytes are gone and the numbers 3 and 6 are back.
    setUpdateCounter(6);
    check();
    EXPECT_TRUE(repaired());
    expectSoundIndexes();
}

// A lock counter's digits over the main user's key would be indexed as a product "003", and a
// renumbering would hide them over the first key's number: the repair names the file instead, and
// writes nothing, not even the counter of its rewrite.
TEST_F(StartupCheck, TheRepairNamesADamagedFirstRecordOfABaseFileInsteadOfIndexingIt) {
    for (const char* name : {"DALMO.002", "DALMO.005"}) {
        SCOPED_TRACE(name);
        const std::string sound = readBytes(file(name));
        // Overwrites three bytes in place, so the file keeps its length and only the content of
        // record 1 is wrong.
        writeBytes(file(name), "003" + sound.substr(3));
        setUpdateCounter(7);
        const std::string system = readBytes(file("DALMO.000"));
        t.boxes.clear();
        EXPECT_THROW(check(), ProgramExit);
        // The whole control file is compared, so neither the counter nor its change time may have
        // been written.
        EXPECT_EQ(readBytes(file("DALMO.000")), system);
        EXPECT_EQ(readBytes(file("DALMO.001")), soundItemIndex);
        EXPECT_EQ(readBytes(file(name)), "003" + sound.substr(3));
        EXPECT_EQ(readBytes(file("DALMO.006")), soundKeyIndex);
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        const ui::ShownBox& box = t.boxes.shown()[0];
        EXPECT_EQ(box.title, " VIRHETILANNE");
        EXPECT_NE(box.prompt.find(std::string("\n") + name + ": "), std::string::npos);
        EXPECT_NE(box.prompt.find("\nHakemistoja ei rakenneta uudelleen, jottei vioittunut tietue "
                                  "päädy hakemistoon toisena tietueena. Ohjelma lopetetaan, eikä "
                                  "tietokantaan kirjoiteta mitään.\n"_w),
                  std::string::npos);
        EXPECT_EQ(t->writeModeDepth, 0);
        // Puts the file back so that the second round has only its own damage. The indexes need no
        // restoring, as the refusal left them alone.
        writeBytes(file(name), sound);
    }
}

// The rebuilds themselves refuse too, whoever calls them.
TEST_F(StartupCheck, ARebuildTakesNoDamagedFirstRecordIntoItsIndex) {
    struct Case {
        const char* name;
        std::array<int, 2> slots;
        void (*rebuild)(Till&);
    };
    // Each rebuild is paired with its base file and the two slots it works on, the base file's
    // first.
    for (const Case& c : {Case{"DALMO.002", {kItemSlot, kItemIndexSlot}, rebuildItemIndex},
                          Case{"DALMO.005", {kKeySlot, kKeyIndexSlot}, rebuildKeyIndex}}) {
        SCOPED_TRACE(c.name);
        const std::string sound = readBytes(file(c.name));
        writeBytes(file(c.name), "255" + sound.substr(3));
        // Called directly, a rebuild finds no files opened for it, so the test has to meet its
        // precondition and open both slots exclusively.
        for (const int slot : c.slots) {
            t->files.put(slot, platform::File::openExclusive(file(coreFileName(*t, slot))));
        }
        try {
            c.rebuild(*t);
            // Records the failure without leaving the test, so the files are still closed and
            // restored below.
            ADD_FAILURE() << "rebuilt";
        } catch (const FirstRecordDamaged& damaged) {
            EXPECT_NE(std::string(damaged.what()).find(std::string("\n") + c.name + ": "),
                      std::string::npos);
        }
        t->files.closeAll();
        EXPECT_EQ(readBytes(file(c.name)), "255" + sound.substr(3));
        EXPECT_EQ(readBytes(file("DALMO.001")), soundItemIndex);
        EXPECT_EQ(readBytes(file("DALMO.006")), soundKeyIndex);
        writeBytes(file(c.name), sound);
    }
}

TEST_F(StartupCheck, AnInterruptedPurgeEndsTheProgramAndRepairsNothing) {
    // The index is also left one entry short, damage that would otherwise be repaired. It must
    // still be short afterwards, which shows that the purge takes precedence.
    writeBytes(file("DALMO.001"), soundItemIndex.substr(18));
    // One value far above the limit and one just past it on the negative side, since the distance
    // from 0 counts in both directions.
    for (const int16_t counter : {1000, -101}) {
        setUpdateCounter(counter);
        t.boxes.clear();
        EXPECT_THROW(check(), ProgramExit);
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.shown()[0].prompt, "Vakava tietokantavaurio - palauta varmistukset");
        EXPECT_EQ(ui::buttonsOf(t.boxes.shown()[0].style), ui::kOkOnly);
        EXPECT_EQ(control().updateCounter, counter);
        EXPECT_EQ(readBytes(file("DALMO.001")), soundItemIndex.substr(18));
        EXPECT_EQ(t->writeModeDepth, 0);
        // The program ends without leaving the writer lock held or the write-mode bracket open.
        EXPECT_FALSE(t->files.isOpen(kWriterLockSlot));
    }
}

TEST_F(StartupCheck, TheRepairWaitsForTheOtherTillsToLetGo) {
    TestTill other(t, "02");
    // The second till now holds the data files open, which keeps the repair from having them to
    // itself.
    manageDataFiles(*other, 0);
    setUpdateCounter(7);
    // Taken after the counter is raised, so only what the check does counts as a change.
    const DataSetBefore before(t->dataFolder);
    int asked = 0;
    t.boxes.onShow = [&](const ui::ShownBox& box) {
        ++asked;
        // The first box leaves the other till open, so the retry fails and asks again. At the
        // second box the till lets go and the next attempt goes through, hence exactly two
        // questions.
        EXPECT_EQ(box.prompt, " Lievä tietokantavaurio - sulje hetkeksi muut kassat "_w);
        EXPECT_EQ(ui::buttonsOf(box.style), ui::kRetryCancel);
        // The user closes the other till before answering the second time.
        if (asked == 2) other->files.closeAll();
    };
    check();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(repaired());
    expectSoundIndexes();
    expectOnlyRepaired(before);
}

TEST_F(StartupCheck, EndingInsteadOfRetryingChangesNothingMore) {
    TestTill other(t, "02");
    manageDataFiles(*other, 0);
    setUpdateCounter(7);
    const DataSetBefore before(t->dataFolder);
    t.boxes.queueAnswer(ui::kAnswerCancel);
    EXPECT_THROW(check(), ProgramExit);
    EXPECT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(control().updateCounter, 7);
    EXPECT_EQ(t->writeModeDepth, 0);
    // With no changes allowed, the control record too must be byte for byte as it was.
    EXPECT_EQ(before.wrongAfter(t->dataFolder, {}), "");
}

TEST_F(StartupCheck, AFailureOtherThanAnotherTillIsNamedAndMayEndTheProgram) {
    setUpdateCounter(7);
    const DataSetBefore before(t->dataFolder);
    {
        // The full disk lasts only for this block. It is still full when the user retries, so the
        // same message comes a second time and is answered with cancel.
        testing_support::DiskFullFrom full(1);
        t.boxes.queueAnswer(ui::kAnswerRetry);
        t.boxes.queueAnswer(ui::kAnswerCancel);
        EXPECT_THROW(check(), ProgramExit);
    }
    ASSERT_EQ(t.boxes.shown().size(), 2u);
    for (const auto& box : t.boxes.shown()) {
        EXPECT_EQ(box.prompt,
                  " Lievä tietokantavaurio - sulje hetkeksi muut kassat \nTiedostoon "_w +
                      file("DALMO.001") + " ei voi kirjoittaa: levy on täynnä"_w);
    }
    // Still marked for repair: with room on the disk again, the next start repairs.
    EXPECT_EQ(control().updateCounter, 7);
    t.boxes.clear();
    check();
    EXPECT_TRUE(repaired());
    expectSoundIndexes();
    // Compared with the state before the failed attempts, so those may not have left anything
    // behind in other files either.
    expectOnlyRepaired(before);
}

// No repair of the indexes can bring back the number series.
TEST_F(StartupCheck, ADataSetWithoutAWholeControlRecordEndsTheProgram) {
    const std::string system = readBytes(file("DALMO.000"));
    // An empty file and one cut off inside the record. Both must keep their length: a fresh
    // control record may not be put in their place.
    for (const std::size_t length : {std::size_t{0}, std::size_t{100}}) {
        SCOPED_TRACE(length);
        writeBytes(file("DALMO.000"), system.substr(0, length));
        t.boxes.clear();
        EXPECT_THROW(check(), ProgramExit);
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.shown()[0].prompt, "Vakava tietokantavaurio - palauta varmistukset");
        EXPECT_EQ(readBytes(file("DALMO.000")), system.substr(0, length));
        EXPECT_EQ(readBytes(file("DALMO.001")), soundItemIndex);
        EXPECT_EQ(t->writeModeDepth, 0);
    }
}

// Proves that the raised counter is on the disk before the index is touched and stays until the
// rebuild is complete, by cutting the repair at one change after another.
TEST_F(StartupCheck, ARepairCutShortAnywhereIsRedoneAtTheNextStart) {
    // Damage of the same length: the first two entries swapped, which the check finds, and
    // further on two items sent to each other's records, sorted and in range, which it does not.
    auto entries = recordsOf<IndexEntryRecord>(soundItemIndex);
    std::swap(entries[0], entries[1]);
    // The entries for 200 and 300 point at records 4 and 2, and now at 2 and 4. If a cut left the
    // first two entries in order but the counter at 0, the next check would find nothing wrong and
    // these would stay mixed up.
    std::swap(entries[3].recordNumber, entries[4].recordNumber);
    std::string damaged;
    for (const auto& entry : entries) damaged += bytesOf(entry);
    const std::string system = readBytes(file("DALMO.000"));
    writeBytes(file("DALMO.001"), damaged);
    const DataSetBefore before(t->dataFolder);
    using testing_support::CutShort;
    for (const CutShort how : {CutShort::Killed, CutShort::Torn}) {
        // There is no fixed upper limit: the number rises until the repair finishes before
        // reaching that change.
        for (int change = 1;; ++change) {
            SCOPED_TRACE("change " + std::to_string(change));
            // Both files go back to the damaged state with the counter at 0, so each round starts
            // from the same repair.
            writeBytes(file("DALMO.001"), damaged);
            writeBytes(file("DALMO.000"), system);
            const bool cut = testing_support::runCutShortAt(change, how, [&] { check(); });
            // Stands for the next start. After a cut it has to finish the repair; after an uncut
            // run it finds everything sound.
            check();
            expectSoundIndexes();
            expectOnlyRepaired(before);
            EXPECT_TRUE(t.boxes.shown().empty());
            // A child inherits open files with their locks.
            t->files.closeAll();
            // Comes after the expectations, so the run that was not cut is verified too.
            if (!cut) break;
        }
    }
}

TEST(IndexRebuild, SortsWithHalvingGapsAndNeverSwapsEqualKeys) {
    TestTill t;
    t->registry.set("Kuitit", "Portti", "LPT1");
    ControlRecord control = newControlRecord(t.clock->now());
    // Sends the check straight to the repair, which rebuilds the item index.
    control.updateCounter = 7;
    writeBytes(t.folder->file("DALMO.000"), bytesOf(control));
    // The main user first, as in every data set.
    std::string items = itemBytes(users::personKeyOf("SYS"));
    // After the person these become B2, C3, C4, A5, C6, A7, the digit being the record number.
    for (const char* code : {"B", "C", "C", "A", "C", "A"}) items += itemBytes(code);
    writeBytes(t.folder->file("DALMO.002"), items);
    // Seven entries give the gaps 3 and 1. Gap 3 exchanges B2 with A5 and C4 with A7, and leaves
    // the equal C3 and C6 alone, giving SYS, A5, C3, A7, B2, C6, C4. Gap 1 then moves A7 and B2
    // ahead of C3, and C6 stays in front of C4.
    checkDatabaseAtStart(*t);
    Entries rebuilt;
    for (const auto& entry : recordsOf<IndexEntryRecord>(readBytes(t.folder->file("DALMO.001")))) {
        EXPECT_EQ(entry.flag.str(), " ");
        rebuilt.emplace_back(entry.key.trimmed(), entry.recordNumber);
    }
    // Gaps 3 and 1; a stable sort would give A5 A7 B2 C3 C4 C6, a sort that swaps equal keys
    // A7 A5 B2 C4 C3 C6.
    EXPECT_EQ(rebuilt, (Entries{{users::personKeyOf("SYS"), 1},
                                {"A", 5},
                                {"A", 7},
                                {"B", 2},
                                {"C", 3},
                                {"C", 6},
                                {"C", 4}}));
}

}  // namespace
}  // namespace core
