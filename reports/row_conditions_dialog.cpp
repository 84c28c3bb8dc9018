/*
 * Lets the user enter a search text and, in the tall form, two bounds, driven by the keyboard.
 * prepare sets the height before the dialog is shown, and keyDown later reads that height to
 * decide whether Enter goes on to the bounds or closes. Closing only hides the form, so
 * rowConditionText can still read what was typed. Leaving with nothing entered, or backing out
 * with Up, also unticks the report window's row box.
 */
#include "reports/row_conditions_dialog.h"

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/main_window.h"
#include "core/till.h"
#include "platform/text.h"
#include "reports/report_window.h"
#include "ui/application.h"
#include "ui/key_codes.h"

namespace reports {

using namespace platform::literals;

namespace {

// Below this height the bounds lie outside the dialog and Enter closes it from the search text.
constexpr int kHeightWithBounds = 2000;
constexpr int kSearchTextLength = 25;
constexpr int kBoundLength = 11;

int16_t helpOf(int field) {
    // 104 the search text, 105 the minimum, 106 the maximum.
    return static_cast<int16_t>(104 + field - kRowSearchText);
}

bool isBound(int field) {
    return field != kRowSearchText;
}

}  // namespace

RowConditionsDialog::RowConditionsDialog(ui::Application& app, core::Till& till)
    : Form(app, "cdreh"), till_(till) {
    onActivate = [this] { kysytxt[kRowSearchText].setFocus(); };
    kysytxt.onGotFocus = [this](int field) { gotFocus(field); };
    // Undoes the inverted colours that gotFocus gives the field in use.
    kysytxt.onLostFocus = [this](int field) {
        kysytxt[field].setBackColor(ui::kWhite);
        kysytxt[field].setForeColor(ui::kBlack);
    };
    kysytxt.onKeyDown = [this](int field, int& keyCode, int&) { keyDown(field, keyCode); };
    kysytxt.onKeyPress = [this](int field, int& keyAscii) { keyPress(field, keyAscii); };
}

void RowConditionsDialog::design() {
    setCaption("Valittavien rivien erityisehdot");
    // Tab means nothing in the fields: only their own keys move the focus.
    setTabWalks(false);
    setBorderStyle(ui::kBorderFixedDialog);
    setControlBox(false);
    setMinButton(false);
    setMaxButton(false);
    move(0, 0, 4800, 2100);
    const auto label = [](ui::Label& label, const std::string& caption, int top, int width) {
        label.move(120, top, width, 255);
        label.setCaption(caption);
    };
    label(Label1, "Tekstistä löydyttävä"_w, 120, 4400);
    kysytxt[kRowSearchText].move(120, 360, 4440, 315);
    kysytxt[kRowSearchText].setMaxLength(kSearchTextLength);
    label(Label11, "", 780, 4400);
    label(Label2, "minimi", 1140, 1200);
    kysytxt[kRowMinimum].move(1440, 1110, 1800, 315);
    label(Label3, "maksimi", 1500, 1200);
    kysytxt[kRowMaximum].move(1440, 1470, 1800, 315);
    for (const int field : {kRowMinimum, kRowMaximum}) kysytxt[field].setMaxLength(kBoundLength);
}

void RowConditionsDialog::prepare(int16_t rowDetailMode) {
    const bool bounds = rowDetailMode == 2 || rowDetailMode == 3;
    if (bounds) Label11.setCaption(rowDetailMode == 2 ? "Myynnin raja-arvo" : "Ostojen raja-arvo");
    // The height also carries the mode: 1150 falls below kHeightWithBounds, so keyDown never moves
    // the focus to bounds that are out of view. Without a main window the position stays as it
    // was.
    const int height = bounds ? 2100 : 1150;
    int left = this->left();
    int top = this->top();
    if (const core::MainWindow* main = core::existingMainWindow(app())) {
        left = main->left() + (main->width() - width()) / 2;
        top = main->top() + (main->height() - height) / 2;
    }
    move(left, top, width(), height);
}

void RowConditionsDialog::gotFocus(int field) {
    core::showFieldHelp(till_, helpOf(field));
    kysytxt[field].setBackColor(ui::kBlack);
    kysytxt[field].setForeColor(ui::kWhite);
    // Set anew on each entry to a field; keyDown passes the field to core::typeOver at the first
    // key its other cases do not take.
    till_.replaceOnFirstKey = core::TypeOver::Entered;
}

void RowConditionsDialog::keyDown(int field, int& keyCode) {
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyReturn:
        case ui::kKeyDown:
            keyCode = 0;
            // In the tall form Enter walks 24, 25, 26 and then finishes; in the short one it
            // finishes from 24.
            if (height() >= kHeightWithBounds && field != kRowMaximum) {
                kysytxt[field + 1].setFocus();
            } else {
                finish();
            }
            return;
        case ui::kKeyUp:
            keyCode = 0;
            if (isBound(field)) {
                kysytxt[field - 1].setFocus();
                return;
            }
            // Up from the search text abandons the conditions. The texts must be emptied because
            // the hidden form keeps them and rowConditionText would still return them.
            untickRowBox();
            for (ui::TextBox& text : kysytxt) text.setText("");
            hide();
            return;
        case ui::kKeyEscape:
            keyCode = 0;
            kysytxt[field].setText("");
            return;
        case 0:
        case ui::kKeyEnd:
        case ui::kKeyLeft:
        case ui::kKeyTab:
            return;
        default:
            core::typeOver(till_, kysytxt[field]);
    }
}

void RowConditionsDialog::keyPress(int field, int& keyAscii) {
    switch (keyAscii) {
        case 0:
        case '<':
        case '>':
        case ui::kKeyReturn:
        case ui::kKeyEscape:
            keyAscii = 0;
            return;
        case ui::kKeyBack:
            return;
        default:
            break;
    }
    if (isBound(field)) {
        // Bounds take digits alone, so neither a sign nor a decimal mark can be typed; Backspace
        // has already returned above.
        if (keyAscii < '0' || keyAscii > '9') keyAscii = 0;
        return;
    }
    // Letters are stored in capitals, so 'a' (97) becomes 65. A negative code is a character above
    // 127 held as signed; the cast through unsigned char brings it back to 0-255.
    if (keyAscii >= 'A' || keyAscii < 0) {
        keyAscii = static_cast<unsigned char>(
            platform::upperCase(std::string(1, static_cast<char>(keyAscii))).front());
    }
}

void RowConditionsDialog::finish() {
    bool blank = true;
    // Fields holding only blanks count as empty, and one filled field is enough to keep the box
    // ticked.
    for (const ui::TextBox& text : kysytxt) blank = blank && platform::trim(text.text()).empty();
    if (blank) untickRowBox();
    hide();
}

void RowConditionsDialog::untickRowBox() {
    // Looks up an existing report window rather than creating one just to untick its box.
    if (auto* window = app().existingForm<ReportWindow>()) window->setLimitBoxQuietly(kRowBox, 0);
}

std::string rowConditionText(const core::Till& till, int field) {
    if (till.app == nullptr) return {};
    // A hidden dialog still answers here; field must be one of 24 to 26.
    const auto* dialog = till.app->existingForm<RowConditionsDialog>();
    return dialog == nullptr ? std::string() : dialog->kysytxt[field].text();
}

}  // namespace reports
