/*
 * Checks a card number's Luhn digit and cuts the paid field's text into the number and the track
 * digits behind it, by two functions that share no state.
 */
#include "cards/card_number.h"

#include "platform/text.h"

namespace cards {

bool checkLuhnDigit(std::string_view number) {
    if (number.empty()) return false;
    const auto digitOf = [](char c) { return platform::isDigit(c) ? c - '0' : 0; };
    int sum = 0;
    bool doubled = true;
    for (std::size_t i = number.size() - 1; i-- > 0;) {
        const int product = digitOf(number[i]) * (doubled ? 2 : 1);
        // Adds the digits of the product: 7 doubled gives 14, counted as 1 + 4 = 5.
        sum += product / 10 + product % 10;
        doubled = !doubled;
    }
    // The outer remainder turns 10 into 0 when the sum ends in 0.
    const char check = static_cast<char>('0' + (10 - sum % 10) % 10);
    return number.back() == check;
}

CardEntry splitCardEntry(std::string_view paidText) {
    CardEntry entry;
    entry.text = std::string(paidText);
    // Compared as character codes: a letter with an accent sorts after "9" too.
    const auto last = [&entry] { return static_cast<unsigned char>(entry.text.back()); };
    // "1234=567?" loses its "?" here and ends as number "1234" with trackData "567".
    if (!entry.text.empty() && last() > '9') entry.text.pop_back();
    if (!entry.text.empty() && last() < '0') entry.text.pop_back();
    std::size_t end = 0;
    while (end < entry.text.size() && platform::isDigit(entry.text[end])) ++end;
    entry.number = entry.text.substr(0, end);
    for (std::size_t i = end + 1; i < entry.text.size(); ++i) {
        if (platform::isDigit(entry.text[i])) entry.trackData += entry.text[i];
    }
    return entry;
}

}  // namespace cards
