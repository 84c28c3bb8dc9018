#pragma once
// What a printer did with a spool, settled in one place for every back-end: a spool sent whole is
// deleted; of a spool that a printer took only a part of, only the rest stays, so nothing that was
// printed prints again; a printer that let the till wait until the time limit is not waited on
// again for the rest of the customer's sale (its jobs stay in their spool); and the cashier is
// told, once, the first time a spool stays, which printer failed and why.

#include <cstddef>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace devices {

enum class PrintFault {
    Unreachable,  // the printer or its queue cannot be found or opened
    NoAnswer,     // it stopped taking the document until the time limit passed
    Refused,      // the print system turned the job away
    NoProgram,    // the program that was to take the document could not be started
};

// The spool went whole: it is deleted, and a later failure is told again.
void spoolSent(core::Till& till);
// The printer took `taken` bytes of the spool's head and then failed as `fault` says.
void spoolKept(core::Till& till, const std::string& printer, std::size_t taken, PrintFault fault);
// Whether the printer ran into the time limit during this sale.
bool printerSilent(const core::Till& till, const std::string& printer);
// The next customer: the printers and the display get their chance again.
void forgetSilentDevices(core::Till& till);

}  // namespace devices
