/*
 * Collects the usage terms of one card type in a modal form and reports each outcome as a step
 * number to a callback that is held while ask runs. Opening fills the fields from defaults and
 * then from a stored connection line, if one is found. The key handlers move the focus from field
 * to field, and going forward checks the value first. The copy question shares the form: a taller
 * window uncovers it, and fitHeight hides it again. Whether the merchant number is visible decides
 * both the window height and which field is the last.
 */
#include "cards/card_terms_dialog.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "cards/bank_name.h"
#include "cards/dialog_field_keys.h"
#include "core/amount_format.h"
#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/field_value.h"
#include "core/main_window.h"
#include "core/messages.h"
#include "core/till.h"
#include "platform/text.h"
#include "platform/utf8_literal.h"
#include "ui/key_codes.h"
#include "ui/placement.h"

namespace cards {

using namespace platform::literals;

namespace {

constexpr int kMinimumField = 2;
constexpr int kMaximumField = 5;
constexpr int kPhoneField = 6;
constexpr int kMerchantField = 7;
constexpr int kIndustryField = 8;
constexpr int kTermsCancelled = 4;
constexpr int kTermsEntered = 5;
constexpr int kTermsSaved = 6;
constexpr int kHeightWithoutMerchant = 2745;
constexpr int kHeightWithMerchant = 3400;
constexpr int kHeightWithQuestion = 5300;
constexpr int kDeleteCharacter = 127;
constexpr int16_t kCopyHelp = 110;

struct TermsField {
    const char* label;
    int16_t help;
    // Limits what can be typed and is separate from the stored width: the phone takes 10
    // characters, but its slot in the line is 12 wide.
    int maxLength;
    // Where the field's value stands in a connection terms line (from 0).
    std::size_t column;
    std::size_t width;
};

// Entry 0 belongs to field 2. The slots follow on from one another except at columns 36 and 37,
// which lie between the maximum purchase and the phone and belong to no field.
const std::array<TermsField, 7> kTermsFields = {{
    {"Maksun alaraja", 83, 8, 4, 8},
    {"Henkilötiedot"_utf8, 84, 8, 12, 8},
    {"Varmennus", 85, 8, 20, 8},
    {"Maksun yläraja"_utf8, 86, 8, 28, 8},
    {"Puhelinnumero ..... :", 87, 10, 38, 12},
    {"Jäsenliikenumero"_utf8, 88, 11, 50, 11},
    {"Toimialakoodi", 58, 11, 61, 11},
}};

// Takes field numbers 2 to 8, so field 5 gives entry 3. The index is not checked, and another
// number would read outside the table.
const TermsField& termsField(int field) {
    return kTermsFields[static_cast<std::size_t>(field - kMinimumField)];
}

// The merchant number as the terms hold it: 7 digits, or 11 when it has more than 7.
std::string merchantNumberText(const std::string& typed) {
    const long long number = platform::leadingNumber(typed);
    char text[24];
    // 1234 becomes "0001234", and 12345678, being above 9999999, becomes "00012345678".
    std::snprintf(text, sizeof text, number > 9999999 ? "%011lld" : "%07lld", number);
    return text;
}

}  // namespace

CardTermsDialog::CardTermsDialog(ui::Application& app) : Form(app, "cdkor") {
    onLoad = [this] { core::centreOnMainWindow(*this); };
    // Every asking starts in the first field, whichever field the last one ended in.
    onActivate = [this] {
        ui::Control* start = startFocus_;
        // Cleared before use, so that a later activation during the same asking leaves the focus
        // where the user had it.
        startFocus_ = nullptr;
        if (start != nullptr) start->setFocus();
    };
    kysytxt.onGotFocus = [this](int field) { fieldGotFocus(field); };
    kysytxt.onLostFocus = [this](int field) { fieldLostFocus(field); };
    kysytxt.onKeyPress = [this](int field, int& keyAscii) { fieldKeyPress(field, keyAscii); };
    kysytxt.onKeyDown = [this](int field, int& keyCode, int& shift) {
        fieldKeyDown(field, keyCode, shift);
    };
    kysChk.onGotFocus = [this] {
        if (till_ != nullptr) core::showFieldHelp(*till_, kCopyHelp);
    };
    kysChk.onKeyPress = [](int& keyAscii) {
        // Only the key handling toggles the box.
        if (keyAscii == ' ') keyAscii = 'A';
    };
    kysChk.onKeyDown = [this](int& keyCode, int& shift) { copyBoxKeyDown(keyCode, shift); };
    // Moving the focus forward off the copy box lands here and counts as saving, just like Enter
    // on the box.
    Check1.onGotFocus = [this] { answer(kTermsSaved); };
    Check2.onGotFocus = [this] {
        // Back from the question to the last field shown, which then hides the question.
        kysytxt[kysytxt[kMerchantField].visible() ? kIndustryField : kPhoneField].setFocus();
        // fieldGotFocus refits the window for the minimum purchase alone, so returning to the
        // phone or the industry code has to do it here.
        fitHeight();
    };
}

void CardTermsDialog::design() {
    setCaption("Maksukortin käyttöehdot"_w);
    // Tab means nothing in the fields: only their own keys move the focus.
    setTabWalks(false);
    setBorderStyle(ui::kBorderFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    move(0, 0, 6300, kHeightWithMerchant);
    int tabIndex = 0;
    for (int field = kMinimumField; field <= kIndustryField; ++field) {
        const TermsField& shape = termsField(field);
        // Rows are 375 apart: field 2 starts at 150 and field 8 at 2400. Its lower edge at 2715
        // stays above the copy frame, which starts at 2820.
        const int top = 150 + 375 * (field - kMinimumField);
        kysLab[field].move(120, top + 30, 2400, 255);
        kysLab[field].setCaption(platform::w(shape.label));
        // The four amount fields end at 3960, which leaves room for the "eur" label at 4080.
        kysytxt[field].move(2640, top, field < kPhoneField ? 1320 : 2040, 315);
        kysytxt[field].setMaxLength(shape.maxLength);
        kysytxt[field].setTabIndex(tabIndex++);
        if (field <= kMaximumField) {
            yksLab[field].move(4080, top + 30, 600, 255);
            yksLab[field].setCaption("eur");
        }
    }
    kopFra.move(60, 2820, 6060, 1560);
    kopFra.setVisible(false);
    ui::placeLabel(kopLab, kopFra, "  Saako ylläolevat määritykset kopioida kaikille"_w, 60, 180,
                   5880);
    // This label and the next share one place; showCopyQuestion shows one of them, depending on
    // the card type.
    ui::placeLabel(mklab, kopFra, "", 60, 480, 5880);
    ui::placeLabel(pklab, kopFra, "  muillekin PANKKIKORTEILLE ?", 60, 480, 5880);
    ui::placeLabel(lupaLab, kopFra, "Kopiointilupa ..... :", 120, 960, 2400);
    // The two catchers lie below the frame's visible part: only the focus reaches them.
    ui::place(Check2, kopFra, 2580, 1800, 300, 255);
    ui::place(kysChk, kopFra, 2580, 930, 1800, 315);
    ui::place(Check1, kopFra, 3000, 1800, 300, 255);
    kysChk.setCaption("Saa kopioida");
    kysChk.setBackColor(ui::kBlack);
    kysChk.setForeColor(ui::kWhite);
    // The tab order must keep the box between its catchers: the fields take 0 to 6, Check2 7, the
    // box 8 and Check1 9.
    Check2.setTabIndex(tabIndex++);
    kysChk.setTabIndex(tabIndex++);
    Check1.setTabIndex(tabIndex);
}

// Blocks until the modal form ends. The start focus has to be set before showModal, because the
// activation handler consumes it. The answers do not hide the form themselves, they just call
// saveStep. Clearing the till and the callback afterwards makes handlers that run outside an
// asking skip their work.
void CardTermsDialog::ask(core::Till& till, int type, const std::string& code,
                          const std::function<void(int step)>& saveStep) {
    till_ = &till;
    saveStep_ = saveStep;
    open(till, type, code);
    startFocus_ = &kysytxt[kMinimumField];
    showModal();
    till_ = nullptr;
    saveStep_ = nullptr;
}

void CardTermsDialog::open(core::Till& till, int type, const std::string& code) {
    if (!used_) {
        used_ = true;
        kysytxt[kMinimumField].setText("1");
        kysytxt[3].setText("50");
        kysytxt[kMaximumField].setText("30000");
        kysytxt[kPhoneField].setText(till.registry.get("Asiakas", "VarmennusPuh"));
    }
    type_ = type;
    kopFra.setVisible(false);
    for (const int field : {kMerchantField, kIndustryField}) {
        kysytxt[field].setVisible(true);
        kysLab[field].setVisible(true);
    }
    // Two characters are needed so that the colon of the search key falls in the third position,
    // as in the stored lines.
    const std::string connection = core::padRight(code, 2);
    mklab.setCaption("  liittymän "_w + platform::trimRight(connection) + "=" +
                     platform::left(lookUpBankName(till, connection), 23) + " korteille");
    static const std::array<const char*, 3> kTypeCaptions = {"Pankkikortti", "Pankkiluotto",
                                                             "Luottokortti"};
    // The type must be 1 to 3, since it picks the caption without a check.
    setCaption(kTypeCaptions[static_cast<std::size_t>(type - 1)]);
    kysytxt[4].setText(type == 3 ? "130" : "150");
    termsCode = connection;
    if (type <= 2 && isDomesticBankCode(connection)) {
        // A domestic bank's card has no merchant agreement of its own.
        for (const int field : {kMerchantField, kIndustryField}) {
            kysytxt[field].setVisible(false);
            kysLab[field].setVisible(false);
        }
        // Type 1 of a domestic bank looks up the shared line "  :1". Type 2 also hides the
        // merchant fields but keeps the bank's own code.
        if (type == 1) termsCode = "  ";
    }
    // Reset even when hidden, so that the merchant values of the card asked before do not carry
    // over.
    kysytxt[kMerchantField].setText("0000000");
    kysytxt[kIndustryField].setText("");
    // The key is code, colon and type, for example "AX:3" for type 3 of connection AX. When no
    // line matches, the values set above stand.
    if (const std::optional<std::string> found = till.cardTables.connectionTerms.findLine(
            termsCode + ":" + static_cast<char>('0' + type), 4)) {
        const std::string& terms = *found;
        for (int field = kMinimumField; field <= kIndustryField; ++field) {
            const TermsField& shape = termsField(field);
            // mid counts from 1 while the table counts from 0, so column 4 is read from position
            // 5. Trimming removes the padding of the slot.
            kysytxt[field].setText(platform::trim(platform::mid(
                terms, static_cast<long>(shape.column) + 1, static_cast<long>(shape.width))));
        }
    }
    fitHeight();
}

// Returns the window to its fields-only state and undoes what showCopyQuestion changed: the
// height, the frame and the tab stop of the first field.
void CardTermsDialog::fitHeight() {
    setHeight(kysytxt[kMerchantField].visible() ? kHeightWithMerchant : kHeightWithoutMerchant);
    kopFra.setVisible(false);
    kysytxt[kMinimumField].setTabStop(true);
}

void CardTermsDialog::showCopyQuestion() {
    setHeight(kHeightWithQuestion);
    mklab.setVisible(type_ != 1);
    pklab.setVisible(type_ == 1);
    kysytxt[kMinimumField].setTabStop(false);
    // The box starts ticked each time the question appears, whatever the previous answer was.
    kysChk.setValue(ui::kChecked);
    kopFra.setVisible(true);
    kysChk.setFocus();
}

void CardTermsDialog::fieldGotFocus(int field) {
    cardDialogFieldFocus(till_, kysytxt[field], true);
    // Reaching the minimum purchase withdraws the copy question, which is why Up on the copy box
    // needs to do no more than move the focus.
    if (field == kMinimumField) fitHeight();
    if (till_ != nullptr) core::showFieldHelp(*till_, termsField(field).help);
}

void CardTermsDialog::fieldLostFocus(int field) {
    cardDialogFieldFocus(till_, kysytxt[field], false);
    if (field == kMerchantField) {
        // Padding happens on leaving, so fieldEntered still checks the number as it was typed.
        kysytxt[kMerchantField].setText(merchantNumberText(kysytxt[kMerchantField].text()));
    }
}

// Setting keyAscii to 0 discards the character. Backspace and 127 are let through first, because
// the digit test at the end would reject them. Enter, Escape and the angle brackets are discarded
// in the industry code too, the one field that accepts characters other than digits.
void CardTermsDialog::fieldKeyPress(int field, int& keyAscii) const {
    if (keyAscii == ui::kKeyBack || keyAscii == kDeleteCharacter) return;
    switch (keyAscii) {
        case ui::kKeyEscape:
        case ui::kKeyReturn:
        case '<':
        case '>':
        case ui::kKeyLessGreater:
            keyAscii = 0;
            return;
        default:
            break;
    }
    if (field != kIndustryField && !platform::isDigit(static_cast<char>(keyAscii))) keyAscii = 0;
}

void CardTermsDialog::fieldKeyDown(int field, int& keyCode, int& shift) {
    cardDialogFieldKey(
        till_, kysytxt[field], keyCode, shift, [this, field] { fieldEntered(field); },
        [this, field] {
            if (field == kMinimumField) {
                answer(kTermsCancelled);
            } else {
                kysytxt[field - 1].setFocus();
            }
        });
}

// Runs when a field is confirmed. A refusal shows its message and leaves the focus in place. The
// minimum is read afresh each time, and the other limits may equal it: with a minimum of 50, 49 is
// refused and 50 passes. The industry code has no check and may stay empty.
void CardTermsDialog::fieldEntered(int field) {
    const platform::Currency value = core::amountValue(kysytxt[field].text());
    const platform::Currency minimum = core::amountValue(kysytxt[kMinimumField].text());
    core::Message refusal = core::Message::none;
    if (field == kMinimumField && value == platform::Currency{})
        refusal = core::Message::zeroMinimumPurchase;
    if (field > kMinimumField && field <= kMaximumField && value < minimum) {
        refusal = core::Message::limitBelowMinimumPurchase;
    }
    if ((field == kPhoneField || field == kMerchantField) && value == platform::Currency{}) {
        refusal = core::Message::phoneOrMerchantNumberMissing;
    }
    if (refusal != core::Message::none) {
        if (till_ != nullptr) core::showMessage(*till_, refusal);
        return;
    }
    const bool merchantShown = kysytxt[kMerchantField].visible();
    // With the merchant fields hidden the phone ends the form, otherwise the industry code does.
    // Both cases return before the step to the next field, which would lead to a hidden or missing
    // one.
    if (field == kIndustryField || (field == kPhoneField && !merchantShown)) {
        answer(kTermsEntered);
        return;
    }
    kysytxt[field + 1].setFocus();
}

void CardTermsDialog::copyBoxKeyDown(int& keyCode, int& shift) {
    switch (keyCode) {
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyEnd:
        case ui::kKeyLeft:
        case ui::kKeyRight:
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            core::swallowKey(keyCode, shift);
            answer(kTermsSaved);
            return;
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            // Escape answers no by clearing the tick; it neither saves nor leaves the question.
            kysChk.setValue(ui::kUnchecked);
            return;
        case ui::kKeyUp:
            core::swallowKey(keyCode, shift);
            kysytxt[kMinimumField].setFocus();
            return;
        default:
            if (ui::isModifierKey(keyCode)) return;
            core::swallowKey(keyCode, shift);
            // Any key without a meaning of its own flips the answer, the space bar included.
            kysChk.setValue(kysChk.value() == ui::kUnchecked ? ui::kChecked : ui::kUnchecked);
            return;
    }
}

void CardTermsDialog::answer(int step) {
    if (saveStep_) saveStep_(step);
}

}  // namespace cards
