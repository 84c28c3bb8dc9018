#pragma once
// The goods a handheld terminal collected, booked as goods-receipt lines: "§" in the product code
// field of the goods receipt window.
//
// The terminal's companion ZOZ_Idad.Exe of the program folder, when installed, is run as the
// sale's item-list companion is (core::runReleasingCompanion): it leaves the readings as a *.inv
// file in the work folder and then creates ZOZ_Idad.Ret. A wait that ends without a release
// books nothing. Then the first *.inv of the work folder by name is booked; without one the code
// field is emptied and keeps the focus.
//
// A handheld file holds one line per product, 8-bit text: the code in columns 1-13, blank-padded,
// the quantity from column 14 (a "," in column 14 reads as "0": ",5" is 05). A line blank from
// column 13 on is no reading. Every reading of a known product is shown as the purchase line and
// posted (goods_receipt_posting.h); an unknown code is named and skipped.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

// "§" in the product code field.
void takeHandheldGoods(core::Till& till);

// Books the handheld file `path` into the current receipt, with the goods receipt window loaded
// and in front, in one write-mode bracket held for the whole file, its messages included. The
// lines not booked (unknown codes, readings without a quantity, lines the posting refused) are
// appended as read to the rest file beside it, the file's name with ".hyl" for ".inv", and one
// message names the rest file and the number of its lines; then the handheld file is deleted.
// When the rest file cannot be written the handheld file stays, and the message says so. A file
// that cannot be read is named in a message, and nothing is booked. A file error in the data
// folder takes back every line of the file with the bracket: the voucher is as before, the user
// is told, and the handheld file stays to be taken again.
void importGoodsReceiptItems(core::Till& till, const std::string& path);

}  // namespace goodsin
