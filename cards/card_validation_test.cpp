/*
 * Exercises the card check end to end on a test till: range table, terms and blacklist files are
 * written to its data folder, a card is swiped or typed into a payment form, and the outcome is
 * read back. Results show in the check state, the boxes shown, the form's usage list and the slip
 * texts, so the tests compare these rather than a return value. The first three tests call the
 * digit, entry and expiry helpers directly, without the fixture. The others share one till, form
 * and frame within a test, so a later card there meets whatever the earlier one left.
 */
#include "cards/card_validation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/card_expiry.h"
#include "cards/card_number.h"
#include "cards/card_refusal.h"
#include "cards/cards_state.h"
#include "core/system_records.h"
#include "core/write_mode_scope.h"
#include "platform/day_number.h"
#include "platform/text.h"
#include "tests/support/card_payment_form.h"
#include "tests/support/card_table_lines.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/scripted_verifier.h"
#include "tests/support/temp_folder.h"
#include "tests/support/till_fixture.h"
#include "ui/message_box.h"

namespace cards {
namespace {

using namespace platform::literals;
using testing_support::blacklistRecord;
using testing_support::blacklistWith;
using testing_support::cardRangeLine;
using testing_support::cardTermsLine;
using testing_support::numberedPrompt;
using testing_support::padded;
using testing_support::writeBytes;

// Usages "13" let this card pay as bank card and as credit card. It is the range that tests the
// choice by the 19th track digit, the slip's usage line and the cut to one usage at a cash
// withdrawal.
const std::string kMixedRange =
    cardRangeLine("9248", "OSUUSPANKIN YHDISTELMAKORTTI", "13", true, true, "36", "", "LK");
// Two tests depend on this name: the word ELECTRON makes the check demand online authorisation
// whatever the track says, and the comma is where the slip's card label is cut.
const std::string kElectronRange =
    cardRangeLine("4571", "VISA ELECTRON, PANKKI", "3", false, true, "", "", "LK");

// Card ranges in table order: a foreign credit card "4" with a longer domestic prefix "4571"
// after it, a 15-digit foreign card, a bank card, a combined card and a card without terms.
std::string fixtureRanges() {
    // The order matters, because the last matching line wins: 4571000012345675 matches "4" and
    // then "4571" and keeps the latter, while 4000000098765433 matches "4" alone.
    return cardRangeLine("37", "ULKOMAINEN KORTTI", "3", false, false, "", "", "AX") + "\r\n" +
           cardRangeLine("4", "KANSAINVALINEN LUOTTOKORTTI", "3", false, false, "", "", "LK") +
           "\r\n" + kElectronRange + "\r\n" +
           cardRangeLine("9246", "LIIKEPANKIN PANKKIKORTTI", "1", true, true, "10") + "\r\n" +
           kMixedRange + "\r\n" +
           cardRangeLine("9249", "KORTTI ILMAN EHTOJA", "1", true, true, "10") + "\r\n";
}

// Terms are looked up by ten columns of prefix plus the usage digit, so the combined card 9248
// needs two lines. 9249 has none on purpose: its lookup finds nothing and the card is refused for
// want of an agreement.
std::string fixtureTerms() {
    std::string terms;
    for (const std::string& line :
         {cardTermsLine("37", '3', "AX"), cardTermsLine("4", '3', "LK"),
          cardTermsLine("4571", '3', "LK"), cardTermsLine("9246", '1', "  "),
          cardTermsLine("9248", '1', "  "), cardTermsLine("9248", '3', "LK")})
        terms += line + "\r\n";
    return terms;
}

// A swiped card: the number, the separator, expiry YYMM, the service code, eleven digits and
// the 19th track digit, the end sentinel.
std::string swiped(const std::string& number, const std::string& expiry, const std::string& service,
                   char digit19 = '0') {
    // After the separator come 4 expiry digits, 3 service digits and 11 zeros, 18 in all, which
    // puts digit19 at index 18, where the check looks for the usage digit. The default '0' is
    // below '5', so a combined card swiped without naming it pays by credit alone.
    return number + "=" + expiry + service + std::string(11, '0') + digit19 + "?";
}

// Holds the till, its form and the scripted authoriser for one test, and turns what a check leaves
// behind into values that can be compared.
class CardCheck : public testing::Test {
  protected:
    void SetUp() override {
        testing_support::writeNumberedMessages(*t);
        writeBytes(t->dataFolder + "DALMO.009", fixtureRanges());
        writeBytes(t->dataFolder + "DALMO.011", fixtureTerms());
        // One barred card and a range of cards under a warning.
        writeBytes(t->dataFolder + "DALMO.012",
                   blacklistWith(blacklistRecord("9248000011112227000", '2', '0') +
                                 blacklistRecord("9248000099990000000", '0', '3') +
                                 blacklistRecord("9248000099999999999", '0', '0')));
        // The files must be in place before the lookup lists are filled, since the check takes its
        // terms from the till's tables in memory. Tests that later rewrite DALMO.009 or DALMO.012
        // need no second fill, as a card check sees those changes itself.
        core::fillLookupLists(*t);
        // An installed online authoriser authorises: the card check's outcome stays in view.
        t->cards.cardVerifierMaker = &verifier;
        // The expiry cases hang on this date: a card ending 02/26 is expired, while one ending
        // 03/26 is still good in the middle of its last month.
        t.clock->set(platform::dayNumber(2026, 3, 15));
        form.show();
        // Hidden at the start, so that finding it visible later shows that the check opened the
        // choice of usages.
        form.frapklist.setVisible(false);
    }

