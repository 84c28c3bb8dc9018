/*
 * Runs the checks of a card payment over tables of cases, on plain facts and amounts with no till
 * or window: the refusal of a card tender, the amounts of an imprinted card, the expiry entry and
 * the authorisation code. The tender table builds each row from one passing set of facts and lets
 * the row change it, so a refusal comes from that change; the other tables spell out their whole
 * input. Rows are independent, and a failed one names itself in the output while the rest still
 * run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "sale/card_field_checks.h"
#include "sale/card_tender_checks.h"
#include "tests/support/money.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::money;

// A swiped card on an ordinary sale that every check lets through; each case changes one fact.
CardTenderFacts passingCardTender() {
    CardTenderFacts facts;
    facts.code = PaymentCode::MagneticTrack;
    facts.entry = ";4571000000000009=2512?";
    facts.settlementBank = 3;
    facts.blacklistFilePresent = true;
    facts.frame = core::PaymentFrameKind::CardPayment;
    // Well under the 2000.00 limit of the money-only rows, so a row that only switches
    // paymentOnlyMode on is not refused for its amount.
    facts.totalToPay = money("50.00");
    return facts;
}

TEST(CardTenderRefusalTable, RefusesInTheOrderTheChecksRun) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the rows cannot capture anything; each works
        // on the facts it is handed.
        void (*change)(CardTenderFacts&);
        core::Message message;
    };
    const std::vector<Case> cases{
        {"passes", [](CardTenderFacts&) {}, core::Message::none},
        {"no settlement bank", [](CardTenderFacts& f) { f.settlementBank = 0; },
         core::Message::cardPaymentsOffWithoutBank},
        {"settlement before blacklist",
         [](CardTenderFacts& f) {
             // Two facts are broken at once and the bank's message is expected, which pins the
             // settlement check ahead of the blacklist check. Swapping the two checks fails this
             // row alone.
             f.settlementBank = 0;
             f.blacklistFilePresent = false;
         },
         core::Message::cardPaymentsOffWithoutBank},
        {"no blacklist", [](CardTenderFacts& f) { f.blacklistFilePresent = false; },
         core::Message::blacklistMissingAtPayment},
        {"typed 19 digits",
         [](CardTenderFacts& f) {
             // Nineteen digits is the longest typed number taken; the next row has one digit more
             // and is refused.
             f.code = PaymentCode::TypedCard;
             f.entry = std::string(19, '4');
         },
         core::Message::none},
        {"typed 20 digits",
         [](CardTenderFacts& f) {
             // The length limit is for typed numbers: the track of the row below grows to 33
             // characters and still passes.
             f.code = PaymentCode::TypedCard;
             f.entry = std::string(20, '4');
         },
         core::Message::cardNumberTooLong},
        {"a long track is no typed number", [](CardTenderFacts& f) { f.entry += "0123456789"; },
         core::Message::none},
        {"cash deposit",
         [](CardTenderFacts& f) {
             // The total stays at 50.00, so the refusal comes from the frame and not from the
             // money-only limit.
             f.paymentOnlyMode = true;
             f.frame = core::PaymentFrameKind::CashDeposit;
         },
         core::Message::noCardForCashDeposit},
        {"money only 2000.00",
         [](CardTenderFacts& f) {
             // The limit itself is still accepted; the next row is one cent above it and is
             // refused.
             f.paymentOnlyMode = true;
             f.totalToPay = money("2000.00");
         },
         core::Message::none},
        {"money only 2000.01",
         [](CardTenderFacts& f) {
             // The same total passes in the row below, where paymentOnlyMode is off: the limit
             // belongs to money-only vouchers.
             f.paymentOnlyMode = true;
             f.totalToPay = money("2000.01");
         },
         core::Message::cardPaymentOverLimit},
        {"a sale of 2000.01 is no money-only voucher",
         [](CardTenderFacts& f) { f.totalToPay = money("2000.01"); }, core::Message::none},
        {"money only part amount",
         [](CardTenderFacts& f) {
             f.paymentOnlyMode = true;
             f.partAmountTyped = true;
         },
         core::Message::exactAmountOnly},
        {"money only typed number",
         [](CardTenderFacts& f) {
             // Sixteen digits are within the length limit, so what is refused here is the typing
             // itself.
             f.paymentOnlyMode = true;
             f.code = PaymentCode::TypedCard;
             f.entry = "4571000000000009";
         },
         core::Message::cardMustBeRead},
    };
    for (const Case& c : cases) {
        // Built anew for each row, so that one row's change does not leak into the next.
        CardTenderFacts facts = passingCardTender();
        c.change(facts);
        EXPECT_EQ(cardTenderRefusal(facts), c.message) << c.name;
    }
}

TEST(ImprintedCardAmountsTable, TheCardPaysThePartAmountOrTheWholeVoucherUnrounded) {
    struct Case {
        const char* exact;
        // Differs from exact in one row, 12.30 against 12.32, where the card is still charged
        // 12.32.
        const char* toPay;
        // "0" stands for no part amount, and the card then pays exact.
        const char* part;
        const char* card;
        // Card amount less exact: 30.00 of 50.00 gives -20.00, and 60.00 gives 10.00.
        const char* difference;
        // True when the card amount equals exact, also when that amount was given as a part;
        // paying 60.00 of 50.00 is not whole.
        bool whole;
    };
    for (const Case& c : std::vector<Case>{
             {"20.00", "20.00", "0", "20.00", "0", true},
             {"12.32", "12.30", "0", "12.32", "0", true},
             {"50.00", "50.00", "30.00", "30.00", "-20.00", false},
             {"50.00", "50.00", "50.00", "50.00", "0", true},
             {"50.00", "50.00", "60.00", "60.00", "10.00", false},
         }) {
        const ImprintedCardAmounts amounts =
            imprintedCardAmounts(money(c.exact), money(c.toPay), money(c.part));
        EXPECT_EQ(amounts.cardAmount, money(c.card)) << c.exact << " " << c.part;
        EXPECT_EQ(amounts.tenderDifference, money(c.difference)) << c.exact << " " << c.part;
        EXPECT_EQ(amounts.wholeVoucher, c.whole) << c.exact << " " << c.part;
    }
}

// The characters between the first two and the last two are not looked at, so "12/25" and "1225"
// are judged alike. The month is bounded on both sides by "0025" and "1325", while the year "00"
// is accepted.
TEST(ExpiryEntryTable, TakesMonthAndYearWithOrWithoutASeparator) {
    for (const auto& [expiry, accepted] :
         std::vector<std::pair<std::string, bool>>{{"1225", true},
                                                   {"12/25", true},
                                                   {"12-25", true},
                                                   {"0100", true},
                                                   {"1", true},
                                                   {"1325", false},
                                                   {"0025", false},
                                                   {"", false},
                                                   {"ab25", false}}) {
        EXPECT_EQ(isExpiryEntryAccepted(expiry), accepted) << expiry;
    }
}

// The check digit rows differ in their last digit: 123455 sums to 20 by the Luhn rule and passes,
// 123456 sums to 21 and fails.
TEST(AuthorisationCodeRefusalTable, AsksABankCardForSixDigitsWithTheirCheckDigit) {
    struct Case {
        std::string code;
        bool ownRiskRefused;
        bool bankCard;
        core::Message message;
    };
    for (const Case& c : std::vector<Case>{
             {"", false, true, core::Message::authorisationCodeMissing},
             {"   ", false, false, core::Message::authorisationCodeMissing},
             {"9999", false, true, core::Message::none},
             {"9999", true, true, core::Message::ownRiskRefused},
             {"99991", true, false, core::Message::ownRiskRefused},
             {"123455", false, true, core::Message::none},
             {"123455  ", false, true, core::Message::none},
             {"12345", false, true, core::Message::authorisationCodeInvalid},
             {"123456", false, true, core::Message::authorisationCodeInvalid},
             {"1234550", false, true, core::Message::authorisationCodeInvalid},
             {"12345", false, false, core::Message::none},
             {"1", false, false, core::Message::none},
         }) {
        // The braces fill the facts by position, and the two flags are both bool, so swapping them
        // would compile without a word.
        EXPECT_EQ(authorisationCodeRefusal({c.code, c.ownRiskRefused, c.bankCard}), c.message)
            << "'" << c.code << "' " << c.ownRiskRefused << c.bankCard;
    }
}

}  // namespace
}  // namespace sale
