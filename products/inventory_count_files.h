#pragma once
// The inventory count files "*.inv" of the work folder: counted stock taken into the products as
// inventory events when the user agrees on entering the products.
//
// STAND-IN until the inventory count files are built: records its call
// ("importInventoryCountFiles") in Till::standInCalls and takes in nothing; the files stay.

namespace core {
struct Till;
}  // namespace core

namespace products {

void importInventoryCountFiles(core::Till& till);

}  // namespace products