    // Runs one card through the check as the payment step would. The tag picks the payment code,
    // and with it whether the card counts as swiped or typed.
    void check(const std::string& paid, const char* tag, const std::string& expiry = {}) {
        form.Annettu[0].setText(paid);
        frame.payment.code = core::paymentCodeOfText(tag);
        form.kkvv.setText(expiry);
        // The boxes pile up over the whole test, so the count taken here marks where those of this
        // check begin.
        shownAtStart_ = t.boxes.shown().size();
        // usageLimitCalls takes a filled name line as the sign that the usage limits ran, so one
        // left by an earlier card has to go first.
        t->cardSlip.nameLine.clear();
        form.varmkdi.setText("");
        validatePaymentCard(*t, frame);
    }
    // Tag "9" gives the magnetic track code, the one value that makes the check read the expiry
    // and service code from the track. No expiry is passed, so the expiry field is emptied.
    void swipe(const std::string& track) { check(track, "9"); }
    // The expiry is given as the cashier types it, month first: "1228" is turned into "2812"
    // before it is compared.
    void type(const std::string& number, const std::string& expiry) { check(number, "0", expiry); }
    std::string state() { return t->cards.cardCheckState; }
    // The slip texts by the menu window's lists that once held them in their tags; L(1) held "Y"
    // from a check that found several usages until the usage step wrote the usage line there.
    std::string slipText(int list) {
        const core::CardSlipTexts& slip = t->cardSlip;
        switch (list) {
            case 0:
                return slip.nameLine;
            case 1:
                // The flag hides the usage line. A test that reads a usage line here therefore
                // also shows that the flag was taken down after the check had set it.
                return slip.severalUsages ? "Y" : slip.usageLine;
            case 2:
                return slip.cardLabel;
            default:
                return slip.numberLine;
        }
    }
    // The boxes of the last check.
    std::vector<ui::ShownBox> boxes() const {
        return {t.boxes.shown().begin() + static_cast<std::ptrdiff_t>(shownAtStart_),
                t.boxes.shown().end()};
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> texts;
        for (const ui::ShownBox& box : boxes()) texts.push_back(box.prompt);
        return texts;
    }
    std::vector<std::string> usageEntries() const {
        std::vector<std::string> entries;
        for (int i = 0; i < form.pklist.listCount(); ++i) entries.push_back(form.pklist.list(i));
        return entries;
    }
    // The entry the usage limits were applied to: the usage list's selected entry once the limits
    // have written the slip's name line; none when they did not run.
    std::vector<std::string> usageLimitCalls() {
        // An empty name line means that the limits did not run, as when the customer still has to
        // choose a usage or the card was refused.
        if (slipText(0).empty()) return {};
        return {form.pklist.text()};
    }

    std::size_t shownAtStart_ = 0;
    // Whether an online authoriser is installed: "AutoVarma" set or not.
    void installAuthoriser(bool installed) {
        // SetUp only hands the scripted authoriser to the till. Until it is installed here the
        // check detects none, and cards that need online authorisation are refused.
        if (installed) {
            verifier.install(*t);
        } else {
            // Needed when a loop goes from a case with an authoriser to one without, because the
            // setting would otherwise last for the rest of the test.
            t->registry.remove("Asiakas", "AutoVarma");
        }
    }

