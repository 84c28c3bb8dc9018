#include "sale/card_payment_completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "admin/settings_window.h"
#include "cards/cards_state.h"
#include "core/menu_window.h"
#include "core/record_files.h"
#include "core/startup_check.h"
#include "devices/devices_state.h"
#include "platform/text.h"
#include "reports/report_sort.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/card_sale_till.h"
#include "tests/support/card_transaction_records.h"
#include "tests/support/kill_table.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/scripted_verifier.h"
#include "ui/key_codes.h"
#include "ui/message_box.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::CardSaleTill;
using testing_support::cardTermsLineWithLimits;
using testing_support::kBankCard;
using testing_support::kCombinedCard;
using testing_support::numberedPrompt;
using testing_support::swipedTrack;

// The bank card's terms with its limits.
std::string bankTerms(const char* minimum, const char* authorisation, const char* maximum,
                      const char* identification = "1000") {
    return cardTermsLineWithLimits("9246", '1', "  ", minimum, identification, authorisation,
                                   maximum);
}

// What a refused card leaves: nothing written, the card given up, the amount to pay back in the
// paid field with the focus.
void expectCardGivenUp(CardSaleTill& p, const std::vector<std::string>& before, const char* toPay) {
    EXPECT_EQ(p.dataFiles(), before);
    EXPECT_EQ(p.t->cards.cardCheckState, "");
    EXPECT_EQ(p.w().paymentCodeText(), "");
    EXPECT_EQ(p.w().Annettu[0].text(), toPay);
    EXPECT_TRUE(p.w().Annettu[0].enabled());
    EXPECT_TRUE(p.w().Annettu[2].enabled());
    EXPECT_TRUE(p.w().vtex[1].visible());
    EXPECT_TRUE(p.w().maline.visible());
    EXPECT_FALSE(p.w().mapic[0].visible());
    EXPECT_FALSE(p.w().mapic[2].visible());
    EXPECT_TRUE(p.paidFieldFocused());
}

// The refund check forms the settlement batch first: the till has what the batch needs.
void connectTheSettlementBatch(CardSaleTill& p) {
    p.t.hooks.sortCardWorkCopy = [](core::Till& x) { return reports::sortRecordFile(x, -1); };
    p.t.app.form<admin::SettingsWindow>(*p.t).yrtie[10].setText("tili_XXXX.dat");
}

// A payment of 50.00 by the bank card since the last batch, which covers a refund of 20.00.
void payEarlierByTheBankCard(CardSaleTill& p) {
    std::string record = testing_support::cardTransactionRecord("  ", "1234567", '2', '0', 5000);
    record.replace(15, 19, "000" + std::string(kBankCard));
    testing_support::writeBytes(p.t->dataFolder + "DALMO.013", record);
}

// The amount limits of the terms: the minimum (a refund is asked of the card records instead)
// and the maximum, whose question defaults to No.
TEST(CardUsageLimits, TheTermsTakeOrRefuseTheAmount) {
    struct Case {
        const char* name;
        const char* total;
        std::string terms;
        int answer;  // to the over-limit question, when asked
        bool refundAllowed;
        std::vector<std::string> prompts;
        bool beep;  // the minimum's box, after a beep
        bool stored;
    };
    const std::string minimum10 = " Oston on oltava v\xE4hint\xE4\xE4n 10 euroa ";
    const std::string above500 =
        " Summa ylitt\xE4\xE4 kortille sallitun 500. \r\n Hyv\xE4ksytk\xF6 ylityksen omalla "
        "riskill\xE4 ? ";
    for (const Case& c : std::vector<Case>{
             {"the minimum itself",
              "10.00",
              bankTerms("10", "1000", "500"),
              0,
              false,
              {},
              false,
              true},
             {"below the minimum",
              "9.99",
              bankTerms("10", "1000", "500"),
              0,
              false,
              {minimum10},
              true,
              false},
             {"the maximum itself",
              "500.00",
              bankTerms("10", "1000", "500"),
              0,
              false,
              {},
              false,
              true},
             {"above the maximum, No",
              "500.01",
              bankTerms("10", "1000", "500"),
              ui::kAnswerNo,
              false,
              {above500},
              false,
              false},
             {"above the maximum, Yes",
              "500.01",
              bankTerms("10", "1000", "500"),
              ui::kAnswerYes,
              false,
              {above500},
              false,
              true},
             {"a refund not allowed",
              "-20.00",
              bankTerms("10", "1000", "500"),
              0,
              false,
              {numberedPrompt(139)},
              false,
              false},
             {"a refund allowed",
              "-20.00",
              bankTerms("10", "1000", "500"),
              0,
              true,
              {},
              false,
              true},
         }) {
        SCOPED_TRACE(c.name);
        CardSaleTill p(c.total, c.total);
        p.setBankCardTerms(c.terms);
        connectTheSettlementBatch(p);
        if (c.refundAllowed) payEarlierByTheBankCard(p);
        if (c.answer != 0) p.t.boxes.queueAnswer(c.answer);
        const auto before = p.dataFiles();

        p.enterCard(swipedTrack(kBankCard));

        EXPECT_EQ(p.prompts(), c.prompts);
        if (c.beep) {
            // The label of the usage entry, its 40 columns right-trimmed.
            EXPECT_EQ(p.t.boxes.shown()[0].title, "LIIKEPANKIN PANKKIKORTTI            pank");
            EXPECT_TRUE(p.t.boxes.shown()[0].beepedBefore);
            EXPECT_EQ(p.t.boxes.shown()[0].style, ui::kOkOnly);
        }
        if (c.answer != 0) {
            EXPECT_EQ(p.t.boxes.shown()[0].title, "Kysymys");
            EXPECT_EQ(p.t.boxes.shown()[0].style,
                      ui::kYesNo + ui::kIconQuestion + ui::kDefaultButton2);
        }
        if (c.stored) {
            EXPECT_NE(p.dataFiles(), before);
            EXPECT_EQ(p.focused(), "mop(0)");
        } else {
            expectCardGivenUp(p, before, platform::trim(c.total).c_str());
        }
    }
}

