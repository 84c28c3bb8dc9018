#include "core/rollback_entries.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "core/record_files.h"
#include "core/rollback_journal.h"
#include "core/startup_check.h"
#include "tests/support/kill_table.h"
#include "tests/support/planted_journal.h"
#include "tests/support/record_bytes.h"
#include "tests/support/rollback_journal_fixture.h"

namespace core {
namespace {

using testing_support::readBytes;
using testing_support::RollbackJournalTest;
using testing_support::writeBytes;

// The journal a dead till left, cut at every length and with garbage after it: whatever is whole
// of it is rolled back, the rest protected nothing yet, and the next start needs no hand work.
TEST_F(RollbackJournalTest, ATornOrGarbledJournalIsRolledBackAsFarAsItGoes) {
    const std::string before002 = readBytes(file("DALMO.002"));
    const std::string before004 = readBytes(file("DALMO.004"));
    t->files.closeAll();
    ASSERT_TRUE(testing_support::runCutShortAt(1000, testing_support::CutShort::Killed, [&] {
        manageDataFiles(*t, 0);
        enterWriteMode(*t);
        t->files.at(kItemSlot).writeAt(356, std::string(356, 'b'));
        t->files.at(kJournalSlot).writeAt(104, std::string(104, 'k'));
        // Letting the files go, as a print does, writes them and the journal out.
        manageDataFiles(*t, 0);
        ::raise(SIGKILL);
    }));
    const std::string journal = readBytes(file(kRollbackJournalName));
    const std::string after002 = readBytes(file("DALMO.002"));
    ASSERT_FALSE(journal.empty());
    for (std::size_t cut = 0; cut <= journal.size() + 1; ++cut) {
        SCOPED_TRACE("journal cut at " + std::to_string(cut));
        // Past its end: the whole journal with garbage after it.
        const std::string kept =
            cut <= journal.size() ? journal.substr(0, cut) : journal + "UND1roskaa";
        writeBytes(file(kRollbackJournalName), kept);
        writeBytes(file("DALMO.002"), after002);
        writeBytes(file("DALMO.004"), before004 + std::string(104, 'k'));
        checkDatabaseAtStart(*t);
        EXPECT_FALSE(journalLeft());
        if (cut >= journal.size()) {
            EXPECT_EQ(readBytes(file("DALMO.002")), before002);
            EXPECT_EQ(readBytes(file("DALMO.004")), before004);
        }
        EXPECT_TRUE(t.boxes.shown().empty());
    }
}

// Every kind of entry is laid out byte for byte as the layout says (compared with entries written
// from the layout alone), and read back whole with where each ends; what follows the first entry
// that fails its magic, its checksum or its kind is not read, however whole it is.
TEST(RollbackEntries, EachIsLaidOutAsTheLayoutSaysAndReadUpToTheFirstBadOne) {
    using namespace rollback_internal;
    const std::string zeros("a\0b\0", 4);
    const std::vector<Entry> entries = {
        {Kind::Length, "DALMO.002", 712, {}},
        {Kind::Length, "upload/UUSI.LKU", kDidNotExist, {}},
        {Kind::Bytes, "DALMO.002", 356, std::string(356, 'a')},
        {Kind::Rename, "KIRJA.0TT~", 0, "KIRJA.0TT"},
        {Kind::Delete, "/oma/lasku.tmp", 0, {}},
        {Kind::Linked, "KIRJA.0TT", 0, "DALMO.U01"},
        {Kind::Append, "upload/TA000042.0EM", 1234567890123, "rivi\r\n"},
        {Kind::Ticket, "DALMO.K01", 0, {}},
        {Kind::Owed, "upload/TA000042.0EM", 0, zeros},
        {Kind::OwedMade, "upload/TA000043.0EM", kMakeFolder | kWritten, {}},
        {Kind::Unmade, "upload/TA000044.0EM", kMakeFolder, "posti"},
        {Kind::OwedDelete, "DALMO.0PV", 0, zeros},
        {Kind::Settled, {}, 0, {}},
        {Kind::Commit, {}, 0, {}},
    };
    std::string journal;
    std::vector<std::size_t> ends;
    for (const Entry& entry : entries) {
        std::string one;
        appendEntry(one, entry);
        EXPECT_EQ(one, testing_support::plantedEntry(static_cast<uint8_t>(entry.kind), entry.name,
                                                     entry.position, entry.data));
        journal += one;
        ends.push_back(journal.size());
    }
    const auto read = readEntries(journal);
    ASSERT_EQ(read.size(), entries.size());
    for (std::size_t n = 0; n < read.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(read[n].kind, entries[n].kind);
        EXPECT_EQ(read[n].name, entries[n].name);
        EXPECT_EQ(read[n].position, entries[n].position);
        EXPECT_EQ(read[n].data, entries[n].data);
        EXPECT_EQ(read[n].end, ends[n]);
    }

    const std::string first = testing_support::plantedEntry(testing_support::kLengthEntry, "A", 1);
    const std::string last = testing_support::plantedEntry(testing_support::kCommitEntry, "", 0);
    std::string flipped = testing_support::plantedEntry(testing_support::kBytesEntry, "A", 0, "b");
    flipped[flipped.size() - 9] ^= 1;
    std::string badMagic = testing_support::plantedEntry(testing_support::kDeleteEntry, "B", 0);
    badMagic[3] = '2';
    const struct {
        const char* what;
        std::string entry;
    } bad[] = {
        {"a byte changed under its checksum", flipped},
        {"another magic", badMagic},
        {"a kind below the first", testing_support::plantedEntry(0, "B", 0)},
        {"a kind past the last", testing_support::plantedEntry(14, "B", 0)},
        {"torn in its checksum", last.substr(0, last.size() - 1)},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        const auto found = readEntries(first + b.entry + last);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].name, "A");
        EXPECT_EQ(found[0].end, first.size());
    }
}

