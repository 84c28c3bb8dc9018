#pragma once
// The invoice text file: the sale just committed or stored, written as invoice text lines to
// lasku.tmp of the work folder (for a collective invoice appended to the customer's pending lines
// "K<key record 000000>.0KL" of the data folder), read from the previousSaleLineCount lines of
// the sale and the customer's key record. Stored offers, orders and recipes are copies of it.
//
// STAND-IN until the invoice text file is built: records its call ("writeInvoiceTextFile", the
// customer's key record number as detail) in Till::standInCalls and writes no file.

#include <cstdint>

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// `customerKeyRecord`: the DALMO.005 number of the customer's key; 0 for a document without a
// customer (a product recipe).
void writeInvoiceTextFile(core::Till& till, int32_t customerKeyRecord);

}  // namespace invoicing
