#pragma once
// The customer's two text boxes in the opened frame: the contact text asrek(0) (name and address)
// and the notes asrek(1). They type as written, new lines included: Enter makes a new line
// except at the start of the text or after two empty lines, where it leaves the box forward, as
// Down does on the last line; Up on the first line leaves backward. Forward from the contact text
// is the discount; forward from the notes stores the customer and goes on to the product code.
// Backward from the contact text empties the code (nothing is created); backward from the notes
// is the passive box. While either box has the focus the window's hot keys stand aside.

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

void wireCustomerTextBoxes(core::Till& till, SaleWindow& w);

}  // namespace sale
