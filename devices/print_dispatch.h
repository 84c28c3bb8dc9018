#pragma once
// The print dispatcher: every list printout of the till goes through dispatchPrintList. The
// caller composes its lines in a list of its own window and hands the list over with its kind
// (the sale's lists, the goods receipt's and the campaign's the dispatcher reads from their
// windows itself); the dispatcher copies the list into the print buffer vbmenu.L(5) and hands the
// buffer to the receipt printer (devices/receipt_printing.h) with the document's code, or, when
// the receipt printer's "Portti" of section "Kuitit" is exactly "A4", to the sheet printer or the
// invoice print program. Kinds that end a document also close it: the purchase voucher number and
// the purchase-ledger hand-over, the campaign number, the settings-change stamp. The first print of
// a kind below 20 on a new day rebuilds the benefit table.

#include <cstdint>

#include "core/print_service.h"

namespace core {
struct Till;
}  // namespace core

namespace ui {
class ListBox;
}  // namespace ui

namespace devices {

// `list` is the caller's list for the kinds that print one (1, 4, 6, 23, 24, 25, 31); without it
// they print an empty list, which the printers skip. Returns when the printout is with the
// printer back-end; for the goods-receipt voucher, when the purchase-ledger companion has ended.
// False when the product history's printout could not be written into the receipt printer's spool
// (the cashier has been told), so that its caller keeps what it printed from for another try.
// The campaign list (5) and the product history (1) write the control record without a bracket
// of their own: their callers hold the write-mode bracket.
bool dispatchPrintList(core::Till& till, core::DocumentKind kind, ui::ListBox* list = nullptr);

// An after-sale copy asked of an A4 document of a sale paid at the till whose voucher's commit
// composed none (the document not allowed, or its data stopped it): told, and nothing built. A
// document made now from the window would write the sale's mail file and post its account lines
// once more.
void tellNoA4DocumentToCopy(core::Till& till);

// dispatchPrintList as the folders built below the devices reach it: the program start sets it
// as Till::services.printing.
const core::PrintService& printDispatchService();

}  // namespace devices