// The work owed that a journal holds is what the entries between its last two settled marks (or
// its start) owe; what follows the last mark is the bracket after it.
TEST(RollbackEntries, TheWorkOwedIsWhatTheLastSettlingLeft) {
    using namespace rollback_internal;
    const Entry owedA{Kind::Owed, "A", 3, "a"};
    const Entry owedB{Kind::OwedMade, "B", 0, "b"};
    const Entry owedC{Kind::OwedDelete, "C", 0, "c"};
    const Entry settled{Kind::Settled, {}, 0, {}};
    const Entry length{Kind::Length, "D", 5, {}};
    const Entry append{Kind::Append, "A", 4, "x"};
    const struct {
        const char* what;
        std::vector<Entry> entries;
        std::vector<std::string> owed;     // by name
        std::vector<std::string> bracket;  // by name
        std::size_t settledAfter;          // entries up to the last settled mark
    } cases[] = {
        {"no settling", {length, append}, {}, {"D", "A"}, 0},
        {"owed, then a bracket", {owedA, owedB, settled, length}, {"A", "B"}, {"D"}, 3},
        {"settled twice", {owedA, settled, owedB, owedC, settled, append}, {"B", "C"}, {"A"}, 5},
        {"nothing after the settling", {owedC, settled}, {"C"}, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes;
        std::size_t settledEnd = 0;
        for (std::size_t n = 0; n < c.entries.size(); ++n) {
            appendEntry(bytes, c.entries[n]);
            if (n + 1 == c.settledAfter) settledEnd = bytes.size();
        }
        const Journal journal = splitJournal(readEntries(bytes));
        std::vector<std::string> owed;
        for (const Entry& entry : journal.owed) owed.push_back(entry.name);
        std::vector<std::string> bracket;
        for (const Entry& entry : journal.bracket) bracket.push_back(entry.name);
        EXPECT_EQ(owed, c.owed);
        EXPECT_EQ(bracket, c.bracket);
        EXPECT_EQ(journal.settledEnd, settledEnd);
        EXPECT_EQ(journal.all.size(), c.entries.size());
        EXPECT_EQ(endOfEntries(journal), static_cast<int64_t>(bytes.size()));
    }
}

}  // namespace
}  // namespace core
