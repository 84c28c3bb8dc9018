/*
 * Handles the keys, changes and focus moves of the name Tnimi and the notes mpanot. A key meets
 * the key-down handler first, which moves the focus or swallows the key, and then the key-press
 * handler, which filters the character. The name is treated as a fixed front part, as long as the
 * stored name, with the cashier's addition behind it; the caret rules, the restoring of the name
 * and the reference check all measure from that length. The notes are saved only on the way
 * forward, while trimming and resizing happen whenever they lose the focus.
 */
#include "sale/name_notes_fields.h"

#include <cstdint>
#include <string>

#include "core/entry_fields.h"
#include "core/messages.h"
#include "core/reference_number.h"
#include "core/till.h"
#include "devices/receipt_text.h"
#include "platform/text.h"
#include "products/incoming_goods_note.h"
#include "sale/field_value.h"
#include "sale/line_field.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "ui/caret_lines.h"

namespace sale {

using platform::Currency;

namespace {

constexpr int16_t kHelpName = 13;
constexpr int16_t kHelpNotes = 102;
// The box has the greater height while focused, and keeps it afterwards unless the incoming-goods
// line is shown below it.
constexpr int kNotesHeight = 780;
constexpr int kNotesHeightWithNote = 520;
// Ctrl+B types character 2: the name hands over to the reference capture, like Tab.
constexpr int kCharHandOver = 2;
const std::string kLineBreak = "\r\n";

// Holds nothing but two references, so copies are cheap and all work on the same till and window.
// Both must outlive the wired handlers.
class NameAndNotes {
  public:
    NameAndNotes(core::Till& till, SaleWindow& w) : till_(till), w_(w) {}

    // Each handler captures a copy of the object instead of this, because the object that calls
    // wire() is a temporary and gone once the wiring is done.
    void wire() const {
        w_.Tnimi.onGotFocus = [self = *this] { self.nameGotFocus(); };
        w_.Tnimi.onChange = [self = *this] { self.nameChanged(); };
        w_.Tnimi.onClick = [self = *this] { self.caretAfterStoredName(); };
        w_.Tnimi.onKeyDown = [self = *this](int& keyCode, int& shift) {
            self.nameKeyDown(keyCode, shift);
        };
        w_.Tnimi.onKeyPress = [self = *this](int& keyAscii) { self.nameKeyPress(keyAscii); };
        w_.Tnimi.onLostFocus = [self = *this] { self.nameLostFocus(); };

        w_.mpanot.onGotFocus = [self = *this] { self.notesGotFocus(); };
        w_.mpanot.onKeyDown = [self = *this](int& keyCode, int& shift) {
            self.notesKeyDown(keyCode, shift);
        };
        w_.mpanot.onKeyPress = [self = *this](int& keyAscii) { self.notesKeyPress(keyAscii); };
        w_.mpanot.onLostFocus = [self = *this] { self.notesLostFocus(); };
    }

  private:
    // Trailing blanks are cut, so the caret's limit lies right after the last visible character of
    // the stored name.
    std::string storedName() const { return platform::trimRight(w_.storedLineName()); }

    void caretAfterStoredName() const {
        w_.Tnimi.setSelStart(static_cast<int>(storedName().size()));
    }

    void nameGotFocus() const {
        // FirstKey::Edits lets the first key add to the name instead of replacing it; the caret
        // then goes behind everything typed so far.
        enterLineField(till_, w_.Tnimi, FirstKey::Edits, kHelpName);
        w_.Tnimi.setSelStart(static_cast<int>(w_.Tnimi.text().size()));
    }

    // Guards the cashier's typing: the code that fills or empties the fields sets text and tag in
    // either order while the field does not have the focus.
    void nameChanged() const {
        if (w_.app().activeControl() != &w_.Tnimi) return;
        const std::string stored = storedName();
        const std::string& text = w_.Tnimi.text();
        // Without a stored name there is nothing to guard. The second test lets pass a text that
        // differs only in trailing blanks.
        if (stored.empty() || platform::trimRight(text) == stored) return;
        if (text.compare(0, stored.size(), stored) == 0) return;
        // Whatever stands beyond the stored length is kept as the addition. With "KAHVI" stored,
        // "XAHVI12" becomes "KAHVI12", while a lone "X" is shorter than five characters and gives
        // just "KAHVI". The new text begins with the stored name, so another change event from it
        // would return at the test above.
        w_.Tnimi.setText(stored + (text.size() > stored.size() ? text.substr(stored.size()) : ""));
        caretAfterStoredName();
        w_.Tnimi.setFocus();
    }

