#include "core/write_mode_scope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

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

// Work for outside programs waits for the outermost bracket: done in order after its commit, with
// the writer lock free, and never for a bracket that ends without its changes.
TEST(WriteModeScope, WorkAfterTheCommitWaitsForTheOutermostBracketAndDiesWithIt) {
    testing_support::TestTill t;
    manageDataFiles(*t, 0);
    std::vector<std::string> done;
    const auto note = [&](const std::string& what) {
        return [&done, what](Till& till) {
            EXPECT_EQ(till.writeModeDepth, 0);
            done.push_back(what);
        };
    };
    runAfterCommit(*t, note("at once"));
    EXPECT_EQ(done, std::vector<std::string>{"at once"});
    done.clear();
    {
        WriteModeScope outer(*t);
        runAfterCommit(*t, note("first"));
        {
            WriteModeScope inner(*t);
            runAfterCommit(*t, note("second"));
        }
        EXPECT_TRUE(done.empty());
        outer.leave();
    }
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
    done.clear();
    try {
        WriteModeScope failed(*t);
        runAfterCommit(*t, note("failed"));
        throw std::runtime_error("a step failed");
    } catch (const std::runtime_error&) {
    }
    enterWriteMode(*t);
    runAfterCommit(*t, note("abandoned"));
    abandonWriteMode(*t);
    { WriteModeScope next(*t); }
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(t->afterCommit.empty());
}

}  // namespace
}  // namespace core
