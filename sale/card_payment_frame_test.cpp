/*
 * Runs the card check against a sale window through the frame that cardPaymentFrame builds, and
 * looks at what reaches the controls and the card state. SetUp writes small card tables and loads
 * them, check enters a number with a payment code and validates it, and the tests then read
 * captions, focus, visibility and prompts. The clock stands at 15 March 2026, so the expiry dates
 * in the tests are chosen around that day.
 */
#include "sale/card_payment_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "cards/card_validation.h"
#include "cards/cards_state.h"
#include "core/system_records.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/card_table_lines.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/payment_till.h"
#include "tests/support/temp_folder.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::cardRangeLine;
using testing_support::cardTermsLine;
using testing_support::writeBytes;

// A voucher of one line on the payment frame, with card tables that know a combined card and a
// foreign credit card that allows no cash withdrawal.
class SaleCardCheck : public testing::Test {
  protected:
    // The tables have to be on disk before fillLookupLists runs. Range 9248 gets two terms lines,
    // '1' and '3', and range 4 only '3'; the usage list test depends on that pair.
    void SetUp() override {
        const std::string folder = p.t->dataFolder;
        writeBytes(folder + "DALMO.009", cardRangeLine("4", "KANSAINVALINEN LUOTTOKORTTI", "3",
                                                       false, false, "", "", "LK") +
                                             "\r\n" +
                                             cardRangeLine("9248", "OSUUSPANKIN YHDISTELMAKORTTI",
                                                           "13", true, true, "36", "", "LK") +
                                             "\r\n");
        writeBytes(folder + "DALMO.011", cardTermsLine("4", '3', "LK") + "\r\n" +
                                             cardTermsLine("9248", '1', "  ") + "\r\n" +
                                             cardTermsLine("9248", '3', "LK") + "\r\n");
        writeBytes(folder + "DALMO.012", testing_support::blacklistWith(""));
        core::fillLookupLists(*p.t);
        p.t.clock->set(platform::dayNumber(2026, 3, 15));
    }
    // The payment code is set before the frame is built, because the frame takes its request from
    // the payment in progress at that moment. A new frame for each call also lets a second check
    // follow changes made in between.
    void check(const std::string& paid, const char* tag) {
        p.w().Annettu[0].setText(paid);
        setPaymentCode(*p.t, core::paymentCodeOfText(tag));
        cards::CardPaymentFrame frame = cardPaymentFrame(*p.t, p.w());
        cards::validatePaymentCard(*p.t, frame);
    }

    testing_support::PaymentTill p{"12.30", "12.30"};
};

TEST_F(SaleCardCheck, ACombinedCardOpensTheSaleWindowsUsageList) {
    // The four digits after the equals sign are the expiry as year and month: 2812 is December
    // 2028, still ahead of the test date.
    check("9248000012345677=2812201000000000007?", "9");
    SaleWindow& w = p.w();
    EXPECT_EQ(p.t->cards.cardCheckState, "9248      ");
    EXPECT_EQ(w.maframe.caption(), "Korttimaksu");
    EXPECT_EQ(w.malab[1].caption(), "Kortin nro");
    // Two rows, matching the two terms lines written for 9248.
    EXPECT_EQ(w.pklist.listCount(), 2);
    EXPECT_TRUE(w.frapklist.visible());
    EXPECT_EQ(p.t.app.activeControl(), &w.pklist);
    EXPECT_TRUE(w.mapic[0].visible());
    EXPECT_FALSE(w.maline.visible());
    EXPECT_FALSE(w.Annettu[0].enabled());
    EXPECT_FALSE(w.Annettu[2].enabled());
    EXPECT_EQ(w.ohje.caption(), "   INFO : Pyydä asiakasta valitsemaan käyttötapa"_w);

    // Esc on the list leaves the payment frame usable: both fields open again.
    p.t.driver.pressKey(ui::kKeyEscape);
    EXPECT_FALSE(w.frapklist.visible());
    EXPECT_TRUE(w.Annettu[0].enabled());
    EXPECT_TRUE(w.Annettu[2].enabled());
    EXPECT_EQ(p.t.app.activeControl(), &w.Annettu[0]);
}

TEST_F(SaleCardCheck, ARefusalShowsThePaymentHintWhileTheVoucherHasLines) {
    p.w().markGoodsLines(true);
    p.w().setPaymentHint("Maksutapa");
    // A typed number carries no expiry, so the first check stops in state KK with the date still
    // to be entered.
    check("9248000012345677", "0");
    EXPECT_EQ(p.t->cards.cardCheckState, "KK");
    // 0126 is January 2026, two months before the test date, so the second check refuses the card
    // and empties both the state and the expiry field.
    p.w().kkvv.setText("0126");
    check("9248000012345677", "0");
    EXPECT_EQ(p.t->cards.cardCheckState, "");
    EXPECT_EQ(p.w().kkvv.text(), "");
    EXPECT_EQ(p.w().ohje.caption(), "   INFO : Maksutapa");
    EXPECT_EQ(p.w().malab[1].caption(), "Annettu");
}

TEST_F(SaleCardCheck, AMoneyMovementWithoutACardRestIsACashWithdrawal) {
    p.t->sale.paymentOnlyMode = -1;
    for (const char* rest : {"", "0.00"}) {
        p.t->sale.cardPartPaymentRest = rest;
        EXPECT_TRUE(cardPaymentFrame(*p.t, p.w()).cashWithdrawal) << rest;
    }
    // A rest of 12.50 does not read as zero, so the movement is the card part of a payment and the
    // flag drops although the mode is still -1.
    p.t->sale.cardPartPaymentRest = "12.50";
    EXPECT_FALSE(cardPaymentFrame(*p.t, p.w()).cashWithdrawal);
    p.t->sale.paymentOnlyMode = 0;
    p.t->sale.cardPartPaymentRest = "";
    EXPECT_FALSE(cardPaymentFrame(*p.t, p.w()).cashWithdrawal);

    // The rest is still empty from the step above, so this is a cash withdrawal again. The number
    // falls in range 4 and its expiry is valid, which leaves the withdrawal itself as the ground
    // for the prompt.
    p.t->sale.paymentOnlyMode = -1;
    check("4000000098765433=2812201000000000000?", "9");
    EXPECT_EQ(p.prompts().back(), testing_support::numberedPrompt(144));
    EXPECT_EQ(p.t->cards.cardCheckState, "");
}

}  // namespace
}  // namespace sale
