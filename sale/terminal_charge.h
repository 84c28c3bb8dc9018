#pragma once
// The till's call on the card terminal, kept on disk from before the terminal is asked until its
// money is settled. The money leaves the customer's card at the approval, so a charge is never
// read as "nothing happened" while its record stands: a call whose answer was not kept (the till
// died or failed during it) is named to the cashier, who reads the terminal's last receipt and
// says whether it was approved; an approved charge stays until the voucher that takes it is
// stored or the terminal refunds it; a refund whose answer was not kept is not asked again but
// named. The day close names a record still open.
//
// The record decides a refund and a paid voucher, so it lies where only this till's user writes,
// whatever the folder layout: till 01 works in the shared data folder itself, and any till's
// work folder may be shared. It is the file DALMO.<till>V ("V" for veloitus) in the user's own
// state folder on this machine (platform/own_state_folder.h), in a folder 0700 of its own for the
// till and the data set, "maksupaate/<till>.<the data set's identity>" (core/data_set_identity.h),
// so that renaming or moving the data folder, or restoring it to another disk, leaves the record
// the data set's. A record made before the data set had an identity lies in the folder of the data
// folder's path, "maksupaate/<till>-<digest of the data folder>", and is read there until it goes.
// A record is taken only when it is the user's own plain file in the user's own folder, names this
// till and this data set (or, without an identity, this data folder), and was not made later than
// now; any other (a copy from another till or data set, a file of another user or a link) is
// named and set aside like a damaged one, and decides nothing. This till's records in its other
// folders are named at the start and the day close: another data set's is never taken into this
// data set's vouchers, and one that may be this data set's (without an identity, or unreadable)
// stops new calls as a damaged one does until the cashier has settled it. A record of an earlier
// day is settled as today's: taken by its voucher when that is stored, else named with its day
// until it is taken into its own sale or refunded.
// A record found in the work or data folder, where it once lay, is named and never read.
// It appears whole or not at all (sale/terminal_call_record.h); every write, rename and delete of
// it is flushed with its folder before the till goes on.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/currency.h"
#include "sale/terminal_call_record.h"

namespace core {
struct Till;
}  // namespace core

namespace sale {

// The record's folder and path: where this till's record of this data set lies, else where a new
// one goes (the data set's own folder; the data folder's when the data set has no identity yet);
// empty when the user has no state folder.
std::string terminalCallFolder(const core::Till& till);
std::string terminalChargePath(const core::Till& till);

// A sale's total as a record carries it: whole cents, with its sign.
int64_t saleCentsOf(platform::Currency total);

// A new call of this till on its data folder, for the voucher about to be stored, made now, for
// the sale on screen of `saleTotal` and its lines.
TerminalCharge newTerminalCall(core::Till& till, TerminalCallState state, int32_t cents,
                               int16_t kind, const std::string& reference,
                               platform::Currency saleTotal);

// Writes the record whole and flushed, its folder made first. Throws platform::FileError.
void recordTerminalCharge(core::Till& till, const TerminalCharge& charge);

// The record as it lies: none, whole, or damaged (not whole, a value out of its domain, or not
// this till's own record).
struct NoTerminalRecord {};
using TerminalRecord = std::variant<NoTerminalRecord, TerminalCharge, DamagedTerminalRecord>;
// A call that a stored voucher of this till carries (sale/terminal_charge_identity.h: the commit
// was made, the record's removal after it was not) is removed here and reads as none.
TerminalRecord readTerminalRecord(core::Till& till);

// At the start, before this run records a call: the record's work name that a write cut short
// (a kill, a power cut) left in the record's folder goes (core::removeLeftReplacementTold). Only
// this till of this user writes there; nothing in a folder that is not the user's own is touched.
void removeLeftTerminalRecordWork(const core::Till& till);

// Removes the record, its folder flushed. Throws platform::FileError when it stays.
void removeTerminalRecord(const core::Till& till);
// Inside the bracket that stores a voucher paid on the terminal, before its commit: the record
// standing (the call the voucher takes) is given the number the voucher is stored under, which
// other tills' vouchers may have moved since the call. Returns the call's identity, which the
// voucher's closing record carries; empty when no call a voucher carries stands. Throws
// platform::FileError, and the voucher is then not stored.
std::string bindTerminalChargeToVoucher(core::Till& till, const std::string& voucher);
// After a voucher paid on the terminal is stored: the record of the call it carries goes. A
// record of another call, or a damaged one, stays. A record left because its removal failed is
// found carried by the journal the next time it is read.
void closeTerminalChargeAfterVoucher(core::Till& till);
// Sets a damaged record aside under a name of its own (DALMO.<till>V.VIALLINEN ...; its folder
// when the folder is not the user's own), flushed; returns the message that names it. Throws
// platform::FileError.
std::string setTerminalRecordAside(const core::Till& till, const DamagedTerminalRecord& damaged);

// "12.32 euroa, viite R123, tosite 000045, 14.03.2024 klo 12.30" for the boxes that name it.
std::string describeTerminalCharge(const TerminalCharge& charge);
// What the till knows of a call recorded as asked (a charge, a charge's refund, a stored voucher's
// refund) whose answer it lacks: that it was about to ask, not that the terminal was asked, for
// the record is written before the call and a failing disk may keep it when nothing was asked.
std::string unansweredCallText(const TerminalCharge& charge);
// What the day close and the start say of a record still open, or nothing when there is none:
// a charge not taken, a call or refund whose answer was not kept, a damaged record, records set
// aside that are still there, this till's records in its other folders (another data set's named
// with its data set), a damaged data set identity, and records left in the work or data folder.
std::optional<std::string> openTerminalRecordNotice(core::Till& till);

}  // namespace sale
