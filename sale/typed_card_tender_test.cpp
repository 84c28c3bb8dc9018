/*
 * Feeds swiped and typed cards to the payment window of a test till and checks what the cashier
 * sees and what reaches the disk. Each case builds its own till, so nothing carries over from one
 * row to the next. The usual path is to set the sale up, snapshot the data files, enter the card,
 * and then compare prompts, focus, card state and files. Cases that store a voucher or note a
 * barred card also read the fixed positions of the record in DALMO.013.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "cards/cards_state.h"
#include "platform/text.h"
#include "sale/payment_entry.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "tests/support/card_sale_till.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/payment_frame_named.h"
#include "tests/support/payment_till.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::kBankCard;
using testing_support::kCardNotAccepted;
using testing_support::kCardTakenToBank;
using testing_support::kCombinedCard;
using testing_support::numberedPrompt;
using testing_support::readBytes;
using testing_support::swipedTrack;
using TypedCardTill = testing_support::CardSaleTill;

// Each row is set up to trip one check, told apart by the number of its message. Rows about other
// checks keep both the settlement bank and the blacklist, since a missing one would raise its own
// message instead.
TEST(TypedCardTender, ChecksBeforeTheCardResetTheFieldAndWriteNothing) {
    struct Case {
        const char* name;
        const char* toPay;
        std::string entry;
        bool goods;
        int16_t paymentOnlyMode;
        const char* frame;
        const char* part;
        bool settlementBank;
        bool blacklist;
        int16_t message;
    };
    const std::string swipe = swipedTrack(kBankCard);
    // Several rows sit just past a limit: the typed number has 20 digits against 19 allowed, and
    // 2000.01 is one cent above the highest withdrawal. The last row differs from the other
    // withdrawals in being typed, not swiped.
    for (const Case& c : std::vector<Case>{
             {"no settlement bank", "10.00", kBankCard, true, 0, "Maksu", "", false, true, 82},
             {"no blacklist", "10.00", swipe, true, 0, "Maksu", "", true, false, 100},
             {"typed over 19", "10.00", "12345678901234567890", true, 0, "Maksu", "", true, true,
              55},
             {"cash deposit", "10.00", swipe, false, -1, "K\xE4teispano", "", true, true, 150},
             {"money-only above 2000", "2000.01", swipe, false, -1, "K\xE4teisnosto", "", true,
              true, 145},
             {"money-only part amount", "100.00", swipe, false, -1, "K\xE4teisnosto", "20", true,
              true, 142},
             {"money-only typed number", "100.00", kBankCard, false, -1, "K\xE4teisnosto", "", true,
              true, 143},
         }) {
        SCOPED_TRACE(c.name);
        TypedCardTill p(c.toPay, c.toPay, c.goods);
        // The bank is cleared both in the settings in memory and in the settings window's field,
        // so that neither place still holds one.
        if (!c.settlementBank) {
            p->bankSettings.settlementBank = "";
            p.t.app.form<admin::SettingsWindow>(*p.t).yrtie[4].setText("");
        }
        // The file goes before the snapshot is taken, so its removal does not count as a change
        // made by the card.
        if (!c.blacklist) std::remove((p.t->dataFolder + "DALMO.012").c_str());
        p.t->sale.paymentOnlyMode = c.paymentOnlyMode;
        sale::showPaymentFrame(*p.t, p.w(), testing_support::paymentFrameNamed(c.frame));
        sale::setPartAmountEntry(*p.t, c.part);
        const auto before = p.dataFiles();

        p.enterCard(c.entry);

        // The whole list is compared, so a second box after the expected one fails the case too.
        EXPECT_EQ(p.prompts(), std::vector<std::string>{numberedPrompt(c.message)});
        EXPECT_EQ(p.dataFiles(), before);
        // An empty check state and payment code show that the refused card left nothing behind for
        // the next entry.
        EXPECT_EQ(p.t->cards.cardCheckState, "");
        EXPECT_EQ(p.w().paymentCodeText(), "");
        EXPECT_TRUE(p.paidFieldFocused());
    }
}

// A withdrawal of 2000.00 passes the tender's checks; a withdrawal always asks an online
// authorisation, which this till has not got.
TEST(TypedCardTender, ASwipedCardInAWithdrawalOf2000PassesToTheCheck) {
    TypedCardTill p("2000.00", "2000.00", false);
    p.t->sale.paymentOnlyMode = -1;
    sale::showPaymentFrame(*p.t, p.w(), core::PaymentFrameKind::CashWithdrawal);
    const auto before = p.dataFiles();
    p.enterCard(swipedTrack(kBankCard));
    EXPECT_EQ(p.prompts(), std::vector<std::string>{numberedPrompt(137)});
    // The amount and the transaction type are already set when the refusal comes, which shows the
    // card got past the tender's checks; the files must be unchanged all the same.
    EXPECT_EQ(p->sale.payment.tendered, testing_support::money("2000.00"));
    EXPECT_EQ(p.t->cards.cardTransactionType, "03");
    EXPECT_EQ(p.dataFiles(), before);
    EXPECT_TRUE(p.paidFieldFocused());
}

// A card that passes goes on to its usage limits with the amount for the card; below the card's
// authorisation limit (100) the voucher is stored at once and the after-sale options offered.
TEST(TypedCardTender, ACardBelowItsAuthorisationLimitStoresTheVoucher) {
    struct Case {
        const char* name;
        const char* part;
        const char* maots;
        std::vector<std::string> prompts;
        const char* recordedCents;
    };
    // With 30 typed as the part amount, message 117 is shown and the voucher is still stored: both
    // rows must add two journal records. The card's record then holds the part, 30.00 as 3000
    // cents filled with zeros to eleven digits, not the total of 50.00.
    for (const Case& c : std::vector<Case>{
             {"whole total", "", "      50.00", {}, "00000005000"},
             {"part typed before the slash", "30", "30", {numberedPrompt(117)}, "00000003000"},
         }) {
        SCOPED_TRACE(c.name);
        TypedCardTill p("50.00", "50.00");
        sale::setPartAmountEntry(*p.t, c.part);
        const int32_t n0 = p.journalCount();

        p.enterCard(swipedTrack(kBankCard));

        EXPECT_EQ(p->sale.payment.tendered, testing_support::money(c.maots));
        EXPECT_EQ(p.prompts(), c.prompts);
        // The count is asserted first because the closing record is then read as the last one in
        // the journal.
        ASSERT_EQ(p.journalCount(), n0 + 2) << "the sale line and the closing record";
        const auto closing = p.record(p.journalCount());
        EXPECT_EQ(closing.recordType.view(), "A");
        EXPECT_EQ(closing.attribute, 19);
        EXPECT_EQ(p.focused(), "mop(0)");
        EXPECT_TRUE(p.w().mapic[1].visible());
        EXPECT_NE(p.w().ohje.caption().find("Siirry palvelemaan seuraavaa asiakasta"),
                  std::string::npos);
        // The card payment's record in DALMO.013: a purchase of the card, by what it paid.
        const std::string records = readBytes(p.t->dataFolder + "DALMO.013");
        // Exactly 83 bytes means one record was written, and the assertion keeps the substr calls
        // below within the text. Positions count from 0: the card number fills 19 places from 15,
        // with three zeros before its 16 digits, and the cents fill 11 places from 35.
        ASSERT_EQ(records.size(), 83U);
        EXPECT_EQ(records.substr(13, 2), "20");
        EXPECT_EQ(records.substr(15, 19), "000" + std::string(kBankCard));
        EXPECT_EQ(records.substr(35, 11), c.recordedCents);
    }
}

// A combined card offers its usages in the list; Enter takes the chosen one to its limits (here
// the credit card, below its authorisation limit, so the voucher is stored), Esc gives the card
// up.
TEST(TypedCardTender, TheUsageListTakesTheChosenUsageOrGivesTheCardUp) {
    // Both ways start from the same card and snapshot but expect opposite results: Enter must
    // change the data files, Esc must leave them as they were.
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "Esc");
        TypedCardTill p("50.00", "50.00");
        const auto before = p.dataFiles();
        p.enterCard(swipedTrack(kCombinedCard, '7'));
        ASSERT_TRUE(p.w().frapklist.visible());
        ASSERT_EQ(p.w().pklist.listCount(), 2);
        EXPECT_EQ(p.focused(), "pklist");
        EXPECT_TRUE(p.prompts().empty());

        if (enter) {
            // After one Down, Return takes the credit card usage, which the slip's usage line
            // below confirms.
            p.t.driver.pressKey(ui::kKeyDown);
            p.t.driver.pressKey(ui::kKeyReturn);
            EXPECT_TRUE(p.prompts().empty());
            EXPECT_NE(p.dataFiles(), before);
            EXPECT_EQ(p.focused(), "mop(0)");
            EXPECT_EQ(p.t->cards.cardTransactionType, "05");
            // The slip names a combined card and its usage on a line of its own.
            const core::CardSlipTexts& slip = p.t->cardSlip;
            // The comparison is exact, so the 40 blanks after the text belong to what the slip
            // must hold.
            EXPECT_EQ(slip.nameLine, "OSUUSPANKIN yhdistelm\xE4kortti" + std::string(40, ' '));
            EXPECT_EQ(slip.usageLine, " K\xE4ytt\xF6: LUOTTOKORTTI" + std::string(40, ' '));
        } else {
            p.t.driver.pressKey(ui::kKeyEscape);
            EXPECT_TRUE(p.prompts().empty());
            // Giving the card up must bring the amount line back in a usable state, so that the
            // cashier can pay another way without leaving the window.
            EXPECT_TRUE(p.w().maline.visible());
            EXPECT_TRUE(p.w().Annettu[0].enabled());
            EXPECT_TRUE(p.paidFieldFocused());
            EXPECT_EQ(p.dataFiles(), before);
        }
        EXPECT_FALSE(p.w().frapklist.visible());
    }
}

// A typed number brings no expiry with it, so the step halts and asks for one. The labels change
// with it, and the focus is checked by the control's address instead of its name.
TEST(TypedCardTender, ATypedCardWithoutExpiryOpensTheExpiryField) {
    TypedCardTill p("20.00", "20.00");
    p.enterCard(kBankCard);
    EXPECT_EQ(p.t->cards.cardCheckState, "KK");
    EXPECT_EQ(p.w().malab[1].caption(), "Kortin nro");
    EXPECT_EQ(p.w().malab[2].caption(), "Voimassa");
    EXPECT_TRUE(p.w().malab[2].visible());
    EXPECT_TRUE(p.w().kkvv.visible());
    EXPECT_EQ(p.t.app.activeControl(), &p.w().kkvv);
}

// The expiry field takes digits, "-" and "/"; an accepted month and year goes back to the paid
// field, whose focus runs the step again with the expiry; Up drops the card, Esc empties.
TEST(TypedCardTender, TheExpiryFieldTakesMonthAndYearAndRunsTheStepAgain) {
    struct Case {
        const char* typed;
        int key;
        // What the field holds after the keys were typed.
        const char* held;
        // 0 means that no box is expected.
        int16_t message;
        bool backToPaidField;
    };
    // The letter and the full stop in "1a2.28" are dropped as typed, leaving "1228". Months 13 and
    // 00 are held by the field and refused at Return, so the check of the month comes with the
    // key, not with the typing.
    for (const Case& c : std::vector<Case>{
             {"1228", ui::kKeyReturn, "1228", 0, true},
             {"12/28", ui::kKeyReturn, "12/28", 0, true},
             {"12-28", ui::kKeyDown, "12-28", 0, true},
             {"1a2.28", ui::kKeyReturn, "1228", 0, true},
             {"1328", ui::kKeyReturn, "1328", 59, false},
             {"0028", ui::kKeyReturn, "0028", 59, false},
             {"1228", ui::kKeyUp, "1228", 0, true},
             {"1228", ui::kKeyEscape, "1228", 0, false},
         }) {
        SCOPED_TRACE(std::string(c.typed) + " key " + std::to_string(c.key));
        TypedCardTill p("20.00", "20.00");
        p.enterCard(kBankCard);
        // The keys below are meant for the expiry field, so the case stops here if the focus is
        // elsewhere.
        ASSERT_EQ(p.t.driver.focusedName(), "kkvv");
        p.t.driver.typeText(c.typed);
        EXPECT_EQ(p.w().kkvv.text(), c.held);
        // Clearing the boxes here leaves the later checks with just what the closing key raised.
        p.t.boxes.clear();

        p.t.driver.pressKey(c.key);

        if (!c.backToPaidField) {
            EXPECT_EQ(p.prompts(), c.message == 0
                                       ? std::vector<std::string>{}
                                       : std::vector<std::string>{numberedPrompt(c.message)});
            EXPECT_EQ(p.t.driver.focusedName(), "kkvv");
            // A refused expiry stays in the field to be corrected; Esc empties it, and the focus
            // stays in both cases.
            EXPECT_EQ(p.w().kkvv.text(), c.key == ui::kKeyEscape ? "" : c.held);
            continue;
        }
        EXPECT_FALSE(p.w().kkvv.visible());
        EXPECT_FALSE(p.w().malab[2].visible());
        // Up leaves the field like an accepted expiry does, but the card is gone, so it is checked
        // apart from the rows where the step runs again.
        if (c.key == ui::kKeyUp) {
            // The typed card is dropped: the paid field is back, with no step run.
            EXPECT_TRUE(p.prompts().empty());
            EXPECT_TRUE(p.paidFieldFocused());
        } else {
            // The step ran again with the expiry: a typed card always asks an authorisation,
            // here by phone.
            EXPECT_TRUE(p.prompts().empty());
            EXPECT_EQ(p.focused(), "varmkdi");
            // The expiry is kept with the year first: "1228", "12/28" and "12-28" each become
            // "2812".
            EXPECT_EQ(p.t->cards.cardExpiry, "2812");
        }
    }
}

TEST(TypedCardTender, ABarredCardIsNotedWithWhetherItWasTakenAndTheFieldReset) {
    struct Case {
        const char* name;
        std::string track;
        int answer;
        // The boxes after the check's own refusal box.
        std::vector<std::string> questions;
        // The refusal state and the answer on taking the card, joined by a bar so that one string
        // checks both.
        std::string noted;
    };
    for (const Case& c : std::vector<Case>{
             {"taken to the bank, card kept",
              swipedTrack(kCardTakenToBank, '2'),
              ui::kAnswerYes,
              {"Otitko maksukortin pois ?"},
              "*23LK" + std::string(kCardTakenToBank) + "|Kyll\xE4"},
             {"taken to the bank, card not kept",
              swipedTrack(kCardTakenToBank, '2'),
              ui::kAnswerNo,
              {"Otitko maksukortin pois ?"},
              "*23LK" + std::string(kCardTakenToBank) + "|Ei"},
             {"not to be accepted: nothing asked",
              swipedTrack(kCardNotAccepted, '2'),
              ui::kAnswerYes,
              {},
              "*33LK" + std::string(kCardNotAccepted) + "|Ei"},
         }) {
        SCOPED_TRACE(c.name);
        TypedCardTill p("20.00", "20.00");
        // The answers are used in order: OK for the refusal box, then the row's answer for the
        // question. The last row queues a Yes that no question takes, and its note must still say
        // "Ei".
        p.t.boxes.queueAnswer(ui::kAnswerOk);
        p.t.boxes.queueAnswer(c.answer);
        const auto before = p.dataFiles();

        p.enterCard(c.track);

        ASSERT_GE(p.t.boxes.shown().size(), 1U);
        std::vector<std::string> questions;
        // Starts at 1 to pass over the refusal box; the assertion above makes sure there is one.
        for (std::size_t i = 1; i < p.t.boxes.shown().size(); ++i) {
            questions.push_back(p.t.boxes.shown()[i].prompt);
            EXPECT_EQ(p.t.boxes.shown()[i].title, "Kysymys");
            EXPECT_EQ(p.t.boxes.shown()[i].style, ui::kYesNo + ui::kIconQuestion);
        }
        EXPECT_EQ(questions, c.questions);
        // The notice in DALMO.013: a notification of the barred card, whether it was taken.
        const cards::BarredCardNote& noted = p.w().keptFacts().barredCard;
        EXPECT_EQ(noted.refusalState + "|" + noted.takenAnswer, c.noted);
        const std::string notes = readBytes(p.t->dataFolder + "DALMO.013");
        ASSERT_EQ(notes.size(), 83U);
        EXPECT_EQ(notes.substr(13, 2), "31");
        // The digit after the asterisk of the refusal state is what the notice carries: "*23LK"
        // gives "2 " and "*33LK" gives "3 ".
        EXPECT_EQ(notes.substr(60, 2), c.noted.substr(1, 1) + " ");
        // A note ending in "|Ei" must give '0' here, and a card that was taken gives '1'.
        EXPECT_EQ(notes[69], c.noted.ends_with("|Ei") ? '0' : '1');
        EXPECT_EQ(p.w().malab[1].caption(), "Annettu");
        EXPECT_EQ(p.w().kkvv.text(), "");
        // The snapshot must match even though the notice has just been read from DALMO.013, so
        // this equality speaks for the other data files.
        EXPECT_EQ(p.dataFiles(), before);
        EXPECT_EQ(p.w().paymentCodeText(), "");
        EXPECT_TRUE(p.paidFieldFocused());
    }
}

}  // namespace
}  // namespace sale
