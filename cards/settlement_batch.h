#pragma once
// The card settlement batch: the card payments not yet sent, formed at the till close into the
// batch file for the acquirer, named by the bank settings in the data folder.
//
// STAND-IN until the settlement batch is built: formSettlementBatch does nothing while card
// settlement is off and otherwise only records its call ("formSettlementBatch", with the
// write-mode depth) in Till::standInCalls; no batch, report or copy file is written.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace cards {

// Card payments are settled to a bank: the settlement bank field of the settings window
// (kassa2.yrtie(4), "Tilityspankki ") reads as a number above 0. False in a run whose settings
// window has not been created.
bool cardSettlementInUse(const core::Till& till);

// Forms and writes the batch of the unsent card transactions when card settlement is in use;
// called inside the write-mode bracket at the till close.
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
