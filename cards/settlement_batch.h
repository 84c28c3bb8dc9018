#pragma once
// The card settlement batch: the card payments the acquirer has not yet received, formed at the
// till close and before a card refund is decided into the batch file of the data folder, named by
// the bank settings, where an outside transfer program takes it. Beside it go the batch's copy
// T<n>.0EI, its report T<n>.0TP and the summary DALMO.015 that a later login prints. The batch
// file's disappearance is the only sign that it was sent; until then every run writes the same
// batch number again with the newer payments included.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace cards {

// Card payments are settled to a bank: the settlement bank field of the settings window
// (kassa2.yrtie(4), "Tilityspankki ") reads as a number above 0. False in a run whose settings
// window has not been created.
bool cardSettlementInUse(const core::Till& till);

// Forms and writes the batch of the unsent card transactions when card settlement is in use; the
// caller holds the write-mode bracket. A taken batch (its file gone) is confirmed first. The four
// files are written under temporary names and put in place together at the bracket's commit, the
// batch file last; a batch that cannot be written whole, that would pass 999999 lines or 99
// groups, or that has no file name is not formed: a message says so (with the writer lock let
// go), and neither a new batch number nor the range end is stored.
void formSettlementBatch(core::Till& till);

// The three-digit run code of the group headers and the summary: the registry value "Tilityserä"
// of section "Tilit" read as a number, or without that value the identification suffix of the
// bank settings read as a number ("7" gives "007"); a longer number keeps its last three digits.
std::string settlementRunCode(const core::Till& till);

// The batch file's name, without folder: the settlement file setting ("Tilitystiedosto", the
// field kassa2.yrtie(10), or the bank settings record without the window) in upper case without
// trailing blanks, its first "XXXX" replaced by the first four characters of the current batch
// number (series 8, not stepped) written with at least four digits. Empty when no settlement file
// is set.
std::string composeBatchFileName(core::Till& till);

}  // namespace cards
