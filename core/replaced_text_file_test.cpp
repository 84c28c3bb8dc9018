// A text file replaced whole while the disk fails, once or from some call on: before the rename
// the old file stays and the failure is told as the file not replaced; after it the new content
// stands, and a folder flush that fails is told as the new name not confirmed, never tried again
// into a success that proves nothing.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/text_lines.h"
#include "platform/file.h"
#include "tests/support/file_calls.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

enum class Told { Nothing, NotReplaced, NotConfirmed };

Told replaceTold(const std::string& path) {
    testing_support::TestTill t;
    try {
        replaceTextFile(*t, path, "uusi\r\n");
    } catch (const ReplacedNotFlushed&) {
        return Told::NotConfirmed;
    } catch (const platform::FileError&) {
        return Told::NotReplaced;
    }
    return Told::Nothing;
}

TEST(ReplacedTextFile, ADiskFailingFromAnyCallIsToldAsWhatTheFileHolds) {
    for (const int error : {EIO, EROFS, ENOSPC, EDQUOT}) {
        int notReplaced = 0;
        int notConfirmed = 0;
        for (int call = 1;; ++call) {
            SCOPED_TRACE("error " + std::to_string(error) + " from call " + std::to_string(call));
            ASSERT_LT(call, 20);
            testing_support::TempFolder folder;
            const std::string path = folder.file("DALMO.01L");
            testing_support::writeBytes(path, "vanha\r\n");
            Told told = Told::Nothing;
            bool met = false;
            {
                testing_support::FailingDiskFrom failing(call, error);
                told = replaceTold(path);
                met = failing.reached();
            }
            if (!met) {
                EXPECT_EQ(told, Told::Nothing);
                EXPECT_EQ(testing_support::readBytes(path), "uusi\r\n");
                break;
            }
            ASSERT_NE(told, Told::Nothing);
            if (told == Told::NotReplaced) {
                ++notReplaced;
                EXPECT_EQ(testing_support::readBytes(path), "vanha\r\n");
            } else {
                ++notConfirmed;
                EXPECT_EQ(testing_support::readBytes(path), "uusi\r\n");
            }
        }
        // The write, the file's flush and the rename come before; the folder's flush after.
        EXPECT_EQ(notReplaced, 3);
        EXPECT_EQ(notConfirmed, 1);
    }
}

TEST(ReplacedTextFile, AFolderFlushThatFailsOnceIsToldNotTriedAgain) {
    testing_support::TempFolder folder;
    const std::string path = folder.file("DALMO.01L");
    testing_support::writeBytes(path, "vanha\r\n");
    testing_support::FailingFlush failing(2);
    EXPECT_EQ(replaceTold(path), Told::NotConfirmed);
    EXPECT_TRUE(failing.failed());
    EXPECT_EQ(testing_support::readBytes(path), "uusi\r\n");
}

}  // namespace
}  // namespace core
