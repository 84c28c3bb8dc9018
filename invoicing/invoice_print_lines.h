#pragma once
// The body of an invoice document: the print lines copied from the invoice text file lasku.tmp,
// the totals block with its VAT breakdown, the old-currency total, the margin-tax note, the
// account postings of the delivery-note form and the receipt lines of the A4 cash receipt and card
// payment document. Written into the job from its write position (record 31) on.
//
// Section "Asiakas" chooses the form: "AlvLasku" 0 or empty the net layout A (the text file was
// written without VAT), any other number layout B (written with VAT), 99 layout B for order
// confirmations only; "Lähete" empty cuts a delivery note's lines to code, name and quantity;
// "LaskuMuoto" "Lähete" posts layout A's lines and total into the account table
// (the day close's service, core/day_close_service.h) and lists its balances after the totals.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "invoicing/invoice_document_kinds.h"
#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

class InvoicePrintJob;

// The invoice text file as the body reads it: its path (for messages) and its lines without their
// line ends, the header line first.
struct InvoiceText {
    std::string path;
    std::vector<std::string> lines;
};
// Reads lasku.tmp (or another text of invoice lines). Throws platform::FileError.
InvoiceText readInvoiceText(const std::string& path);

// What the body takes of the sale window.
struct InvoiceBodySale {
    bool oldCurrencyTotal = false;              // the total in the old currency as well
    bool hasGoodsLines = false;                 // the voucher has goods lines
    std::vector<std::string> receiptLines;      // cfmyy.myylista
    std::vector<std::string> cardReceiptLines;  // cfmyy.myylistc
};

struct InvoiceBody {
    platform::Currency grandTotal;  // header record 10
    int32_t countedLines = 0;       // header record 12
};

// Writes the body of a document of `kind` (any but LastJobAgain) from the lines after the first. A
// line whose VAT percent (columns 97-98) lies outside 0 to 99 stops the body: a message names the
// text file and the line, and nothing is returned, so that nothing of the document is stored or
// printed.
std::optional<InvoiceBody> writeInvoiceBody(core::Till& till, InvoiceDocumentKind kind,
                                            const InvoiceText& text, const InvoiceBodySale& sale,
                                            InvoicePrintJob& job);

}  // namespace invoicing
