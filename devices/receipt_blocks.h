#pragma once
// The fixed blocks of lines that the receipt texts, the sale window and the goods receipt add to
// their hidden receipt lists, chosen by a block code. The customer's address is printed from the
// address block of the customer's information record (DALMO.014), one receipt line per address
// line and lines longer than 31 characters folded into pieces of 31.

#include <cstdint>

namespace core {
struct Till;
}  // namespace core

namespace ui {
class ListBox;
}  // namespace ui

namespace devices {

// The codes composeReceiptBlock knows; any other code does nothing.
namespace receipt_block {
// Empties the Kassa window's receipt view.
inline constexpr int16_t kClearKassaReceipt = 0;
// The statement (cfmyy.myylistb) in place of the receipt (cfmyy.myylista), shown on screen.
inline constexpr int16_t kStatementAsReceipt = 20;
// The posting to the customer's sales account on the receipt, and the copy that the customer
// signs (cfmyy.myylistc) with the address and the signature line.
inline constexpr int16_t kAccountPosting = 32;
// The customer's address on the receipt with the purchase total, when the voucher has lines and
// the settings ask for customer data (kassa2.Chk(4) "Asiakastiedot").
inline constexpr int16_t kCustomerOnReceipt = 40;
// The customer's address on the statement, when the settings ask for customer data.
inline constexpr int16_t kCustomerOnStatement = 41;
// The head of the inventory receipt (cfost.ostlistb), before its first line.
inline constexpr int16_t kInventoryHead = 50;
// Before each further line of the inventory receipt: its closing block off again.
inline constexpr int16_t kInventoryNextLine = 51;
}  // namespace receipt_block

// Reads the sale window's customer, payment and receipt fields (SaleReceiptView) and writes into
// them; the address block is read through the key register, which creates a customer key that
// is missing (so the data files must be open, and a new key takes the writer lock).
void composeReceiptBlock(core::Till& till, int16_t code);

// The inventory receipt's head, in any window's receipt list: its title, the shop's header lines
// and the column captions.
void addInventoryReceiptHead(core::Till& till, ui::ListBox& list);
// Before the next product of an inventory receipt: its closing block of eight lines off again.
// A receipt of ten lines or fewer has no product line yet, so nothing is removed.
void dropInventoryReceiptFooter(ui::ListBox& list);
// The lines of an inventory receipt that adding further products leaves as they are: all but its
// closing block, none while it has no product line.
int settledInventoryReceiptLines(const ui::ListBox& list);

}  // namespace devices
