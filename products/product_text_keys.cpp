// The product window's name TNIMI1 and notes mpanot, between the code and the field array tryh.

#include <string>

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/till.h"
#include "platform/text.h"
#include "products/product_window.h"
#include "ui/caret_lines.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace products {

namespace {

constexpr int16_t kHelpProductName = 13;
constexpr int16_t kHelpProductNotes = 102;
// Both limits are tested before the key takes effect: with 24 characters in the name one more
// passes, with 25 it is dropped.
constexpr std::size_t kMostNameCharacters = 25;
constexpr std::size_t kMostNotesCharacters = 200;
constexpr int kProductNotesHeightWithNote = 520;
constexpr int kNotesHeightAlone = 780;
const std::string kNotesLineBreak = "\r\n";

}  // namespace

void ProductWindow::wireNameAndNotes() {
    TNIMI1.onGotFocus = [this] {
        TNIMI1.setTabIndex(0);
        core::showFieldHelp(till_, kHelpProductName);
        core::colourForFocus(TNIMI1, true);
        TNIMI1.setText(platform::trimRight(TNIMI1.text()));
        TNIMI1.setSelStart(0);
        // The flag lives in the till, not in the field, so it is set on entry and cleared again on
        // leaving; nameKeyDown hands the till to core::typeOver.
        till_.replaceOnFirstKey = core::TypeOver::Entered;
    };
    TNIMI1.onLostFocus = [this] {
        core::colourForFocus(TNIMI1, false);
        till_.replaceOnFirstKey = core::TypeOver::None;
    };
    TNIMI1.onKeyPress = [this](int& keyAscii) { nameKeyPress(keyAscii); };
    TNIMI1.onKeyDown = [this](int& keyCode, int& shift) { nameKeyDown(keyCode, shift); };
    mpanot.onGotFocus = [this] { notesGotFocus(); };
    mpanot.onLostFocus = [this] { notesLostFocus(); };
    mpanot.onKeyPress = [this](int& keyAscii) { notesKeyPress(keyAscii); };
    mpanot.onKeyDown = [this](int& keyCode, int& shift) { notesKeyDown(keyCode, shift); };
    mpanot.onKeyUp = [this](int& keyCode, int& shift) { notesKeyUp(keyCode, shift); };
}

void ProductWindow::nameKeyPress(int& keyAscii) {
    switch (keyAscii) {
        case 0:
        case ui::kKeyReturn:
        case ui::kKeyEscape:
        case '<':
        case '>':
        case '?':
            keyAscii = 0;
            return;
        // These return before the length test, so a name of 25 characters can still be shortened.
        case ui::kKeyBack:
        case kCharDeleteWord:
            return;
        default:
            break;
    }
    // Digits, blanks and other codes below 'A' stay as they are. The cast through unsigned char
    // keeps codes beyond ASCII positive: 196 held in a signed char would otherwise come back as
    // -60.
    if (keyAscii > 'A' - 1) {
        keyAscii = static_cast<unsigned char>(platform::upperChar(static_cast<char>(keyAscii)));
    }
    if (platform::trim(TNIMI1.text()).size() >= kMostNameCharacters) keyAscii = 0;
}

// Keys that return early never reach the core::typeOver call at the end; Right, Up and Escape
// reach it only when core::nameFieldSharedKey returns false.
void ProductWindow::nameKeyDown(int& keyCode, int& shift) {
    switch (keyCode) {
        case 0:
        case ui::kKeyTab:
        case ui::kKeyShift:
        case ui::kKeyEnd:
        case ui::kKeyLeft:
        case ui::kKeyLess:
        case ui::kKeyGreater:
        case '?':
        case ui::kKeyLessGreater:
            return;
        case ui::kKeyReturn:
        case ui::kKeyDown:
            // A blank name is given a slash before the focus moves down, so this way out does not
            // leave it empty.
            if (platform::trim(TNIMI1.text()).empty()) TNIMI1.setText("/");
            mpanot.setFocus();
            return;
        case ui::kKeyRight:
        case ui::kKeyUp:
        case ui::kKeyEscape:
            if (core::nameFieldSharedKey(till_, *this, Tkoodi1, codeState, TNIMI1, keyCode, shift))
                return;
            break;
        default:
            break;
    }
    core::typeOver(till_, TNIMI1);
}

