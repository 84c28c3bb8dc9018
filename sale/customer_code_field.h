#pragma once
// The customer code field akoodi0 at the top of the sale window, which Up from the product code
// gives the focus. Entered, it shows the focus white on black with its arrow label and help line
// 1, the receipt frame reads "Asiakkaan valinta" and the anonymous "*" is emptied for typing.
//   Enter or Down  take the customer (customer_taking.h); Enter first closes the frame and, with
//                  a voucher open, shows the receipt again;
//   Up             with no voucher open empties the customer and returns to the menu; with a
//                  voucher open message 28 says why not, and the key works as Enter;
//   Esc            empties the code and closes the frame;
//   Insert         proposes the next free customer number; Shift+Insert first moves the counter
//                  to the number typed (not in the "ZUZEDIZ" installation).
// Typed letters are upper-cased; Enter, Esc, "%", ";", "<", ">" and "?" are not typed, and "="
// (the field separator of a card's track) stops the typing until the field is entered again.
// Shift with the "?" key blocks Ctrl until the product code changes. The search keys ("<", ">"
// and "<>") open the customer list (sale_window.cpp).

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

// Wires the field's focus, key-press and key-up handlers.
void wireCustomerCodeField(core::Till& till, SaleWindow& w);

// The field's colours: white on black while it has the focus (also when the customer list gives
// it back), black on white otherwise (also while the list has the keys).
void markCustomerCode(SaleWindow& w, bool focused);

// The field's key-down handling, after the window has offered the key to the customer list.
void customerCodeKeyDown(core::Till& till, SaleWindow& w, int& keyCode, int& shift);

}  // namespace sale
