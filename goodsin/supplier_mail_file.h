#pragma once
// The supplier mail file that posted goods-receipt lines leave for the outside transfer program,
// for a supplier whose notes hold a "MAILTO:" address: "upload/TA" + the supplier's key record
// number in six digits + ".0EM" in the data folder. A new file starts with its head line ("EUR "
// and the shop's name in 40 columns, the address, TAB, the posting's date and time); every posted
// line appends its 149-column GoodsReceiptMailItemRecord, also in later vouchers, until the
// transfer program takes the file away. After each line "upload/backup/" holds a byte copy of it.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/currency.h"
#include "products/product_record.h"

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

inline constexpr std::size_t kGoodsReceiptMailLineWidth = 149;

// The head line, without its CR LF.
std::string supplierMailHead(const core::Till& till, std::string_view address);
// The item line of the product as the posting wrote it, without its CR LF: code, name, unit, the
// quantity negated, the purchase and sales price, the class, group and supplier names of the
// product's key records ("*" for none) and the VAT percent.
std::string goodsReceiptMailLine(const core::Till& till, const products::ProductRecord& product,
                                 platform::Currency quantity, platform::Currency purchasePrice);

std::string supplierMailPath(const core::Till& till, std::int32_t supplierKeyRecord);
std::string supplierMailBackupPath(const core::Till& till, std::int32_t supplierKeyRecord);

// The posting's mail line: written when the supplier notes hold an address that
// core::extractMailtoAddress accepts and the line is not an order line; the folders are made
// quietly. Inside the posting's bracket the line is composed at once and written once the
// outermost bracket has committed, and not at all when it is rolled back. A file that cannot be
// written is told to the user, naming it; the posting stays.
void writeSupplierMailLine(core::Till& till, const products::ProductRecord& product,
                           platform::Currency quantity, platform::Currency purchasePrice,
                           std::int32_t supplierKeyRecord, std::string_view supplierNotes,
                           bool orderLine);

}  // namespace goodsin
