#pragma once
// What the print dispatcher does with the lists it prints: the copy of a list into the print
// buffer, and the receipt printer's A4 mode.

#include <string>
#include <vector>

namespace core {
struct Till;
}  // namespace core

namespace ui {
class ListBox;
}  // namespace ui

namespace devices {

bool hasLines(const ui::ListBox* list);
// The list's lines in order, each cut to the 38 columns of a receipt when `cut` is set; none of
// a missing list.
std::vector<std::string> listLines(const ui::ListBox* list, bool cut);

// Empties the print buffer and copies the list into it in order, each line cut to the 38
// columns of a receipt when `cut` is set; a missing list leaves the buffer empty.
void copyListToBuffer(core::Till& till, const ui::ListBox* list, bool cut);
// Empties the print buffer and puts these lines into it in order.
void fillPrintBuffer(core::Till& till, const std::vector<std::string>& lines);

// Whether the receipt printer's port ("Portti" of section "Kuitit", read with the default the
// list kind gives it) is exactly "A4": the sheet printer or the invoice print program takes the
// print.
bool receiptPortIsA4(const core::Till& till, const std::string& defaultPort);

// The buffer on the receipt printer as an uncoded document; on a till without a receipt printer
// (devices/receipt_printing.h) it is kept as a text file instead (devices/unprinted_text.h).
void printOnReceiptOrKeep(core::Till& till);

// A4 mode (default "A4"): the buffer on the sheet printer; otherwise as printOnReceiptOrKeep.
void printOnSheetOrReceipt(core::Till& till);

}  // namespace devices