    // Members are initialised in the order declared: the form is taken from the till's application
    // and the frame from the form, so the till has to stay ahead of both.
    testing_support::TestTill t;
    testing_support::ScriptedVerifier verifier;
    testing_support::CardPaymentTestForm& form = t.app.form<testing_support::CardPaymentTestForm>();
    CardPaymentFrame frame = form.frame();
};

TEST(CardLuhnDigit, ChecksTheLastDigitAgainstTheOthers) {
    struct Case {
        const char* number;
        bool valid;
    };
    // For 9248000012345677 every second digit from the right is doubled, with 9 taken off results
    // above 9. The digits then add up to 60, a multiple of ten, so the number holds, and ending it
    // in 6 gives 59. "x18" gives 0 + 2 + 8 = 10. An empty number fails, although its sum would be
    // 0.
    const Case cases[] = {
        {"79927398713", true},
        {"79927398710", false},
        {"", false},
        {"0", true},
        {"9248000012345677", true},
        {"9248000012345676", false},
        // A character that is not a digit counts as 0, as "018" does.
        {"x18", true},
        {"x19", false},
    };
    for (const Case& c : cases) EXPECT_EQ(checkLuhnDigit(c.number), c.valid) << c.number;
}

TEST(CardEntrySplit, StripsTheEndCharactersAndSplitsNumberAndTrack) {
    struct Case {
        const char* paid;
        const char* text;
        const char* number;
        const char* track;
    };
    // The text keeps what stands inside it, such as the blank and the letter in "28 12a201", while
    // the track data keeps digits alone and becomes "2812201". A closing "=" sorts above "9" and
    // is dropped like "?", and a blank left at the end goes too.
    const Case cases[] = {
        {"9248000012345677=2812201?", "9248000012345677=2812201", "9248000012345677", "2812201"},
        {"9248000012345677", "9248000012345677", "9248000012345677", ""},
        {"9248000012345677=28 12a201=", "9248000012345677=28 12a201", "9248000012345677",
         "2812201"},
        {"9248000012345677 ?", "9248000012345677", "9248000012345677", ""},
        // Only a last character above "9" goes first: "?" before ";" stays.
        {"9248000012345677?;", "9248000012345677?", "9248000012345677", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const CardEntry entry = splitCardEntry(c.paid);
        EXPECT_EQ(entry.text, c.text) << c.paid;
        EXPECT_EQ(entry.number, c.number) << c.paid;
        EXPECT_EQ(entry.trackData, c.track) << c.paid;
    }
}

TEST(CardExpiryWindow, ReadsTheTwoDigitYearTwentyYearsAhead) {
    struct Case {
        int year;
        const char* expiry;
        bool expired;
    };
    // Years up to twenty ahead count as coming. In 2026, "46" is 2046 and good, but "47" is 1947
    // and expired. In 2085, "04" and "05" are 2104 and 2105, while "84" is 2084 and expired. The
    // month of expiry itself still passes: "2603" holds on 15 March 2026.
    const Case cases[] = {
        {2026, "4612", false}, {2026, "4701", true},  {2026, "2602", true},
        {2026, "2603", false}, {2085, "0412", false}, {2085, "8612", false},
        {2085, "8412", true},  {2085, "8503", false}, {2085, "0512", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isCardExpired(c.expiry, platform::dayNumber(c.year, 3, 15)), c.expired)
            << c.year << " " << c.expiry;
    }
}

TEST_F(CardCheck, NumberedRefusalsLeaveNoState) {
    struct Case {
        std::string paid;
        int message;
    };
    // One case for each way out, in an order that matters to the check: 12 digits are too few and
    // 21 too many, both found before the range is looked for. 1234567890123452 has a correct check
    // digit but no range, and 9246000055554440 has a range but should end in 3.
    const Case cases[] = {
        {"924600000001", 56},
        {"924600000000000000018", 55},
        {"1234567890123452", 53},
        {"9246000055554440", 54},
    };
    for (const Case& c : cases) {
        // A leftover state is planted first, so that an empty one afterwards shows that the
        // refusal cleared it.
        t->cards.cardCheckState = "vanha";
        swipe(c.paid);
        EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(c.message)}) << c.paid;
        EXPECT_EQ(state(), "") << c.paid;
    }
}

TEST_F(CardCheck, WithoutTheRangeTableEveryCardIsRefused) {
    std::remove((t->dataFolder + "DALMO.009").c_str());
    swipe(swiped("9246000055554443", "2812", "201"));
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(52)});
    EXPECT_EQ(state(), "");

    // An empty table is not a missing one: the file is there and can be read, but no line matches,
    // so the message is the one for an unknown card.
    writeBytes(t->dataFolder + "DALMO.009", "");
    swipe(swiped("9246000055554443", "2812", "201"));
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(53)});
    EXPECT_EQ(state(), "");
}