// Blank terms: no minimum, every positive amount over the maximum, every purchase authorised.
TEST(CardUsageLimits, BlankTermsAskTheMaximumAndAnAuthorisationOfEveryPurchase) {
    CardSaleTill p("0.05", "0.05");
    p.setBankCardTerms(cardTermsLineWithLimits("9246", '1', "  ", "", "", "", ""));
    p.t.boxes.queueAnswer(ui::kAnswerYes);
    p.enterCard(swipedTrack(kBankCard));
    ASSERT_EQ(p.t.boxes.shown().size(), 1U);
    EXPECT_EQ(p.t.boxes.shown()[0].prompt.substr(0, 35),
              " Summa ylitt\xE4\xE4 kortille sallitun 0.");
    EXPECT_EQ(p.focused(), "varmkdi");
}

// Where the authorisation comes from: none needed below the limit, online when an authoriser is
// installed, by phone otherwise; a withdrawal needs one online.
TEST(CardUsageLimits, TheRouteToTheAuthorisation) {
    struct Case {
        const char* name;
        bool slashFirst;
        bool withdrawal;
        int16_t authoriser;
        const char* onlineCode;
        // "stored", "phone" or "137".
        std::string outcome;
        bool displayed;
    };
    for (const Case& c : std::vector<Case>{
             {"below the limit", false, false, 0, "", "stored", false},
             {"slash first: the limit 0", true, false, 0, "", "phone", false},
             {"online code obtained", true, false, 1, "123455", "stored", true},
             {"online, nothing obtained", true, false, 1, "", "phone", true},
             {"withdrawal, no authoriser", false, true, 0, "", "137", false},
             {"withdrawal, nothing obtained", false, true, 1, "", "137", true},
             {"withdrawal, code obtained", false, true, 1, "123455", "stored", true},
         }) {
        SCOPED_TRACE(c.name);
        CardSaleTill p("50.00", "50.00", !c.withdrawal);
        if (c.withdrawal) {
            p.t->sale.paymentOnlyMode = -1;
            sale::showPaymentFrame(*p.t, p.w(), core::PaymentFrameKind::CashWithdrawal);
        }
        p.t->sale.floorLimitOverride = c.slashFirst ? -1 : 0;
        testing_support::ScriptedVerifier verifier;
        if (c.authoriser != 0) {
            verifier.install(*p.t);
            verifier.code = c.onlineCode;
            verifier.result = verifier.code.empty() ? "05" : "00";
        }
        // A refusal of the authoriser is shown before anything else.
        std::vector<std::string> refused;
        if (c.authoriser != 0 && verifier.code.empty()) refused = {"Varmennus ei onnistunut."};
        const auto before = p.dataFiles();

        p.enterCard(swipedTrack(kBankCard));

        EXPECT_EQ(verifier.authorisations(), c.displayed ? 1 : 0);
        if (c.displayed) {
            EXPECT_EQ(platform::left(p.t->devices.customerDisplayBuffer, 20),
                      "ODOTA HETKI  .......");
        }
        if (c.outcome == "stored") {
            EXPECT_EQ(p.prompts(), refused);
            EXPECT_NE(p.dataFiles(), before);
            EXPECT_EQ(p.focused(), "mop(0)");
        } else if (c.outcome == "phone") {
            EXPECT_EQ(p.prompts(), refused);
            EXPECT_EQ(p.focused(), "varmkdi");
            EXPECT_EQ(p.w().malab[4].caption(), "Soita varmennus puh. 0101234567  ");
            EXPECT_TRUE(p.w().mapic[2].visible());
            EXPECT_TRUE(p.w().mapic[0].visible());
            EXPECT_FALSE(p.w().maline.visible());
            EXPECT_FALSE(p.w().APUTXT.visible());
            EXPECT_FALSE(p.w().Annettu[0].enabled());
            EXPECT_FALSE(p.w().Annettu[2].enabled());
            EXPECT_NE(p.w().ohje.caption().find("Varmistuspyynt\xF6"), std::string::npos);
            EXPECT_EQ(p.dataFiles(), before);
        } else {
            refused.push_back(numberedPrompt(137));
            EXPECT_EQ(p.prompts(), refused);
            expectCardGivenUp(p, before, "50.00");
        }
    }
}

