#pragma once
// The card number as the paid field gives it: typed, or read from the magnetic track with the
// track data after it, and its Luhn check digit.

#include <string>
#include <string_view>

namespace cards {

// True when the last character is the Luhn check digit of the digits before it (a character
// that is not a digit counts as 0); false for an empty text.
bool checkLuhnDigit(std::string_view number);

struct CardEntry {
    // The text without its end characters: a last character above "9" is dropped, then a last
    // one below "0" (a track's end sentinel and its separator).
    std::string text;
    // The digits at the start of the text.
    std::string number;
    // The digits of everything after the first character that ends the number.
    std::string trackData;
};

CardEntry splitCardEntry(std::string_view paidText);

}  // namespace cards
