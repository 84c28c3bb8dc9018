// Lines appended to a text file while the disk fails for good from any call on: a failure taken
// back leaves the file as it was and is told as lines not written; one whose cut back fails too is
// told as lines that may stand in the file, whole, in part or not at all, with the length to
// finish from. Never the lines told as not written while the file holds them.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "core/text_lines.h"
#include "platform/file.h"
#include "platform/text.h"
#include "tests/support/file_calls.h"
#include "tests/support/temp_folder.h"

namespace core {
namespace {

using namespace platform::literals;

const std::string kLines = "AAAA\r\nBBBB\r\n";

struct Told {
    bool failed = false;
    // Set for lines that may have stayed: the file's length before the append.
    std::optional<int64_t> leftAfter;
    std::string text;
};

Told appendTold(const std::string& path) {
    Told told;
    try {
        appendTextFile(path, kLines);
    } catch (const AppendLeftInFile& left) {
        told = {true, left.lengthBefore(), left.what()};
    } catch (const platform::FileError& error) {
        told = {true, std::nullopt, error.what()};
    }
    return told;
}

TEST(AppendedTextFile, ADiskFailingFromAnyCallIsToldAsWhatTheFileHolds) {
    struct Case {
        const char* label;
        std::optional<std::string> before;  // none: the append makes the file
    };
    for (const Case& c :
         {Case{"an existing file", std::string("vanha\r\n")}, Case{"a new file", std::nullopt}}) {
        for (const int error : {EIO, ENOSPC, EROFS, EDQUOT}) {
            bool leftSeen = false;
            for (int call = 1;; ++call) {
                SCOPED_TRACE(std::string(c.label) + ", error " + std::to_string(error) +
                             " from call " + std::to_string(call));
                ASSERT_LT(call, 20);
                const testing_support::TempFolder folder;
                const std::string path = folder.file("VIITE.DAT");
                if (c.before) testing_support::writeBytes(path, *c.before);
                const std::string old = c.before.value_or("");
                Told told;
                bool met = false;
                {
                    testing_support::FailingDiskFrom failing(call, error);
                    told = appendTold(path);
                    met = failing.reached();
                }
                if (!met) {
                    EXPECT_FALSE(told.failed) << platform::toUtf8(told.text);
                    EXPECT_EQ(testing_support::readBytes(path), old + kLines);
                    break;
                }
                ASSERT_TRUE(told.failed);
                EXPECT_NE(told.text.find(path), std::string::npos) << platform::toUtf8(told.text);
                const bool present = platform::fileExists(path);
                const std::string found = present ? testing_support::readBytes(path) : "";
                if (!told.leftAfter) {
                    // Not written: the file as it was, a file made here gone again.
                    EXPECT_EQ(present, c.before.has_value());
                    EXPECT_EQ(found, old);
                    continue;
                }
                leftSeen = true;
                EXPECT_EQ(*told.leftAfter, c.before ? static_cast<int64_t>(old.size()) : -1);
                EXPECT_NE(told.text.find("kaikki, osa tai ei mitään"_w), std::string::npos)
                    << platform::toUtf8(told.text);
                ASSERT_GE(found.size(), old.size());
                EXPECT_EQ(found.substr(0, old.size()), old);
                EXPECT_TRUE(kLines.starts_with(found.substr(old.size())));
            }
            // A disk that keeps failing refuses the cut back as well.
            EXPECT_TRUE(leftSeen);
        }
    }
}

// A failure the cut back takes away is told as lines not written: the file as it was.
TEST(AppendedTextFile, AFlushThatFailsOnceIsTakenBackWhole) {
    const testing_support::TempFolder folder;
    const std::string path = folder.file("VIITE.DAT");
    testing_support::writeBytes(path, "vanha\r\n");
    Told told;
    {
        testing_support::FailingFlush failing(1);
        told = appendTold(path);
        EXPECT_TRUE(failing.failed());
    }
    EXPECT_TRUE(told.failed);
    EXPECT_FALSE(told.leftAfter);
    EXPECT_EQ(testing_support::readBytes(path), "vanha\r\n");
}

}  // namespace
}  // namespace core
