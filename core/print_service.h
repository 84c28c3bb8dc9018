#pragma once
// The print dispatcher of the devices (devices/print_dispatch.h) as the folders built below or
// beside it call it: the settings, the campaign, the card and the reference payment lists and the
// settlement reprint print through it. The program start sets it as Till::services.printing.

#include <cstdint>

namespace ui {
class ListBox;
}  // namespace ui

namespace core {

struct Till;

// The documents the print dispatcher prints, by the numbers the till has always given them. A kind
// not listed only runs the dispatcher's opening steps (the settings refresh and the day change).
enum class DocumentKind : int16_t {
    // cfmyy.myylistc (the card part, when it has lines) and cfmyy.myylista; nothing for an invoice.
    saleReceipt = 0,
    productHistory = 1,  // cftuo.tuolista, the inventory receipt
    goodsReceipt = 2,    // cfost.ostlistb and cfost.ostlista
    saleClosed = 3,      // prints nothing; the sale is closed uncommitted
    userLog = 4,         // cfsala.hlolista
    campaign = 5,        // cfase.aselista; numbers a new campaign
    settings = 6,        // kassa2.mlylista
    // The print buffer as the caller filled it.
    feedbackList = 11,
    feedbackFile = 12,
    preparedBuffer = 13,
    receiptCopyWithInvoice = 20,  // as 0, and a cash invoice on "A4"
    receiptCopy = 21,
    accountStatement = 22,  // cfmyy.myylistb
    cardRanges = 23,        // cfkor.korlistb
    cardTerms = 24,         // cfkor.korlista
    rightsSlip = 25,        // cfmja.mjalista
    cashSettlement = 31,    // cfrap.raplistc
};

class PrintService {
  public:
    virtual ~PrintService() = default;
    // Prints the list of the kind, read from `list` where the kind takes the caller's list.
    virtual void dispatchPrintList(Till& till, DocumentKind kind, ui::ListBox* list) const = 0;

  protected:
    PrintService() = default;
    PrintService(const PrintService&) = default;
    PrintService& operator=(const PrintService&) = default;
};

// The till's print dispatcher; std::logic_error when none is set.
const PrintService& printService(const Till& till);

}  // namespace core
