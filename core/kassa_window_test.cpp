/*
 * Checks the receipt window's set-up, its exit on a key press and what each clearing code empties,
 * then the wait window's place and pointer. Each test builds its own TestTill and reaches the
 * windows through it.
 */
#include "core/kassa_window.h"

#include <gtest/gtest.h>

#include "core/main_window.h"
#include "core/menu_window.h"
#include "core/program_exit.h"
#include "core/record_files.h"
#include "core/wait_window.h"
#include "tests/support/till_fixture.h"
#include "ui/key_codes.h"

namespace core {
namespace {

using testing_support::TestTill;

TEST(KassaWindow, IsAHiddenBlackChildOfTheMainWindowThatEndsTheProgramOnAnyKey) {
    TestTill t;
    mainWindow(*t).show();
    manageDataFiles(*t, 0);
    KassaWindow& kassa = kassaWindow(*t);
    EXPECT_EQ(kassa.mdiParent(), &mainWindow(*t));
    EXPECT_FALSE(kassa.visible());
    EXPECT_EQ(kassa.backColor(), ui::kBlack);
    EXPECT_EQ(kassa.piFrame.caption(), "Kuitti");
    kassa.show();
    // Shift alone is enough: the key handler ignores both arguments and calls exitProgram, which
    // surfaces here as ProgramExit.
    EXPECT_THROW(t.driver.pressKey(ui::kKeyShift, ui::kShiftMask), ProgramExit);
    EXPECT_FALSE(t->files.isOpen(kItemIndexSlot));
}

TEST(KassaWindow, ClearingTheReceiptEmptiesTheScratchViewOrTheCardRanges) {
    TestTill t;
    KassaWindow& kassa = kassaWindow(*t);
    CardTableLines& cardRanges = t->cardTables.ranges;
    const auto fill = [&] {
        kassa.List2.addItem("rivi");
        kassa.Picture2.print("rivi");
        cardRanges.add("1234");
    };
    fill();
    // 0 and 1 match neither branch, so the row and the range just added both survive.
    clearKassaReceipt(*t, 0);
    clearKassaReceipt(*t, 1);
    EXPECT_EQ(kassa.List2.listCount(), 1);
    EXPECT_EQ(cardRanges.size(), 1U);
    clearKassaReceipt(*t, 2);
    EXPECT_EQ(kassa.List2.listCount(), 0);
    EXPECT_TRUE(kassa.Picture2.lines().empty());
    EXPECT_EQ(cardRanges.size(), 1U);
    // List2 goes from 0 rows back to 1, which the -1 call must leave alone while it empties the
    // ranges.
    fill();
    clearKassaReceipt(*t, -1);
    EXPECT_EQ(cardRanges.size(), 0U);
    EXPECT_EQ(kassa.List2.listCount(), 1);
}

TEST(WaitWindow, StandsAtItsPlaceAndShowsTheHourglassWhileActive) {
    TestTill t;
    mainWindow(*t).show();
    WaitWindow& wait = waitWindow(*t);
    EXPECT_EQ(wait.mdiParent(), &mainWindow(*t));
    EXPECT_EQ(wait.left(), 2800);
    EXPECT_EQ(wait.top(), 5100);
    EXPECT_EQ(wait.width(), 495);
    EXPECT_EQ(wait.height(), 495);
    EXPECT_FALSE(wait.visible());
    wait.show();
    // The pointer belongs to the screen, not to the window, so hiding must put the default back.
    EXPECT_EQ(t.app.screen().mousePointer(), ui::kPointerHourglass);
    wait.hide();
    EXPECT_EQ(t.app.screen().mousePointer(), ui::kPointerDefault);
}

}  // namespace
}  // namespace core
