#pragma once
// The settlement file for an outside accounting program: at the day close every account of the
// table with a balance, except the cash account, is appended as one 62-column line stamped with
// the shop, the till, the till's running settlement number, the date and the seller, to the file
// "TilitysTiedosto" of section "Tilit" names in the data folder ("" writes nothing). With the
// sales breakdown "Rerez" every line of the settlement file, earlier ones included, is then turned
// into a 400-column record of the day's transfer file <YYYYMMDD>.DAT and the settlement file is
// removed.
//
// The whole run holds the writer lock, so the day closes of several tills append whole runs. A
// file that cannot be written is left as it was before the run and named in a message once the
// lock is released; the running number ("TilitysNumero") is saved only after its lines are
// written, and lines that could not be transferred stay in the settlement file for the next day
// close.

namespace core {
struct Till;
}

namespace dayclose {

void writeSettlementFile(core::Till& till);

}  // namespace dayclose
