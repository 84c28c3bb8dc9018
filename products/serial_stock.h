#pragma once
// The serial-number stock at sale: each committed sale line of a serial-numbered product moves
// its serial through the product's "<code>.SER" and "<code>.LOG" (products/serial_files.h).

#include <cstdint>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace products {

// A sold serial leaves the stock (a quantity of 0 counts as a sale; only a serial written exactly
// so is taken), a negative quantity brings it back, and the log tells which voucher line moved it
// (reference: record type, voucher number, "-", line number, TAB and the date "dd.mm.yyyy"). A
// serial sold that is not in stock changes no stock but is logged all the same. Runs in a write
// bracket of its own, nested in the voucher commit's. Throws platform::FileError.
void updateSerialStockAtSale(core::Till& till, int64_t quantity, const std::string& code,
                             const std::string& reference, const std::string& serial);

}  // namespace products
