#pragma once
// The voucher commit: the one place where a finished sale becomes stored data. The tender step,
// the card payment completion, the automatic invoices and the credit receipt call it once the
// payment code is in the payment in progress and the receipt lists are composed.
//
// By the payment code it stores an offer (87-89, "<key><number>.0BX") or an order (97-99,
// ".0BT") as a copy of the invoice text file lasku.tmp, a recipe under its quick code (95
// ".0IX", 96 ".0ID"), appends the lines to the customer's automatic invoicing rows (94,
// "<customer 0000>.bix"), or, for every other code, commits the voucher: per line a sale-line
// record ("M", "m" for a product outside stock), preceded by a text record "T" when the line's
// text says more than the product's name, or a free-text record "Q"; each product with its new
// stock and chain head; the customer's key record in both copies (balance and chain head); the
// closing record ("A", "N" for a money movement); the invoice, account-event and voucher number
// series. Everything from the first read to the last write holds the writer lock; then the
// drawer opens and the receipt prints (drawer first unless "LaatikkoEnsin" of section "Kuitit"
// says otherwise), the sales-account statement is composed when the customer's account is not
// even, and the warranty certificates are printed. Without receivables ("Reskontra" not "On") in
// the "Rerez" variant, a sale on the customer's sales account is added to the monthly account-sale
// file once the voucher is written whole; what keeps it from that file is told after the lock is
// released, and the sale stays stored.
//
// Nothing is written when a product of a line is gone from the register (message 3), a recipe's
// quick code is not made of letters, digits, "-" and "_" (message 105) or automatic rows are asked
// for a customer code that is not a whole number (message 68): the sale stays open. A file error
// takes back what the commit had written, tells the user that the voucher was not stored and
// leaves the sale open; neither the drawer nor the printer is touched.
//
// The whole voucher is one outermost write bracket: a till that dies in the middle of it leaves
// the rollback journal, and the next bracket or start of any till takes back the journal records,
// product stock, key records and series it had written, so the voucher is stored whole or not at
// all and its number is taken again only when nothing of it remained.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace sale {

// True when the sale was stored (saleLineCount is then 0 and previousSaleLineCount holds the
// committed count); false when it was refused or a file error stopped it.
bool commitSaleVoucher(core::Till& till);
// The same with a file of the data folder that the voucher settles (an automatic-invoice file):
// deleted with the voucher at its bracket's commit, kept when nothing is stored.
bool commitSaleVoucher(core::Till& till, const std::string& settledFile);

}  // namespace sale
