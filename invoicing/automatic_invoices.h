#pragma once
// Automatic invoices: invoices whose lines an outside program prepares, one file
// "<customer code>.bil" per customer in the data folder. On every entry to the till sale, when such
// files wait, the user is asked " Tehdäänkö nyt automaattilaskut?  " (No the default); on Yes each
// file becomes one sale on invoice through the sale window (invoicing/automatic_invoice_sale.h):
// the customer, its lines, the payment term "14 PÄIVÄÄ NETTO" stored as the customer's, the
// reference after "REF=" in the customer's notes, the commit and the printed invoice. The till's
// own automatic-invoicing rows "*.bix" go at the end of every run that went through.
//
// A line whose first 13 columns are blank is a text line of the text from column 14; any other is
// a product: the code in columns 1-13, its text from column 14 to the first TAB and the quantity
// after it, digits with a decimal comma or point. A file is deleted with its voucher, in the
// commit's bracket, so that it is never invoiced twice; a file of a customer that does not exist
// is added to "<code>.bir" instead.
//
// A file is invoiced whole or not at all: a quantity that is no number, a product the register
// lacks or a line the sale entry refuses leaves nothing of it in the sale, and the file goes to
// "<code>.bir" too, named with its reason in one box; the run goes on with the next file.
//
// A file that cannot be read, holds no lines or a product line without a TAB is named and left
// for the next run, which goes on with the next file. A sale the commit refuses is emptied and
// the run stops with its file in place (the .bix files too); so does a file that cannot be moved
// or deleted, named in a message that says whether it was invoiced. A sale already open in the
// window is never mixed with a file: the question waits for the next entry without one.

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

void makeAutomaticInvoices(core::Till& till);

}  // namespace invoicing
