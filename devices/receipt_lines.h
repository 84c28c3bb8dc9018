#pragma once
// The pieces the receipt texts are built of. A receipt line is 38 columns of Windows-1252 text;
// the printer cuts every line to 38, so a mark after column 38 never reaches paper.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/currency.h"

namespace ui {
class ListBox;
}  // namespace ui

namespace devices {

// The columns of a receipt line.
inline constexpr int16_t kReceiptWidth = 38;
inline constexpr std::string_view kBlankReceiptLine = "                                      ";
inline constexpr std::string_view kReceiptRule = " ------------------------------------ ";
inline constexpr std::string_view kReceiptStarRule = " ************************************ ";
// Where the customer or the cashier signs the copy that the shop keeps (37 columns).
inline constexpr std::string_view kSignatureLine = " ALLEKIRJOITUS ______________________";
static_assert(kBlankReceiptLine.size() == 38 && kReceiptRule.size() == 38 &&
              kReceiptStarRule.size() == 38 && kSignatureLine.size() == 37);

// The number at the start of a text (a caption, a tag, a typed amount) as an amount: blanks
// skipped, "." as the decimal point; a text without a number reads 0, so that a receipt is
// always written whatever the fields hold.
platform::Currency amountOfText(std::string_view text);

// Adds every line of `from` to the end of `to`, in order.
void appendListLines(ui::ListBox& to, const ui::ListBox& from);

}  // namespace devices
