#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "core/system_records.h"
#include "platform/text.h"
#include "sale/payment_entry.h"
#include "tests/support/card_table_lines.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/payment_till.h"
#include "tests/support/stand_in_calls.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::blacklistRecord;
using testing_support::blacklistWith;
using testing_support::callsFrom;
using testing_support::cardRangeLine;
using testing_support::cardTermsLine;
using testing_support::numberedPrompt;
using testing_support::readBytes;
using testing_support::writeBytes;

// A swiped track as the reader types it (";" first, which marks the paid field's tag "9"): number,
// separator, expiry YYMM, service code, eleven digits, the 19th track digit and the end sentinel.
// The numbers are made up; their last digit passes the Luhn check.
std::string typedCardTrack(const std::string& number, char digit19 = '0') {
    return ";" + number + "=2812201" + std::string(11, '0') + digit19 + "?";
}

const char* const kBankCard = "9246000055554443";
const char* const kCardTakenToBank = "9248000011112227";
const char* const kCardNotAccepted = "9248000099991237";

const std::string kNotCompletedYet =
    "Korttimaksua ei voi vielä viedä loppuun tällä kassalla. Valitse toinen maksutapa."_w;

// A sale on the payment frame of a till that takes cards: the settlement bank chosen, the card
// ranges and terms of a bank card and a combined card, and a blacklist that bars one card and,
// from 9248000099990000 on, a range.
struct TypedCardTill : testing_support::PaymentTill {
    TypedCardTill(const char* exact, const char* toPay, bool goods = true)
        : PaymentTill(exact, toPay, goods) {
        t->bankSettings.settlementBank = "12";
        t.app.form<admin::SettingsWindow>(*t).yrtie[4].setText("12");
        writeBytes(t->dataFolder + "DALMO.009",
                   cardRangeLine("9246", "LIIKEPANKIN PANKKIKORTTI", "1", true, true, "10") +
                       "\r\n" +
                       cardRangeLine("9248", "OSUUSPANKIN YHDISTELMAKORTTI", "13", true, true, "36",
                                     "", "LK") +
                       "\r\n");
        writeBytes(t->dataFolder + "DALMO.011", cardTermsLine("9246", '1', "  ") + "\r\n" +
                                                    cardTermsLine("9248", '1', "  ") + "\r\n" +
                                                    cardTermsLine("9248", '3', "LK") + "\r\n");
        writeBytes(t->dataFolder + "DALMO.012",
                   blacklistWith(blacklistRecord(std::string(kCardTakenToBank) + "000", '2', '0') +
                                 blacklistRecord("9248000099990000000", '0', '3') +
                                 blacklistRecord("9248000099999999999", '0', '0')));
        core::fillLookupLists(*t);
    }
    // A track's ";" marks the field as the paid field's keys do; the rest is typed.
    void enterCard(const std::string& entry) {
        if (entry.starts_with(';')) {
            w().Annettu[0].setTag("9");
            enter(entry.substr(1));
        } else {
            enter(entry);
        }
    }
};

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
    const std::string swipe = typedCardTrack(kBankCard);
    for (const Case& c : std::vector<Case>{
             {"no settlement bank", "10.00", kBankCard, true, 0, "Maksu", "", false, true, 82},
             {"no blacklist", "10.00", swipe, true, 0, "Maksu", "", true, false, 100},
             {"typed over 19", "10.00", "12345678901234567890", true, 0, "Maksu", "", true, true,
              55},
             {"cash deposit", "10.00", swipe, false, -1, "K\xE4teispano", "", true, true, 150},
             {"money-only above 2000", "2000.01", swipe, false, -1, "Nosto", "", true, true, 145},
             {"money-only part amount", "100.00", swipe, false, -1, "Nosto", "20", true, true, 142},
             {"money-only typed number", "100.00", kBankCard, false, -1, "Nosto", "", true, true,
              143},
         }) {
        SCOPED_TRACE(c.name);
        TypedCardTill p(c.toPay, c.toPay, c.goods);
        if (!c.settlementBank) {
            p->bankSettings.settlementBank = "";
            p.t.app.form<admin::SettingsWindow>(*p.t).yrtie[4].setText("");
        }
        if (!c.blacklist) std::remove((p.t->dataFolder + "DALMO.012").c_str());
        p.t->sale.paymentOnlyMode = c.paymentOnlyMode;
        p.w().maframe.setCaption(c.frame);
        p.w().Takaisine.setTag(c.part);
        const auto before = p.dataFiles();

        p.enterCard(c.entry);

        EXPECT_EQ(p.prompts(), std::vector<std::string>{numberedPrompt(c.message)});
        EXPECT_EQ(p.dataFiles(), before);
        EXPECT_EQ(p.t->cards.cardCheckState, "");
        EXPECT_EQ(p.w().Annettu[0].tag(), "");
        EXPECT_TRUE(p.paidFieldFocused());
    }
}

