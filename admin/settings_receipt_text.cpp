// The receipt end text Tekstirivit of the settings page "Kuittien kirjoitus": lines broken by
// Enter, left by Enter on an empty line, by Up on the first line and by Down on the last; "<" and
// ">", the search keys elsewhere, type the seller's mark "@".

#include <string>

#include "admin/settings_window.h"
#include "core/entry_fields.h"
#include "core/till.h"
#include "ui/key_codes.h"

namespace admin {

namespace {

constexpr int16_t kHelpReceiptText = 50;
constexpr int kCharTab = 9;
constexpr int kReceiptTextEscape = 27;
const std::string kLineBreak = "\r\n";

// The size test comes first, as the subtraction would wrap round for a text shorter than the
// break. Only the full pair counts: a text ending in a lone "\n" gives false.
bool endsWithLineBreak(const std::string& text) {
    return text.size() >= kLineBreak.size() &&
           text.compare(text.size() - kLineBreak.size(), kLineBreak.size(), kLineBreak) == 0;
}

}  // namespace

void SettingsWindow::wireReceiptText() {
    Tekstirivit.onGotFocus = [this] {
        showEditingColours(Tekstirivit);
        // Start value for the comparison in receiptTextKeyUp, which passes over caret 0, so no
        // arrow release can match before a position has been recorded.
        receiptTextCaret_ = 0;
        enterField(kHelpReceiptText);
    };
    Tekstirivit.onLostFocus = [this] { receiptTextLostFocus(); };
    Tekstirivit.onKeyDown = [this](int& keyCode, int& shift) {
        receiptTextKeyDown(keyCode, shift);
    };
    Tekstirivit.onKeyUp = [this](int& keyCode, int& shift) { receiptTextKeyUp(keyCode, shift); };
    Tekstirivit.onKeyPress = [this](int& keyAscii) { receiptTextKeyPress(keyAscii); };
    Tekstirivit.onChange = [this] {
        // A text set while the field lacks the focus does not reach the slip from here;
        // receiptTextLostFocus calls lopputeksti itself.
        if (!Tekstirivit.hasFocus()) return;
        lopputeksti(till_);
        slipFollows(Tekstirivit);
    };
}

void SettingsWindow::receiptTextKeyDown(int& keyCode, int& /*shift*/) {
    const std::string& text = Tekstirivit.text();
    const int caret = Tekstirivit.selStart();
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyReturn:
            keyCode = 0;
            // Looks at the end of the whole text, wherever the caret stands: with "Kiitos\r\n"
            // Enter leaves for Chk[0], with "Kiitos" and the caret past 0 it adds a break.
            if (caret == 0 || endsWithLineBreak(text)) {
                Chk[0].setFocus();
                return;
            }
            // The break replaces the selection, so that is subtracted first. With a limit of 100,
            // 99 characters and nothing selected give 101 and no break; with one selected, 100
            // fits.
            if (static_cast<int>(text.size()) - Tekstirivit.selLength() +
                    static_cast<int>(kLineBreak.size()) <=
                Tekstirivit.maxLength()) {
                Tekstirivit.setSelText(kLineBreak);
            }
            // receiptTextKeyUp ignores the release of Enter, so the new caret position is recorded
            // here.
            receiptTextCaret_ = Tekstirivit.selStart();
            return;
        case ui::kKeyUp:
            // Past position 0 the key stays with the control, and receiptTextKeyUp judges by the
            // caret it leaves.
            if (caret != 0) return;
            keyCode = 0;
            focusOption(static_cast<int>(SettingsPage::Receipts));
            return;
        case ui::kKeyDown:
            // A text of one line is left from any caret position, a longer one here only from its
            // very end: in "AB\r\nCD" at caret 6, while at caret 5 the release decides.
            if (!text.empty() && text.find(kLineBreak) != std::string::npos &&
                caret != static_cast<int>(text.size())) {
                return;
            }
            keyCode = 0;
            Chk[0].setFocus();
            return;
        case ui::kKeyEscape:
            keyCode = 0;
            Tekstirivit.setText("");
            return;
        default:
            return;
    }
}

void SettingsWindow::receiptTextKeyUp(int& keyCode, int& /*shift*/) {
    if (keyCode != ui::kKeyUp && keyCode != ui::kKeyDown) return;
    const int caret = Tekstirivit.selStart();
    // An Up that has just reached the start of the text stays in the field; the next one leaves
    // through receiptTextKeyDown.
    if (caret == 0) return;
    // The caret did not move: it was already on the first or the last line.
    if (caret == receiptTextCaret_) {
        if (keyCode == ui::kKeyUp) {
            focusOption(static_cast<int>(SettingsPage::Receipts));
        } else {
            Chk[0].setFocus();
        }
        return;
    }
    receiptTextCaret_ = caret;
}

void SettingsWindow::receiptTextKeyPress(int& keyAscii) {
    if (keyAscii == '<' || keyAscii == '>') keyAscii = '@';
    if (keyAscii == kCharTab || keyAscii == kReceiptTextEscape) keyAscii = 0;
}

// Drops the line breaks at the end, so "Kiitos\r\n\r\n" becomes "Kiitos" and a text of breaks
// alone becomes empty, before lopputeksti runs.
void SettingsWindow::receiptTextLostFocus() {
    std::string text = Tekstirivit.text();
    while (endsWithLineBreak(text)) text.resize(text.size() - kLineBreak.size());
    Tekstirivit.setText(text);
    lopputeksti(till_);
    showNormalColours(Tekstirivit);
}

}  // namespace admin
