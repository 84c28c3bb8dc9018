#pragma once
// The serial-number stock of a product: the serials in stock "<code>.SER" and their log
// "<code>.LOG" in the data folder, kept up to date as serial-numbered products are sold.
//
// STAND-IN until the serial-number stock is built: updateSerialStockAtSale records its call
// ("updateSerialStockAtSale", detail "quantity|code|reference|serial") in Till::standInCalls and
// changes no file.

#include <cstdint>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace products {

// A sold serial leaves the stock (a negative quantity takes it back) and the log tells which
// voucher line moved it (reference: record type, voucher number, "-", line number, TAB and the
// date "dd.mm.yyyy").
void updateSerialStockAtSale(core::Till& till, int64_t quantity, const std::string& code,
                             const std::string& reference, const std::string& serial);

}  // namespace products