TEST_F(CardCheck, TheRangeTableIsReadAtEveryCardAndItsLastMatchWins) {
    // This card is refused later, as a typed card of a marked kind, but its range line stays
    // readable because it is stored as soon as the table has been searched.
    type("4571000012345675", "1228");
    EXPECT_EQ(getMatchedCardRangeLine(*t), kElectronRange);

    // Another till saves the table without the longer prefix: the next card finds "4".
    writeBytes(t->dataFolder + "DALMO.009",
               cardRangeLine("4", "KANSAINVALINEN LUOTTOKORTTI", "3", false, false, "", "", "LK") +
                   "\r\n" + kElectronRange.substr(0, 4) + "\r\n");
    // The table now holds "4" and a line that is just "4571". Though shorter than the ten prefix
    // columns, that line still matches and wins over "4" by coming later.
    type("4571000012345675", "");
    EXPECT_EQ(platform::left(getMatchedCardRangeLine(*t), 10), "4571      ");
    // A line of the prefix alone is padded to the table's 70 columns.
    EXPECT_EQ(getMatchedCardRangeLine(*t), padded("4571", 70));
}

TEST_F(CardCheck, ASwipedCardGivesItsNumberTrackAndExpiry) {
    // The sentinel is stripped from the stored track text, and the paid field, which held the
    // whole track, is left with the number alone. The state is the prefix in its full ten columns,
    // hence the blanks after "9246".
    swipe(swiped("9246000055554443", "2812", "201"));
    EXPECT_EQ(t->cards.cardNumber, "9246000055554443");
    EXPECT_EQ(form.Annettu[0].text(), "9246000055554443");
    EXPECT_EQ(t->cards.cardTrackText, "9246000055554443=2812201000000000000");
    EXPECT_EQ(t->cards.cardExpiry, "2812");
    EXPECT_EQ(t->cards.cardAuthorisationMode, CardAuthorisationMode::NoneRequired);
    EXPECT_EQ(state(), "9246      ");
    EXPECT_EQ(t->cards.foreignCardFlag, 0);
}

TEST_F(CardCheck, ACombinedCardFromTheTrackIsOfferedByItsNineteenthDigit) {
    // "2": credit alone, handed on at once and shown as the result.
    swipe(swiped("9248000012345677", "2812", "201", '2'));
    // The digit '2' is below '5', so usages "13" shrink to "3". With a single usage there is
    // nothing to choose, and the card goes straight on to the usage limits.
    const std::string credit = padded("OSUUSPANKIN YHDISTELMAKORTTI        luottokortti ", 40) +
                               cardTermsLine("9248", '3', "LK");
    EXPECT_EQ(usageEntries(), std::vector<std::string>{credit});
    EXPECT_EQ(slipText(1), "");
    EXPECT_EQ(form.maots.caption(), credit);
    EXPECT_EQ(usageLimitCalls(), std::vector<std::string>{credit});
    EXPECT_FALSE(form.frapklist.visible());

    // "7": both usages, the customer chooses.
    form.mapic[0].setVisible(false);
    // The picture and the line start out opposite to what the choice of usages should leave, so
    // the expectations below show that the check switched them.
    form.maline.setVisible(true);
    swipe(swiped("9248000012345677", "2812", "201", '7'));
    EXPECT_EQ(usageEntries(), (std::vector<std::string>{
                                  padded("OSUUSPANKIN YHDISTELMAKORTTI        pankkikortti ", 40) +
                                      cardTermsLine("9248", '1', "  "),
                                  credit}));
    EXPECT_EQ(slipText(1), "Y");
    EXPECT_EQ(form.pklist.listIndex(), 0);
    EXPECT_EQ(t->lastFieldHelp, 56);
    EXPECT_TRUE(form.frapklist.visible());
    EXPECT_TRUE(form.pklist.hasFocus());
    EXPECT_TRUE(form.mapic[0].visible());
    EXPECT_FALSE(form.maline.visible());
    // With two usages the limits wait for the customer's choice, although the first entry is
    // already selected.
    EXPECT_TRUE(usageLimitCalls().empty());
    EXPECT_EQ(form.maots.caption(), padded("OSUUSPANKIN YHDISTELMAKORTTI", 35));
    EXPECT_TRUE(prompts().empty());
}

