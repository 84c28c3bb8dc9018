#pragma once
// The supplier import: at login, inside the caller's write-mode bracket, the records of
// "toi-tie.txt" in the data folder are imported and the file renamed; without the file nothing
// happens.
//
// STAND-IN until goods receipt is built: records its call ("importSuppliers", with the
// write-mode depth) in Till::standInCalls and imports nothing.

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

void importSuppliers(core::Till& till);

}  // namespace goodsin
