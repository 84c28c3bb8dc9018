#pragma once
// The stock of a product in each store of the chain, shown by the dialog cdlas
// (products/store_stocks_dialog.h) from the files Varasto.Lst and Varasto.Dat that an outside
// program puts into the data folder. The sale and product windows open it from a hot key.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace products {

// Shows cdlas modally for the code (as typed in the calling window's code field) over the field
// with the focus (core::HotKeyDialog). Nothing for a blank code or without Varasto.Lst; true when
// the dialog was shown, so that the window uses up the key that opened it.
bool showStoreStocks(core::Till& till, const std::string& code);

}  // namespace products
