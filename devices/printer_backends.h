#pragma once
// The receipt printer back-ends: each puts the current spool file (Till::devices.currentSpoolFile
// in the program folder) on one kind of printer connection and deletes the file once it is
// sent. A send that fails leaves the file, which the next print of the same name appends to, so
// nothing printed is lost. Which back-end runs is decided by the receipt printer's port field
// (devices/receipt_printing.h).

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace devices {

// A serial printer on the shared serial control, at the port digit of the port field: at
// "Baudit" ("9600,n,8,1" always for the label job argox.txt), after the customer display's Off
// codes, in one piece for a four-character port without "PuskuriKoko", otherwise byte by byte
// with a pause of "PuskuriAika" before every "PuskuriKoko"th byte. The display initialises
// again before its next text. A printti.bat in the program folder takes the place of the whole
// send and keeps the spool.
void printSpoolSerial(core::Till& till, const std::string& portField);

// A raw job (title "NoxWin") on the queue whose name contains "Kirjoitin" (default: the current
// printer's name), remembered for the run once found; without a match on the current printer.
void printSpoolRaw(core::Till& till);

// The spool's lines on the queue found as for the raw job (the first queue while none matched),
// through the desktop's printing in "Fonttinimi", "Fonttikoko" and bold when "Bold" is "TRUE".
void printSpoolWindows(core::Till& till);

// The spool's text through the ING printer object: its port opened with the port digit, the
// 42-column mode set, the text printed, closed. A missing or failing object keeps the spool.
void printSpoolIng(core::Till& till, const std::string& portField);

// A byte copy to a device name such as "LPT1 :". A device that cannot be written asks
// " Onko vika korjattu?" and keeps the spool for a later print.
void copySpoolToDevice(core::Till& till, const std::string& deviceName);

// A line printer's spool (DALMO.KPA, DALMO.KPB or a kick in DALMO.KPD): a four-character port
// such as "LPT1" takes a byte copy to the port field and ":", any other goes to the line-printer
// companion (devices/spool_file.h).
void printSpoolOnLinePrinter(core::Till& till, const std::string& portField);

// The print buffer vbmenu.L(5) on the current printer ("A4" mode): every line after 30 blanks in
// Courier New 10, handed to the desktop's printing through the spool DALMO.KPS with its record
// (devices/page_hand_over.h). A sheet that cannot be printed (no printer, or a failing one) is
// kept as text in the work folder (devices/unprinted_text.h); one whose printing did not answer in
// time waits in the spool until its queue tells whether it came out. The buffer is emptied either
// way.
void printBufferOnA4(core::Till& till);
// The sheet spool DALMO.KPS, when current, as it stands, on the current printer as
// printBufferOnA4 prints it.
void printSheetSpool(core::Till& till);

}  // namespace devices
