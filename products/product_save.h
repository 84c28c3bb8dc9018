#pragma once
// The product save: the product shown in the product window cftuo, as its field rules leave the
// fields, written to the item file. A new product is appended with a "P" event and its index entry;
// a change of a field that history shows opens a new version with a "V" event; any other change is
// written in place. A stock or average price other than the stored one books an "I" inventory
// line under the next inventory voucher number and adds the product to the inventory receipt in
// tuolista. Before a product's new group or class is written, its old one is made passive when no
// other listed product uses it.
//
// The product window saves through it, and so do the product import (caller "T"), the inventory
// count import (caller "2") and the chain register lookup (the module of the window it runs from),
// each filling cftuo's fields first. The caller's letter decides what follows the writes: "1"
// draws the event log and puts the focus into the code field, any other letter neither. The product
// import also takes the supplier from the whole frame caption and keeps an existing product's
// inventory base date.

namespace core {
struct Till;
}  // namespace core

namespace products {

class ProductWindow;

// The caller letter of the product import's saves.
inline constexpr char kProductImportModule = 'T';

enum class ProductSaveOutcome {
    Saved,
    // The code field is blank: it gets the focus, nothing is written.
    NoCode,
    // The code holds a control character: told in a box, nothing is written.
    CodeRefused,
};

// Needs the write-mode bracket, inside which the whole save is one change.
ProductSaveOutcome saveProductFromForm(core::Till& till, ProductWindow& cftuo);
// The same for the caller of the letter, whichever module is in front: the product window
// (core::kProductsModule) shows the product's event log and keeps the focus in the code field,
// the goods receipt and the inventory count (core::kGoodsReceiptModule) leave the window as it is,
// and the import (kProductImportModule) names the supplier by the frame's whole caption and keeps
// an existing product's inventory date.
ProductSaveOutcome saveProductFromForm(core::Till& till, ProductWindow& cftuo, char caller);

}  // namespace products
