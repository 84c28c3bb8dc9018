#pragma once
// Receipt printing: the print buffer vbmenu.L(5) put on the till's receipt printer ("Portti" of
// section "Kuitit"). The lines go with the printer's start codes, blank lines, margin and cutter
// codes into a spool file in the program folder named by the port type, and after the printer's
// rest time to the back-end of the port (devices/printer_backends.h). The data files are let go
// while the spool is written; a write-mode bracket in progress gets its write set back.

#include <functional>
#include <string>
#include <vector>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// What a print is: the coded documents print only when their box of the receipt settings page
// is ticked, anything else always.
namespace document_code {
inline constexpr const char* kTillTransactions = "KT";       // kassa2.Chk(0)
inline constexpr const char* kPurchasePostings = "OT";       // kassa2.Chk(1)
inline constexpr const char* kInventoryTransactions = "IT";  // kassa2.Chk(2)
inline constexpr const char* kUserLogSlips = "KL";           // kassa2.Chk(3)
}  // namespace document_code

// Whether a document of this code may print: a coded one only with its box ticked.
bool documentAllowed(const core::Till& till, const std::string& code);

// Whether "Portti" names a receipt printer: neither blank nor "A4" (in any case), the ports that
// printReceiptBuffer prints nothing on.
bool receiptPrinterSet(const core::Till& till);

// Prints the buffer (which stays as it is) unless the port is blank or "A4", the document's box
// is not ticked or the buffer is empty. Without a cutter, a receipt within five seconds of the
// last asks first for the last one to be torn off (message 134).
// `spooled` runs once the document is in the spool, before the spool goes to the printer: what
// a stop after that point must not find undone. False when the document could not be written
// into the spool (the cashier has been told); true also when nothing was to print.
bool printReceiptBuffer(core::Till& till, const std::string& documentCode,
                        const std::function<void()>& spooled = {});
// The bytes printReceiptBuffer puts into the spool for a buffer of these lines, with the
// printer's codes, blank lines and margin of the settings now; none for no lines.
std::string spoolBytesOf(const core::Till& till, const std::vector<std::string>& lines);

// The current spool to the back-end of its port field (devices/printer_backends.h).
void printSpoolOnPort(core::Till& till, const std::string& portField);

// The spool name of a print on the port field after the print before it: the fixed name of a
// COM, RAW, WIN or ING port, else DALMO.KPA and DALMO.KPB in turn.
std::string receiptSpoolName(const std::string& portField, const std::string& previousSpool);

}  // namespace devices