    void nameKeyDown(int& keyCode, int& shift) const {
        switch (keyCode) {
            case ui::kKeyBack:
            case ui::kKeyLeft:
                // With "KAHVI" stored the limit is 5: at caret 6 Backspace removes an added
                // character, at 5 it would eat the "I" and is swallowed. A caret that has got
                // further in is moved back to the limit.
                if (w_.Tnimi.selStart() <= static_cast<int>(storedName().size())) {
                    swallowKey(keyCode, shift);
                    caretAfterStoredName();
                }
                return;
            case ui::kKeyReturn:
            case ui::kKeyDown:
                nameForward();
                return;
            case ui::kKeyEscape:
                swallowKey(keyCode, shift);
                w_.Tnimi.setText(w_.storedLineName());
                w_.Tnimi.setSelStart(static_cast<int>(w_.Tnimi.text().size()));
                return;
            case ui::kKeyUp:
                nameBack();
                return;
            case ui::kKeyTab:
                // Swallowed so that the tab order does not move the focus elsewhere as well.
                swallowKey(keyCode, shift);
                handOverToReferenceCapture();
                return;
            default:
                lineFieldKeyDown(till_, w_.Tnimi, keyCode, shift);
                return;
        }
    }

    // Only a name opened for text looks for the missing amount; all others go to the notes. The
    // flag is cleared first, so a second Enter on the same name takes the ordinary way. With list
    // price 0 and discount 5 the list price is asked; without a discount a price of 10.00 leads to
    // the quantity and a price of 0 to the price field. An empty field counts as zero.
    void nameForward() const {
        if (!w_.serialAwaited()) {
            w_.mpanot.setFocus();
            return;
        }
        w_.setSerialAwaited(false);
        const bool listPriced = amountValue(w_.ovhtxt.text()) != Currency{};
        const bool discounted = amountValue(w_.ale.text()) != Currency{};
        if (!listPriced && discounted) {
            w_.ovhtxt.setFocus();
        } else if (amountValue(w_.Mhinta.text()) != Currency{}) {
            w_.Mkpl.setFocus();
        } else {
            w_.Mhinta.setFocus();
        }
    }

    void nameBack() const {
        // The stored name must go before the text: nameChanged would otherwise see the emptied
        // field as an overtyped name and put the name back.
        w_.setStoredLineName("");
        w_.Tnimi.setText("");
        if (w_.selectedLine(till_.sale.saleLineCount) > 0) {
            devices::composeReceiptText(till_, devices::receipt_text::kRecallLine);
        } else {
            w_.Tkoodi0.setText("");
        }
        w_.Tkoodi0.setFocus();
    }

    void handOverToReferenceCapture() const {
        // The capture field may be disabled at this point, so it is enabled before it gets the
        // focus.
        w_.pkoodi.setEnabled(true);
        w_.pkoodi.setFocus();
    }

    // Enter and Esc have done their work in nameKeyDown, so their characters are dropped here.
    // Other characters not listed are typed in upper case.
    void nameKeyPress(int& keyAscii) const {
        switch (keyAscii) {
            case 0:
            case ui::kKeyReturn:
            case ui::kKeyEscape:
            case '<':
            case '>':
                keyAscii = 0;
                return;
            case kCharHandOver:
            case ui::kKeyTab:
            case '?':
                keyAscii = 0;
                handOverToReferenceCapture();
                return;
            default:
                keyAscii = core::upperCasedKey(keyAscii);
                return;
        }
    }

    void nameLostFocus() const {
        // The check is skipped while dialogOpenFlag is -1. Otherwise only the addition is judged,
        // blanks trimmed: "LASKU 12345" is tested as "12345", and a name with nothing added
        // passes.
        if (till_.dialogOpenFlag != -1 &&
            till_.registry.get("Asiakas", "Viitepalvelu", "") == "731") {
            const std::string& text = w_.Tnimi.text();
            const std::string stored = w_.storedLineName();
            const std::string appended =
                text.size() > stored.size() ? platform::trim(text.substr(stored.size())) : "";
            if (!appended.empty() && !core::isValidReferenceNumber(appended)) {
                core::showMessage(till_, core::Message::referenceNumberInvalid);
                w_.Tnimi.setFocus();
                // Returns before leaveLineField, since the cashier is still in the field.
                return;
            }
        }
        leaveLineField(till_, w_.Tnimi);
    }