void ProductWindow::notesGotFocus() {
    mpanot.setTabIndex(0);
    core::colourForFocus(mpanot, true);
    mpanot.setSelStart(0);
    // notesCaret is the position notesKeyUp compares with, so it starts level with the caret that
    // was just put at 0.
    notesCaret = mpanot.selStart();
    core::showFieldHelp(till_, kHelpProductNotes);
    mpanot.setHeight(kNotesHeightAlone);
    mes.setVisible(false);
}

void ProductWindow::notesLostFocus() {
    // Trailing breaks are cut from a copy, two characters at a time: "A\r\n\r\n" goes from 5
    // characters to 3 to 1. A Return pressed at the end on the way out of the notes is therefore
    // not kept.
    std::string text = mpanot.text();
    while (text.ends_with(kNotesLineBreak)) text.resize(text.size() - kNotesLineBreak.size());
    if (text != mpanot.text()) mpanot.setText(text);
    mpanot.setSelStart(0);
    core::colourForFocus(mpanot, false);
    if (incomingGoodsNote_) {
        mpanot.setHeight(kProductNotesHeightWithNote);
        mes.setVisible(true);
    }
}

void ProductWindow::notesKeyPress(int& keyAscii) {
    switch (keyAscii) {
        case 0:
        case ui::kKeyTab:
        case ui::kKeyEscape:
        case '<':
        case '>':
        case '?':
            keyAscii = 0;
            return;
        // No break goes in ahead of the text; notesKeyDown leaves the notes on a Return at caret
        // 0.
        case ui::kKeyReturn:
            if (mpanot.selStart() == 0) keyAscii = 0;
            return;
        case ui::kKeyBack:
        case '%':
        case '&':
        case '\'':
        case '(':
        case kCharDeleteWord:
            return;
        default:
            break;
    }
    if (platform::trim(mpanot.text()).size() >= kMostNotesCharacters) keyAscii = 0;
}

void ProductWindow::notesKeyDown(int& keyCode, int& shift) {
    const std::string& text = mpanot.text();
    const int caret = mpanot.selStart();
    if (core::keepsContent(till_, keyCode)) return;
    switch (keyCode) {
        case ui::kKeyReturn:
            // In "ABC" with the caret at 3 the first Return passes and adds a break; the text then
            // ends with one, so the next Return moves on to tryh[0]. The test looks at the end of
            // the text, wherever the caret stands.
            if (caret != 0 && !text.ends_with(kNotesLineBreak)) {
                notesCaret = caret;
                return;
            }
            core::swallowKey(keyCode, shift);
            tryh[0].setFocus();
            return;
        case ui::kKeyDown:
            core::swallowKey(keyCode, shift);
            if (text.find(kNotesLineBreak) == std::string::npos ||
                caret == static_cast<int>(text.size())) {
                tryh[0].setFocus();
            } else {
                moveNotesCaret(1);
            }
            return;
        case ui::kKeyUp:
            core::swallowKey(keyCode, shift);
            if (caret == 0) {
                TNIMI1.setFocus();
            } else {
                // notesCaret keeps its old value here, so that notesKeyUp can tell whether the
                // caret moved.
                moveNotesCaret(-1);
            }
            return;
        case ui::kKeyEscape:
            core::swallowKey(keyCode, shift);
            mpanot.setText("");
            return;
        default:
            return;
    }
}

// The field's own caret moves a line, as the edit control does with these keys.
void ProductWindow::moveNotesCaret(int step) {
    mpanot.setSelStart(ui::caretLineMoved(mpanot.text(), mpanot.selStart(), step));
}

// A caret that the key did not move leaves the notes: upwards to the name, downwards on.
void ProductWindow::notesKeyUp(int& keyCode, int& /*shift*/) {
    if (keyCode != ui::kKeyUp && keyCode != ui::kKeyDown) return;
    // Down in the name moves the focus here while the key is still held, so its release arrives
    // with the caret at 0. Without this test the caret would equal notesCaret and the focus would
    // run on to tryh[0].
    if (!mpanot.hasFocus() || mpanot.selStart() == 0) return;
    // From notesCaret 5, a release at 12 stores 12 and stays; another release still at 12 leaves
    // the notes.
    if (mpanot.selStart() != notesCaret) {
        notesCaret = mpanot.selStart();
        return;
    }
    if (keyCode == ui::kKeyUp) {
        TNIMI1.setFocus();
    } else {
        tryh[0].setFocus();
    }
}

}  // namespace products
