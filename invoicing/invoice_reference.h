#pragma once
// The reference number printed on an invoice, by which the bank's payment file names the invoice
// it pays. Its base is the customer's key record number and the invoice number, or, where the
// receivables are kept elsewhere, the shop id and the document number; a check digit of the
// weights 7, 3, 1 follows (the national reference standard for up to 19 digits).

#include <cstdint>
#include <string>
#include <string_view>

namespace invoicing {

// What the base is made of.
struct InvoiceReferenceSource {
    std::string receivablesMode;  // "Reskontra" of section "Asiakas" as stored ("On" when unset)
    std::string shopId;           // "Myymälä" of section "NoxNet"
    int32_t customerRecord = 0;   // the customer's key record number
    int32_t invoiceNumber = 0;
    std::string documentNumber;  // header record 2, with the series prefix
};

// The base digits: the key record in plain decimal and the invoice number as "00000" when the
// mode is "On" exactly (the letter case counts), else the shop id and the document number, whose
// letters stay.
std::string invoiceReferenceBase(const InvoiceReferenceSource& source);

// The base with its check digit (core::referenceCheckDigit), grouped for print: a blank before the
// last 10 characters when it is longer than 10, then a blank before the last 5 ("1230 00424", "12
// 34560 00421").
std::string invoiceReferenceNumber(std::string_view base);

}  // namespace invoicing
