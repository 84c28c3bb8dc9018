#pragma once
// The two text fields of the line being typed in the sale window, between the product code and
// the amounts.
//
// The name Tnimi (36 characters, upper case) begins with the product's stored name, kept in its
// tag; the cashier may only append to it (a serial number, a payment reference): typing over the
// stored name puts it back in front at once, Backspace and Left stop at its end, Esc brings back
// the stored name alone. Enter and Down go to the notes, or, for a name the product opened for
// text (its stored name ends in "/"), on to the quantity, the price or the list price, whichever
// the line still needs. Up empties the name and goes back to the product code, recalling the
// selected line of the voucher while one is selected. Tab, character 2 and "?" hand over to the
// reference capture field pkoodi. With "Viitepalvelu" of section "Asiakas" at "731" the appended
// text must be a Finnish reference number (message 146 and the focus stays).
//
// The notes mpanot (at most 200 characters, upper case, lines separated by CR LF) are the
// product's own: leaving them forward (Enter at the start or after an empty last line, Down on the
// last line) saves them into the product and goes to the list price; Up on the first line goes
// back to the name without saving. Empty last lines are dropped when the field is left. While
// focused the box takes the incoming-goods line's room.

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

void wireNameAndNotesFields(core::Till& till, SaleWindow& w);

}  // namespace sale
