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

namespace core {
struct Till;
class PrintService;
}  // namespace core

namespace ui {
class ListBox;
}  // namespace ui

namespace devices {

// The lists dispatchPrintList knows (its kind argument). A kind not listed only runs the
// opening steps (the settings refresh and the day change).
namespace print_list {
// cfmyy.myylistc (the card part, when it has lines) and cfmyy.myylista; nothing for an invoice.
inline constexpr int16_t kSaleReceipt = 0;
inline constexpr int16_t kProductHistory = 1;  // cftuo.tuolista, the inventory receipt
inline constexpr int16_t kGoodsReceipt = 2;    // cfost.ostlistb and cfost.ostlista
inline constexpr int16_t kSaleClosed = 3;      // prints nothing; the sale is closed uncommitted
inline constexpr int16_t kUserLog = 4;         // cfsala.hlolista
inline constexpr int16_t kCampaign = 5;        // cfase.aselista; numbers a new campaign
inline constexpr int16_t kSettings = 6;        // kassa2.mlylista
// The print buffer as the caller filled it.
inline constexpr int16_t kFeedbackList = 11;
inline constexpr int16_t kFeedbackFile = 12;
inline constexpr int16_t kPreparedBuffer = 13;
inline constexpr int16_t kReceiptCopyWithInvoice = 20;  // as 0, and a cash invoice on "A4"
inline constexpr int16_t kReceiptCopy = 21;
inline constexpr int16_t kAccountStatement = 22;  // cfmyy.myylistb
inline constexpr int16_t kCardRanges = 23;        // cfkor.korlistb
inline constexpr int16_t kCardTerms = 24;         // cfkor.korlista
inline constexpr int16_t kRightsSlip = 25;        // cfmja.mjalista
inline constexpr int16_t kCashSettlement = 31;    // cfrap.raplistc
}  // namespace print_list

// `list` is the caller's list for the kinds that print one (1, 4, 6, 23, 24, 25, 31); without it
// they print an empty list, which the printers skip. Returns when the printout is with the
// printer back-end; for the goods-receipt voucher, when the purchase-ledger companion has ended.
// The campaign list (5) and the product history (1) write the control record without a bracket
// of their own: their callers hold the write-mode bracket.
void dispatchPrintList(core::Till& till, int16_t kind, ui::ListBox* list = nullptr);

// dispatchPrintList as the folders built below the devices reach it: the program start sets it
// as Till::services.printing.
const core::PrintService& printDispatchService();

}  // namespace devices
