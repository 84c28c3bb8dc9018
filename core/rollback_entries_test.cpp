#include "core/rollback_entries.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "core/record_files.h"
#include "core/rollback_journal.h"
#include "core/startup_check.h"
#include "tests/support/kill_table.h"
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

}  // namespace
}  // namespace core
