#include "core/write_mode_scope.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/record_files.h"
#include "platform/file.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

bool writerLockFree(testing_support::TestTill& t) {
    try {
        platform::File::openWriteLocked(t->dataFolder + "DALMO.RWL");
        return true;
    } catch (const platform::FileError& error) {
        if (!error.isSharingConflict()) throw;
        return false;
    }
}

TEST(WriteModeScope, LeavesTheBracketWhenTheBlockEndsByAnException) {
    testing_support::TestTill t;
    manageDataFiles(*t, 0);
    try {
        WriteModeScope bracket(*t);
        EXPECT_FALSE(writerLockFree(t));
        throw std::runtime_error("a step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(t->writeModeDepth, 0);
    EXPECT_TRUE(writerLockFree(t));
    EXPECT_TRUE(t->files.isOpen(kSystemSlot));
}

TEST(WriteModeScope, NestsInsideAnOpenBracketAndLeavesOnlyOnce) {
    testing_support::TestTill t;
    enterWriteMode(*t);
    {
        WriteModeScope bracket(*t);
        EXPECT_EQ(t->writeModeDepth, 2);
        bracket.leave();
        EXPECT_EQ(t->writeModeDepth, 1);
    }
    EXPECT_EQ(t->writeModeDepth, 1);
    EXPECT_FALSE(writerLockFree(t));
    leaveWriteMode(*t);
    EXPECT_TRUE(writerLockFree(t));
}

}  // namespace
}  // namespace core
