/*
 * Tests clearEntryFields and enableEntryFields, which act on the window of the till's current
 * module. A typical test fills the loaded windows with known values, picks a module, makes the
 * call and checks which fields were emptied, locked or left alone. The fixture loads the module
 * windows and resets the last help number, so a test can also tell whether a call showed a help
 * line. Dialogs a test wants filled must be loaded before fillEverything, which reaches loaded
 * forms only.
 */
#include "core/entry_fields.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cards/card_window.h"
#include "cards/connection_code_dialog.h"
#include "core/kassa_window.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "invoicing/invoice_question_dialog.h"
#include "platform/text.h"
#include "products/product_window.h"
#include "products/serial_number_dialogs.h"
#include "sale/sale_window.h"
#include "search/search_window.h"
#include "tests/support/till_fixture.h"
#include "ui/controls.h"
#include "users/personnel_window.h"

namespace core {
namespace {

using namespace platform::literals;
using testing_support::TestTill;

// Put into lastFieldHelp before a call: if it is still there afterwards, no help line was shown.
// The help numbers expected in these tests are all positive, so they cannot be mistaken for it.
constexpr int16_t kNoHelp = -1;
// A cleared card line is 70 blanks, not an empty string, so the comparison checks its length too.
const std::string kBlankCardLine(70, ' ');

// The module windows loaded as the login leaves them, with the dialogs the fields reach.
class EntryFields : public testing::Test {
  protected:
    void SetUp() override {
        sale();
        products();
        goods();
        users();
        cards();
        // Reset last, so that help shown while the windows load is not taken for help of the call
        // under test.
        t->lastFieldHelp = kNoHelp;
    }

    sale::SaleWindow& sale() { return t.app.form<sale::SaleWindow>(*t); }
    products::ProductWindow& products() { return t.app.form<products::ProductWindow>(*t); }
    goodsin::GoodsReceiptWindow& goods() { return t.app.form<goodsin::GoodsReceiptWindow>(*t); }
    users::PersonnelWindow& users() { return t.app.form<users::PersonnelWindow>(*t); }
    cards::CardWindow& cards() { return t.app.form<cards::CardWindow>(*t); }

    // Chooses the window the calls act on: '0' sale, '1' products, '2' goods receipt, '5'
    // personnel and '9' cards. The characters in the first test stand for modules where the calls
    // must change nothing.
    void inModule(char module) { t->currentModule = module; }
    // Every text field and label of the module windows holds something, every box is ticked.
    void fillEverything() {
        // A type or usage box of the cards window ticked asks its dialog: each asking is left at
        // once, as a user closing it unanswered.
        for (const char* dialog : {"cdlii", "cdkor"}) {
            // Six closings are registered for each of the two dialogs. The form is looked up when
            // the closing runs, not now, and the captured pointer is to a string literal, so it
            // outlives the loop.
            for (int asked = 0; asked < 6; ++asked) {
                t.driver.whenModal(dialog, [this, dialog] { t.app.findForm(dialog)->hide(); });
            }
        }
        // Covers the forms loaded at this moment. A dialog loaded later keeps its own values, and
        // a check that it was emptied would then prove nothing.
        for (ui::Form* form : t.app.loadedForms()) {
            for (ui::Control* control : form->controls()) {
                control->setTag("tag");
                // The tests compare against these two words: "teksti" or "arvo" found after a call
                // means that the call left the field or caption alone.
                if (auto* text = dynamic_cast<ui::TextBox*>(control)) text->setText("teksti");
                if (auto* label = dynamic_cast<ui::Label*>(control)) label->setCaption("arvo");
                if (auto* box = dynamic_cast<ui::CheckBox*>(control)) box->setValue(ui::kChecked);
            }
        }
        // What the dialogs showed while asked is no help of the fields under test.
        t->lastFieldHelp = kNoHelp;
    }
    // What the user could see or the code read of every control of every loaded window.
    std::string snapshot() const {
        // Each form gives a heading and each control a line, so a form loaded or unloaded in
        // between shows up as well as a changed value. Enabled and visible are printed side by
        // side: 10 is an enabled but hidden control.
        std::ostringstream out;
        for (const ui::Form* form : t.app.loadedForms()) {
            out << form->name() << ' ' << form->caption() << '\n';
            for (const ui::Control* control : form->controls()) {
                out << control->name() << '(' << control->index() << ") " << control->tag() << ' '
                    << control->enabled() << control->visible() << ' ' << control->height() << ' '
                    << control->backColor();
                if (auto* text = dynamic_cast<const ui::TextBox*>(control))
                    out << " [" << text->text() << ']';
                if (auto* label = dynamic_cast<const ui::Label*>(control))
                    out << " [" << label->caption() << ']';
                if (auto* frame = dynamic_cast<const ui::Frame*>(control))
                    out << " [" << frame->caption() << ']';
                if (auto* box = dynamic_cast<const ui::CheckBox*>(control))
                    out << " [" << box->value() << ']';
                out << '\n';
            }
        }
        return out.str();
    }

