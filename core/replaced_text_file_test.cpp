// A text file replaced whole while the disk fails a flush: before the rename the old file stays
// and the failure is told as the file not replaced; after it the new content stands, the folder's
// flush is tried again, and a failure that passes is no failure at all.

#include <gtest/gtest.h>

#include <string>

#include "core/text_lines.h"
#include "platform/file.h"
#include "tests/support/file_calls.h"
#include "tests/support/temp_folder.h"

namespace core {
namespace {

TEST(ReplacedTextFile, AFlushThatFailsOnceBeforeTheRenameKeepsTheOldFileAndAfterItIsTriedAgain) {
    int failedBeforeRename = 0;
    int failedAfterRename = 0;
    for (int flush = 1;; ++flush) {
        SCOPED_TRACE("flush " + std::to_string(flush) + " fails");
        ASSERT_LT(flush, 10);
        testing_support::TempFolder folder;
        const std::string path = folder.file("DALMO.01L");
        testing_support::writeBytes(path, "vanha\r\n");
        bool thrown = false;
        bool failed = false;
        {
            testing_support::FailingFlush failing(flush);
            try {
                replaceTextFile(path, "uusi\r\n");
            } catch (const platform::FileError&) {
                thrown = true;
            }
            failed = failing.failed();
        }
        if (!failed) break;
        if (thrown) {
            ++failedBeforeRename;
            EXPECT_EQ(testing_support::readBytes(path), "vanha\r\n");
        } else {
            ++failedAfterRename;
            EXPECT_EQ(testing_support::readBytes(path), "uusi\r\n");
        }
    }
    EXPECT_EQ(failedBeforeRename, 1);
    EXPECT_EQ(failedAfterRename, 1);
}

}  // namespace
}  // namespace core
