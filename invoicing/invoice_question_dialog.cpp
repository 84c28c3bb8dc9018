/*
 * Asks three questions in a modal dialog and turns the confirmed term into the till's current
 * payment term. The constructor wires the field events to handlers: entering a field arms
 * till_.replaceOnFirstKey, keyDown handles the typing over and moves the focus, and keyPress
 * filters the characters. Enter or Down in the last field runs confirm, which may store the term
 * and then hides the form, so askInvoiceQuestions returns. The free functions at the end read or
 * clear the reference without creating the dialog, or create it on demand.
 */
#include "invoicing/invoice_question_dialog.h"

#include <exception>
#include <stdexcept>

#include "core/date_format.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/main_window.h"
#include "core/till.h"
#include "core/window_views.h"
#include "core/write_mode_scope.h"
#include "customers/key_info_record.h"
#include "customers/payment_terms.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "ui/application.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace invoicing {

namespace {

using namespace platform::literals;

constexpr int16_t kHelpReference = 51;
constexpr int16_t kHelpUnknownTerm = 89;
constexpr int16_t kHelpChangeTerm = 155;
constexpr int16_t kHelpDeliveryDate = 166;
constexpr int kLongestText = 37;
constexpr int kCharDelete = 127;
constexpr int kLessCharacter = '<';
constexpr int kGreaterCharacter = '>';
constexpr int kFirstLetter = 65;
constexpr ui::Color kLabelBlue = ui::rgb(0, 0, 128);

// Top to bottom: the delivery date, the term and the reference, with their captions, field
// widths and tab order.
struct FieldPlace {
    int index;
    const char* caption;
    int width;
    int tabIndex;
};
// Array indexes run 2, 0, 1 from top to bottom, so code must reach a field by its constant, not by
// its row.
constexpr FieldPlace kPlaces[] = {
    {InvoiceQuestionDialog::kDeliveryDate, "Toimituspäivä"_utf8, 1300, 5},
    {InvoiceQuestionDialog::kTerm, "Maksuehto", 3795, 2},
    {InvoiceQuestionDialog::kReference, "Asiakkaan viite", 3795, 0},
};

std::string today(const core::Till& till) {
    return core::formatDateLong(till.clock.now());
}

}  // namespace

InvoiceQuestionDialog::InvoiceQuestionDialog(ui::Application& app, core::Till& till)
    : Form(app, "cdkys"), till_(till) {
    // The first load only: afterwards the dialog keeps its place, its texts and the stored term
    // (a load again starts them afresh).
    onLoad = [this] {
        storedPaymentTerm_.clear();
        core::centreOnMainWindow(*this);
        // Runs at loading and not at each showing, so a dialog left loaded overnight keeps the old
        // date unless a caller sets it.
        kysytxt[kDeliveryDate].setText(today(till_));
    };
    kysytxt.onGotFocus = [this](int index) { gotFocus(index); };
    kysytxt.onLostFocus = [this](int index) {
        kysytxt[index].setBackColor(ui::kWhite);
        kysytxt[index].setForeColor(ui::kBlack);
    };
    kysytxt.onKeyDown = [this](int index, int& keyCode, int&) { keyDown(index, keyCode); };
    kysytxt.onKeyPress = [this](int, int& keyAscii) { keyPress(keyAscii); };
}

void InvoiceQuestionDialog::design() {
    setCaption("Kysymys");
    setBorderStyle(ui::kBorderFixedDialog);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    setShowInTaskbar(false);
    move(0, 0, 5760, 1890);
    int top = 120;
    for (const FieldPlace& place : kPlaces) {
        ui::Label& label = Label1[place.index];
        label.move(120, top + 30, 1500, 255);
        label.setCaption(platform::w(place.caption));
        label.setForeColor(kLabelBlue);
        ui::TextBox& field = kysytxt[place.index];
        field.move(1740, top, place.width, 315);
        field.setMaxLength(kLongestText);
        field.setTabIndex(place.tabIndex);
        field.setBackColor(ui::kWhite);
        field.setForeColor(ui::kBlack);
        // Puts the three rows at 120, 540 and 960.
        top += 420;
    }
}

void InvoiceQuestionDialog::gotFocus(int index) {
    // Arms the replacement anew each time a field is entered, so the first key typed there can
    // replace its text.
    till_.replaceOnFirstKey = core::TypeOver::Entered;
    ui::TextBox& field = kysytxt[index];
    field.setBackColor(ui::kBlack);
    field.setForeColor(ui::kWhite);
    field.setSelStart(0);
    switch (index) {
        case kDeliveryDate:
            core::showFieldHelp(till_, kHelpDeliveryDate);
            break;
        case kTerm:
            core::showFieldHelp(till_,
                                storedPaymentTerm_.empty() ? kHelpUnknownTerm : kHelpChangeTerm);
            break;
        default:
            core::showFieldHelp(till_, kHelpReference);
    }
}

