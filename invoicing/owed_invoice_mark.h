#pragma once
// The mark DALMO.<till>J of a document owed by a stored change (invoicing/owed_invoice.h tells
// why it is kept): what it holds, its bytes, and its bytes read back. The mark lies where other
// tills and people may write (till 01 works in the shared data folder): it is read only as a plain
// file of its exact layout, every value checked against its domain and against the kind it names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "invoicing/invoice_document_kinds.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// Why the mark's print was left owed, where the till knew it as it left the mark; a mark left by
// a till that stopped (or written before the till recorded causes) has none.
enum class OwedCause {
    Stopped = 0,
    // The document did not reach the print program: it refused it, did not start, or the disk
    // failed while the job was made. The user was told why.
    PrintFailed = 1,
    // Handed to the print program, but the mark could not be removed: whether it printed is not
    // known.
    HandedOver = 2,
};

struct OwedInvoice {
    // Six digits: the voucher stored on invoice, or the voucher series an offer's header reads.
    std::string voucher;
    // Invoice or InternalInvoice; Offer or OrderConfirmation for a document whose print is owed.
    InvoiceDocumentKind kind = InvoiceDocumentKind::Invoice;
    // The invoice's number, or the offer's or order's.
    int32_t invoiceNumber = 0;
    // The till's clock at the voucher's commit: the invoice's date.
    double date = 0;
    std::string sellerName;
    std::string paymentTerm;
    std::string customerReference;
    std::string deliveryDate;
    long paymentCode = 0;
    bool hasGoodsLines = false;
    std::string customerFrameCaption;
    std::string customerGroup;
    std::string detailCaption;
    // lasku.tmp as the voucher wrote it.
    std::string invoiceText;
    // Written by the invoice's bracket: the invoice is stored, in this print mode, and not yet
    // handed over.
    bool stored = false;
    std::string printMode;
    OwedCause cause = OwedCause::Stopped;

    bool operator==(const OwedInvoice&) const = default;
};

// The mark's bytes, and the mark read back; nullopt for bytes not of its layout or a value out
// of its domain.
std::string encodeOwedInvoice(const OwedInvoice& owed);
std::optional<OwedInvoice> decodeOwedInvoice(std::string_view bytes);

std::string owedInvoicePath(const core::Till& till);

// Whether `kind` is one whose print alone a mark owes (an offer or an order confirmation).
bool isOwedPrintKind(InvoiceDocumentKind kind);

// The payment code a mark of an offer or order confirmation (`kind`) is made by; a mark of an
// invoice carries the sale's own.
long paymentCodeOfOwedPrint(InvoiceDocumentKind kind);

}  // namespace invoicing
