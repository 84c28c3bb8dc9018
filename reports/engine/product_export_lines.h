#pragma once
// The lines of the two product export files: the transfer file TUO-TIE.DAT in the order the
// product import reads it back, and the web shop's list V-IZIRED.DAT. Both are TAB-separated and
// end in CR LF; numbers the import or the shop read back are never cut to a field's width.

#include <string>

#include "products/product_record.h"

namespace reports::engine {

// The names of a product's keys, 25 characters each; a key the register lacks has blanks.
struct ProductKeyNames {
    std::string group;
    std::string className;
    std::string supplier;
    bool hasSupplier = false;
};

// One line of TUO-TIE.DAT: 18 fields, or 20 with `twentyFields`, each followed by a TAB. "0.00"
// and general number texts write `decimalSeparator`.
std::string transferExportLine(const products::ProductRecord& product, const ProductKeyNames& keys,
                               char decimalSeparator, bool twentyFields);

// One line of V-IZIRED.DAT before its filter: code, name, unit, price (with "."), group, class
// and the description (the product's text file when it has one, else `description` is its notes).
std::string webShopExportLine(const products::ProductRecord& product, const ProductKeyNames& keys,
                              const std::string& description);

// Each CR LF pair as two blanks and a last character below " " as a blank.
std::string flattenedText(std::string text);

}  // namespace reports::engine
