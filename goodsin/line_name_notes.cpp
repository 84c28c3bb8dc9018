// The name and note fields of a goods-receipt line (goodsin/line_name_notes.h).

#include "goodsin/line_name_notes.h"

#include <cstdint>
#include <string>

#include "core/entry_fields.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/goodsin_state.h"
#include "goodsin/product_note_save.h"
#include "platform/text.h"
#include "ui/caret_lines.h"
#include "ui/key_codes.h"

namespace goodsin {

namespace {

constexpr int16_t kLineNameHelp = 13;
constexpr int16_t kLineNotesHelp = 102;
// Lower than the height while typing, to leave room for the incoming-goods line mes.
constexpr int kLineNotesHeightWithNote = 520;
// Index into osto of the price field that follows the note.
constexpr int kNotesFirstPrice = 3;
const std::string kNotesLineBreak = "\r\n";

// Strips repeatedly, so "AB\r\n\r\n" becomes "AB" and a note of line breaks alone becomes empty. A
// last line that holds blanks is kept.
std::string withoutEmptyLastLines(std::string note) {
    while (note.ends_with(kNotesLineBreak)) note.resize(note.size() - kNotesLineBreak.size());
    return note;
}

}  // namespace

// The handlers hold this object's address, so it must stay where it is for as long as the two
// fields can raise events.
void LineNameAndNotes::wire() {
    w_.TNIMI2.onGotFocus = [this] { nameGotFocus(); };
    w_.TNIMI2.onLostFocus = [this] { core::colourForFocus(w_.TNIMI2, false); };
    w_.TNIMI2.onChange = [this] { nameChanged(); };
    w_.TNIMI2.onClick = [this] {
        if (w_.TNIMI2.selStart() <= static_cast<int>(storedName().size())) {
            caretAfterStoredName();
        }
    };
    w_.TNIMI2.onKeyDown = [this](int& keyCode, int& shift) { nameKeyDown(keyCode, shift); };
    w_.TNIMI2.onKeyPress = [this](int& keyAscii) { nameKeyPress(keyAscii); };

    w_.mpanot.onGotFocus = [this] { notesGotFocus(); };
    w_.mpanot.onLostFocus = [this] { notesLostFocus(); };
    w_.mpanot.onKeyDown = [this](int& keyCode, int& shift) { notesKeyDown(keyCode, shift); };
    w_.mpanot.onKeyUp = [this](int& keyCode, int&) { notesKeyUp(keyCode); };
    w_.mpanot.onKeyPress = [this](int& keyAscii) { notesKeyPress(keyAscii); };
}

// Trimmed, because its length is the boundary for the caret: trailing blanks would push an
// addition away from the name.
std::string LineNameAndNotes::storedName() const {
    return platform::trimRight(till_.goodsin.line.nameFound);
}

void LineNameAndNotes::caretAfterStoredName() {
    w_.TNIMI2.setSelStart(static_cast<int>(storedName().size()));
}

// Switches off replace-on-first-key, which would wipe the stored name, and keeps the text as the
// first state nameChanged can go back to.
void LineNameAndNotes::nameGotFocus() {
    w_.entryFieldGotFocus(w_.TNIMI2, kLineNameHelp);
    till_.replaceOnFirstKey = core::TypeOver::None;
    nameBeforeChange_ = w_.TNIMI2.text();
    w_.TNIMI2.setSelStart(static_cast<int>(w_.TNIMI2.text().size()));
}

// Guards the typing only: the code that fills or empties the line sets the text and the name as
// found in either order while the field has no focus.
void LineNameAndNotes::nameChanged() {
    if (!w_.TNIMI2.hasFocus()) return;
    const std::string stored = storedName();
    const std::string& text = w_.TNIMI2.text();
    // With no stored name any text is accepted. Otherwise each accepted text becomes the state to
    // return to: after "TUOTE 1001/S", an x typed inside the name brings back exactly that.
    if (stored.empty() || platform::trimRight(text).starts_with(stored)) {
        nameBeforeChange_ = text;
        return;
    }
    // Undone as a whole: what was typed after the name stays as it was.
    w_.TNIMI2.setText(platform::trimRight(nameBeforeChange_).starts_with(stored)
                          ? nameBeforeChange_
                          : till_.goodsin.line.nameFound);
    caretAfterStoredName();
}

void LineNameAndNotes::nameKeyDown(int& keyCode, int& shift) {
    switch (keyCode) {
        case ui::kKeyBack:
        case ui::kKeyLeft:
            // At the boundary itself Backspace would already delete the name's last character,
            // hence "<=". Other keys that could reach into the name are not stopped here;
            // nameChanged undoes their effect.
            if (w_.TNIMI2.selStart() <= static_cast<int>(storedName().size())) {
                core::swallowKey(keyCode, shift);
                caretAfterStoredName();
            }
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            core::swallowKey(keyCode, shift);
            w_.mpanot.setFocus();
            return;
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            w_.TNIMI2.setText(till_.goodsin.line.nameFound);
            w_.TNIMI2.setSelStart(static_cast<int>(w_.TNIMI2.text().size()));
            return;
        // Going back starts the line over: the other-supplier choice and its caption are reset and
        // the code emptied before the focus arrives there.
        case ui::kKeyUp:
            core::swallowKey(keyCode, shift);
            w_.inframe.setCaption("Toimittaa");
            till_.goodsin.line.otherSupplier = false;
            w_.Tkoodi2.setText("");
            w_.Tkoodi2.setFocus();
            return;
        default:
            return;
    }
}

// A zero drops the character. Enter and Esc are acted on in nameKeyDown, so their characters must
// not reach the text as well.
void LineNameAndNotes::nameKeyPress(int& keyAscii) {
    switch (keyAscii) {
        case 0:
        case ui::kKeyReturn:
        case ui::kKeyEscape:
        case '<':
        case '>':
        case '?':
            keyAscii = 0;
            return;
        default:
            keyAscii = core::upperCasedKey(keyAscii);
            return;
    }
}

// The caret starts at 0, so an immediate Enter goes forward without adding a line. mes is hidden
// because the taller box covers its place.
void LineNameAndNotes::notesGotFocus() {
    w_.entryFieldGotFocus(w_.mpanot, kLineNotesHelp);
    till_.replaceOnFirstKey = core::TypeOver::None;
    w_.mpanot.setSelStart(0);
    notesCaret_ = 0;
    w_.mpanot.setHeight(core::kEntryNotesHeight);
    w_.mes.setVisible(false);
}

// Forward out of the note: it is saved into the product first. A product that is no longer in
// the register keeps the line where it is.
void LineNameAndNotes::notesForward() {
    // The note is trimmed here because the field drops its empty last lines only when it loses the
    // focus, which comes after the save.
    if (!saveProductNoteFromGoodsReceipt(till_, w_.Tkoodi2.text(),
                                         withoutEmptyLastLines(w_.mpanot.text()))) {
        return;
    }
    w_.osto[kNotesFirstPrice].setFocus();
}

void LineNameAndNotes::notesKeyDown(int& keyCode, int& shift) {
    const std::string& text = w_.mpanot.text();
    const int caret = w_.mpanot.selStart();
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyReturn:
            // What counts besides the start is how the text ends, not where the caret is: the
            // first Enter after "B P=6" adds a line break, the second finds it and saves.
            if (caret == 0 || text.ends_with(kNotesLineBreak)) {
                core::swallowKey(keyCode, shift);
                notesForward();
            } else {
                notesCaret_ = caret;
            }
            return;
        case ui::kKeyDown:
            core::swallowKey(keyCode, shift);
            // On the last line but before its end the caret cannot move down, so nothing happens
            // until the release, where notesKeyUp sees it unmoved and goes forward. With
            // "AB\r\nCD" the first Down goes from 0 to 4, the second stays at 4 and leaves.
            if (text.find(kNotesLineBreak) != std::string::npos &&
                caret != static_cast<int>(text.size())) {
                w_.mpanot.setSelStart(ui::caretLineMoved(text, caret, 1));
            } else {
                // The release of this key must not try again.
                notesCaret_ = -1;
                notesForward();
            }
            return;
        case ui::kKeyUp:
            core::swallowKey(keyCode, shift);
            if (caret == 0) {
                w_.TNIMI2.setFocus();
            } else {
                w_.mpanot.setSelStart(ui::caretLineMoved(text, caret, -1));
            }
            return;
        // Empties the field only; the product's note changes when notesForward saves.
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            w_.mpanot.setText("");
            return;
        default:
            return;
    }
}