TEST_F(CardCheck, TheServiceCodeDecidesByTheTrack) {
    struct Case {
        std::string paid;
        std::string refusal;  // "" accepted
        CardAuthorisationMode mode;
        int16_t authoriser = 0;
    };
    const std::string refusal2 = cardRefusalText(CardRefusalReason::domesticUseOnly);
    const std::string refusal3 = cardRefusalText(CardRefusalReason::needsOnlineAuthorisation);
    const std::string refusal4 = cardRefusalText(CardRefusalReason::notForPurchases);
    const auto none = CardAuthorisationMode::NoneRequired;
    // The service code is digits 5 to 7 of the track data, so "2812" + "501" gives s1 "5", s2 "0"
    // and s3 "1". The 15-digit card carries "555", which would be refused as domestic only if it
    // were not replaced by "201". In "281220" the seventh digit is absent, and an absent s3 is
    // refused like "0".
    const Case cases[] = {
        // s1 above "4": foreign refused, domestic passes.
        {swiped("4000000098765433", "2812", "501"), refusal2, none},
        {swiped("9246000055554443", "2812", "501"), "", none},
        // A 15-digit card counts as "201" whatever its track says.
        {swiped("370000000000010", "2812", "555"), "", none},
        // s2 "2" needs an online authoriser; the marks of the range line count as "2".
        {swiped("9246000055554443", "2812", "221"), refusal3, none},
        {swiped("9246000055554443", "2812", "221"), "", CardAuthorisationMode::OnlineRequired, 1},
        {swiped("4571000012345675", "2812", "201"), refusal3, none},
        {swiped("4571000012345675", "2812", "201"), "", CardAuthorisationMode::OnlineRequired, 1},
        {swiped("9246000055554443", "2812", "241"), "", CardAuthorisationMode::TypedCodeRefused},
        // s3 "0", "3", "4", "5" or none: not for purchases.
        {swiped("9246000055554443", "2812", "200"), refusal4, none},
        {swiped("9246000055554443", "2812", "203"), refusal4, none},
        {swiped("9246000055554443", "2812", "204"), refusal4, none},
        {swiped("9246000055554443", "2812", "205"), refusal4, none},
        {"9246000055554443=281220?", refusal4, none},
        {swiped("9246000055554443", "2812", "209"), "", none},
    };
    for (const Case& c : cases) {
        // Set anew for every case, because the same track is refused or accepted depending on the
        // authoriser alone.
        installAuthoriser(c.authoriser != 0);
        swipe(c.paid);
        if (c.refusal.empty()) {
            EXPECT_NE(state(), "") << c.paid;
            EXPECT_EQ(t->cards.cardAuthorisationMode, c.mode) << c.paid;
        } else {
            EXPECT_EQ(prompts(), std::vector<std::string>{c.refusal}) << c.paid;
            EXPECT_EQ(state(), "") << c.paid;
        }
    }
}

TEST_F(CardCheck, ATypedCardNeedsItsExpiryAndNeverPassesAsAMarkedKind) {
    // With an authoriser at hand the refusal below cannot come from its absence: a typed card of a
    // marked kind is turned away whatever is installed.
    installAuthoriser(true);
    type("4571000012345675", "1228");
    EXPECT_EQ(prompts(), std::vector<std::string>{
                             cardRefusalText(CardRefusalReason::needsOnlineAuthorisation)});
    EXPECT_EQ(state(), "");

    // Without an expiry the check stops at "KK", before the blacklist, the expiry test and the
    // usage offer. The payment step can then ask for the expiry and run the check again.
    type("9246000055554443", "");
    EXPECT_EQ(state(), "KK");
    EXPECT_EQ(t->cards.cardAuthorisationMode, CardAuthorisationMode::CardNumberTyped);
    EXPECT_EQ(t->cards.cardTrackText, "");
    EXPECT_TRUE(prompts().empty());
    EXPECT_TRUE(usageLimitCalls().empty());

    // Only the first two and last two characters are used, so "12/28" and "1228" both become
    // "2812".
    type("9246000055554443", "12/28");
    EXPECT_EQ(t->cards.cardExpiry, "2812");
    EXPECT_EQ(state(), "9246      ");
    EXPECT_EQ(slipText(3), " Numero: 9246000055554443    12-28 /S");
    EXPECT_EQ(usageLimitCalls().size(), 1U);
    // A typed card leaves the result line with the card's name.
    EXPECT_EQ(form.maots.caption(), padded("LIIKEPANKIN PANKKIKORTTI", 35));
}

