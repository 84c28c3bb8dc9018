#pragma once
// The stock of a product in each store of the chain, from the store list Varasto.Lst and the
// stock table Varasto.Dat that an outside program puts into the data folder; the dialog cdlas
// " Tuotevarastot myymälöittäin" shows them. Without a store list, or for a blank code, nothing
// happens.
//
// STAND-IN until the stock per store is built: with a store list and a code it records its call
// ("showStoreStocks", the code as detail) in Till::standInCalls; no dialog is shown.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace products {

void showStoreStocks(core::Till& till, const std::string& code);

}  // namespace products
