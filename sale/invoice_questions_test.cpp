// The invoice questions as the tender step asks them for a sale on invoice ("LA"), driven by the
// cashier's keys.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/main_window.h"
#include "core/record_files.h"
#include "core/write_mode_scope.h"
#include "customers/party_access.h"
#include "customers/payment_terms.h"
#include "invoicing/invoice_question_dialog.h"
#include "platform/file.h"
#include "platform/text.h"
#include "sale/sale_state.h"
#include "tests/support/payment_till.h"
#include "ui/key_codes.h"

namespace sale {
namespace {

using invoicing::InvoiceQuestionDialog;
using namespace platform::literals;
using testing_support::PaymentTill;

// An invoice sale of customer 1001 whose notes are `notes`.
struct QuestionsTill : PaymentTill {
    // The notes must be in the customer's record before the payment starts. readKeyInfo hands back
    // the record to change and writeKeyInfo gets only its number, so the change is made in place
    // between the two.
    explicit QuestionsTill(const std::string& notes) : PaymentTill("10.00", "10.00", true, "1001") {
        core::mainWindow(*t);
        core::WriteModeScope bracket(*t);
        const int32_t number = core::findOrCreateKeyRecord(*t, "A1001");
        customers::readKeyInfo(*t, number).notesText = notes;
        customers::writeKeyInfo(*t, number);
        bracket.commit();
        keyNumber = number;
    }
    InvoiceQuestionDialog& dialog() { return invoicing::invoiceQuestionDialog(*t); }
    ui::Control* focused() { return t.app.activeControl(); }
    // Reads the record again rather than returning the notes passed in. trimmed() takes off blanks
    // but not line breaks, as the "LASKUTUS\r\n" expected in a later test shows.
    std::string storedNotes() { return customers::readKeyInfo(*t, keyNumber).notesText.trimmed(); }
    // Pays on invoice with the cashier's keys in the questions.
    void payOnInvoice(const std::function<void()>& cashier) {
        // The cashier's steps are registered first, because entering "LA" opens the questions and
        // the steps have to run while the dialog is open.
        t.driver.whenModal("cdkys", cashier);
        enter("LA");
    }

