/*
 * Runs the document branch of the tender step against a test till and checks what it leaves on the
 * payment frame, the on-screen receipt, the customer display and the step itself. The first four
 * tests call storeSaleAsDocument through runDocumentTender, so nothing is committed there and the
 * prepared or refused state can be read directly. The last test types the entry into the paid
 * field and reads the file that the commit wrote. Each case builds its own PaymentTill, so number
 * series, receipt lines and prompts do not carry over from one case to the next.
 */
#include "sale/stored_document_tender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/devices_state.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "tests/support/money.h"
#include "tests/support/numbered_messages.h"
#include "tests/support/payment_till.h"

namespace sale {
namespace {

using testing_support::money;
using testing_support::numberedPrompt;
using testing_support::PaymentTill;
using namespace platform::literals;

// The branch on its own, as the tender step calls it once the paid field named the code.
TenderOutcome runDocumentTender(PaymentTill& p, PaymentCode code, const std::string& entry,
                                const char* partAmount = "0.00", TenderStep* ran = nullptr) {
    TenderStep step;
    step.code = code;
    step.entry = entry;
    // Taken from the till, since a refused customer leads to FieldReset when this total is above
    // zero and to FocusInField otherwise.
    step.exactTotal = p->sale.payment.exactTotal;
    step.partAmount = money(partAmount);
    step.accountOrDocument = true;
    const TenderOutcome outcome = storeSaleAsDocument(*p, step);
    // The branch writes into the step it is given: storedCaption for a document, and the entry
    // itself when a bare "TI" becomes "TI*". The copy is the caller's way to see that.
    if (ran != nullptr) *ran = step;
    return outcome;
}

TEST(StoredDocumentTender, EachDocumentPreparesItsFrameAndHeading) {
    struct Case {
        const char* entry;
        PaymentCode code;
        const char* frame;
        const char* done;
        const char* result;
        std::string until;
        const char* displayWord;
        const char* title;
        bool printOptions;
    };
    // The text after the two letters is the entry from its third character on, with leading blanks
    // cut: "TA 31.12.2024" gives "31.12.2024" and "TI 2 VKO" gives "2 VKO". An offer without text
    // is valid until further notice, while an order without text is turned into "TI*" and so shows
    // "*" as its delivery time. Both recipe codes take the same path and differ in nothing checked
    // here.
    const std::vector<Case> cases = {
        {"TA", PaymentCode::Offer, "Tarjous", "Tehty tarjous", " Tarjousnumero = 00042",
         " Voimassa toistaiseksi ", "TARJOUS  ", " ************  TARJOUS  ************* ", true},
        {"TA 31.12.2024", PaymentCode::OfferPrinted, "Tarjous", "Tehty tarjous",
         " Tarjousnumero = 00042", " Voimassa 31.12.2024 asti", "TARJOUS  ",
         " ************  TARJOUS  ************* ", true},
        {"TI", PaymentCode::Order, "Tilaus", "Tehty tilaus", " Tilausnumero = 00008",
         " Toimitusaika = *", "TILAUS  ", " ********** TILAUSVAHVISTUS ********* ", true},
        {"TI 2 VKO", PaymentCode::OrderWithReceiptCopy, "Tilaus", "Tehty tilaus",
         " Tilausnumero = 00008", " Toimitusaika = 2 VKO", "TILAUS  ",
         " ********** TILAUSVAHVISTUS ********* ", true},
        {"IX KAKKU", PaymentCode::RecipeByQuickCode, "Tuoteresepti", "Tuoteresepti tehty ",
         " Uusi tuoteresepti", " Pikakoodi = KAKKU", "RESEPTI  ",
         " ********** TUOTERESEPTI ********* ", false},
        {"ID KAKKU", PaymentCode::RecipeByQuickCodeD, "Tuoteresepti", "Tuoteresepti tehty ",
         " Uusi tuoteresepti", " Pikakoodi = KAKKU", "RESEPTI  ",
         " ********** TUOTERESEPTI ********* ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The two amounts differ on purpose: the 10.00 expected in the paid field is the till's
        // totalToPay, which showDocumentFrame writes there, and 10.02 would show that another
        // total was used.
        PaymentTill p("10.02", "10.00", true, "1001");
        p.setSeries([](core::ControlRecord& r) {
            // The caption shows the series' present value plus one in five digits: 41 gives 00042
            // for an offer, and 7 below gives 00008 for an order.
            r.documentSeriesBX = 41;
            r.documentSeriesBT = 7;
        });
        // Counted before the branch runs, because the heading is expected to add exactly two lines
        // to whatever the receipt already holds.
        const int receiptLines = p.w().myylista.listCount();
        TenderStep ran;
        EXPECT_EQ(runDocumentTender(p, c.code, c.entry, "2.5", &ran),
                  TenderOutcome::ClosingSequence);
        EXPECT_TRUE(p.prompts().empty());
        EXPECT_EQ(p.w().Annettu[0].text(), "10.00");
        EXPECT_EQ(p.w().maframe.caption(), c.frame);
        // The document is not made before it is stored: the label says so only then.
        EXPECT_EQ(p.w().malab[1].caption(), "Annettu");
        EXPECT_EQ(ran.storedCaption, c.done);
        EXPECT_EQ(p.w().maots.caption(), c.result);
        // The part amount given as "2.5" travels through the step, is formatted with two decimals
        // and ends as the tendered amount, apart from the total shown in the paid field.
        EXPECT_EQ(p->sale.payment.tendered, money("2.50"));
        EXPECT_EQ(p.w().takaisin.caption(), c.until);
        // The closing receipt prints the two lines as the result line holds them.
        EXPECT_EQ(p.w().resultLine().label, c.result);
        EXPECT_EQ(p.w().resultLine().value, c.until);
        // Offers and orders leave options 3 and 4 usable; a recipe disables both, having no paper
        // copy and no rows to remove through them.
        EXPECT_EQ(p.w().mop[3].enabled(), c.printOptions);
        EXPECT_EQ(p.w().mop[4].enabled(), c.printOptions);
        EXPECT_NE(p->devices.customerDisplayBuffer.find(c.displayWord), std::string::npos);
        // An ASSERT, since the next lines read rows 0 and 1. The blank line is inserted at the top
        // first and the title above it afterwards, so the title ends on row 0.
        ASSERT_EQ(p.w().myylista.listCount(), receiptLines + 2);
        EXPECT_EQ(p.w().myylista.list(0), c.title);
        EXPECT_EQ(p.w().myylista.list(1), std::string(38, ' '));
        // Series 12 is documentSeriesBX and series 11 is documentSeriesBT; numberCaption advances
        // them by 0, so both must still hold the values set above.
        EXPECT_EQ(p.series(12), 41) << "the number is only shown";
        EXPECT_EQ(p.series(11), 7);
    }
}

TEST(StoredDocumentTender, OptionsNameTheDocument) {
    PaymentTill offer("10.00", "10.00", true, "1001");
    runDocumentTender(offer, PaymentCode::OfferWithReceiptCopy, "TA");
    EXPECT_EQ(offer.w().mop[0].caption(), "Tarjous on tehty, jatka uudella myyntitapahtumalla  ");
    EXPECT_EQ(offer.w().mop[3].caption(),
              "Tulosta tästä tarjouksesta kopio arkkikirjoittimelle  "_w);
    EXPECT_EQ(offer.w().mop[4].caption(), "Peruuta tarjous poistamalla rivit tarjouskannasta ");

    PaymentTill order("10.00", "10.00", true, "1001");
    runDocumentTender(order, PaymentCode::Order, "TI");
    EXPECT_EQ(order.w().mop[0].caption(), "Tilaus on tehty, jatka uudella myyntitapahtumalla  ");
    EXPECT_EQ(order.w().mop[3].caption(),
              "Tulosta tilausvahvistuksesta kopio arkkikirjoittimelle  ");
    EXPECT_EQ(order.w().mop[4].caption(), "Peruuta koko tilaus poistamalla rivit tilauskannasta ");

    // Only option 0 is checked for a recipe, because the branch sets no captions for options 3 and
    // 4 and disables them instead.
    PaymentTill recipe("10.00", "10.00", true, "1001");
    runDocumentTender(recipe, PaymentCode::RecipeByQuickCode, "IX K1");
    EXPECT_EQ(recipe.w().mop[0].caption(),
              "Tuoteresepti tehty, jatka uudella myyntitapahtumalla  ");
}

// Automatic rows carry no heading and ask nothing: the commit appends them to the customer's
// row file.
TEST(StoredDocumentTender, AutomaticRowsOnlyNameTheResult) {
    // The customer has to be all digits here: automatic rows are refused for another code before
    // the result label is set.
    PaymentTill p("10.00", "10.00", true, "1001");
    const int receiptLines = p.w().myylista.listCount();
    const std::string display = p->devices.customerDisplayBuffer;
    EXPECT_EQ(runDocumentTender(p, PaymentCode::AutomaticInvoicingRows, "BI"),
              TenderOutcome::ClosingSequence);
    EXPECT_EQ(p.w().maots.caption(), " Automaattilaskutus");
    EXPECT_EQ(p.w().resultLine().label, " Automaattilaskutus");
    EXPECT_EQ(p.w().myylista.listCount(), receiptLines);
    EXPECT_EQ(p->devices.customerDisplayBuffer, display);
    EXPECT_TRUE(p.prompts().empty());
}

TEST(StoredDocumentTender, RefusalsComeBeforeAnyChange) {
    struct Case {
        const char* name;
        const char* entry;
        PaymentCode code;
        const char* customer;
        const char* exact;
        int16_t message;
        TenderOutcome outcome;
        // The paid field afterwards, before the step resets it; the field that gets the focus
        // back shows the total to pay.
        const char* field;
    };
    // Rows for "*" are refused by the whole-number check, as "*" is no digit, while offers and
    // orders are refused by the later comparison with "*"; both end in message 68. "K12" fails on
    // its first letter. Recipes never reach the customer checks: an empty quick code and "../X"
    // fail isSafeQuickCode and give message 105.
    const std::vector<Case> cases = {
        {"offer for *", "TA", PaymentCode::Offer, "*", "10.00", 68, TenderOutcome::FieldReset,
         "TA"},
        {"order for *", "TI", PaymentCode::Order, "*", "10.00", 68, TenderOutcome::FieldReset,
         "TI"},
        {"rows for *", "BI", PaymentCode::AutomaticInvoicingRows, "*", "10.00", 68,
         TenderOutcome::FieldReset, "BI"},
        {"rows for a code no number", "BI", PaymentCode::AutomaticInvoicingRows, "K12", "10.00", 68,
         TenderOutcome::FieldReset, "BI"},
        {"nothing to pay keeps the text", "TA", PaymentCode::Offer, "*", "0.00", 68,
         TenderOutcome::FocusInField, "0.00"},
        {"recipe without a quick code", "IX", PaymentCode::RecipeByQuickCode, "1001", "0.00", 105,
         TenderOutcome::FocusInField, "0.00"},
        {"quick code that cannot name a file", "IX ../X", PaymentCode::RecipeByQuickCode, "1001",
         "0.00", 105, TenderOutcome::FocusInField, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaymentTill p(c.exact, c.exact, true, c.customer);
        // The branch reads the entry from the step, not from this field. The text is put here so
        // that the check below can tell a field left alone from one refilled with the total.
        p.w().Annettu[0].setText(c.entry);
        const int receiptLines = p.w().myylista.listCount();
        const std::string frame = p.w().maframe.caption();
        // The caption, the line count and the data files are all captured before the call, so a
        // refusal that came after a partial change would show up in one of them.
        const auto before = p.dataFiles();
        EXPECT_EQ(runDocumentTender(p, c.code, c.entry), c.outcome);
        EXPECT_EQ(p.prompts(), std::vector<std::string>{numberedPrompt(c.message)});
        EXPECT_EQ(p.w().Annettu[0].text(), c.field);
        EXPECT_EQ(p.w().maframe.caption(), frame);
        EXPECT_EQ(p.w().myylista.listCount(), receiptLines);
        EXPECT_EQ(p.dataFiles(), before);
        // Focus is required only for FocusInField; with FieldReset the branch leaves the field to
        // the step that called it.
        EXPECT_TRUE(p.paidFieldFocused() || c.outcome == TenderOutcome::FieldReset);
    }
}

// Gives an empty text unless exactly one file matches, so a document that was not stored and one
// stored twice both fail the caller's check.
std::string storedDocumentText(PaymentTill& p, const std::string& pattern) {
    const auto names = platform::listFolder(p->dataFolder, pattern);
    if (names.size() != 1) return "";
    return platform::File::openSharedRead(platform::resolvePath(p->dataFolder + names[0]))
        .readAll();
}

// From the paid field to the stored file: the commit takes the number, the validity, the delivery
// time and the quick code from what the branch put on the frame.
TEST(StoredDocumentTender, TheStepStoresWhatTheFrameShows) {
    struct Case {
        const char* entry;
        const char* pattern;
        std::vector<const char*> header;
    };
    // The pattern tells the kinds apart: offers end in .0BX and orders in .0BT under names the
    // case does not fix, whereas the recipe's file must carry the quick code itself.
    const std::vector<Case> cases = {
        {"TA 31.12.2024", "*.0BX", {" Tarjousnumero = 00042", " Voimassa 31.12.2024 asti"}},
        {"TI", "*.0BT", {" Tilausnumero = 00008", " Toimitusaika = *"}},
        {"IX KAKKU", "KAKKU.0IX", {"KAKKU"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        PaymentTill p("10.00", "10.00", true, "1001");
        p.setSeries([](core::ControlRecord& r) {
            r.documentSeriesBX = 41;
            r.documentSeriesBT = 7;
        });
        // Has to be set before p.enter, since the form cdkys opens while that call is still
        // running; the callback then answers it with two carriage returns.
        p.t.driver.whenModal("cdkys", [&p] { p.t.driver.typeText("\r\r"); });
        p.enter(c.entry);
        const std::string text = storedDocumentText(p, c.pattern);
        ASSERT_FALSE(text.empty());
        // The header is the text up to the first carriage return. The product name is searched in
        // the whole text instead, to show that the sale's rows were stored too.
        const std::string header = text.substr(0, text.find('\r'));
        for (const char* part : c.header) EXPECT_NE(header.find(part), std::string::npos) << header;
        EXPECT_NE(text.find("KAHVI"), std::string::npos);
        EXPECT_EQ(p->sale.saleLineCount, 0) << "the sale is stored, not left open";
    }
}

}  // namespace
}  // namespace sale
