#pragma once
// A goods receipt's vouchers owed by its stored lines. Each line of a goods receipt is stored in a
// bracket of its own as it is posted, but the purchase voucher that lists them, and the inventory
// receipt of the counts made on the way, print only when the user ends the receipt (Enter on the
// empty code, devices/goods_receipt_print.h). A run that ends in between (killed, the power gone,
// the user giving up at a box that ends the program, or simply closed with the receipt open)
// leaves stored lines whose voucher nobody ever sees, and the lists in the window die with it.
//
// So every line's bracket also writes the mark DALMO.<till>T in the till's work folder: the
// voucher's number, whether it prints as a cash purchase, and the lines of the inventory receipt
// and of the voucher as the print would take them then. The bracket that prints the vouchers
// removes the mark in the same bracket, so the two go together: a print taken back leaves the mark
// as it was, and a print stored leaves none. A mark found at the next start names the voucher and
// offers its print, once: printed, or declined, it goes in the bracket of that answer. The print
// goes as the voucher's own does, into the same spool with its hand-over record, so a voucher the
// printer took before its bracket was taken back is dropped there rather than printed twice.
//
// The mark lies where other tills and people may write (till 01 works in the shared data folder):
// it is read only as a plain file of its exact layout, every value checked, and printed only when
// its seal in the user's own state folder holds it (devices/owed_receipt_seal.h) and its voucher's
// number is one the purchase voucher series has given. A mark put back after its vouchers
// printed, one of another till or day, and one changed or made by hand find no seal of theirs,
// and are set aside and named, never printed. The seal goes once the print's bracket has
// committed; a mark that could not go then stays in its seal as settled, and the next start
// removes it without a word.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// What the voucher's print prints: the inventory receipt (none without counts), then the voucher,
// coded "KT" for a cash purchase, else "OT" (devices/goods_receipt_print.h).
struct GoodsReceiptPrint {
    std::vector<std::string> inventoryPart;
    std::vector<std::string> voucher;
    bool cashPurchase = false;

    bool operator==(const GoodsReceiptPrint&) const = default;
};

struct OwedGoodsReceipt {
    // The purchase voucher's six digits.
    std::string voucher;
    GoodsReceiptPrint print;

    bool operator==(const OwedGoodsReceipt&) const = default;
};

// The mark's bytes, and the mark read back; nullopt for bytes not of its layout.
std::string encodeOwedGoodsReceipt(const OwedGoodsReceipt& owed);
std::optional<OwedGoodsReceipt> decodeOwedGoodsReceipt(std::string_view bytes);

std::string owedGoodsReceiptPath(const core::Till& till);

// Inside the bracket that stores a line of purchase voucher `voucherNumber`, once the line is on
// the window's voucher: the mark of the voucher's print as it stands now; none when that print
// puts nothing on paper (devices/goods_receipt_print.h). The mark's seal is written first. Throws
// platform::FileError (core::OwnFolderError for the seal), and the line is then not stored.
void recordOwedGoodsReceipt(core::Till& till, int32_t voucherNumber);
// Inside the bracket that prints the vouchers: the mark goes with the bracket's commit, and its
// seal after it; both stay when the bracket is taken back. Nothing when there is none. Throws
// platform::FileError.
void settleOwedGoodsReceipt(core::Till& till);
// At the start, after the login, with the data files open, before the prints a stop left are
// settled: a mark left by a run that ended before its goods receipt's vouchers printed names the
// voucher, offers its print, and goes in the bracket of the answer. A mark not of its layout or not
// borne out is set aside and named, and nothing prints.
void offerOwedGoodsReceipt(core::Till& till);

}  // namespace devices