    void notesGotFocus() const {
        enterLineField(till_, w_.mpanot, FirstKey::Edits, kHelpNotes);
        w_.mpanot.setHeight(kNotesHeight);
        w_.mes.setVisible(false);
    }

    // Empty last lines go: what the product keeps is what the field shows after leaving.
    void dropEmptyLastLines() const {
        // Cuts one line break per round, so "AB\r\n\r\n\r\n" ends as "AB". Breaks between lines
        // stay.
        std::string text = w_.mpanot.text();
        while (text.ends_with(kLineBreak)) text.resize(text.size() - kLineBreak.size());
        if (text != w_.mpanot.text()) w_.mpanot.setText(text);
    }

    // Forward out of the notes: they are saved into the product first.
    void notesForward() const {
        // Trimmed before saving, or the product would store the empty line that Enter is pressed
        // on to finish the notes.
        dropEmptyLastLines();
        products::saveProductMemo(till_);
        w_.ovhtxt.setFocus();
    }

    // Up or Down let through to the caret; a key that does not move it leaves the field.
    void moveNotesCaret(int step) const {
        const int before = w_.mpanot.selStart();
        // An unchanged position means there is no line in that direction, which is the sign to
        // leave the field.
        const int after = ui::caretLineMoved(w_.mpanot.text(), before, step);
        if (after != before) {
            w_.mpanot.setSelStart(after);
        } else if (step < 0) {
            w_.Tnimi.setFocus();
        } else {
            notesForward();
        }
    }

    void notesKeyDown(int& keyCode, int& shift) const {
        const std::string& text = w_.mpanot.text();
        const int caret = w_.mpanot.selStart();
        switch (keyCode) {
            case ui::kKeyReturn:
                // At the start, or once the text ends in an empty line, Enter means "done".
                // Anywhere else the key is let through and the box breaks the line: "ABCD" with
                // the caret at 2 becomes "AB\r\nCD".
                if (text.ends_with(kLineBreak) || caret == 0) {
                    swallowKey(keyCode, shift);
                    notesForward();
                }
                return;
            case ui::kKeyDown:
                swallowKey(keyCode, shift);
                // Notes of one line, or a caret at the very end, go forward at once. In "AB\r\nCD"
                // a caret at 1 moves down a line, at 4 moveNotesCaret finds no further line and
                // goes forward itself.
                if (text.find(kLineBreak) != std::string::npos &&
                    caret != static_cast<int>(text.size())) {
                    moveNotesCaret(1);
                } else {
                    notesForward();
                }
                return;
            case ui::kKeyUp:
                swallowKey(keyCode, shift);
                if (caret != 0) {
                    moveNotesCaret(-1);
                } else {
                    w_.Tnimi.setFocus();
                }
                return;
            case ui::kKeyTab:
                swallowKey(keyCode, shift);
                return;
            default:
                lineFieldKeyDown(till_, w_.mpanot, keyCode, shift);
                return;
        }
    }

    void notesKeyPress(int& keyAscii) const { core::filterProductNotesKey(w_.mpanot, keyAscii); }

    void notesLostFocus() const {
        dropEmptyLastLines();
        // With the caret back at the start, the next visit can pass through the notes with a
        // single Enter.
        w_.mpanot.setSelStart(0);
        leaveLineField(till_, w_.mpanot);
        // Undoes what notesGotFocus did, but only if there is a note to make room for; otherwise
        // the line stays hidden.
        if (w_.incomingGoodsNoteShown()) {
            w_.mpanot.setHeight(kNotesHeightWithNote);
            w_.mes.setVisible(true);
        }
    }

    core::Till& till_;
    SaleWindow& w_;
};

}  // namespace

void wireNameAndNotesFields(core::Till& till, SaleWindow& w) {
    NameAndNotes(till, w).wire();
}

}  // namespace sale
