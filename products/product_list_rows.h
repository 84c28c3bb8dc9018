#pragma once
// The rows of the product list (search kind "T") as the code fields of the sale, the goods receipt
// and the product window take them: the last 13 characters of a row are the product's code.

#include <string>

#include "search/list_callers.h"

namespace core {
struct Till;
}
namespace ui {
class TextBox;
}

namespace products {

// A row previewed: its code into the code field, the product shown in the window when found.
void previewProductRow(core::Till& till, ui::TextBox& code, const std::string& row);
// The product list of a code field that begins a line (the sale's and the goods receipt's): a row
// browsed is previewed; a pick takes the code into the field, and an unknown code empties the
// line fields and opens them from the first, the code field next and enabled, the list closed and
// the code field focused; Esc gives the code field back as `back` says.
search::RegisterListCaller lineProductListCaller(core::Till& till, ui::TextBox& code,
                                                 const search::CallingField& marks,
                                                 search::CodeFieldReturn back);
// The code a row ends with.
std::string productRowCode(const std::string& row);

}  // namespace products
