#pragma once
// The fields of the settings pages as tables: what each text field of kassa2 is called, how long
// it may be, what typing it takes and its help number; the order in which Enter walks the pages;
// and the help of the check boxes. The window's handlers (settings_window.h) read them, so a field
// is described once.

#include <cstdint>
#include <optional>
#include <span>

namespace admin {

// The pages of the page list (mlyopt and mlyfram); 3 and 7 to 9 exist hidden and hold nothing.
enum class SettingsPage : int {
    Bank = 0,            // "Pankkiliittymä"
    FileStatistics = 1,  // "Tiedostojen koko"
    Purge = 2,           // "Tapahtumien poisto"
    Receipts = 4,        // "Kuittien kirjoitus"
    Invoicing = 5,       // "Laskutustiedot"
    Shop = 6,            // "Myymälä ja kassa"
};
inline constexpr int kSettingsPageCount = 10;

// What a text field lets through of the printable characters typed into it.
enum class FieldKeys {
    Any,
    AnyUpperCased,    // every character above "@" in its upper-case form
    Digits,           // "0" to "9"
    DigitsAndPoint,   // digits, "." and "," both typed as "."
    DigitsAndDash,    // digits and "-"
    NoColon,          // a file name: anything but ":"
    NoColonNorPoint,  // a file name without extension: anything but ":" and "."
    NoPoint,          // a folder: anything but "."
};

struct TextFieldSpec {
    int index;  // yrtie(index)
    SettingsPage page;
    const char* label;  // UTF-8
    int maxLength;
    FieldKeys keys;
    int16_t help;
};

// Every text field yrtie of the pages, in the order of the pages' focus orders.
std::span<const TextFieldSpec> textFieldSpecs();
// The field's spec; std::out_of_range for an index without a field.
const TextFieldSpec& textFieldSpec(int index);

// A typed character as the field takes it: Esc, Enter, "<", ">" and the character 226 of the
// extra key of Nordic keyboards are swallowed (0), other control characters pass unchanged, and a
// printable character is swallowed, kept or changed as the field's keys say.
int filterTypedCharacter(FieldKeys keys, int character);

// A stop of a page's focus order: a text field yrtie(index) or, on the invoicing page, the box
// Chk(index).
struct FieldStop {
    bool isBox;
    int index;
    bool operator==(const FieldStop&) const = default;
};

// The focus order of the pages walked by Enter and Up (the bank, invoicing and shop pages); empty
// for the others.
std::span<const FieldStop> focusOrder(SettingsPage page);
// The page whose focus order holds the stop; nullopt when none does.
std::optional<SettingsPage> pageOfStop(FieldStop stop);

// The help of a check box Chk(index) when it gets the focus; 0 for the boxes without one (the
// save triggers 5 and 19).
int16_t checkBoxHelp(int index);

// The save triggers: the hidden box after the last box of the receipt page, and of the purge page.
inline constexpr int kReceiptSaveBox = 5;
inline constexpr int kPurgeSaveBox = 19;

}  // namespace admin
