#pragma once
// The customer import: at login, inside the caller's write-mode bracket, the records of
// "asi-tie.txt" in the data folder are imported and the file renamed; without the file nothing
// happens.
//
// STAND-IN until the customers are built: records its call ("importCustomers", with the
// write-mode depth) in Till::standInCalls and imports nothing.

namespace core {
struct Till;
}  // namespace core

namespace customers {

void importCustomers(core::Till& till);

}  // namespace customers
