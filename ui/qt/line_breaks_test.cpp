// The caret of a multi-line field between the program's CR LF text and the editor's lines.

#include "ui/qt/line_breaks.h"

#include <gtest/gtest.h>

namespace ui::qt {
namespace {

TEST(LineBreaks, CrLfShowsAsOneBreak) {
    EXPECT_EQ(displayText("eka\r\ntoka\r\n"), "eka\ntoka\n");
    EXPECT_EQ(displayText("a\rb"), "a\nb");
    EXPECT_EQ(displayText("ei vaihtoa"), "ei vaihtoa");
}

TEST(LineBreaks, PositionsMapBothWaysAroundABreak) {
    const std::string text = "ab\r\ncd";
    struct Case {
        int position;
        int shown;
    };
    // 3 lies between CR and LF: before the break.
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{3, 2}, Case{4, 3}, Case{6, 5}}) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(displayPosition(text, c.position), c.shown);
    }
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{4, 3}, Case{5, 4}, Case{6, 5}}) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(textPosition(text, c.shown), c.position);
    }
}

}  // namespace
}  // namespace ui::qt
