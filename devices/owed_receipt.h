#pragma once
// A sale's receipt owed after its voucher is stored. The receipt goes into the printer's spool
// only after the voucher's commit, so a till that dies between the two leaves a stored sale whose
// customer got no receipt, and a cashier who saw the till die would ring the sale again. So the
// bracket that stores the voucher also writes the mark DALMO.<till>K in the till's work folder:
// the voucher's number and the lines of its card part (the slip the customer signs, printed
// first) and receipt as they print. The card part leaves the mark the moment it is in the spool,
// and the mark goes the moment the receipt is (each before the spool is handed to the printer),
// or once the print step has told the cashier what failed. A mark found at the next start names the
// voucher and offers the copy, once; one whose receipt already waits at the end of a spool (the
// till died just after spooling it) goes without a word, since the receipt prints with that spool's
// next print, and so does one found so by any print before the start's offer (the start's own
// slips).
//
// An offer or order whose receipt copy prints at its store is owed the same way: its bracket
// writes the mark, naming the offer or order by its number, and the copy settles it as the
// sale's receipt does.
//
// The mark lies where other tills and people may write (till 01 works in the shared data folder):
// it is read only as a plain file of its exact layout, every value checked, and printed only when
// its seal in the user's own state folder holds it (devices/owed_receipt_seal.h) and the journal
// bears it out; anything else is set aside and named, never printed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// What stored the receipt owed: a voucher, or an offer or order whose receipt copy it is.
enum class OwedReceiptOf { Voucher, Offer, Order };

struct OwedReceipt {
    // The voucher's six digits, or the offer's or order's number in five.
    std::string voucher;
    std::vector<std::string> cardPart;
    std::vector<std::string> receipt;
    OwedReceiptOf of = OwedReceiptOf::Voucher;

    bool operator==(const OwedReceipt&) const = default;
};

// The mark's bytes, and the mark read back; nullopt for bytes not of its layout.
std::string encodeOwedReceipt(const OwedReceipt& owed);
std::optional<OwedReceipt> decodeOwedReceipt(std::string_view bytes);

std::string owedReceiptPath(const core::Till& till);

// Inside the bracket that stores `voucher`, before its commit: the mark of the receipt the sale
// is about to print, when it prints one on a receipt printer. Throws platform::FileError, and the
// voucher is then not stored.
void recordOwedReceipt(core::Till& till, const std::string& voucher);
// Inside the bracket that stores offer or order `number` (`of` Offer or Order) whose receipt copy
// prints after the commit: the mark of that copy, when a receipt printer takes it. Throws
// platform::FileError, and the document is then not stored.
void recordOwedCopy(core::Till& till, OwedReceiptOf of, int32_t number);
// The receipt is in the spool, or the cashier has been told why it is not: the mark goes, its
// folder flushed, and then its seal. Nothing when there is none. Throws platform::FileError when
// the mark stays: its seal then says the receipt is settled, so that the next start removes the
// mark and prints nothing.
void settleOwedReceipt(core::Till& till);
// The same, called once the sale's receipt is in the spool: a mark that stays is told, naming
// the file, and the print goes on.
void settleSpooledReceipt(core::Till& till);
// The sale's card part is in the spool: the mark keeps the receipt alone, flushed, so that a
// stop before the receipt reaches the spool offers the receipt and never the card part again.
// A mark that cannot be changed is told. Nothing when there is no mark.
void settleSpooledCardPart(core::Till& till);
// Before a print goes into the current spool: a mark whose receipt waits at the spool's end (the
// run stopped between spooling it and removing the mark) goes, since the receipt goes out ahead
// of the print; one whose card part waits there keeps the receipt alone. Cheap when there is no
// mark.
void settleOwedReceiptWaitingInSpool(core::Till& till);
// At the start, after the login, with the data files open: a mark left by a run that stopped
// before its receipt reached the spool names the voucher and what of it is owed (the card part to
// sign and the receipt, or the receipt), offers the copy of that, and goes. A mark the journal
// does not bear out (owed_receipt_proof.h) is set aside and named, and nothing prints.
void offerOwedReceipt(core::Till& till);
// A mark found not ours to print (this or another a start offers): set aside and named with what
// was found of it (`finding`), or the failure to move it told.
void setOwedMarkAside(core::Till& till, const std::string& path, const std::string& finding);

}  // namespace devices