TEST_F(CardCheck, TheBlacklistBarsACardOrARangeAndNamesItForTheNotification) {
    struct Case {
        std::string paid;
        CardRefusalReason reason;
        std::string state;
    };
    // The state reads "*", status, usage, connection code, number: "*23LK" is status 2, usage 3,
    // code LK. With digit '7' both usages keep their terms and the first, usage 1, is named, whose
    // code is two blanks. The third card, filled up to 19 digits, lies between the two ends of the
    // listed range and takes its status 3.
    const Case cases[] = {
        {swiped("9248000011112227", "2812", "201", '2'), CardRefusalReason::takeToBank,
         "*23LK9248000011112227"},
        // Both usages left: the lowest one with terms, the bank card of no connection code.
        {swiped("9248000011112227", "2812", "201", '7'), CardRefusalReason::takeToBank,
         "*21  9248000011112227"},
        {swiped("9248000099991237", "2812", "201", '2'), CardRefusalReason::warningList,
         "*33LK9248000099991237"},
    };
    for (const Case& c : cases) {
        swipe(c.paid);
        ASSERT_EQ(boxes().size(), 1U) << c.paid;
        EXPECT_EQ(boxes()[0].prompt, cardRefusalText(c.reason));
        EXPECT_EQ(boxes()[0].style, ui::kOkOnly + ui::kIconStop);
        EXPECT_EQ(state(), c.state);
        EXPECT_TRUE(usageLimitCalls().empty());
    }
    // The numbers around the barred ones pass.
    swipe(swiped("9248000012345677", "2812", "201", '2'));
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(state(), "9248      ");
}

TEST_F(CardCheck, ABlacklistOfTornLengthIsSearchedByItsWholeRecords) {
    const std::string list = blacklistWith(blacklistRecord("9246000055554443000", '1', '0'));
    // The eight extra bytes are less than a whole record. They are left out of the search and do
    // not make the list unreadable, so the barred card is still found.
    writeBytes(t->dataFolder + "DALMO.012", list + "92460000");
    swipe(swiped("9246000055554443", "2812", "201"));
    EXPECT_EQ(prompts(), std::vector<std::string>{cardRefusalText(CardRefusalReason::crime)});
    EXPECT_EQ(state(), "*11  9246000055554443");

    // A list that is absent is treated differently from one that cannot be read: the card goes on
    // without a box.
    std::remove((t->dataFolder + "DALMO.012").c_str());
    swipe(swiped("9246000055554443", "2812", "201"));
    EXPECT_TRUE(prompts().empty());
}

// A list not in the form the import writes, or not in ascending order, cannot be searched: every
// card is refused with a message naming the file, the barred one among them.
TEST_F(CardCheck, ABlacklistOfAnotherFormRefusesTheCardNamingTheFile) {
    const std::string barred = "9248000011112227000";
    const auto list = [](const std::vector<std::string>& numbers, const std::string& end) {
        std::string bytes;
        for (const std::string& number : numbers) bytes += number + "99" + end;
        return bytes;
    };
    // The lowest and highest 19-digit numbers enclose a list in proper form, so "the ends swapped"
    // breaks the order with nothing but well-formed records.
    const std::string zeros(19, '0');
    const std::string nines(19, '9');
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"LF line ends", list({zeros, barred, nines}, "\n")},
        {"no line ends", list({zeros, barred, nines}, "")},
        {"blanks in numbers", list({zeros, "9248 0000 1111 2227", nines}, "\r\n")},
        {"a text file", std::string("SULKULISTA 2026\r\n") + std::string(60, 'x')},
        {"one torn record", "92480000"},
        // In the form, but the barred number where a bisection never looks for it.
        {"out of order", list({zeros, "9300000000000000000", barred, nines}, "\r\n")},
        {"the ends swapped", list({nines, barred, zeros}, "\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(t->dataFolder + "DALMO.012", c.bytes);
        // The second card is not in any of the lists. Its refusal shows that it is the list that
        // stops the check, not a match.
        for (const std::string& card :
             {std::string("9248000011112227"), std::string("9248000012345677")}) {
            swipe(swiped(card, "2812", "201", '2'));
            ASSERT_EQ(boxes().size(), 1U) << card;
            EXPECT_NE(boxes()[0].prompt.find(t->dataFolder + "DALMO.012"), std::string::npos);
            EXPECT_EQ(boxes()[0].style, ui::kOkOnly + ui::kIconStop);
            // The state is empty rather than starting with "*", since no status was found and
            // there is no barred card to notify.
            EXPECT_EQ(state(), "");
            EXPECT_TRUE(usageLimitCalls().empty());
        }
    }
}

