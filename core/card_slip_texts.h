#pragma once
// The card slip's texts as the card check and its usage step leave them for the card slip of the
// receipt, the card transaction records and the closing journal, which are written below and
// above the cards.

#include <string>

namespace core {

struct CardSlipTexts {
    // The card's name and its usage, for the slip's card line.
    std::string nameLine;
    // The usage on a line of its own, for a card that offers several usages; else "".
    std::string usageLine;
    // The check found several usages on the card; the usage step takes it when it writes the
    // usage line.
    bool severalUsages = false;
    // The card's name up to its first comma, and a blank.
    std::string cardLabel;
    // " Numero: " and the number in 29 columns, then the expiry as MM-YY, a blank and "/L" for a
    // swiped card or "/S" for a typed one.
    std::string numberLine;
};

}  // namespace core