// The phone authorisation code: digits only; a bank card's code is six characters passing the
// check digit, a credit card's anything; "9999" takes the shop's own risk unless the card
// refuses it.
TEST(AuthorisationCodeField, TakesTheCodeTheCardAllows) {
    struct Case {
        const char* name;
        const char* card;
        const char* serviceCode;
        bool creditUsage;
        const char* typed;
        int key;
        const char* held;  // the field after the keys; "" when the message emptied it
        int16_t message;
        bool stored;
    };
    for (const Case& c : std::vector<Case>{
             {"bank card, good code", kBankCard, "201", false, "123455", ui::kKeyReturn, "123455",
              0, true},
             {"bank card, Down", kBankCard, "201", false, "123455", ui::kKeyDown, "123455", 0,
              true},
             {"bank card, five digits", kBankCard, "201", false, "12345", ui::kKeyReturn, "", 61,
              false},
             {"bank card, wrong check digit", kBankCard, "201", false, "123456", ui::kKeyReturn, "",
              61, false},
             {"letters are not typed", kBankCard, "201", false, "12a34b55", ui::kKeyReturn,
              "123455", 0, true},
             {"nothing typed", kBankCard, "201", false, "", ui::kKeyReturn, "", 60, false},
             {"own risk", kBankCard, "201", false, "9999", ui::kKeyReturn, "9999", 0, true},
             {"own risk refused", kBankCard, "241", false, "9999", ui::kKeyReturn, "", 136, false},
             {"credit card, any code", kCombinedCard, "201", true, "42", ui::kKeyReturn, "42", 0,
              true},
             {"Esc keeps the code", kBankCard, "201", false, "1234", ui::kKeyEscape, "1234", 0,
              false},
         }) {
        SCOPED_TRACE(c.name);
        CardSaleTill p("150.00", "150.00");
        const auto before = p.dataFiles();
        p.enterCard(swipedTrack(c.card, '7', c.serviceCode));
        if (c.creditUsage) {
            ASSERT_EQ(p.focused(), "pklist");
            p.t.driver.pressKey(ui::kKeyDown);
            p.t.driver.pressKey(ui::kKeyReturn);
        }
        ASSERT_EQ(p.focused(), "varmkdi");
        p.t.driver.typeText(c.typed);
        p.t.driver.pressKey(c.key);

        if (c.stored) {
            EXPECT_TRUE(p.prompts().empty());
            EXPECT_NE(p.dataFiles(), before);
            EXPECT_EQ(p.focused(), "mop(0)");
            EXPECT_EQ(p.w().varmkdi.text(), c.held);
            EXPECT_FALSE(p.w().mapic[2].visible());
            continue;
        }
        EXPECT_EQ(p.prompts(), c.message == 0
                                   ? std::vector<std::string>{}
                                   : std::vector<std::string>{numberedPrompt(c.message)});
        EXPECT_EQ(p.w().varmkdi.text(), c.held);
        EXPECT_EQ(p.focused(), "varmkdi");
        EXPECT_EQ(p.dataFiles(), before);
    }
}

