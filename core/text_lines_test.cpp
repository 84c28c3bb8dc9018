// Texts cut into lines at each of the three line endings, and mixes of them, as copies and as
// views.

#include "core/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "tests/support/file_calls.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"

namespace core {
namespace {

TEST(TextLines, EachEndingEndsALineAndTheLastEndingMakesNoEmptyLine) {
    struct SplitCase {
        std::string text;
        std::vector<std::string> lines;
    };
    const SplitCase cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"one\rtwo\r", {"one", "two"}},
        // Each ending alone: a line feed before a carriage return is two endings.
        {"one\n\rtwo", {"one", "", "two"}},
        {"one\r\r\ntwo\n\n", {"one", "", "two", ""}},
        {"\r\rone", {"", "", "one"}},
        {"one\r\n\r\n", {"one", ""}},
        {std::string("a\0b\r\nc", 6), {std::string("a\0b", 3), "c"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(splitTextLines(c.text), c.lines);
        // The views cut the same lines and point into the text itself.
        const std::vector<std::string_view> views = textLineViews(c.text);
        EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), c.lines);
        for (const std::string_view view : views) {
            EXPECT_GE(view.data(), c.text.data());
            EXPECT_LE(view.data() + view.size(), c.text.data() + c.text.size());
        }
    }
}

// A replace that a full disk stops at any of its changes leaves the file as it was and no work
// file beside it.
TEST(TextLines, AReplaceStoppedByAFullDiskLeavesTheOldFileAndNoWorkFile) {
    testing_support::TestTill t;
    const std::string path = t.folder->file("DALMO.01V");
    for (int change = 1;; ++change) {
        SCOPED_TRACE(change);
        testing_support::writeBytes(path, "vanha\r\n");
        bool stopped = false;
        {
            const testing_support::DiskFullFrom full(change);
            try {
                replaceTextFile(*t, path, "uusi sisalto\r\n");
            } catch (const platform::FileError&) {
                stopped = true;
            }
        }
        EXPECT_FALSE(platform::fileExists(path + ".uusi"));
        if (!stopped) {
            EXPECT_EQ(testing_support::readBytes(path), "uusi sisalto\r\n");
            break;
        }
        EXPECT_EQ(testing_support::readBytes(path), "vanha\r\n");
    }
}

// A work file a cut replace left, longer than the new content, is taken over by the next replace
// of its file (of the user's own or not), or removed when no replace can be under way; the work
// name of another file beside it stays.
TEST(TextLines, AWorkFileACutReplaceLeftGoesWithTheNextReplaceOrTheRemoval) {
    testing_support::TestTill t;
    const std::string path = t.folder->file("kuitti.txt");
    const std::string other = t.folder->file("DALMO.02V.uusi");
    testing_support::writeBytes(other, "kassa=02\r\n");
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own);
        testing_support::writeBytes(path, "vanha\r\n");
        testing_support::writeBytes(path + ".uusi", "katkennut uusi sisalto, pidempi kuin uusi");
        if (own) {
            replaceOwnTextFile(*t, path, "uusi\r\n");
        } else {
            replaceTextFile(*t, path, "uusi\r\n");
        }
        EXPECT_EQ(testing_support::readBytes(path), "uusi\r\n");
        EXPECT_FALSE(platform::fileExists(path + ".uusi"));
    }
    testing_support::writeBytes(path + ".uusi", "katkennut");
    removeLeftReplacementTold(*t, path);
    EXPECT_FALSE(platform::fileExists(path + ".uusi"));
    EXPECT_EQ(testing_support::readBytes(path), "uusi\r\n");
    EXPECT_EQ(testing_support::readBytes(other), "kassa=02\r\n");
    EXPECT_TRUE(t.boxes.shown().empty());
}

}  // namespace
}  // namespace core
