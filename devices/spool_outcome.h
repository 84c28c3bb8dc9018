#pragma once
// What a printer did with a spool, settled in one place for every back-end: a spool sent whole is
// deleted; of a spool that a printer took only a part of, only the rest stays, so nothing that was
// printed prints again; and the cashier is told, once for each document that stays, which printer
// failed, why, and where the document waits. A printer that let the till wait until the time
// limit is tried again at the next document, of whatever kind: it may have been mended meanwhile.

#include <cstddef>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace devices {

enum class PrintFault {
    Unreachable,     // the printer or its queue cannot be found or opened
    NoAnswer,        // it stopped taking the document until the time limit passed
    Refused,         // the print system turned the job away
    NoProgram,       // the program that was to take the document could not be started
    NoPrintSystem,   // the print system is not running: no queue can be reached
    NoQueue,         // the print system runs but has no queue at all
    NoDefaultQueue,  // no queue was named, and the print system has no default one
    AnswerLate,      // it did not answer in time, and its queue is looked at before the next
};

// The spool went whole: it is deleted, and a later failure is told again.
void spoolSent(core::Till& till);
// The printer took `taken` bytes of the spool's head and then failed as `fault` says. A document
// that may still come out (AnswerLate) is told as not known to have printed; a drawer kick, as a
// drawer that did not open. Told once while it waits with what went before it in the spool.
void spoolKept(core::Till& till, const std::string& printer, std::size_t taken, PrintFault fault);
// The print system took the document into `queue`: a queue that holds its jobs without printing
// them (stopped) is told once while it stays so, with what to do; the document comes out, once,
// when the queue prints again.
void tellIfQueuePaused(core::Till& till, const std::string& queue);
// The document could not even be written into its spool: the cashier is told so, with the
// system's `cause`, what stands stored behind the print and what to do (core/print_after_commit.h);
// or, when the print's caller tells it (core/print_told_by_caller.h), the cause is kept for it.
void tellSpoolNotWritten(core::Till& till, const std::string& cause);
// The document is in its spool but the disk did not confirm it: the mark that owes it stays, and
// the cashier is told what the next start may ask.
void tellSpoolNotLasting(core::Till& till, const std::string& cause);
// The drawer's kick could not be written into its spool, or its kick program could not be
// started: the drawer stayed shut. The cashier is told so and why (`reason`, whole sentences),
// with what stands stored behind it and how the drawer is opened (core/print_after_commit.h).
void tellDrawerNotOpened(core::Till& till, const std::string& reason);
// The drawer's kick was kept back in its spool by `printer`, as `fault` says: told as a drawer
// that did not open, whose code goes out with the spool's next print.
void tellKickKept(core::Till& till, const std::string& printer, PrintFault fault);
// A new document goes into the current spool: its keeping is told again, even when what went
// before it is still waiting there and was told of already. A caller that tells a print's
// failure learns that this document went.
void newDocumentInSpool(core::Till& till);

}  // namespace devices
