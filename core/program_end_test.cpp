#include "core/program_end.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/customer_display.h"
#include "core/file_table.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "platform/file.h"
#include "tests/support/display_calls.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

using testing_support::TestTill;

using testing_support::DisplayCalls;

// The display shows "   KASSA SULJETTU" and is then closed.
const std::vector<int16_t> kClosingDisplay{
    static_cast<int16_t>(CustomerDisplayOperation::TillClosed), DisplayCalls::kClosed};

int exitCode(Till& till) {
    try {
        exitProgram(till);
    } catch (const ProgramExit& exit) {
        return exit.code();
    }
    return -1;
}

bool anyFileOpen(const Till& till) {
    for (int slot = 1; slot < FileTable::kSlots; ++slot) {
        if (till.files.isOpen(slot)) return true;
    }
    return false;
}

TEST(ExitProgram, InsideABracketReleasesTheWriterLockClosesEverythingAndWritesNoJournal) {
    TestTill t;
    DisplayCalls display(t);
    enterWriteMode(*t);
    enterWriteMode(*t);
    t->files.put(30, platform::File::openWriteLocked(t.folder->file("work.tmp")));
    const int64_t journalLength = platform::fileLength(t.folder->file("DALMO.004"));

    EXPECT_EQ(exitCode(*t), 0);

    EXPECT_EQ(t->writeModeDepth, 0);
    EXPECT_FALSE(anyFileOpen(*t));
    EXPECT_EQ(platform::fileLength(t.folder->file("DALMO.004")), journalLength);
    // Another till can take the writer lock and the data files at once.
    EXPECT_NO_THROW(platform::File::openWriteLocked(t.folder->file("DALMO.RWL")));
    EXPECT_NO_THROW(platform::File::openWriteLocked(t.folder->file("DALMO.004")));
    EXPECT_EQ(display.calls, kClosingDisplay);
    EXPECT_TRUE(t.boxes.shown().empty());
}

// Outside a bracket there is nothing to leave: the depth must not go below zero, and no data
// file may be opened (and so created) just to be closed.
TEST(ExitProgram, OutsideABracketTouchesNoDataFile) {
    TestTill t;
    DisplayCalls display(t);
    t->dataFolder = t.folder->subfolder("data");
    EXPECT_EQ(exitCode(*t), 0);
    EXPECT_EQ(t->writeModeDepth, 0);
    EXPECT_FALSE(anyFileOpen(*t));
    EXPECT_TRUE(platform::listFolder(t->dataFolder, "*").empty());
    EXPECT_EQ(display.calls, kClosingDisplay);
}

// A till without devices has no display: the program still ends.
TEST(ExitProgram, EndsWithoutADisplay) {
    TestTill t;
    EXPECT_EQ(exitCode(*t), 0);
}

}  // namespace
}  // namespace core
