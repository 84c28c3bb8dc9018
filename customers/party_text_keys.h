#pragma once
// The keys the party frames' fields share: the sale's customer frame and
// the goods receipt's supplier frame have the same address and notes blocks and the same
// discount and group fields, where a group typed that does not exist is created on asking.

#include <string>
#include <string_view>

namespace core {
struct Till;
}  // namespace core

namespace ui {
class TextBox;
}  // namespace ui

namespace customers {

// The address and notes blocks: Tab, line feed, Esc, "<" and ">" are never typed, and Enter
// becomes a line break only away from the start (`caret` 0).
void filterPartyTextBlockChar(int& keyAscii, int caret);

// Up (step -1) or Down (1) inside a block: false on its first or last line, where the key leaves
// the block instead.
bool movePartyTextBlockCaret(ui::TextBox& box, int step);

// The discount or group field's character, given the field's text: Enter, Esc, ";", "<" and ">"
// refused; Backspace, Delete and the characters of `typedAsTheyAre` taken as they are; letters
// upper-cased. The group takes up to 25 characters, the discount 5 of digits and a decimal point
// (a comma typed becomes one).
void filterPartyDiscountOrGroupChar(int& keyAscii, const std::string& text, bool group,
                                    std::string_view typedAsTheyAre);

// A group named in the group field: true when `groupKey` (type letter and name) exists or the
// user, asked with `prompt` under `title` (Yes/No, No the default), has it created; false when
// the user said No. An empty name needs no group.
bool partyGroupExistsOrCreated(core::Till& till, const std::string& groupKey,
                               const std::string& prompt, const std::string& title);

}  // namespace customers
