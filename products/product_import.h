#pragma once
// The product import: at login, inside the caller's write-mode bracket, every line of
// "tuo-tie.txt" goes through the product window's fields and save, as a typed product would, and
// the file becomes "tuo-tie.old".
//
// STAND-IN until the product import is built: records its call ("importProducts", with the
// write-mode depth) in Till::standInCalls and imports nothing.

namespace core {
struct Till;
}  // namespace core

namespace products {

void importProducts(core::Till& till);

}  // namespace products
