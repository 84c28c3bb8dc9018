#pragma once
// Warranty certificates, printed on the receipt printer after a committed sale: one for each line
// of the sale just committed whose product carries a warranty (the line's warrantyMonths, 1 or
// more) and whose quantity is above 0, returns having none. The certificate shows the shop header,
// the product's code, name (a serial-numbered product's final "/" made a blank) and the serial or
// other text typed after the name (" TUNNUS . : "), the quantity with the product's unit, the
// warranty text of the period and the warranty number, which is the receipt's last line with
// "Takuunro" written over its columns 2 to 9.
//
// The warranty text is the template "TAKUU.<months>" of the data folder, one line per printed
// line; a missing template is created once with the sentence "   Takuuaika on <months> kk
// ostopäivästä" and never written again, so the shop may edit it. The certificate prints whatever
// the receipt settings say (no document code).

namespace core {
struct Till;
}  // namespace core

namespace devices {

// Kind 55 of the receipt texts: a certificate for every line 1 to previousSaleLineCount of the
// sale that has a warranty, each put into the print buffer vbmenu.L(5) as its four entries and
// printed by printWarrantyCertificate.
void composeWarrantyCertificates(core::Till& till);

// Prints the certificate of the line whose entries the print buffer holds: 0 the months, 1 the
// product code (13 characters), 2 the quantity in its shortest form with the desktop's decimal
// sign, 3 the line text (36 characters). The buffer is empty afterwards, whether or not anything
// printed. A product gone from the register shows the line text as its name and no unit.
void printWarrantyCertificate(core::Till& till);

}  // namespace devices