// Up leaves the code box: the card is given up and the paid field offers the total again.
TEST(AuthorisationCodeField, UpGivesTheCardUp) {
    CardSaleTill p("150.00", "150.00");
    const auto before = p.dataFiles();
    p.enterCard(swipedTrack(kBankCard));
    ASSERT_EQ(p.focused(), "varmkdi");
    p.t.driver.typeText("12");
    p.t.driver.pressKey(ui::kKeyUp);
    EXPECT_EQ(p.w().varmkdi.text(), "");
    EXPECT_FALSE(p.w().malab[2].visible());
    expectCardGivenUp(p, before, "150.00");
}

// The card part of the receipt: identification asked above the card's limit (100.00), the
// signature message of a typed card, the voucher number line.
TEST(CardPaymentCompletion, AsksIdentificationAboveTheLimitAndASignatureForATypedCard) {
    struct Case {
        const char* name;
        const char* total;
        bool typed;
        std::vector<std::string> prompts;
        bool identification;
    };
    for (const Case& c : std::vector<Case>{
             {"swiped, at the limit", "100.00", false, {}, false},
             {"swiped, above the limit", "100.01", false, {numberedPrompt(58)}, true},
             {"typed, below the limit", "20.00", true, {numberedPrompt(62)}, false},
             {"typed, above the limit",
              "120.00",
              true,
              {numberedPrompt(58), numberedPrompt(62)},
              true},
         }) {
        SCOPED_TRACE(c.name);
        CardSaleTill p(c.total, c.total);
        p.setBankCardTerms(bankTerms("", "1000", "9999", "100"));
        const int32_t n0 = p.journalCount();
        if (c.typed) {
            p.enterCard(kBankCard);
            p.t.driver.typeText("1228");
            p.t.driver.pressKey(ui::kKeyReturn);
            ASSERT_EQ(p.focused(), "varmkdi");
            p.t.driver.typeText("123455");
            p.t.driver.pressKey(ui::kKeyReturn);
        } else {
            p.enterCard(swipedTrack(kBankCard));
        }
        EXPECT_EQ(p.prompts(), c.prompts);
        const std::vector<std::string> identification = {
            "", " TUNNISTUS    ( ) ajokortti ( ) passi ", "",
            " _________    ( ) muu _______________ ", ""};
        std::vector<std::string> slip;
        for (int i = 0; i < p.w().myylistc.listCount(); ++i) slip.push_back(p.w().myylistc.list(i));
        const bool hasLines = std::search(slip.begin(), slip.end(), identification.begin(),
                                          identification.end()) != slip.end();
        EXPECT_EQ(hasLines, c.identification);
        EXPECT_EQ(p.journalCount(), n0 + 2);
        // The card's closing record: 10 + the payment code.
        EXPECT_EQ(p.record(p.journalCount()).attribute, c.typed ? 10 : 19);
        EXPECT_EQ(p.focused(), "mop(0)");
    }
}

// A commit that stores nothing (the product is gone from the register) has said why; the card
// is given up with the lists as before and no after-sale options.
TEST(CardPaymentCompletion, ACommitThatStoresNothingGoesBackToThePaidField) {
    CardSaleTill p("50.00", "50.00");
    p->sale.line(1).itemCode = "9999";
    const auto before = p.dataFiles();
    std::vector<std::string> receipt;
    for (int i = 0; i < p.w().myylista.listCount(); ++i) receipt.push_back(p.w().myylista.list(i));

    p.enterCard(swipedTrack(kBankCard));

    EXPECT_EQ(p.prompts(), std::vector<std::string>{numberedPrompt(3)});
    std::vector<std::string> after;
    for (int i = 0; i < p.w().myylista.listCount(); ++i) after.push_back(p.w().myylista.list(i));
    EXPECT_EQ(after, receipt);
    EXPECT_FALSE(p.w().mapic[1].visible());
    EXPECT_EQ(p->sale.saleLineCount, 1) << "the sale stays open";
    expectCardGivenUp(p, before, "50.00");
}

