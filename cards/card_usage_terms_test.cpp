/*
 * Pins the column layout, the texts and the limit comparisons of the card terms, mostly as tables
 * of cases. Entries are built by usageEntryWith and read back through readCardUsageTerms, so the
 * limit tests depend on the parsing as well as on the comparison. Blank terms are run beside
 * filled ones to fix what a missing amount means. The expected strings include their blanks,
 * because the slip lines are compared whole.
 */
#include "cards/card_usage_terms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/cards_state.h"
#include "platform/text.h"
#include "tests/support/money.h"
#include "tests/support/text_columns.h"

namespace cards {
namespace {

using namespace platform::literals;
using testing_support::money;
using testing_support::padded;

// A usage entry: the 40-column label, then a terms line with the prefix, the usage digit, the
// four amounts, two unread columns and the phone.
std::string usageEntryWith(const std::string& label, char usage, const std::string& minimum,
                           const std::string& identification, const std::string& authorisation,
                           const std::string& maximum, const std::string& phone = "09 1234567") {
    // The 10-column prefix puts the usage digit at column 51 and the minimum at 52. The two blanks
    // fill columns 84 and 85, and the digits after the phone would show up in the result if more
    // than 12 characters were read.
    return padded(label, 40) + padded("4571", 10) + usage + padded(minimum, 8) +
           padded(identification, 8) + padded(authorisation, 8) + padded(maximum, 8) + "  " +
           padded(phone, 12) + "0123456";
}

TEST(CardUsageTermsReading, TakesEachTermFromItsColumnsAndBlankAmountsAsZero) {
    // The amounts are written both with and without decimals, and the phone has 10 characters, so
    // its two closing blanks must survive while the label loses its own.
    const CardUsageTerms terms = readCardUsageTerms(usageEntryWith(
        "VISA ELECTRON pankkikortti ", '1', "10", "100.00", "50", "500", "020 555 12"));
    EXPECT_EQ(terms.label, "VISA ELECTRON pankkikortti");
    EXPECT_EQ(terms.usage, '1');
    EXPECT_EQ(terms.minimumPurchase, money("10"));
    EXPECT_EQ(terms.identificationLimit, money("100"));
    EXPECT_EQ(terms.authorisationLimit, money("50"));
    EXPECT_EQ(terms.maximumPurchase, money("500"));
    EXPECT_EQ(terms.authorisationPhone, "020 555 12  ");
    EXPECT_TRUE(terms.electron);

    // Blank amount columns must give 0 rather than an error, and a label without the mark must
    // leave the electron flag off.
    const CardUsageTerms blank = readCardUsageTerms(usageEntryWith("KORTTI", '3', "", "", "", ""));
    EXPECT_EQ(blank.minimumPurchase, money("0"));
    EXPECT_EQ(blank.authorisationLimit, money("0"));
    EXPECT_EQ(blank.maximumPurchase, money("0"));
    EXPECT_FALSE(blank.electron);

    // A short entry reads as blank terms rather than past its end.
    EXPECT_EQ(readCardUsageTerms("KORTTI").usage, ' ');
}

TEST(CardUsageKindTable, GivesTheTransactionTypeAndTheUsageTextByUsageAndMarks) {
    struct Case {
        std::string label;
        char usage;
        bool cashWithdrawal;
        std::string type;
        std::string text;
    };
    // The rows cover one rule each: a cash withdrawal changes the text of usage 1 but not of usage
    // 2, "Visa" is found whatever its case, each of the three OK spellings is recognised, and
    // ELECTRON adds "(E)" with or without VISA. Usage '4' must give two empty strings, on which
    // applyCardUsageLimits relies to keep the earlier transaction type.
    for (const Case& c : std::vector<Case>{
             {"PANKKI ", '1', false, "03", " pankkikortti"},
             {"PANKKI ", '1', true, "03", " pankkikorttinosto"},
             {"PANKKI ", '2', true, "04", " pankin luottokortti"},
             {"Visa Kortti ", '3', false, "05", " VISA luottokortti"},
             {"VISA ELECTRON ", '3', false, "05", " VISA (E) luottokortti"},
             {"KORTTI OK ", '3', false, "05", " OK -luottokortti"},
             {"OK-KORTTI ", '3', false, "05", " OK -luottokortti"},
             {"PANKKI,OK ", '3', false, "05", " OK -luottokortti"},
             {"ELECTRON ", '3', false, "05", " (E) luottokortti"},
             {"KORTTI ", '3', false, "05", " luottokortti"},
             {"KORTTI ", '4', false, "", ""},
         }) {
        const CardUsageKind kind =
            cardUsageKind(usageEntryWith(c.label, c.usage, "", "", "", ""), c.cashWithdrawal);
        // The label and digit are streamed so that a failing row can be told from the others.
        EXPECT_EQ(kind.transactionType, c.type) << c.label << c.usage;
        EXPECT_EQ(kind.usageText, c.text) << c.label << c.usage;
    }
}

TEST(CardSlipUsageTextsTable, CutsTheLabelToMakeRoomForTheUsageOrNamesTheCombinedCard) {
    // The 40 blanks are appended whatever the length of the text, so each expected line is its
    // text plus exactly these.
    const std::string blanks(40, ' ');
    const std::string longLabel = "OSUUSPANKIN YHDISTELMAKORTTI       ";

    // " pankkikortti" has 13 characters, which leaves 28 - 13 = 15 for the label: "OSUUSPANKIN
    // YHD".
    const CardSlipUsageTexts single = cardSlipUsageTexts(longLabel, " pankkikortti", false, false);
    EXPECT_EQ(single.nameLine, "OSUUSPANKIN YHD pankkikortti" + blanks);
    EXPECT_EQ(single.usageLine, "");

    // A label shorter than its room is right-trimmed, never padded.
    EXPECT_EQ(cardSlipUsageTexts("PANKKI ", " pankkikortti", false, false).nameLine,
              "PANKKI pankkikortti" + blanks);

    // The label is cut to 12 characters, "OSUUSPANKIN " with its closing blank, and then trimmed;
    // the single blank before "yhdistelmäkortti" comes from that text itself.
    const CardSlipUsageTexts combined = cardSlipUsageTexts(longLabel, " pankkikortti", true, false);
    EXPECT_EQ(combined.nameLine, "OSUUSPANKIN yhdistelmäkortti"_w + blanks);
    EXPECT_EQ(combined.usageLine, " Käyttö: PANKKIKORTTI"_w + blanks);

    // Twelve characters end inside the name, at "VISA ELECTRO". The two blanks after "(E)" are
    // right: one closes the mark and the other opens the next word.
    const CardSlipUsageTexts electron =
        cardSlipUsageTexts("VISA ELECTRON ", " VISA (E) luottokortti", true, true);
    EXPECT_EQ(electron.nameLine, "VISA ELECTRO (E)  yhdistelmäkortti"_w + blanks);
    EXPECT_EQ(electron.usageLine, " Käyttö: VISA (E) LUOTTOKORTTI"_w + blanks);
}

TEST(CardLimitsTable, MinimumAndMaximumIncludeTheirOwnAmountAndBlankTermsLimitNothingBelow) {
    const CardUsageTerms terms =
        readCardUsageTerms(usageEntryWith("PANKKI", '1', "10", "100", "50", "500"));
    const CardUsageTerms blank = readCardUsageTerms(usageEntryWith("PANKKI", '1', "", "", "", ""));
    struct Case {
        const char* amount;
        bool belowMinimum;
        bool aboveMaximum;
        bool blankAboveMaximum;
    };
    // The amounts sit on both sides of each limit: 10.00 and 500.00 pass, 9.99 and 500.01 do not.
    // Zero is below a minimum of 10 but not above a blank maximum, and -20.00 is neither below nor
    // above anything.
    for (const Case& c : std::vector<Case>{{"10.00", false, false, true},
                                           {"9.99", true, false, true},
                                           {"0", true, false, false},
                                           {"-20.00", false, false, false},
                                           {"500.00", false, false, true},
                                           {"500.01", false, true, true}}) {
        EXPECT_EQ(isBelowCardMinimum(money(c.amount), terms), c.belowMinimum) << c.amount;
        EXPECT_EQ(isAboveCardMaximum(money(c.amount), terms), c.aboveMaximum) << c.amount;
        // A blank minimum is 0, and no amount from 0 up is below it; refunds are left out by the
        // sign test, so the expectation is false for every row.
        EXPECT_FALSE(isBelowCardMinimum(money(c.amount), blank)) << c.amount;
        EXPECT_EQ(isAboveCardMaximum(money(c.amount), blank), c.blankAboveMaximum) << c.amount;
    }
    EXPECT_EQ(minimumPurchaseMessage(terms), " Oston on oltava vähintään 10 euroa "_w);
    // The full stop after 500 ends the sentence and is no decimal point, since limitAmountText
    // writes a whole amount without one.
    EXPECT_EQ(
        aboveMaximumQuestion(terms),
        " Summa ylittää kortille sallitun 500. \r\n Hyväksytkö ylityksen omalla riskillä ? "_w);
}

TEST(CardAuthorisationNeedTable, FromTheLimitOnOrAlwaysWhenTheCardOrTheCashierAsks) {
    // Minimum and identification limit stay blank because needsCardAuthorisation reads neither;
    // only the 50 matters here.
    const CardUsageTerms terms =
        readCardUsageTerms(usageEntryWith("PANKKI", '1', "", "", "50", "500"));
    const CardUsageTerms blank = readCardUsageTerms(usageEntryWith("PANKKI", '1', "", "", "", ""));
    using Mode = CardAuthorisationMode;
    struct Case {
        const char* amount;
        Mode mode;
        bool floorOverridden;
        bool needed;
        bool neededOnBlankTerms;
    };
    // The first two rows bracket the limit of 50, and on blank terms both need authorisation
    // because the limit is then 0. Overriding the floor limit has the same effect, so 0.01 needs
    // it while -20.00 still does not. The last three rows show that each mode other than
    // NoneRequired decides alone, even for a refund or an amount below the limit.
    for (const Case& c : std::vector<Case>{
             {"49.99", Mode::NoneRequired, false, false, true},
             {"50.00", Mode::NoneRequired, false, true, true},
             {"0.01", Mode::NoneRequired, true, true, true},
             {"-20.00", Mode::NoneRequired, false, false, false},
             {"-20.00", Mode::NoneRequired, true, false, false},
             {"-20.00", Mode::CardNumberTyped, false, true, true},
             {"10.00", Mode::OnlineRequired, false, true, true},
             {"10.00", Mode::TypedCodeRefused, false, true, true},
         }) {
        // The mode is cast to int for the failure text, as a scoped enumeration has no stream
        // output of its own.
        EXPECT_EQ(needsCardAuthorisation(money(c.amount), terms, c.mode, c.floorOverridden),
                  c.needed)
            << c.amount << " " << static_cast<int>(c.mode) << c.floorOverridden;
        EXPECT_EQ(needsCardAuthorisation(money(c.amount), blank, c.mode, c.floorOverridden),
                  c.neededOnBlankTerms)
            << c.amount << " " << static_cast<int>(c.mode) << c.floorOverridden;
    }
}

TEST(LimitAmountTextTable, DropsTrailingDecimalZeros) {
    // "10" and "0" have no fraction and show no point; "10.50" loses one zero and "9.99" none.
    // "-2.25" checks that the sign is put back after the magnitude is split, and "0.0001" that
    // zeros leading the fraction are kept.
    for (const auto& [amount, text] :
         std::vector<std::pair<std::string, std::string>>{{"10", "10"},
                                                          {"10.50", "10.5"},
                                                          {"9.99", "9.99"},
                                                          {"0", "0"},
                                                          {"-2.25", "-2.25"},
                                                          {"0.0001", "0.0001"}}) {
        EXPECT_EQ(limitAmountText(money(amount.c_str())), text);
    }
}

}  // namespace
}  // namespace cards
