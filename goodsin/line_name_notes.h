#pragma once
// The product name TNIMI2 and the product's note mpanot of a goods-receipt line.
//
// The name (help 13, at most 36 characters) begins with the product's stored name, as the line
// found it (receipt_line.h): only an addition may be typed after it, in upper case, which the
// purchase voucher prints while the product keeps its name. Backspace, Left and a click stop at the
// end of the stored name; a change that would touch it is undone at once; Esc brings back the
// stored name alone. Enter and Down go to the note; Up to the emptied product code.
//
// The note (help 102, at most 200 characters, upper case, lines separated by CR LF) is the
// product's own and is saved into it on the way forward (product_note_save.h): Enter at the start
// or after an empty last line, Down on the last line, or a second Down that leaves the caret where
// it was; each then goes on to the taxed unit price. Enter elsewhere breaks the line. Up at the
// start, or a second Up that leaves the caret where it was, goes back to the name without saving.
// Esc empties the note. While focused the box takes the room of the incoming-goods line mes;
// leaving it drops the empty last lines and gives the room back.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

class GoodsReceiptWindow;

class LineNameAndNotes {
  public:
    LineNameAndNotes(core::Till& till, GoodsReceiptWindow& w) : till_(till), w_(w) {}

    void wire();

  private:
    void nameGotFocus();
    void nameChanged();
    void nameKeyDown(int& keyCode, int& shift);
    void nameKeyPress(int& keyAscii);
    void caretAfterStoredName();
    std::string storedName() const;

    void notesGotFocus();
    void notesKeyDown(int& keyCode, int& shift);
    void notesKeyUp(int keyCode);
    void notesKeyPress(int& keyAscii);
    void notesLostFocus();
    void notesForward();

    core::Till& till_;
    GoodsReceiptWindow& w_;
    // The name as it stood before the change being typed, which a change that touches the stored
    // name brings back.
    std::string nameBeforeChange_;
    // Where the last Enter or Up/Down left the note's caret (-1: the release of a key that went on
    // must not go on again), so that a second key that leaves it there goes out of the note.
    int notesCaret_ = 0;
};

}  // namespace goodsin