// Up or Down released with the caret where the previous one left it: there was no line further
// that way, so the key leaves the note.
void LineNameAndNotes::notesKeyUp(int keyCode) {
    if ((keyCode != ui::kKeyUp && keyCode != ui::kKeyDown) || !w_.mpanot.hasFocus()) return;
    const int caret = w_.mpanot.selStart();
    // An arrow key that brought the focus here from a neighbouring field is released in the note,
    // with the caret and notesCaret_ both at 0. Without this return it would pass straight
    // through.
    if (caret == 0) return;
    // A new position is only remembered; leaving takes a release that finds the caret where it
    // was.
    if (notesCaret_ != caret) {
        notesCaret_ = caret;
    } else if (keyCode == ui::kKeyUp) {
        w_.TNIMI2.setFocus();
    } else {
        notesForward();
    }
}

void LineNameAndNotes::notesKeyPress(int& keyAscii) {
    core::filterProductNotesKey(w_.mpanot, keyAscii);
}

void LineNameAndNotes::notesLostFocus() {
    const std::string note = withoutEmptyLastLines(w_.mpanot.text());
    if (note != w_.mpanot.text()) w_.mpanot.setText(note);
    w_.mpanot.setSelStart(0);
    core::colourForFocus(w_.mpanot, false);
    // Without an incoming-goods note the box keeps its full height.
    if (w_.incomingGoodsNoteShown()) {
        w_.mpanot.setHeight(kLineNotesHeightWithNote);
        w_.mes.setVisible(true);
    }
}

}  // namespace goodsin
