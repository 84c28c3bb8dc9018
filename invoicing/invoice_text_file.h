#pragma once
// The invoice text file: the sale just committed or stored, written as invoice text lines to
// lasku.tmp of the work folder (for a collective invoice appended to the customer's pending lines
// "K<key record 000000>.0KL" of the data folder), read from the previousSaleLineCount lines of
// the sale and the customer of Till::logRecord. Stored offers, orders and recipes are copies of
// it.
//
// STAND-IN until the invoice text file is built: records its call ("writeInvoiceTextFile") in
// Till::standInCalls and writes no file.

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

void writeInvoiceTextFile(core::Till& till);

}  // namespace invoicing