// A list found in order once is read whole again only when it has changed: one put out of order
// in its place is refused as well.
TEST_F(CardCheck, ABlacklistPutOutOfOrderAfterALookupIsRefused) {
    const std::string barred = "9248000011112227000";
    const std::string zeros(19, '0');
    const std::string nines(19, '9');
    const std::string other = "9300000000000000000";
    writeBytes(t->dataFolder + "DALMO.012",
               zeros + "99\r\n" + barred + "20\r\n" + other + "99\r\n" + nines + "99\r\n");
    // This first card has to pass, so that the list has been read and found in order before it is
    // replaced.
    swipe(swiped("9248000012345677", "2812", "201", '2'));
    EXPECT_TRUE(prompts().empty());
    // The higher number now also stands ahead of the barred one. The list grows from four records
    // to five, 92 bytes to 115, so its length changes along with its order.
    writeBytes(t->dataFolder + "DALMO.012", zeros + "99\r\n" + other + "99\r\n" + barred +
                                                "20\r\n" + other + "99\r\n" + nines + "99\r\n");
    swipe(swiped("9248000011112227", "2812", "201", '2'));
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_NE(boxes()[0].prompt.find(t->dataFolder + "DALMO.012"), std::string::npos);
    EXPECT_EQ(boxes()[0].style, ui::kOkOnly + ui::kIconStop);
    EXPECT_EQ(state(), "");
}

TEST_F(CardCheck, AnExpiredCardIsRefusedAndItsExpiryEmptied) {
    // "0226" becomes "2602", the month before the clock's March 2026. The expiry field is emptied
    // as part of the refusal, ready for another entry.
    type("9246000055554443", "0226");
    EXPECT_EQ(prompts(), std::vector<std::string>{cardRefusalText(CardRefusalReason::expired)});
    EXPECT_EQ(form.kkvv.text(), "");
    EXPECT_EQ(state(), "");

    type("9246000055554443", "0326");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(state(), "9246      ");

    // Moves the clock close to the turn of the century: "8412" is then last December, while "0412"
    // lies ahead in 2104.
    t.clock->set(platform::dayNumber(2085, 3, 1));
    swipe(swiped("9246000055554443", "8412", "201"));
    EXPECT_EQ(prompts(), std::vector<std::string>{cardRefusalText(CardRefusalReason::expired)});
    swipe(swiped("9246000055554443", "0412", "201"));
    EXPECT_TRUE(prompts().empty());
}

TEST_F(CardCheck, ACashWithdrawalTakesOnlyCardsThatAllowItAndTheirFirstUsage) {
    frame.cashWithdrawal = true;
    // Range "4" has terms but allows no withdrawals. The refusal comes before the card's own data
    // is looked at, so the valid expiry plays no part.
    type("4000000098765433", "1228");
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(144)});
    EXPECT_EQ(state(), "");

    // Typed, the card keeps both usages, and the withdrawal then clears the terms of all but the
    // first. That leaves the bank card as the single entry, which goes on to the limits without a
    // choice.
    type("9248000012345677", "1228");
    EXPECT_EQ(usageEntries(), std::vector<std::string>{
                                  padded("OSUUSPANKIN YHDISTELMAKORTTI        pankkikortti ", 40) +
                                  cardTermsLine("9248", '1', "  ")});
    EXPECT_EQ(usageLimitCalls().size(), 1U);
    // The card offers several usages, though the withdrawal takes one: its slip names the usage
    // on a line of its own. A withdrawal needs an online authorisation, and none is installed.
    EXPECT_EQ(slipText(1), " K\xE4ytt\xF6: PANKKIKORTTINOSTO" + std::string(40, ' '));
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(137)});
}

