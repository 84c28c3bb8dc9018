#pragma once
// What a printer did with a spool, settled in one place for every back-end: a spool sent whole is
// deleted; of a spool that a printer took only a part of, only the rest stays, so nothing that was
// printed prints again; and the cashier is told, once for each document that stays, which printer
// failed, why, and where the document waits. A printer that let the till wait until the time
// limit is tried again at the next document, of whatever kind: it may have been mended meanwhile.

#include <cstddef>
#include <string>

#include "platform/page_printer.h"

namespace core {
struct Till;
}  // namespace core

namespace devices {

enum class PrintFault {
    Unreachable,    // the printer or its queue cannot be found or opened
    NoAnswer,       // it stopped taking the document until the time limit passed
    Refused,        // the print system turned the job away
    NoProgram,      // the program that was to take the document could not be started
    NoPrintSystem,  // the print system is not running: no queue can be reached
    NoQueue,        // the print system runs but has no queue at all
};

// The spool went whole: it is deleted, and a later failure is told again.
void spoolSent(core::Till& till);
// The printer took `taken` bytes of the spool's head and then failed as `fault` says.
void spoolKept(core::Till& till, const std::string& printer, std::size_t taken, PrintFault fault);
// A spool whose whole text went to the desktop's printing (`printer` as the cashier is told it):
// sent, or kept as the answer says.
void settlePagePrint(core::Till& till, const std::string& printer, platform::PagePrint answer);
// The print system took the document into `queue`: a queue that holds its jobs without printing
// them (stopped) is told once while it stays so, with what to do; the document comes out, once,
// when the queue prints again.
void tellIfQueuePaused(core::Till& till, const std::string& queue);
// The document could not even be written into its spool: the cashier is told so.
void tellSpoolNotWritten(core::Till& till);
// A new document goes into the current spool: its keeping is told again, even when what went
// before it is still waiting there and was told of already.
void newDocumentInSpool(core::Till& till);

}  // namespace devices
