#pragma once
// The till's call on the card terminal, kept on disk from before the terminal is asked until its
// money is settled. The money leaves the customer's card at the approval, so a charge is never
// read as "nothing happened" while its record stands: a call whose answer was not kept (the till
// died or failed during it) is named to the cashier, who reads the terminal's last receipt and
// says whether it was approved; an approved charge stays until the voucher that takes it is
// stored or the terminal refunds it; a refund whose answer was not kept is not asked again but
// named. The day close names a record still open.
//
// The record is the file DALMO.<till>V ("V" for veloitus) of the till's own work folder, where
// no other till's user writes: a file of the shared data folder never decides a refund or a paid
// voucher. It appears whole or not at all (sale/terminal_call_record.h); every write, rename and
// delete of it is flushed with its folder before the till goes on.

#include <optional>
#include <string>
#include <variant>

#include "sale/terminal_call_record.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

std::string terminalChargePath(const core::Till& till);

// Writes the record whole and flushed. Throws platform::FileError.
void recordTerminalCharge(core::Till& till, const TerminalCharge& charge);

// The record as it lies: none, whole, or damaged (not whole, or a value out of its domain).
struct NoTerminalRecord {};
using TerminalRecord = std::variant<NoTerminalRecord, TerminalCharge, DamagedTerminalRecord>;
// An approved charge that a stored voucher of this till has taken, or a stored voucher's refund
// whose credit voucher is stored (the commit was made, the record's removal after it was not),
// is removed here and reads as none. A record that cannot be read is damaged.
TerminalRecord readTerminalRecord(core::Till& till);

// Removes the record, its folder flushed. Throws platform::FileError when it stays.
void removeTerminalRecord(const core::Till& till);
// After a voucher paid on the terminal with `reference` is stored: the record of that charge goes
// (or of a call still "asked", whose approval the voucher took before it could be recorded). A
// record of another charge, or a damaged one, stays. A record left because its removal failed is
// found taken by the journal the next time it is read.
void closeTerminalChargeAfterVoucher(core::Till& till, const std::string& reference);
// Sets a damaged record aside under a name of its own (DALMO.<till>V.VIALLINEN ...), flushed;
// returns the message that names it. Throws platform::FileError.
std::string setTerminalRecordAside(const core::Till& till, const DamagedTerminalRecord& damaged);

// "12.32 euroa, viite R123, tosite 000045, 14.03.2024 klo 12.30" for the boxes that name it.
std::string describeTerminalCharge(const TerminalCharge& charge);
// What the day close and the start say of a record still open, or nothing when there is none:
// a charge not taken, a call or refund whose answer was not kept, a damaged record, and records
// set aside that are still there.
std::optional<std::string> openTerminalRecordNotice(core::Till& till);

}  // namespace sale
