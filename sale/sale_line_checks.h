#pragma once
// Questions about the current sale and the sale window's line fields, for the line entry, the
// sale window, the voucher commit and the invoicing. None of them changes the sale.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/currency.h"
#include "products/product_record.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

// Whether the serial typed for the serial-numbered product in front (currentProduct) may be sold
// with the quantity of cfmyy.Mkpl: "" when it may, else the text to show. Taking one back ("-1")
// always may; a sale needs exactly "1" and the serial in stock: its lines in the product's serial
// list "<code>.SER" (blanks around a line ignored, letter case as written; no list holds none)
// less what the lines of this sale have sold of it.
std::string checkSerialNumberAtSale(core::Till& till, const std::string& serial);

// Message 131 when the customer found last (Till::keyRecord) would owe more than the credit limit
// of its notes ("LR=" and the limit, in any letter case; none or 0: no limit). newBalance is the
// sales-account balance after the sale, negative while the customer owes. It only warns.
void checkCreditLimit(core::Till& till, platform::Currency newBalance);

// While a line is entered (not selected), warns in a box " Katevaroitus " when the price of
// cfmyy.Mhinta, net of the product's VAT, leaves no more than the margin percent of "Katevaroitus"
// (section "Asiakas"; empty: no warning) over the product's purchase price.
void warnLowMargin(core::Till& till);

// An internal sale: the customer group text cfmyy.aryhma(11) holds "/SIS" or "SIS=0%" (upper
// case as written).
bool isInternalSale(core::Till& till);

// The serial-number marker of a product line (SaleWindow::serialStart): the length of the
// product's stored name (trailing blanks removed), in front of the serial typed after it, when its
// notes carry the mark "IMEI" of section "Asiakas" (empty: no product has serials); else nullopt.
std::optional<int64_t> serialNumberMarker(core::Till& till, const products::ProductRecord& product);

int16_t getSaleLineCount(const core::Till& till);
// Whether any line of the sale carries a product code (free-text lines carry none).
bool hasCodedSaleLines(const core::Till& till);

}  // namespace sale