TEST_F(CardCheck, AnAcceptedCardFillsTheFrameAndTheSlipTexts) {
    form.maframe.setCaption("Maksu");
    form.malab[1].setCaption("Annettu");
    swipe(swiped("9248000012345677", "2812", "201", '7'));
    EXPECT_EQ(state(), "9248      ");
    EXPECT_EQ(form.malab[1].caption(), "Kortin nro");
    EXPECT_EQ(form.maframe.caption(), "Korttimaksu");
    EXPECT_FALSE(form.Annettu[0].enabled());
    EXPECT_FALSE(form.Annettu[2].enabled());
    EXPECT_EQ(form.Annettu[0].backColor(), ui::kWhite);
    EXPECT_EQ(form.Annettu[0].foreColor(), ui::kBlack);
    EXPECT_EQ(slipText(2), padded("OSUUSPANKIN YHDISTELMAKORTTI", 35) + " ");
    EXPECT_EQ(slipText(3), " Numero: 9248000012345677    12-28 /L");
    EXPECT_EQ(getMatchedCardRangeLine(*t), kMixedRange);

    // The same card typed: the cashier is told to ask which usage pays.
    type("9248000012345677", "1228");
    // The 19th track digit narrows the usages of swiped cards only, so the typed card offers both.
    EXPECT_EQ(prompts(), std::vector<std::string>{numberedPrompt(57)});
    EXPECT_EQ(usageEntries().size(), 2U);
}

TEST_F(CardCheck, ACardNameWithACommaGivesTheSlipItsFirstPartAndItsMarks) {
    // The name marks this card as one for online authorisation, so without an authoriser it would
    // be refused before any slip text was written.
    installAuthoriser(true);
    swipe(swiped("4571000012345675", "2812", "201"));
    EXPECT_EQ(slipText(2), "VISA ELECTRON ");
    EXPECT_EQ(usageEntries(),
              std::vector<std::string>{padded("VISA ELECTRON Visa Electron luottokortti ", 40) +
                                       cardTermsLine("4571", '3', "LK")});
}

TEST_F(CardCheck, AForeignCreditCardIsOfferedOnlyWhenTheCashierConfirmsIt) {
    // The answer is queued ahead of the swipe because the question is asked inside the check,
    // which does not return until it has one.
    t.boxes.queueAnswer(ui::kAnswerNo);
    swipe(swiped("4000000098765433", "2812", "201"));
    ASSERT_EQ(boxes().size(), 1U);
    EXPECT_EQ(boxes()[0].prompt, "Onko tämä kortti KANSAINVALINEN LUOTTOKORTTI?"_w);
    EXPECT_EQ(boxes()[0].title, "Ulkomainen kortti");
    EXPECT_EQ(state(), "");
    EXPECT_EQ(form.kkvv.text(), "");
    EXPECT_TRUE(usageLimitCalls().empty());
    // The payment frame is usable again: both fields open, the focus in the paid field.
    EXPECT_TRUE(form.Annettu[0].enabled());
    EXPECT_TRUE(form.Annettu[2].enabled());
    EXPECT_TRUE(form.Annettu[0].hasFocus());

    t.boxes.queueAnswer(ui::kAnswerYes);
    swipe(swiped("4000000098765433", "2812", "201"));
    EXPECT_EQ(state(), "4         ");
    EXPECT_EQ(t->cards.foreignCardFlag, 1);
    EXPECT_EQ(usageLimitCalls(),
              std::vector<std::string>{
                  padded(padded("KANSAINVALINEN LUOTTOKORTTI", 36) + "luottokortti ", 40) +
                  cardTermsLine("4", '3', "LK")});
}

TEST_F(CardCheck, ARefusalBoxNamesTheCardAndPutsThePaidFieldBack) {
    // The refusal puts the payment step back to its start, and the field help that goes with it
    // depends on whether the voucher has sale lines: 8 with them, 108 without.
    for (const bool saleLines : {true, false}) {
        frame.hasSaleLines = saleLines;
        form.malab[1].setCaption("Kortin nro");
        const int beeps = t.boxes.beeps();
        // The number is well formed and its range is known, so the missing terms of 9249 are the
        // one reason for refusal.
        type("9249000011111111", "1228");
        ASSERT_EQ(boxes().size(), 1U);
        const ui::ShownBox box = boxes()[0];
        EXPECT_EQ(box.prompt, " Maksukorttisopimusta ei ole tehty ");
        EXPECT_EQ(box.title, "KORTTI ILMAN EHTOJA");
        EXPECT_EQ(box.style, ui::kOkOnly + ui::kIconInformation);
        EXPECT_TRUE(box.beepedBefore);
        EXPECT_EQ(t.boxes.beeps(), beeps + 1);
        EXPECT_EQ(t->lastFieldHelp, saleLines ? 8 : 108);
        EXPECT_EQ(state(), "");
    }
}

}  // namespace
}  // namespace cards
