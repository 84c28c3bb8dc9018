/*
 * Holds the settings window's text fields as constant tables and answers questions about them: the
 * description of a field, the character a key press may enter, the focus order of a page and the
 * help number of a check box. The tables are tied together by field index, so a field's row and
 * its focus stop have to name the same number. Nothing here changes at run time, so the functions
 * can be called in any order.
 */
#include "admin/settings_fields.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "platform/text.h"
#include "platform/utf8_literal.h"

using namespace platform::literals;

namespace admin {

namespace {

using enum FieldKeys;
using enum SettingsPage;

// Rows are grouped by page, not sorted by index, and the indexes have gaps (9, 14 and 17 to 29),
// so a position in the array is not a field index. Each index must stay unique, since the lookup
// takes the first match.
constexpr std::array kTextFields{
    TextFieldSpec{0, Bank, "Toimipiste", 13, AnyUpperCased, 73},
    TextFieldSpec{1, Bank, "Yksilöinti"_utf8, 9, Digits, 74},
    TextFieldSpec{2, Bank, "-", 3, Digits, 75},
    TextFieldSpec{4, Bank, "Tilityspankki ", 2, Digits, 77},
    TextFieldSpec{10, Bank, "Tilitystiedosto", 36, NoColon, 115},
    TextFieldSpec{11, Bank, "Palautetiedosto", 36, NoColon, 116},
    TextFieldSpec{12, Bank, "Varotiedosto", 36, NoColonNorPoint, 117},
    TextFieldSpec{13, Bank, "Viitemaksut", 36, NoColon, 118},
    TextFieldSpec{5, Invoicing, "Pankkiyhteys 1", 25, AnyUpperCased, 78},
    TextFieldSpec{6, Invoicing, "Pankkiyhteys 2", 25, AnyUpperCased, 79},
    TextFieldSpec{15, Invoicing, "Yliaikakorko -%", 5, DigitsAndPoint, 138},
    TextFieldSpec{7, Invoicing, "Puhelinnumero", 20, Any, 139},
    TextFieldSpec{8, Invoicing, "Fax -numero", 20, Any, 140},
    TextFieldSpec{3, Invoicing, "Y-tunnus", 10, DigitsAndDash, 76},
    TextFieldSpec{16, Invoicing, "Laskuhuomautus", 70, Any, 141},
    TextFieldSpec{30, Shop, "Yrityksen nimi", 36, Any, 132},
    TextFieldSpec{31, Shop, "Osoitetiedot", 36, Any, 133},
    TextFieldSpec{32, Shop, "Osoitetiedot", 36, Any, 133},
    TextFieldSpec{33, Shop, "Myymälän tunnus"_utf8, 2, Any, 134},
    TextFieldSpec{34, Shop, "Kassan tunnus", 2, Any, 135},
    TextFieldSpec{35, Shop, "Hakemistopolku", 36, NoPoint, 136},
};

// Every text field above has a stop in the order of its page. A new field needs one too, or
// pageOfStop() finds no page for it.
constexpr std::array kBankOrder{FieldStop{false, 0},  FieldStop{false, 1},  FieldStop{false, 2},
                                FieldStop{false, 4},  FieldStop{false, 10}, FieldStop{false, 11},
                                FieldStop{false, 12}, FieldStop{false, 13}};
// Number 6 occurs twice and only the flag tells the two stops apart, so stops have to be compared
// whole.
constexpr std::array kInvoicingOrder{FieldStop{false, 5}, FieldStop{false, 6}, FieldStop{false, 15},
                                     FieldStop{true, 6},  FieldStop{false, 7}, FieldStop{false, 8},
                                     FieldStop{false, 3}, FieldStop{false, 16}};
constexpr std::array kShopOrder{FieldStop{false, 30}, FieldStop{false, 31}, FieldStop{false, 32},
                                FieldStop{false, 33}, FieldStop{false, 34}, FieldStop{false, 35}};

constexpr int kCharEnter = 13;
constexpr int kCharEscape = 27;
constexpr int kCharDelete = 127;
constexpr int kCharNordicExtraKey = 226;

// A plain range test works for any int, while std::isdigit is undefined for negative values other
// than EOF.
bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::span<const TextFieldSpec> textFieldSpecs() {
    return kTextFields;
}

// Searches by index and throws for one without a row, such as 9. The reference points into the
// constant table and stays valid for the whole run.
const TextFieldSpec& textFieldSpec(int index) {
    const auto found = std::find_if(kTextFields.begin(), kTextFields.end(),
                                    [index](const TextFieldSpec& s) { return s.index == index; });
    if (found == kTextFields.end()) {
        throw std::out_of_range("no settings field yrtie(" + std::to_string(index) + ")");
    }
    return *found;
}

// Returns the character to enter, possibly changed, or 0 to drop it. It judges one character at a
// time and knows nothing of the text already in the field.
int filterTypedCharacter(FieldKeys keys, int character) {
    // Has to come before the control character test, which would let Enter and Escape through.
    if (character == kCharEscape || character == kCharEnter || character == '<' ||
        character == '>' || character == kCharNordicExtraKey) {
        return 0;
    }
    // The other control characters pass whatever the field accepts, so Backspace (8) still works
    // in a field for digits.
    if (character < ' ' || character == kCharDelete) return character;
    switch (keys) {
        case Any:
            return character;
        case AnyUpperCased:
            // There are no letters up to '@', so digits and punctuation skip the conversion.
            if (character <= '@') return character;
            // Without the cast a letter above 127 would come back negative where char is signed.
            return static_cast<unsigned char>(
                platform::upperCase(std::string(1, static_cast<char>(character)))[0]);
        case Digits:
            return isDigit(character) ? character : 0;
        case DigitsAndPoint:
            // A decimal comma is turned into a point: "7,5" is entered as "7.5".
            if (character == ',') return '.';
            return isDigit(character) || character == '.' ? character : 0;
        case DigitsAndDash:
            return isDigit(character) || character == '-' ? character : 0;
        case NoColon:
            return character == ':' ? 0 : character;
        case NoColonNorPoint:
            return character == ':' || character == '.' ? 0 : character;
        case NoPoint:
            return character == '.' ? 0 : character;
    }
    return character;
}

std::span<const FieldStop> focusOrder(SettingsPage page) {
    switch (page) {
        case Bank:
            return kBankOrder;
        case Invoicing:
            return kInvoicingOrder;
        case Shop:
            return kShopOrder;
        // Other pages have no stops here; the empty span lets callers loop without a special case.
        default:
            return {};
    }
}

// No stop is listed on two pages, so the first page found is the only one.
std::optional<SettingsPage> pageOfStop(FieldStop stop) {
    for (const SettingsPage page : {Bank, Invoicing, Shop}) {
        const auto order = focusOrder(page);
        if (std::find(order.begin(), order.end(), stop) != order.end()) return page;
    }
    return std::nullopt;
}

// Boxes 0 to 4 have consecutive numbers, so box 3 gives 145. Boxes 10 and 11 share 147, boxes 12
// to 18 share 148, and an index without help, such as 5, gives 0.
int16_t checkBoxHelp(int index) {
    constexpr int16_t kFirstReceiptBoxHelp = 142;
    if (index >= 0 && index <= 4) return static_cast<int16_t>(kFirstReceiptBoxHelp + index);
    if (index == 6) return 164;
    if (index == 10 || index == 11) return 147;
    if (index >= 12 && index <= 18) return 148;
    return 0;
}

}  // namespace admin
