#pragma once
// The sales that the voucher commit stores as documents of the data folder instead of
// journalling them: offers (".0BX"), orders (".0BT") and recipes (".0IX", ".0ID"), each a copy of
// the invoice text file lasku.tmp of the work folder, and the customer's automatic invoicing rows
// ("<customer 0000>.bix", appended). None takes a voucher number, prints or opens the drawer.
//
// A stored offer or order is never written over: when the name its number gives is taken, the
// series advances again until a free name comes. A recipe replaces the customer's earlier recipe
// of the same quick code, of either kind, once the new one is on the disk. The path of a stored
// offer, order or recipe is left in the mark of the stored-documents dialog cdtil, for the
// after-sale choices.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "invoicing/invoice_text_file.h"
#include "sale/payment_codes.h"

namespace core {
struct Till;
class WriteModeScope;
}  // namespace core

namespace sale {

// Stores the sale by its payment code (a stored document: offer, order, recipe or automatic
// invoicing rows) inside the bracket and leaves it. True when
// stored; false when refused (message 105 for a quick code, 68 for a customer code that names no
// row file) or stopped by a file error (the user is told), the sale then left open.
bool storeSaleDocument(core::Till& till, core::WriteModeScope& bracket, PaymentCode paymentCode);

// What the invoice text takes of the sale window and the invoice questions for the sale paid
// with `paymentCode`, committed as `voucherNumber`.
invoicing::InvoiceTextSale invoiceTextOfSale(core::Till& till, PaymentCode paymentCode,
                                             int32_t customerKeyRecord, int32_t voucherNumber);
// Lines 1 to previousSaleLineCount of the sale, the voucher committed or stored last.
std::vector<SaleLineRecord> previousSaleLines(core::Till& till);

// The first four characters of the names of a customer's offers and orders: the last four
// upper-case hexadecimal digits of the customer's key record number, zero-filled. Numbers past
// 65,535 share them; the header's key record tells the documents apart.
std::string documentKeyPrefix(int32_t keyRecordNumber);

// Whether a recipe's quick code may name its files: letters, digits, "-" and "_", at least one.
bool isSafeQuickCode(const std::string& code);

// The box that tells the user that a file error kept the sale from being stored, naming the
// error; the sale is still open.
void tellSaleNotStored(core::Till& till, const std::exception& error);

}  // namespace sale
