/*
 * Checks that changes held in memory read as if they had already been made to the file. Each case
 * applies its writes and cuts to a fresh HeldChanges over the same eight stored bytes, then
 * compares the whole file, its length and, where the file is long enough, a window into its
 * middle. A second test looks at the runs themselves, to see that neighbouring records are kept
 * joined.
 */
#include "core/held_changes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace core {
namespace {

// The file as the changes make it, read whole over what the disk holds.
std::string seen(const HeldChanges& held, const std::string& stored) {
    // The four extra '?' lie past the file's end: overlay must leave them out of its count, so for
    // the unchanged "abcdefgh" it returns 8 of the 12.
    std::string buffer(static_cast<std::size_t>(held.length()) + 4, '?');
    const std::size_t copied = std::min(stored.size(), buffer.size());
    std::copy_n(stored.begin(), copied, buffer.begin());
    buffer.resize(held.overlay(0, buffer, copied));
    return buffer;
}

struct Case {
    const char* what;
    std::function<void(HeldChanges&)> changes;
    std::string expected;
};

TEST(HeldChanges, ReadsShowTheChangesOverTheDisk) {
    const std::string stored = "abcdefgh";
    const Case cases[] = {
        {"nothing held", [](HeldChanges&) {}, "abcdefgh"},
        {"overwrite inside", [](HeldChanges& h) { h.write(2, std::string("XY")); }, "abXYefgh"},
        {"append", [](HeldChanges& h) { h.write(8, std::string("ij")); }, "abcdefghij"},
        {"write past the end leaves zeros", [](HeldChanges& h) { h.write(10, std::string("k")); },
         std::string("abcdefgh\0\0k", 11)},
        {"later write over an earlier one",
         [](HeldChanges& h) {
             h.write(1, std::string("1234"));
             h.write(3, std::string("ZZZZZ"));
         },
         "a12ZZZZZ"},
        {"write inside an earlier one",
         [](HeldChanges& h) {
             h.write(1, std::string("123456"));
             h.write(3, std::string("Q"));
         },
         "a12Q456h"},
        {"a write that fills the gap between two",
         [](HeldChanges& h) {
             h.write(1, std::string("12"));
             h.write(5, std::string("56"));
             // This ends at 5, where the next run starts, so it is not done in place: "34" is
             // joined with "56", then put behind "12", leaving one run "123456" at 1.
             h.write(3, std::string("34"));
         },
         "a123456h"},
        {"a write over the end of one and the start of the next",
         [](HeldChanges& h) {
             h.write(1, std::string("12"));
             h.write(5, std::string("56"));
             h.write(2, std::string("XYZW"));
         },
         "a1XYZW6h"},
        {"cut, then grown again: the cut bytes read as zeros",
         [](HeldChanges& h) {
             h.truncate(3);
             // The cut point stays at 3 while the length grows to 5, so "abc" is kept and
             // positions 3 and 4 are zeroed; otherwise the stored "de" would come back.
             h.truncate(5);
         },
         std::string("abc\0\0", 5)},
        {"cut away a held write",
         [](HeldChanges& h) {
             h.write(8, std::string("ijkl"));
             h.truncate(10);
         },
         "abcdefghij"},
        {"cut, then written past the cut",
         [](HeldChanges& h) {
             h.truncate(2);
             h.write(4, std::string("E"));
         },
         std::string("ab\0\0E", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeldChanges held(static_cast<int64_t>(stored.size()));
        c.changes(held);
        EXPECT_EQ(seen(held, stored), c.expected);
        EXPECT_EQ(held.length(), static_cast<int64_t>(c.expected.size()));
        // Read in a window that starts inside the file: the same bytes.
        if (c.expected.size() > 3) {
            std::string window(4, '?');
            std::copy_n(stored.begin() + 3, std::min<std::size_t>(4, stored.size() - 3),
                        window.begin());
            // Runs are placed relative to the window's start: of "XY" written at 2 only "Y" falls
            // inside, and the window reads "Yefg".
            window.resize(held.overlay(3, window, std::min<std::size_t>(4, stored.size() - 3)));
            EXPECT_EQ(window, c.expected.substr(3, 4));
        }
    }
}

TEST(HeldChanges, RecordsWrittenOneAfterAnotherStayOneRun) {
    HeldChanges held(0);
    for (int n = 0; n < 20; ++n) held.write(n * 4, std::string("rec") + char('a' + n));
    ASSERT_EQ(held.runs().size(), 1u);
    EXPECT_EQ(held.runs().begin()->second.size(), 80u);
    // Rewritten in place, and a record apart from them joined when the gap is filled.
    held.write(8, std::string("RECC"));
    held.write(84, std::string("recv"));
    // The record at 84 was held apart, as the first run ends at 80. This one touches both: 80 + 4
    // + 4 = 88 bytes.
    held.write(80, std::string("recu"));
    ASSERT_EQ(held.runs().size(), 1u);
    EXPECT_EQ(held.runs().begin()->second.substr(8, 4), "RECC");
    EXPECT_EQ(held.runs().begin()->second.size(), 88u);
}

}  // namespace
}  // namespace core
