#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/message_box.h"

namespace ui {
namespace {

std::vector<std::string> prompts(const HeadlessMessageBoxes& boxes) {
    std::vector<std::string> shown;
    for (const ShownBox& box : boxes.shown()) shown.push_back(box.prompt);
    return shown;
}

// A box that only tells waits, answered OK, until the holder lets go, and then shows in its
// order and style; a box that asks, or one shown outside the held step, shows at once.
TEST(HeldBoxes, TellingBoxesWaitForTheHolderAndQuestionsShowAtOnce) {
    HeadlessMessageBoxes boxes;
    boxes.queueAnswer(kAnswerNo);
    HeldBoxes held(boxes);
    const int asked = held.during([&boxes] {
        EXPECT_EQ(boxes.show("A", kOkOnly + kIconExclamation, " HUOMAUTUS"), kAnswerOk);
        const int answer = boxes.show("KYSYMYS", kYesNo + kIconQuestion, " T");
        boxes.show("B", kOkOnly, " T");
        return answer;
    });
    EXPECT_EQ(asked, kAnswerNo);
    EXPECT_EQ(prompts(boxes), std::vector<std::string>({"KYSYMYS"}));
    boxes.show("C", kOkOnly, " T");
    EXPECT_EQ(prompts(boxes), std::vector<std::string>({"KYSYMYS", "C"}));
    held.showHeld();
    EXPECT_EQ(prompts(boxes), std::vector<std::string>({"KYSYMYS", "C", "A", "B"}));
    EXPECT_EQ(boxes.shown()[2].style, kOkOnly + kIconExclamation);
    EXPECT_EQ(boxes.shown()[2].title, " HUOMAUTUS");
    held.showHeld();
    EXPECT_EQ(boxes.shown().size(), 4u);
}

// Boxes still held show when their holder ends, unless an exception ends it.
TEST(HeldBoxes, WhatIsStillHeldShowsAtTheEndUnlessAnExceptionEndsIt) {
    HeadlessMessageBoxes boxes;
    {
        HeldBoxes held(boxes);
        held.during([&boxes] { return boxes.show("A", kOkOnly, " T"); });
    }
    EXPECT_EQ(prompts(boxes), std::vector<std::string>({"A"}));
    EXPECT_THROW(
        {
            HeldBoxes held(boxes);
            held.during([&boxes] { return boxes.show("B", kOkOnly, " T"); });
            throw std::runtime_error("keskeytys");
        },
        std::runtime_error);
    EXPECT_EQ(prompts(boxes), std::vector<std::string>({"A"}));
}

}  // namespace
}  // namespace ui