// Killed at any write, a card payment is after the restart stored whole or not at all.
TEST(CardPaymentCompletion, AKilledCardPaymentIsStoredWholeOrNotAtAll) {
    // The frame as the card steps leave it for the completion: a swiped card of 50.00.
    CardSaleTill c("50.00", "50.00");
    sale::setPaymentCode(*c.t, core::PaymentCode::MagneticTrack);
    sale::setTenderedAmount(*c.t, "      50.00");
    c.w().pklist.addItem(std::string(40, ' ') + testing_support::cardTermsLine("9246", '1', "  "));
    c.w().pklist.setListIndex(0);
    const SaleState state = c->sale;
    const auto table = testing_support::killAtEveryChange(
        c.t.folder->path(),
        [&] {
            c->files.closeAll();
            c->writeModeDepth = 0;
            c->sale = state;
            c.t.boxes.clear();
        },
        [&] {
            core::manageDataFiles(*c, 0);
            completeCardPayment(*c);
            if (c->sale.saleLineCount != 0) throw std::runtime_error("not stored");
        },
        [&] {
            core::manageDataFiles(*c, 0);
            core::checkDatabaseAtStart(*c);
            return c.t.boxes.shown().empty();
        },
        [](const std::string& name) {
            return name.rfind("DALMO.", 0) == 0 && !name.starts_with("DALMO.KPX");
        });
    EXPECT_GT(table.points, 10);
    EXPECT_EQ(table.broken, 0) << table.describe();
}

// The split payment: 4.00 in cash of 10.00, the rest of 6.00 by card in a voucher of its own.
class SplitPayment : public testing::Test {
  protected:
    SplitPayment() : p("10.00", "10.00") {
        p->settingsLoadedTime = p.t.clock->now();
        p.t.boxes.queueAnswer(ui::kAnswerYes);
        p.enter("4");
        p.t.boxes.clear();
    }
    void press(int key) { p.t.driver.pressKey(key); }
    // Option 0 opens the card part's frame; Enter on its amount goes to the paid field.
    void openCardPart() {
        ASSERT_EQ(p.focused(), "mop(0)");
        press(ui::kKeyReturn);
        ASSERT_EQ(p.focused(), "mtili");
        EXPECT_EQ(p.w().maframe.caption(), "Korttimaksu");
        EXPECT_EQ(p.w().mtili.text(), "6.00");
        press(ui::kKeyReturn);
        ASSERT_EQ(p.focused(), "Annettu(0)");
    }
    void swipe(const std::string& track) {
        p.t.driver.typeText(track);
        press(ui::kKeyReturn);
    }

    CardSaleTill p;
};

TEST_F(SplitPayment, TheCardPartIsAVoucherOfItsOwnAndEndsTheRest) {
    const int32_t afterCash = p.journalCount();
    EXPECT_EQ(p.record(afterCash).recordType.view(), "A");
    EXPECT_EQ(p->sale.cardPartPaymentRest, "6.00");
    openCardPart();
    EXPECT_NE(p.w().ohje.caption().find("INFO"), std::string::npos);

    swipe(swipedTrack(kBankCard));

    ASSERT_EQ(p.journalCount(), afterCash + 1);
    const auto closing = p.record(p.journalCount());
    EXPECT_EQ(closing.recordType.view(), "N");
    EXPECT_EQ(closing.amount3, testing_support::money("-1"));
    EXPECT_EQ(closing.amount2, testing_support::money("6.00"));
    EXPECT_EQ(closing.attribute, 19);
    EXPECT_FALSE(p.w().mop[4].enabled());
    EXPECT_EQ(p->sale.cardPartPaymentRest, "0.00");
    ASSERT_EQ(p.focused(), "mop(0)");
    press(ui::kKeyReturn);
    EXPECT_EQ(p.focused(), "Tkoodi0");
}

// A card refused on the way (below its minimum) leaves the whole rest: the frame offers 6.00
// again, and Up, Up offers to book it as cash.
TEST_F(SplitPayment, ACardRefusedOnTheWayLeavesTheWholeRest) {
    p.setBankCardTerms(bankTerms("10", "1000", "9999"));
    openCardPart();
    const auto before = p.dataFiles();

    swipe(swipedTrack(kBankCard));

    EXPECT_EQ(p.prompts(),
              std::vector<std::string>{" Oston on oltava v\xE4hint\xE4\xE4n 10 euroa "});
    EXPECT_EQ(p.dataFiles(), before);
    EXPECT_EQ(p->sale.cardPartPaymentRest, "6.00");
    EXPECT_EQ(p.w().Annettu[0].text(), "6.00");
    EXPECT_TRUE(p.paidFieldFocused());
    p.t.boxes.clear();
    p.t.boxes.queueAnswer(ui::kAnswerNo);
    press(ui::kKeyUp);
    press(ui::kKeyUp);
    ASSERT_EQ(p.prompts().size(), 1U);
    EXPECT_NE(p.prompts()[0].find("jäljellä 6.00 euroa"_w), std::string::npos);
}

}  // namespace
}  // namespace sale
