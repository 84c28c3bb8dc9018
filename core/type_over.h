#pragma once
// What the first key typed into the entry field with the focus does to the field's content. One
// mark for the whole till: each field sets it when it takes the focus and the key handlers read
// it, so that only the field in front ever acts on it.

#include <cstdint>

namespace core {

enum class TypeOver : std::uint8_t {
    // The typed key edits the content: the first key was already typed, Right was pressed to
    // keep the content, the field was left, or the field (a name, notes) never replaces.
    None,
    // The field was just entered (its got-focus handler): the first typed key replaces the
    // content. Most fields set this one.
    Entered,
    // The code field's Enter took the code and put the caret back at the start (the product and
    // sale code fields): when the code stays in the field (not found, or nowhere to go on to),
    // the next typed key replaces it, as after entering.
    CodeTaken,
    // The product window sends the user back to a field whose value its check refused: on
    // entering, the field keeps a value above nothing for correction (the mark becomes None), or
    // else the first typed key replaces it, as after entering.
    Correcting,
};

}  // namespace core