TEST(TypedCardTender, ASwipedCardInAWithdrawalOf2000PassesToTheCheck) {
    TypedCardTill p("2000.00", "2000.00", false);
    p.t->sale.paymentOnlyMode = -1;
    p.w().maframe.setCaption("Nosto");
    p.enterCard(typedCardTrack(kBankCard));
    EXPECT_EQ(p.prompts(), std::vector<std::string>{kNotCompletedYet});
    EXPECT_EQ(p.w().maots.tag(), "    2000.00");
    EXPECT_EQ(callsFrom(*p.t, "applyCardUsageLimits").size(), 1U);
}

// A card that passes goes on to its usage limits with the amount for the card. Those cannot
// complete a payment yet: the cashier is told, and the card is given up with nothing written.
TEST(TypedCardTender, ACardThatPassesGoesToItsUsageLimitsWithTheAmountForIt) {
    struct Case {
        const char* name;
        const char* part;
        const char* maots;
        bool cardPart;
    };
    for (const Case& c : std::vector<Case>{
             {"whole total", "", "      50.00", false},
             {"part typed before the slash", "30", "30", false},
             {"the card part of a split payment", "", "      50.00", true},
         }) {
        SCOPED_TRACE(c.name);
        TypedCardTill p("50.00", "50.00");
        p.w().Takaisine.setTag(c.part);
        p.w().mop[4].setEnabled(true);
        if (c.cardPart) {
            p.w().malab[0].setCaption("Osasumma");
            p.t->sale.cardPartPaymentRest = "50.00";
        }
        const auto before = p.dataFiles();

        p.enterCard(typedCardTrack(kBankCard));

        EXPECT_EQ(p.w().maots.tag(), c.maots);
        EXPECT_EQ(callsFrom(*p.t, "applyCardUsageLimits").size(), 1U);
        EXPECT_EQ(p.w().mop[4].enabled(), !c.cardPart);
        EXPECT_EQ(p.prompts(), std::vector<std::string>{kNotCompletedYet});
        EXPECT_EQ(p.t->cards.cardCheckState, "");
        EXPECT_EQ(p.w().Annettu[0].text(), "50.00");
        EXPECT_EQ(p.w().Annettu[0].tag(), "");
        EXPECT_TRUE(p.w().vtex[1].visible());
        EXPECT_TRUE(p.w().Annettu[0].enabled());
        EXPECT_TRUE(p.paidFieldFocused());
        // Nothing is stored, and the rest of a split payment waits for a card that completes.
        EXPECT_EQ(p.dataFiles(), before);
        if (c.cardPart) {
            EXPECT_EQ(p.t->sale.cardPartPaymentRest, "50.00");
        }
    }
}

// A combined card offers its usages in the list; Enter takes the chosen one to its limits, Esc
// gives the card up.
TEST(TypedCardTender, TheUsageListTakesTheChosenUsageOrGivesTheCardUp) {
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "Esc");
        TypedCardTill p("50.00", "50.00");
        const auto before = p.dataFiles();
        p.enterCard(typedCardTrack("9248000012345677", '7'));
        ASSERT_TRUE(p.w().frapklist.visible());
        ASSERT_EQ(p.w().pklist.listCount(), 2);
        EXPECT_EQ(p.t.driver.focusedName(), "pklist");
        EXPECT_TRUE(p.prompts().empty());

        if (enter) {
            p.t.driver.pressKey(ui::kKeyDown);
            p.t.driver.pressKey(ui::kKeyReturn);
            const auto calls = callsFrom(*p.t, "applyCardUsageLimits");
            ASSERT_EQ(calls.size(), 1U);
            EXPECT_EQ(calls[0].detail, p.w().pklist.list(1));
            EXPECT_EQ(p.prompts(), std::vector<std::string>{kNotCompletedYet});
        } else {
            p.t.driver.pressKey(ui::kKeyEscape);
            EXPECT_TRUE(callsFrom(*p.t, "applyCardUsageLimits").empty());
            EXPECT_TRUE(p.prompts().empty());
        }
        EXPECT_FALSE(p.w().frapklist.visible());
        EXPECT_FALSE(p.w().mapic[0].visible());
        EXPECT_TRUE(p.w().maline.visible());
        EXPECT_TRUE(p.w().Annettu[0].enabled());
        EXPECT_TRUE(p.paidFieldFocused());
        EXPECT_EQ(p.dataFiles(), before);
    }
}

TEST(TypedCardTender, ATypedCardWithoutExpiryOpensTheExpiryField) {
    TypedCardTill p("20.00", "20.00");
    p.enterCard(kBankCard);
    EXPECT_EQ(p.t->cards.cardCheckState, "KK");
    EXPECT_EQ(p.w().malab[1].caption(), "Kortin nro");
    EXPECT_EQ(p.w().malab[2].caption(), "Voimassa");
    EXPECT_TRUE(p.w().malab[2].visible());
    EXPECT_TRUE(p.w().kkvv.visible());
    EXPECT_EQ(p.t.app.activeControl(), &p.w().kkvv);
    EXPECT_TRUE(callsFrom(*p.t, "applyCardUsageLimits").empty());
}