    int32_t keyNumber = 0;
};

const std::string kLongTerm = "30 PV NETTO, TOIMITUS VAPAASTI TEHTAALTA";  // 40 characters

// A stored term makes the reference the first question. From top to bottom the fields stand as
// date [2], term [0], reference [1], so Up walks 1, 0, 2 and Enter walks back down.
TEST(InvoiceQuestions, AStoredTermOpensTheReferenceAndConfirmedUntouchedWritesNothing) {
    QuestionsTill q("LASKUTUS\r\nME=" + kLongTerm.substr(0, 35));
    const std::string notesBefore = q.storedNotes();
    q.payOnInvoice([&] {
        InvoiceQuestionDialog& d = q.dialog();
        EXPECT_EQ(q.focused(), &d.kysytxt[1]);
        EXPECT_EQ(q->lastFieldHelp, 51);
        EXPECT_EQ(d.kysytxt[0].text(), kLongTerm.substr(0, 35));
        // The dialog's frame, centred over the main window.
        EXPECT_EQ(d.width(), 5760);
        EXPECT_EQ(d.height(), 1890);
        EXPECT_FALSE(d.controlBox());
        EXPECT_FALSE(d.minButton());
        EXPECT_FALSE(d.maxButton());
        EXPECT_FALSE(d.showInTaskbar());
        const ui::Form& main = core::mainWindow(*q);
        EXPECT_EQ(d.left(), (main.width() - d.width()) / 2 + main.left());
        EXPECT_EQ(d.top(), (main.height() - d.height()) / 2 + main.top());
        q.t.driver.typeText("abc");
        EXPECT_EQ(d.kysytxt[1].text(), "ABC");
        q.t.driver.pressKey(ui::kKeyUp);
        EXPECT_EQ(q->lastFieldHelp, 155) << "the term may be changed";
        q.t.driver.pressKey(ui::kKeyUp);
        EXPECT_EQ(q.focused(), &d.kysytxt[2]);
        EXPECT_EQ(q->lastFieldHelp, 166);
        q.t.driver.pressKey(ui::kKeyUp);
        EXPECT_EQ(q.focused(), &d.kysytxt[2]) << "nothing above the date";
        // Three Enters: date to term, term to reference, and the last one confirms the dialog.
        q.t.driver.typeText("\r\r\r");
    });
    EXPECT_FALSE(q.dialog().visible());
    // The term of 35 characters stays stored whole; the documents take its first 25.
    EXPECT_EQ(q.storedNotes(), notesBefore);
    // The cut falls inside a word, "30 PV NETTO, TOIMITUS VAP", and a space follows it; the
    // 21-character term of the next test comes back without one.
    EXPECT_EQ(customers::currentPaymentTerm(*q), kLongTerm.substr(0, 25) + " ");
    EXPECT_EQ(invoicing::customerReference(*q), "ABC");
    EXPECT_EQ(q->sale.saleLineCount, 0) << "the tender went on to the commit";
}

TEST(InvoiceQuestions, WithoutATermTheTermIsAskedAndStored) {
    QuestionsTill q("LASKUTUS");
    q.payOnInvoice([&] {
        InvoiceQuestionDialog& d = q.dialog();
        EXPECT_EQ(q.focused(), &d.kysytxt[0]);
        EXPECT_EQ(q->lastFieldHelp, 89);
        q.t.driver.typeText(platform::w("14 pv netto, käteinen\r"));
        EXPECT_EQ(q.focused(), &d.kysytxt[1]);
        q.t.driver.typeText("\r");
    });
    // The term becomes a line of its own behind the existing notes, upper-cased although it was
    // typed in lower case.
    EXPECT_EQ(q.storedNotes(), "LASKUTUS\r\nME=14 PV NETTO, KÄTEINEN"_w);
    EXPECT_EQ(customers::currentPaymentTerm(*q), "14 PV NETTO, KÄTEINEN"_w);

    // Emptied, the term leaves the notes.
    QuestionsTill emptied("LASKUTUS\r\nME=14 PV");
    emptied.payOnInvoice([&] {
        // Up goes from the reference to the term, Esc empties it, and the two Enters then pass the
        // term and the reference.
        emptied.t.driver.pressKey(ui::kKeyUp);
        emptied.t.driver.pressKey(ui::kKeyEscape);
        EXPECT_TRUE(emptied.dialog().visible()) << "Esc does not leave";
        emptied.t.driver.typeText("\r\r");
    });
    // The ME= line goes, but the line break that stood before it stays.
    EXPECT_EQ(emptied.storedNotes(), "LASKUTUS\r\n");
    EXPECT_EQ(customers::currentPaymentTerm(*emptied), "");
}

TEST(InvoiceQuestions, TheKeysOfAField) {
    struct Case {
        const char* what;
        std::string shown;
        std::function<void(PaymentTill&)> keys;
        std::string reference;
    };
    const auto typed = [](std::string text) {
        // text is captured by copy, since the returned function is kept in cases after typed has
        // returned.
        return [text](PaymentTill& p) { p.t.driver.typeText(text); };
    };
    // In the search key case "<" is 60, ">" is 62 and 0xE2 is 226, the codes that type nothing,
    // which leaves ABC.
    const std::vector<Case> cases = {
        {"the first key replaces", "VANHA", typed("x"), "X"},
        {"Right keeps it", "VANHA",
         [](PaymentTill& p) {
             // The caret starts at 0 and Right moves it to 1, so the x lands behind the V.
             p.t.driver.pressKey(ui::kKeyRight);
             p.t.driver.typeText("x");
         },
         "VXANHA"},
        {"letters upper-cased, the rest as typed", "", typed(platform::w("äö 1-2/3.")),
         "ÄÖ 1-2/3."_w},
        {"the search keys type nothing", "", typed(std::string("a<b>c") + '\xE2'), "ABC"},
        {"Esc empties the field", "VANHA", typed("\x1b"), ""},
        {"Tab, End and Left leave the field", "VANHA",
         [](PaymentTill& p) {
             for (const int key : {ui::kKeyTab, ui::kKeyEnd, ui::kKeyLeft})
                 p.t.driver.pressKey(key);
         },
         "VANHA"},
    };
    for (const Case& c : cases) {
        // Each case pays on a till of its own, since a payment commits the sale. The stored term
        // puts the focus straight on the reference, so one Enter closes the dialog.
        QuestionsTill q("ME=14");
        q.dialog().kysytxt[1].setText(c.shown);
        q.payOnInvoice([&] {
            c.keys(q);
            EXPECT_EQ(q.focused(), &q.dialog().kysytxt[1]) << c.what;
            q.t.driver.typeText("\r");
        });
        EXPECT_EQ(invoicing::customerReference(*q), c.reference) << c.what;
    }
}

}  // namespace
}  // namespace sale
