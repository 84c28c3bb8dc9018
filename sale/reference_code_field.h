#pragma once
// The reference capture field pkoodi, which the product name hands over to (Tab or "?") for a
// product sold with a reference number. It takes one input, during which the name is shown as
// focused, and is disabled again however the input ends:
//   - a bank bar code of exactly 54 characters names the amount (characters 16-23, in cents) and
//     the reference (24-43): the line is entered at once with the name followed by the
//     reference, that price and the quantity "Mkpl" of section "Asiakas" (default "1");
//   - a shorter text is appended to the product's name and the line entry goes on; with
//     "Viitepalvelu" at "731" the text typed after the name must be a valid reference.
// A reference that fails its check (message 146) or a name that would grow past 36 characters
// (message 152) enters nothing and puts the cashier back into the name.

namespace core {
struct Till;
}  // namespace core

namespace sale {

class SaleWindow;

void wireReferenceCodeField(core::Till& till, SaleWindow& w);

}  // namespace sale
