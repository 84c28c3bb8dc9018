#pragma once
// The posting of a goods-receipt line: the product shown in the purchase line of cfost, with its
// quantity and prices, booked when the user ends the line.
//
// In one pass, inside the caller's write-mode bracket, it
//   - corrects the stock when the inventory dialog changed it (or the line's stock and price call
//     for a new valuation): an inventory record "I" with a number of its own, the product written
//     at once and the inventory voucher (ostlistb) grown by its lines;
//   - books the purchase: the record "H" ("h" for a product left outside stock accounting) chained
//     to the product and to the supplier, whose key is created when new, the product's stock and
//     average purchase price, and the purchase voucher (ostlista) grown by the line;
//   - or, for a quantity typed as "<quantity>/<order id>", puts the line into the supplier's order
//     book instead of receiving it;
//   - writes the order row booking that the quantity field decided, the typed serial numbers, and
//     leaves a label job and a supplier mail line for outside programs once the bracket is stored;
//   - and, once the bracket is stored, empties the line for the next product, the focus on the
//     product code.
//
// The lines posted between two prints of the purchase voucher form one voucher; its first posted
// line takes the voucher's number from series 2, its other lines and its print keep it, and the
// print closes it; the first posting after a print starts the voucher's values afresh
// (GoodsInState).

#include <exception>
#include <memory>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

// True when the line was taken. Refused before any write: stock plus quantity beyond
// ControlRecord::maxPurchaseLineAmount (message 1, the focus on the quantity), the stock's value
// plus the total beyond it (message 2, the focus on the net price), a product no longer in the
// item index (message 3, the line left as it is). Throws std::logic_error outside the write-mode
// bracket, and platform::FileError from the data files.
bool postGoodsReceiptLine(core::Till& till);

// What a posting changes besides the data files (the voucher's values and the supplier's hold on
// it, both voucher texts, the line's fields and the product in hand), as it stood when kept, so
// that a bracket whose writes were taken back can put it back as well.
class PostingStateKept {
  public:
    explicit PostingStateKept(core::Till& till);
    PostingStateKept(const PostingStateKept&) = delete;
    PostingStateKept& operator=(const PostingStateKept&) = delete;
    ~PostingStateKept();
    // Puts it back, redraws the voucher and tells the user that the line, still open, was not
    // stored, with the reason.
    void restoreAndTell(const std::exception& error);

  private:
    struct Kept;
    core::Till& till_;
    std::unique_ptr<Kept> kept_;
};

// The line posted in a write-mode bracket of its own, as Enter on the line's total does: a file
// error takes the bracket's writes back, puts the line and the voucher back as they were and
// tells the user, the line staying open. True when the line was taken and stored.
bool postGoodsReceiptLineStored(core::Till& till);

}  // namespace goodsin
