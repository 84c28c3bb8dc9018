#pragma once
// The suppliers' order books: the open purchase-order rows of each supplier, one file per supplier
// in the data folder named after its "H" key record number in eight digits and ".0TT"
// ("00000042.0TT"), its rows the whole OrderBookRecords in it (a torn tail is no row). A row is
// placed, changed or removed when a goods-receipt line with a quantity "quantity/order id" is
// posted; when the goods arrive, the product's open rows at the voucher's supplier are copied into
// "Dalmo.OST" of the program folder for the order-row dialog cdoti.
//
// A removal writes the remaining rows into the copy ".0TX", created empty, and renames it over the
// book in one step, so a reader finds the old book or the new one and never a part; the book left
// without rows is deleted. Readers take no lock: the order-base report, the purge and the dialog
// read the books as they stand.

#include <cstdint>
#include <string>
#include <string_view>

#include "goodsin/order_book_record.h"
#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

// dataFolder + the key record number as eight digits + ".0TT".
std::string orderBookPath(const core::Till& till, std::int32_t supplierKeyRecord);

// Places, changes or removes the row of the item and order id in `quantityAndOrder`: the text
// before its first "/" is the quantity (below 0 taken as 0), the text after it, trimmed and cut at
// 15, the order id. The first row with the same item code and order id (whole fields compared) is
// overwritten, price included, or removed when the quantity is 0; without a match a quantity above
// 0 is appended (over a torn tail). The book is created when missing, so a 0 that matches nothing
// leaves an empty book.
//
// Only a posting writes a booking: outside the write-mode bracket it throws std::logic_error, and
// without "/" std::invalid_argument, writing nothing. Inside it every change goes through the
// bracket's rollback journal, so a till dying at any point leaves the book as before or as after.
// Throws platform::FileError.
void updateSupplierOrderBook(core::Till& till, std::int32_t supplierKeyRecord,
                             std::string_view itemCode, std::string_view quantityAndOrder,
                             platform::Currency price);

// The rows of the item (13 characters, compared whole) in the order book of the supplier in
// cfost.akoodi2 ("H" + the code, created as a key when missing), copied in book order into
// "Dalmo.OST" of the program folder, which is made anew. True when at least one row was copied;
// false without a book, and "Dalmo.OST" is then left as it was.
bool extractOpenOrderRows(core::Till& till, std::string_view itemCode);

// "Dalmo.OST" of the program folder.
std::string openOrderRowsPath(const core::Till& till);

// For its life, a supplier's order book that extractOpenOrderRows found missing is taken as
// missing without looking again, until this till books into that supplier's book. Looking for a
// missing book lists the whole data folder for another spelling of its name, which a file of
// thousands of readings would do once per reading. Made only inside a write-mode bracket, and
// ended before the bracket is left: there no other till can create a book, and this till creates
// one only by updateSupplierOrderBook. Throws std::logic_error outside the bracket, or when one
// already lives.
class MissingOrderBooksKept {
  public:
    explicit MissingOrderBooksKept(core::Till& till);
    ~MissingOrderBooksKept();
    MissingOrderBooksKept(const MissingOrderBooksKept&) = delete;
    MissingOrderBooksKept& operator=(const MissingOrderBooksKept&) = delete;

  private:
    core::Till& till_;
};

}  // namespace goodsin
