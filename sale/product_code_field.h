#pragma once
// The keys of the product code field Tkoodi0 of the sale window, where every sale line starts.
// The field takes at most 13 characters, upper case; leaving it pads the text with blanks to 13.
//
//   Enter, Down   with a code: the product lookup (product_code_lookup.h); without: the end of
//                 the line entry (end_of_line_entry.h)
//   Up            to the customer frame (not while a line of the voucher is selected: message 141)
//   PgUp, PgDn,   the previous, next or first line of the voucher selected on the on-screen
//   Home          receipt; without receipt lines the customer's history view pages instead
//   End           back from a selected line to line entry (without receipt lines: the end of the
//                 history view)
//   Insert        a free text line from the dialog cdtxt
//   Delete        on an empty field of an open voucher: the question whether to empty it
//   Esc           empties the field and the line fields
//   "<", ">", "<>" the product search list, starting from the typed text
//   F12           switches the export VAT rate of "Ulosmyyntialv" (section "Asiakas") on and off;
//                 it is then shown in MYtxt(1) and forced on every following line
//
// The first other key typed into the field replaces the code shown (Right keeps it for editing).
// Esc also ends the wait for the item-list companion.

#include <cstddef>
#include <cstdint>

namespace core {
struct Till;
}  // namespace core

namespace sale {

// The longest code the field takes.
inline constexpr std::size_t kProductCodeLength = 13;
// The field's help lines: before the first line of a voucher, after it, and back at line entry.
inline constexpr int16_t kHelpProductCode = 2;
inline constexpr int16_t kHelpProductCodeInSale = 3;
inline constexpr int16_t kHelpLineEntry = 92;

void productCodeKeyDown(core::Till& till, int& keyCode, int& shift);
void productCodeKeyPress(core::Till& till, int& keyAscii);
void leaveProductCode(core::Till& till);

}  // namespace sale