void InvoiceQuestionDialog::keyDown(int index, int& keyCode) {
    // Asked first, because a key that keeps the content must not reach typeOver below.
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyReturn:
        case ui::kKeyDown:
            // index stays the field the key came from while setFocus moves on, so one press takes
            // one step.
            if (index == kDeliveryDate) kysytxt[kTerm].setFocus();
            if (index == kTerm) kysytxt[kReference].setFocus();
            if (index == kReference) confirm();
            return;
        case ui::kKeyUp:
            if (index == kTerm) kysytxt[kDeliveryDate].setFocus();
            if (index == kReference) kysytxt[kTerm].setFocus();
            return;
        case ui::kKeyEscape:
            kysytxt[index].setText("");
            // The field is already empty, so the next key has nothing to replace.
            till_.replaceOnFirstKey = core::TypeOver::None;
            return;
        case ui::kKeyTab:
            // Only Enter, Down and Up walk the questions, in their order.
            keyCode = 0;
            return;
        // These leave before typeOver, so moving the caret does not cost the field its text.
        case ui::kKeyEnd:
        case ui::kKeyLeft:
        case 0:
            return;
        default:
            core::typeOver(till_, kysytxt[index]);
    }
}

void InvoiceQuestionDialog::keyPress(int& keyAscii) const {
    // A zeroed code types nothing; backspace and delete pass as they are.
    switch (keyAscii) {
        case ui::kKeyBack:
        case kCharDelete:
            return;
        case ui::kKeyEscape:
        case ui::kKeyReturn:
        case kLessCharacter:
        case kGreaterCharacter:
        case ui::kKeyLessGreater:
            keyAscii = 0;
            return;
        default:
            // Codes below 65, such as digits and blanks, stay as typed.
            if (keyAscii < kFirstLetter) return;
            // Goes through unsigned char, because a letter above 127 would turn negative where
            // char is signed: 196 would become -60.
            keyAscii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
    }
}

void InvoiceQuestionDialog::confirm() {
    const std::string term = kysytxt[kTerm].text();
    // Set before the storing is tried, so the document has its term even when the register write
    // fails.
    customers::setCurrentPaymentTerm(till_, term);
    // Compared without trailing blanks on both sides: a stored term longer than the current
    // term's 25 characters, confirmed untouched, is not cut down by storing it again.
    if (platform::trimRight(storedPaymentTerm_) != platform::trimRight(term)) {
        try {
            core::WriteModeScope bracket(till_);
            customers::maintainKeyInfoRecord(till_, customers::KeyInfoOperation::storePaymentTerm);
            // Reached only when the storing did not throw; an exception leaves the bracket
            // uncommitted.
            bracket.commit();
        } catch (const std::exception& error) {
            // The term still stands for this document; only the customer's register lacks it.
            till_.boxes.show(" Maksuehtoa ei tallennettu asiakkaalle: "_w + error.what(),
                             ui::kOkOnly + ui::kIconExclamation, " VIRHETILANNE");
        }
    }
    // Hides instead of unloading, since the documents read the answers from the fields afterwards.
    // It also runs after a failed storing.
    hide();
}

std::string customerReference(const core::Till& till) {
    // Looks for an existing window and does not create one, so a run that never asked gives an
    // empty reference.
    const auto* dialog = core::loaded(core::existingWindow<InvoiceQuestionDialog>(till));
    return dialog == nullptr ? std::string()
                             : dialog->kysytxt[InvoiceQuestionDialog::kReference].text();
}

void clearCustomerReference(const core::Till& till) {
    if (auto* dialog = core::loaded(core::existingWindow<InvoiceQuestionDialog>(till)))
        dialog->kysytxt[InvoiceQuestionDialog::kReference].setText("");
}

InvoiceQuestionDialog& invoiceQuestionDialog(core::Till& till) {
    if (till.app == nullptr)
        throw std::logic_error("the invoice questions need the till's windows");
    return till.app->form<InvoiceQuestionDialog>(till);
}

void askInvoiceQuestions(core::Till& till) {
    // Returns once confirm has hidden the dialog; the answers stay in its fields.
    invoiceQuestionDialog(till).showModal();
}

}  // namespace invoicing
