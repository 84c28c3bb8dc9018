#pragma once
// Entering the line typed in the sale window's line fields into the current sale: the one
// operation that changes the sale in memory (nothing is written to the data files; only the header
// key "D*" of the customer benefits is created when it is missing).
//
// The callers fill the line fields (product code Tkoodi0, text Tnimi, list price ovhtxt, discount
// ale, price Mhinta, quantity Mkpl) and call it. Depending on the sale it opens a new sale,
// appends a line, adds the quantity to the same product entered just before (same code, text and
// price, with "Rivisummaus" of section "Asiakas" "On", its default; summed to zero the line
// goes), replaces the line selected on the on-screen receipt (the tag of myylista, 1 to the line
// count; quantity 0 deletes it), or, with an empty code field, enters the free text of the dialog
// cdtxt as a text line without amounts.
//
// A product line is refused, the sale unchanged and the focus on the quantity, when its serial
// may not be sold, its amount is above 100 times the control record's line limit, the sale total
// with it above 10 times the sale limit, a new line has no quantity, or its VAT percent is
// outside 0 to 100. A customer without VAT (its group text holds "=0%" or its notes a foreign VAT
// id) buys at prices net of VAT unless "AlvTapa" of section "Asiakas" is set; the F12 rate applies
// to one line. After an entered line the totals, the on-screen receipt, the subtotal, the customer
// display and the total fields are brought up to date and the line fields emptied; from 800
// lines on the cashier is warned (again from 900), and at 998 lines, the most a voucher takes
// (its closing record is line 999), the payment is asked at once; a further line is refused with
// the same message and the payment asked again. Then the products that
// the line's notes link with "LT=<code>" (the line's quantity) or "LT=<code>=<quantity>" follow,
// each entered the same way; a link back to a product that the same chain has entered, or to a
// code the register lacks, shows message 129 and enters nothing.

namespace core {
struct Till;
}  // namespace core

namespace sale {

// The most lines one voucher holds: its records are numbered with three digits, and the closing
// record takes the number after the last line.
inline constexpr int kMostSaleLines = 998;

// False when the line was refused (the cashier has been told why) and the sale left as it was.
bool enterSaleLine(core::Till& till);
// True when the sale holds kMostSaleLines lines: whatever enters several lines in one go (linked
// products, item lists, stored documents) stops here, as the line entry itself refuses the next.
bool saleLinesFull(const core::Till& till);

}  // namespace sale
