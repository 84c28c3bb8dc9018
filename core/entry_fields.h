#pragma once
// The entry fields of the module window in front (by Till::currentModule): the fields of the
// record below the window's code field, locked until a code has been entered and emptied when the
// work on a record ends. The shared code (found-item display, search list, imports, saves) calls
// these without knowing which window is in front.
//
// The windows with entry fields (the sale, products, goods receipt, users and cards windows)
// belong to subsystems built above the core, so each one empties and locks its own fields through
// EntryFields. A window created but unloaded is loaded again by the call; a window the run never
// created has nothing to empty or lock. The letters "M", "3", "4", "6", "A" and "B" change
// nothing.

#include <cstdint>
#include <string>

namespace ui {
class TextBox;
}  // namespace ui

namespace core {

struct Till;

class EntryFields {
  public:
    virtual void clearEntryFields(Till& till) = 0;
    // Locks the fields, or unlocks them with `unlock`.
    virtual void enableEntryFields(Till& till, bool unlock) = 0;

  protected:
    ~EntryFields() = default;
};

// Empties the fields of the current record.
void clearEntryFields(Till& till);
// The same in the module window of the letter, whichever is in front.
void clearEntryFields(Till& till, char module);
// mode 0 locks the fields of the module in front, any other value unlocks them; products, users
// and cards also keep the code field's state and show the help line that fits.
void enableEntryFields(Till& till, int16_t mode);

// What the windows share of their entry fields: the notes box's normal height, the code field's
// state, and the help line of a code field: `locked` unless the record's fields are unlocked,
// else `existing` for a record that has a name and `fresh` for a new one.
inline constexpr int kEntryNotesHeight = 780;
// Whether a register window's record fields are open to typing, as they were last locked or
// unlocked: not told since the window was loaded or its code field was emptied.
enum class CodeFieldState { Unset, Locked, Unlocked };
CodeFieldState codeFieldState(bool unlocked);
void showCodeFieldHelp(Till& till, CodeFieldState state, const ui::TextBox& name, int16_t locked,
                       int16_t existing, int16_t fresh);
// The first key typed into a field just entered: true once, when Till::replaceOnFirstKey marks
// a type-over, which it clears, so that the field's content is replaced.
bool takeTypeOver(Till& till);
// The keys every entry field shares, written here once; a field's key handler adds its own around
// them. keepsContent, before the field's own keys: Right keeps what the field shows for editing
// (no first key replaces it) and is done with (true). typeOver, for a key the field neither took
// nor lets pass: the first key typed into the field just entered empties it (true), once.
bool keepsContent(Till& till, int keyCode);
bool typeOver(Till& till, ui::TextBox& field);
// Up from a record's name: the record's fields emptied, the code field's state locked, and the
// focus back in the emptied code field, whose own type-over marker stays.
void backToEmptyCode(Till& till, EntryFields& fields, ui::TextBox& code, CodeFieldState& state);
// The keys a register's name field shares with the others: Right keeps what is typed (no
// type-over), Up goes back to the emptied code, Esc empties the name and is taken away. True
// when the key is done with; false lets the field's own handling go on (after Esc with the key
// taken away).
bool nameFieldSharedKey(Till& till, EntryFields& fields, ui::TextBox& code, CodeFieldState& state,
                        ui::TextBox& name, int& keyCode, int& shift);
// The keys a line field lets pass without a change: none (a key the window's hot keys took), Tab,
// Shift, End and Left.
bool isPassingFieldKey(int keyCode);
// A typed character in upper case: a letter or another character above "@".
int upperCasedKey(int keyAscii);
// What the product's notes box of a sale or goods-receipt line takes of a typed character: Tab,
// Esc, "<" and ">" never; Enter (a line break) not at the very start; Backspace and character 127
// always; any other in upper case while the trimmed text is shorter than 200 characters.
void filterProductNotesKey(const ui::TextBox& notes, int& keyAscii);
// Takes the key away in a key handler: neither the field nor the window sees it.
inline void swallowKey(int& keyCode, int& shift) {
    keyCode = 0;
    shift = 0;
}
// The colours of a text field with the focus (white on black) or without it (black on white).
void colourForFocus(ui::TextBox& field, bool focused);
// A list has the focus: it owns the help line.
bool listHasFocus(const Till& till);

}  // namespace core
