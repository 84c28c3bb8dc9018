/*
 * Types card payment words into the paid field of a prepared payment till and checks what is
 * stored and what the payment window shows. An accepted card adds to the journal and moves on with
 * its payment code and the amount tendered. A refused one leaves a numbered message and an
 * unchanged journal or set of data files. State such as the part amount, the payment mode and the
 * open frame must be set before the word is entered, because the entry acts on it at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/messages.h"
#include "platform/text.h"
#include "sale/payment_entry.h"
#include "sale/payment_values.h"
#include "sale/sale_state.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/payment_frame_named.h"
#include "tests/support/payment_till.h"

namespace sale {
namespace {

using namespace platform::literals;
using testing_support::money;
using testing_support::numberedPrompt;
using testing_support::PaymentTill;

// A card is not rounded like cash: with 12.32 exact and 12.30 to pay, it takes 12.32 and the total
// returns to that figure. A part of 30 against 50.00 tenders 30.00, leaves 20.00 still to pay and
// keeps the total at 50.00, with a prompt for the rest. PK stores code 7 and LK code 8.
TEST(ImprintedCardTender, TheCardPaysTheWholeVoucherUnroundedOrThePartTypedBeforeTheSlash) {
    struct Case {
        const char* exact;
        const char* toPay;
        const char* typed;
        // Typed before "/": the paid field's key handling keeps it as the part amount entry.
        const char* part;
        bool goods;
        const char* code;
        const char* result;
        const char* difference;
        std::string toPayAfter;
        std::vector<std::string> prompts;
    };
    for (const Case& c : std::vector<Case>{
             {"20.00", "20.00", "PK", "", true, "7", " Takaisin", "0.00", "      20.00", {}},
             {"12.32", "12.30", "LK", "", true, "8", " Takaisin", "0.00", "      12.32", {}},
             {"10.00", "10.00", "PK", "", false, "7", " Takaisin", "0.00", "      10.00", {}},
             {"50.00",
              "50.00",
              "PK",
              "30",
              true,
              "7",
              " Maksettava",
              "20.00",
              "50.00",
              {numberedPrompt(117)}},
         }) {
        SCOPED_TRACE(std::string(c.part) + "/" + c.typed);
        PaymentTill p(c.exact, c.toPay, c.goods);
        sale::setPartAmountEntry(*p.t, c.part);
        const int32_t n0 = p.journalCount();

        p.enter(c.typed);

        EXPECT_EQ(p.prompts(), c.prompts);
        // Stops here if nothing was stored, as the newest record read next would then belong to
        // something else.
        ASSERT_GT(p.journalCount(), n0);
        EXPECT_EQ(p.record(p.journalCount()).attribute, std::stoi(c.code));
        EXPECT_EQ(p.w().paymentCodeText(), c.code);
        EXPECT_EQ(p.w().maframe.caption(), "Korttimaksu");
        EXPECT_EQ(p.w().malab[1].caption(), "Mankeloitu");
        // The expected card amount is the typed part with cents added, "30" as "30.00", or else
        // the exact total and not the rounded one.
        const std::string card = *c.part != '\0' ? std::string(c.part) + ".00" : c.exact;
        EXPECT_EQ(p.w().Annettu[0].text(), card);
        EXPECT_EQ(p->sale.payment.tendered, money(card.c_str()));
        EXPECT_EQ(p.w().maots.caption(), c.result);
        EXPECT_EQ(platform::trim(p.w().takaisin.caption()), std::string(c.difference) + "   euro");
        // The expected totals are partly padded with leading spaces, so they are trimmed before
        // being read as money.
        EXPECT_EQ(p->sale.payment.totalToPay, money(platform::trim(c.toPayAfter).c_str()));
        EXPECT_EQ(p.t.app.activeControl(), &p.w().mop[0]);
    }
}

// The deposit is refused at a mere 50.00, so its frame decides and not the amount. The withdrawal
// is one cent over the limit of 2000.
TEST(ImprintedCardTender, AMoneyOnlyVoucherRefusesACashDepositAndAnAmountAbove2000) {
    struct Case {
        const char* frame;
        const char* toPay;
        int message;
    };
    for (const Case& c :
         std::vector<Case>{{"Käteispano", "50.00", 150}, {"Käteisnosto", "2000.01", 145}}) {
        SCOPED_TRACE(c.frame);
        PaymentTill p(c.toPay, c.toPay, false);
        p->sale.paymentOnlyMode = -1;
        sale::showPaymentFrame(*p.t, p.w(),
                               testing_support::paymentFrameNamed(platform::w(c.frame)));
        // Taken after the frame is shown, so a difference could come only from the entry itself.
        const auto before = p.dataFiles();

        p.enter("PK");

        EXPECT_EQ(p.prompts(), std::vector<std::string>{numberedPrompt(c.message)});
        EXPECT_EQ(p.dataFiles(), before);
        EXPECT_EQ(p.w().paymentCodeText(), "");
        // The amount and the focus stay in place, so the cashier can choose another way to pay
        // without typing the sum again.
        EXPECT_EQ(p.w().Annettu[0].text(), c.toPay);
        EXPECT_TRUE(p.paidFieldFocused());
    }
}

// The card part of a split payment is paid down only by its stored voucher: a refused card keeps
// the whole rest for the next try.
TEST(ImprintedCardTender, TheCardPartRestFallsOnlyByTheStoredVoucher) {
    struct Case {
        const char* rest;
        const char* part;
        const char* restAfter;
        bool stored;
    };
    for (const Case& c : std::vector<Case>{{"6.00", "", "0.00", true},
                                           {"6.00", "4", "2.00", true},
                                           {"2500.00", "", "2500.00", false}}) {
        SCOPED_TRACE(std::string(c.rest) + " " + c.part);
        PaymentTill p(c.rest, c.rest, false);
        p->sale.paymentOnlyMode = -1;
        p->sale.cardPartPaymentRest = c.rest;
        sale::showPaymentFrame(*p.t, p.w(), core::PaymentFrameKind::CardPayment);
        p.w().malab[0].setCaption("Osasumma");
        p->sale.payment.cardPartOfSplit = true;
        sale::setPartAmountEntry(*p.t, c.part);
        // Read after the setup, so the comparison below sees only records added by this entry.
        const int32_t n0 = p.journalCount();

        p.enter("PK");

        EXPECT_EQ(p.journalCount() > n0, c.stored);
        // The rest is kept as text, so the two decimals are part of what is compared.
        EXPECT_EQ(p->sale.cardPartPaymentRest, c.restAfter);
    }
}

}  // namespace
}  // namespace sale
