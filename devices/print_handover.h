#pragma once
// A print handed to a printer and not yet answered, recorded on disk: before a back-end hands the
// spool over (a raw job to the print system, bytes to a device or a serial printer) it writes
// `<spool>.KESKEN` in the program folder, flushed with its folder, with how many of the spool's
// bytes go; once the outcome is settled (sent, or the rest kept) the record goes. A till that was
// killed or lost its power meanwhile finds the record at its next print of that spool and cannot
// know how much reached the paper: the cashier, who sees the paper, is asked before the document
// prints again, and a "no" drops what was handed over.

#include <cstddef>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// Records that `bytes` of the current spool's head are being handed over. false when the record
// could not be stored (the cashier is told, naming the file): the spool must then not go, since a
// hand-over without its record could print twice after a cut, and waits for the next print.
bool noteHandOver(core::Till& till, std::size_t bytes);
// The hand-over of the current spool was answered (whatever the answer): the record goes.
void handOverAnswered(core::Till& till);
// Before the current spool goes: a record left by a till that stopped during a hand-over asks
// whether the document printed; the answer settles the spool, and the record goes.
void settleInterruptedHandOver(core::Till& till);

}  // namespace devices