    // GoogleTest builds a new fixture for each test, so each starts with its own till. The star
    // and the arrow reach the core::Till, the dot reaches the application, driver and registry
    // around it.
    TestTill t;
};

// The dialogs are loaded before the fill so that the snapshot covers them too: they are reached by
// the clearing of other modules and must stay untouched here.
TEST_F(EntryFields, TheMenuReportsBenefitsSettingsAndDayCloseHaveNoEntryFields) {
    t.app.form<invoicing::InvoiceQuestionDialog>(*t);
    t.app.form<cards::ConnectionCodeDialog>();
    t.app.form<products::InventorySerialDialog>(*t);
    t.app.form<products::GoodsReceiptSerialDialog>(*t);
    kassaWindow(*t);
    fillEverything();
    // Taken once and compared after every module, so a change made by one module also fails the
    // ones after it. The first module reported is the one to look at.
    const std::string before = snapshot();
    for (char module : {'M', '3', '4', '6', 'A', 'B'}) {
        inModule(module);
        clearEntryFields(*t);
        // Mode 0 locks the fields and -1 unlocks them. Both are tried, as either could touch a
        // window by mistake.
        enableEntryFields(*t, 0);
        enableEntryFields(*t, -1);
        EXPECT_EQ(snapshot(), before) << module;
        EXPECT_EQ(t->lastFieldHelp, kNoHelp) << module;
        EXPECT_TRUE(t.app.form<products::InventorySerialDialog>(*t).isLoaded()) << module;
    }
}

TEST_F(EntryFields, ClearingTheSaleEmptiesTheLineAndTheCustomerReference) {
    auto& questions = t.app.form<invoicing::InvoiceQuestionDialog>(*t);
    fillEverything();
    // These three lines set up states that the fill does not give: a kept stock value to lose, a
    // disabled paid field to enable again, and a notes field grown to 2000 that must shrink to
    // 780.
    sale().keepInStoreValue("450");
    sale().Annettu[0].setEnabled(false);
    sale().mpanot.setHeight(2000);
    inModule('0');
    clearEntryFields(*t);

    auto& w = sale();
    EXPECT_EQ(questions.kysytxt[1].text(), "");
    for (ui::TextBox* field :
         {&w.Tkoodi0, &w.mpanot, &w.ovhtxt, &w.ale, &w.Mhinta, &w.Mkpl, &w.Tnimi}) {
        EXPECT_EQ(field->text(), "") << field->name();
    }
    EXPECT_EQ(w.storedLineName(), "");
    EXPECT_EQ(w.inStoreValue(), "");
    for (ui::Label* value : {&w.Lvarasto, &w.Labvalsum[0], &w.Labvalsum[1]}) {
        EXPECT_EQ(value->caption(), "") << value->name();
        EXPECT_FALSE(value->visible()) << value->name();
    }
    // The captions beside the values are hidden but keep their text, while the values above are
    // both emptied and hidden.
    for (ui::Label* caption : {&w.LabVarasto, &w.Labvalvrt[0], &w.Labvalvrt[1]}) {
        EXPECT_FALSE(caption->visible()) << caption->name();
        EXPECT_EQ(caption->caption(), "arvo");
    }
    EXPECT_TRUE(w.Annettu[0].enabled());
    EXPECT_FALSE(w.mes.visible());
    EXPECT_EQ(w.mpanot.height(), 780);
    EXPECT_EQ(w.myframe.caption(), "Myydään"_w);
    // Only the line: the customer stays.
    EXPECT_EQ(w.akoodi0.text(), "teksti");
    EXPECT_EQ(t->lastFieldHelp, kNoHelp);
}

TEST_F(EntryFields, LockingTheSaleLineEmptiesAndDisablesItWithoutHelp) {
    fillEverything();
    auto& w = sale();
    // Red beforehand, so that the grey expected below can come only from the locking.
    w.Lvarasto.setBackColor(ui::rgb(255, 0, 0));
    w.mpanot.setHeight(2000);
    inModule('0');
    enableEntryFields(*t, 0);

    EXPECT_EQ(w.Tuoteyks.caption(), "yks");
    for (ui::TextBox* field : {&w.Tnimi, &w.Mkpl, &w.ale, &w.Mhinta, &w.ovhtxt, &w.mpanot}) {
        EXPECT_EQ(field->text(), "") << field->name();
        EXPECT_FALSE(field->enabled()) << field->name();
    }
    EXPECT_EQ(w.storedLineName(), "");
    EXPECT_EQ(w.Lvarasto.backColor(), ui::rgb(224, 224, 224));
    EXPECT_EQ(w.Lvarasto.caption(), "");
    EXPECT_EQ(w.Labvalsum[1].caption(), "");
    EXPECT_FALSE(w.LabVarasto.visible());
    EXPECT_FALSE(w.mes.visible());
    EXPECT_EQ(w.mpanot.height(), 780);
    // The code field stays for the next code.
    EXPECT_EQ(w.Tkoodi0.text(), "teksti");
    EXPECT_TRUE(w.Tkoodi0.enabled());

    // Typed between locking and unlocking to show that unlocking enables the fields without
    // emptying them: the name must still be there afterwards.
    w.Tnimi.setText("KAHVI");
    enableEntryFields(*t, -1);
    for (ui::TextBox* field : {&w.Tnimi, &w.Mkpl, &w.ale, &w.Mhinta, &w.ovhtxt, &w.mpanot}) {
        EXPECT_TRUE(field->enabled()) << field->name();
    }
    EXPECT_EQ(w.Tnimi.text(), "KAHVI");
    EXPECT_EQ(t->lastFieldHelp, kNoHelp);
}

// With "Tuotelukko" set to "On", the name, the notes and tryh 0 to 4 stay disabled after
// unlocking. Fields 5 to 10 and Check2 open with either setting.
TEST_F(EntryFields, TheProductLockKeepsTheChainFieldsDisabledWhenUnlocked) {
    auto& w = products();
    inModule('1');
    struct Case {
        const char* productLock;
        bool chainFieldsUnlocked;
    };
    for (const Case& c : {Case{"Ei", true}, Case{"On", false}}) {
        t.registry->set("Asiakas", "Tuotelukko", c.productLock);
        // Locking first gives each case the same start. Without it the second case would begin
        // with the fields the first one had enabled.
        enableEntryFields(*t, 0);
        EXPECT_EQ(w.codeState, core::CodeFieldState::Locked);
        for (int field = 0; field <= 10; ++field) EXPECT_FALSE(w.tryh[field].enabled()) << field;
        EXPECT_FALSE(w.Check2.enabled());

        enableEntryFields(*t, -1);
        EXPECT_EQ(w.codeState, core::CodeFieldState::Unlocked);
        for (int field = 0; field <= 4; ++field)
            EXPECT_EQ(w.tryh[field].enabled(), c.chainFieldsUnlocked) << field;
        EXPECT_EQ(w.TNIMI1.enabled(), c.chainFieldsUnlocked);
        EXPECT_EQ(w.mpanot.enabled(), c.chainFieldsUnlocked);
        for (int field = 5; field <= 10; ++field) EXPECT_TRUE(w.tryh[field].enabled()) << field;
        EXPECT_TRUE(w.Check2.enabled());
    }
}

TEST_F(EntryFields, TheProductHelpLineTellsANewProductFromAnExistingOne) {
    auto& w = products();
    inModule('1');
    struct Case {
        int16_t mode;
        const char* name;
        int16_t help;
    };
    // A name of blanks counts as no name: unlocking then shows help 11, a new product, and 12 when
    // a name is present. Locking shows 10 even though a name is there.
    for (const Case& c : {Case{-1, "   ", 11}, Case{-1, "KAHVI", 12}, Case{0, "KAHVI", 10}}) {
        w.TNIMI1.setText(c.name);
        enableEntryFields(*t, c.mode);
        EXPECT_EQ(t->lastFieldHelp, c.help) << c.mode << c.name;
    }

    // While a search list is browsed the list keeps the help line; the tag is set all the same.
    t->lastFieldHelp = kNoHelp;
    search::searchWindow(*t).setListFocused(true);
    enableEntryFields(*t, -1);
    // The last case above locked the window, so the unlocked state must come from this call, made
    // while the list had the focus.
    EXPECT_EQ(w.codeState, core::CodeFieldState::Unlocked);
    EXPECT_EQ(t->lastFieldHelp, kNoHelp);
}

TEST_F(EntryFields, ClearingTheProductEmptiesItsFieldsAndDiscardsTheSerialNumbers) {
    // The reference is kept because the dialog object outlives its unloading, which lets the test
    // ask isLoaded afterwards without loading the dialog again.
    auto& serials = t.app.form<products::InventorySerialDialog>(*t);
    fillEverything();
    auto& w = products();
    // Two fields hidden and a supplier caption on the frame: clearing must show the fields again
    // and bring back the plain caption.
    w.tryh[7].setVisible(false);
    w.tryh[8].setVisible(false);
    w.tuFrame.setCaption("TOIM\xa0 Toimittaja");
    w.mpanot.setHeight(2000);
    inModule('1');
    clearEntryFields(*t);

    for (int field = 0; field <= 10; ++field) EXPECT_EQ(w.tryh[field].text(), "") << field;
    EXPECT_EQ(w.TNIMI1.text(), "");
    EXPECT_EQ(w.mpanot.text(), "");
    EXPECT_EQ(w.tuFrame.caption(), "Tuoterekisteri");
    EXPECT_EQ(w.inventoryIntervalDays, 0);
    EXPECT_FALSE(w.mes.visible());
    EXPECT_EQ(w.mpanot.height(), 780);
    EXPECT_TRUE(w.tryh[7].visible());
    EXPECT_TRUE(w.tryh[8].visible());
    EXPECT_FALSE(serials.isLoaded());
    // The product code is not part of what is cleared, so the code typed survives.
    EXPECT_EQ(w.Tkoodi1.text(), "teksti");
}

TEST_F(EntryFields, TheGoodsReceiptLineIsEmptiedButItsNotesStay) {
    auto& serials = t.app.form<products::GoodsReceiptSerialDialog>(*t);
    fillEverything();
    auto& w = goods();
    w.mpanot.setHeight(2000);
    // The name found is kept in the till's state, not in a control, so the fill does not reach it
    // and it is set by hand.
    t->goodsin.line.nameFound = "teksti";
    inModule('2');
    clearEntryFields(*t);
    for (int field = 0; field <= 7; ++field) EXPECT_EQ(w.osto[field].text(), "") << field;
    EXPECT_EQ(w.TNIMI2.text(), "");
    EXPECT_EQ(t->goodsin.line.nameFound, "");
    // The notes field goes back to its normal height but keeps its text, unlike in the sale and
    // product windows, where clearing empties it.
    EXPECT_EQ(w.mpanot.text(), "teksti");
    EXPECT_EQ(w.mpanot.height(), 780);
    EXPECT_FALSE(w.mes.visible());
    EXPECT_FALSE(serials.isLoaded());

    w.Tkoodi2.setText("6410000000");
    // The caret is put in the middle of the code before each call, since both locking and
    // unlocking must bring it back to the start.
    w.Tkoodi2.setSelStart(5);
    enableEntryFields(*t, 0);
    for (int field = 0; field <= 7; ++field) EXPECT_FALSE(w.osto[field].enabled()) << field;
    EXPECT_FALSE(w.TNIMI2.enabled());
    EXPECT_FALSE(w.mpanot.enabled());
    EXPECT_EQ(w.Tkoodi2.selStart(), 0);
    w.Tkoodi2.setSelStart(5);
    enableEntryFields(*t, -1);
    EXPECT_TRUE(w.osto[3].enabled());
    EXPECT_TRUE(w.mpanot.enabled());
    EXPECT_EQ(w.Tkoodi2.selStart(), 0);
    EXPECT_EQ(t->lastFieldHelp, kNoHelp);
}

TEST_F(EntryFields, LockingThePersonEmptiesItAndUnlockingShowsTheHelpThatFits) {
    fillEverything();
    auto& w = users();
    inModule('5');
    // Locking this window also empties it, the code field included, whereas locking the sale line
    // leaves its code in place.
    enableEntryFields(*t, 0);
    EXPECT_EQ(w.Tkoodi5.text(), "");
    EXPECT_EQ(w.TNIMI5.text(), "");
    EXPECT_EQ(w.sala.text(), "");
    EXPECT_FALSE(w.TNIMI5.enabled());
    EXPECT_FALSE(w.sala.enabled());
    for (int right = 0; right <= 7; ++right) {
        EXPECT_EQ(w.heopt[right].value(), ui::kUnchecked) << right;
        EXPECT_FALSE(w.heopt[right].enabled()) << right;
    }
    EXPECT_EQ(w.codeState, core::CodeFieldState::Locked);
    EXPECT_EQ(t->lastFieldHelp, 62);

    enableEntryFields(*t, -1);
    EXPECT_EQ(w.codeState, core::CodeFieldState::Unlocked);
    EXPECT_TRUE(w.sala.enabled());
    EXPECT_TRUE(w.heopt[6].enabled());
    // The locking above emptied the name, so help 30 is the one for a person without a name. With
    // a name filled in, the same call shows 31.
    EXPECT_EQ(t->lastFieldHelp, 30);
    w.TNIMI5.setText("MAIJA MYYJÄ"_w);
    enableEntryFields(*t, -1);
    EXPECT_EQ(t->lastFieldHelp, 31);

    // Unlocking with the search list in the focus: the tag, but no help line.
    enableEntryFields(*t, 0);
    search::SearchWindow& searchForm = search::searchWindow(*t);
    searchForm.haex.setVisible(true);
    searchForm.show();
    // An assertion that stops the test: without the focus in the list, the missing help line below
    // would have nothing to do with the search.
    ASSERT_TRUE(searchForm.haex.hasFocus());
    t->lastFieldHelp = kNoHelp;
    enableEntryFields(*t, -1);
    EXPECT_EQ(w.codeState, core::CodeFieldState::Unlocked);
    EXPECT_EQ(t->lastFieldHelp, kNoHelp);

    // A name and a ticked right are set again, because the locking above had already emptied the
    // person and clearing would have nothing to show.
    w.TNIMI5.setText("MAIJA");
    w.heopt[2].setValue(ui::kChecked);
    clearEntryFields(*t);
    EXPECT_EQ(w.TNIMI5.text(), "");
    EXPECT_EQ(w.sala.text(), "");
    EXPECT_EQ(w.heopt[2].value(), ui::kUnchecked);
}

TEST_F(EntryFields, ClearingTheCardEmptiesItsBoxesTheScratchViewAndTheCardLine) {
    auto& codes = t.app.form<cards::ConnectionCodeDialog>();
    fillEverything();
    // The list and the picture get a row each after the fill, which does not write to such
    // controls, so that their being empty afterwards means something.
    kassaWindow(*t).List2.addItem("KORTIN MUUTOS");
    kassaWindow(*t).Picture2.print("KORTIN MUUTOS");
    auto& w = cards();
    inModule('9');
    clearEntryFields(*t);
    for (int option = 0; option <= 9; ++option) {
        EXPECT_EQ(w.pkopt[option].value(), ui::kUnchecked) << option;
        // Clearing the card also disables its boxes, including number 7, which locking leaves
        // enabled in the next test.
        EXPECT_FALSE(w.pkopt[option].enabled()) << option;
    }
    EXPECT_EQ(w.TNIMI9.text(), "");
    EXPECT_EQ(kassaWindow(*t).List2.listCount(), 0);
    EXPECT_TRUE(kassaWindow(*t).Picture2.lines().empty());
    EXPECT_EQ(codes.cardLine(), kBlankCardLine);
    EXPECT_EQ(codes.loadedCardLine(), kBlankCardLine);
    EXPECT_EQ(t->lastFieldHelp, kNoHelp);
}

TEST_F(EntryFields, UnlockingTheCardLeavesItsBoxesToTheCardWindow) {
    auto& w = cards();
    inModule('9');
    // Box 2 is enabled beforehand to show that locking disables it. Box 7 is the one expected
    // enabled after locking, and unlocking must leave all ten as they are.
    w.pkopt[2].setEnabled(true);
    enableEntryFields(*t, 0);
    EXPECT_EQ(w.codeState, core::CodeFieldState::Locked);
    for (int option = 0; option <= 9; ++option)
        EXPECT_EQ(w.pkopt[option].enabled(), option == 7) << option;
    EXPECT_EQ(t->lastFieldHelp, 66);

    enableEntryFields(*t, -1);
    EXPECT_EQ(w.codeState, core::CodeFieldState::Unlocked);
    for (int option = 0; option <= 9; ++option)
        EXPECT_EQ(w.pkopt[option].enabled(), option == 7) << option;
    // Help follows the name here too: 67 while it is empty and 68 once "VISA" is filled in,
    // against 66 when locked.
    EXPECT_EQ(t->lastFieldHelp, 67);
    w.TNIMI9.setText("VISA");
    enableEntryFields(*t, -1);
    EXPECT_EQ(t->lastFieldHelp, 68);
}

TEST_F(EntryFields, AnUnloadedWindowIsLoadedAgainByTheReference) {
    auto& questions = t.app.form<invoicing::InvoiceQuestionDialog>(*t);
    // Both windows that clearing the sale touches are unloaded, so the call has to load them
    // itself instead of failing on a missing window.
    questions.unload();
    sale().unload();
    inModule('0');
    clearEntryFields(*t);
    EXPECT_TRUE(questions.isLoaded());
    // Looked up with existingForm, because sale() would load the window itself and the check would
    // pass whatever the call had done.
    EXPECT_TRUE(t.app.existingForm<sale::SaleWindow>()->isLoaded());
}

}  // namespace
}  // namespace core
