#pragma once
// The customer code field akoodi0 at the top of the sale window, which Up from the product code
// gives the focus. It shows the focus white on black with its arrow label and help line 1, and
// every key that leaves it ends in a usable window:
//   Enter or Down  takes the customer: an empty code is the anonymous "*", "*" followed by a
//                  text that is no customer code is a one-off note (the frame's caption
//                  "Merkintä  " and the text, the code "*"), a code of the customer register
//                  loads the customer; the frame closes and the product code takes the focus.
//                  A code the register lacks would make a new customer, which this till cannot
//                  do yet: the cashier is told so and stays in the field;
//   Up             with no voucher open empties the customer and returns to the menu; with a
//                  voucher open message 28 says why not, and the key works as Enter;
//   Esc            empties the code and closes the frame.
// Typed letters are upper-cased; Enter, Esc, "%", ";", "<", ">", "?" and "=" are not typed.
// The search keys ("<", ">" and "<>") open the customer list (sale_window.cpp).

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

// Wires the field's focus and key-press handlers.
void wireCustomerCodeField(core::Till& till, SaleWindow& w);

// The field's colours: white on black while it has the focus (also when the customer list gives
// it back), black on white otherwise (also while the list has the keys).
void markCustomerCode(SaleWindow& w, bool focused);

// The field's key-down handling, after the window has offered the key to the customer list.
void customerCodeKeyDown(core::Till& till, SaleWindow& w, int& keyCode, int& shift);

}  // namespace sale
