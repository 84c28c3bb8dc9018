#pragma once
// tuote.tmp in the program folder: the values of the product made last in the new-product dialog,
// so that a run of similar products is made with two key presses. Eight lines, each ended by
// CR LF: name, group and class (the lists' 25-character texts), unit, VAT percent, sales price,
// average price and alert limit, as they stood in the dialog.

#include <array>
#include <optional>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace products {

using LastNewProductLines = std::array<std::string, 8>;

// The eight values; nullopt when there is no file. Lines missing from a short file read as empty.
std::optional<LastNewProductLines> readLastNewProduct(core::Till& till);
// Replaces the file. A file that cannot be written is named in a message: the product has been
// made all the same, only the next recall lacks it.
void writeLastNewProduct(core::Till& till, const LastNewProductLines& lines);

}  // namespace products