// The expiry field takes digits, "-" and "/"; an accepted month and year goes back to the paid
// field, whose focus runs the step again with the expiry; Up drops the card, Esc empties.
TEST(TypedCardTender, TheExpiryFieldTakesMonthAndYearAndRunsTheStepAgain) {
    struct Case {
        const char* typed;
        int key;
        // What the field holds after the keys were typed.
        const char* held;
        int16_t message;
        bool backToPaidField;
    };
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
        ASSERT_EQ(p.t.driver.focusedName(), "kkvv");
        p.t.driver.typeText(c.typed);
        EXPECT_EQ(p.w().kkvv.text(), c.held);
        p.t.boxes.clear();
        p->standInCalls.clear();

        p.t.driver.pressKey(c.key);

        if (!c.backToPaidField) {
            EXPECT_EQ(p.prompts(), c.message == 0
                                       ? std::vector<std::string>{}
                                       : std::vector<std::string>{numberedPrompt(c.message)});
            EXPECT_EQ(p.t.driver.focusedName(), "kkvv");
            EXPECT_EQ(p.w().kkvv.text(), c.key == ui::kKeyEscape ? "" : c.held);
            continue;
        }
        EXPECT_FALSE(p.w().kkvv.visible());
        EXPECT_FALSE(p.w().malab[2].visible());
        if (c.key == ui::kKeyUp) {
            // The typed card is dropped: the paid field is back, with no step run.
            EXPECT_TRUE(p.prompts().empty());
            EXPECT_TRUE(callsFrom(*p.t, "applyCardUsageLimits").empty());
            EXPECT_TRUE(p.paidFieldFocused());
        } else {
            // The step ran again with the expiry: the card passed on to its usage limits.
            EXPECT_EQ(p.prompts(), std::vector<std::string>{kNotCompletedYet});
            EXPECT_EQ(callsFrom(*p.t, "applyCardUsageLimits").size(), 1U);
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
        std::string noted;
    };
    for (const Case& c : std::vector<Case>{
             {"taken to the bank, card kept",
              typedCardTrack(kCardTakenToBank, '2'),
              ui::kAnswerYes,
              {"Otitko maksukortin pois ?"},
              "*23LK" + std::string(kCardTakenToBank) + "|Kyll\xE4"},
             {"taken to the bank, card not kept",
              typedCardTrack(kCardTakenToBank, '2'),
              ui::kAnswerNo,
              {"Otitko maksukortin pois ?"},
              "*23LK" + std::string(kCardTakenToBank) + "|Ei"},
             {"not to be accepted: nothing asked",
              typedCardTrack(kCardNotAccepted, '2'),
              ui::kAnswerYes,
              {},
              "*33LK" + std::string(kCardNotAccepted) + "|Ei"},
         }) {
        SCOPED_TRACE(c.name);
        TypedCardTill p("20.00", "20.00");
        p.t.boxes.queueAnswer(ui::kAnswerOk);
        p.t.boxes.queueAnswer(c.answer);
        const auto before = p.dataFiles();

        p.enterCard(c.track);

        ASSERT_GE(p.t.boxes.shown().size(), 1U);
        std::vector<std::string> questions;
        for (std::size_t i = 1; i < p.t.boxes.shown().size(); ++i) {
            questions.push_back(p.t.boxes.shown()[i].prompt);
            EXPECT_EQ(p.t.boxes.shown()[i].title, "Kysymys");
            EXPECT_EQ(p.t.boxes.shown()[i].style, ui::kYesNo + ui::kIconQuestion);
        }
        EXPECT_EQ(questions, c.questions);
        // The notice in DALMO.013: a notification of the barred card, whether it was taken.
        EXPECT_EQ(p.w().pois.tag() + "|" + p.w().pois.text(), c.noted);
        const std::string notes = readBytes(p.t->dataFolder + "DALMO.013");
        ASSERT_EQ(notes.size(), 83U);
        EXPECT_EQ(notes.substr(13, 2), "31");
        EXPECT_EQ(notes.substr(60, 2), c.noted.substr(1, 1) + " ");
        EXPECT_EQ(notes[69], c.noted.ends_with("|Ei") ? '0' : '1');
        EXPECT_EQ(p.w().malab[1].caption(), "Annettu");
        EXPECT_EQ(p.w().kkvv.text(), "");
        EXPECT_EQ(p.dataFiles(), before);
        EXPECT_EQ(p.w().Annettu[0].tag(), "");
        EXPECT_TRUE(p.paidFieldFocused());
    }
}

}  // namespace
}  // namespace sale
