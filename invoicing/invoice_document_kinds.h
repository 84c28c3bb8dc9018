#pragma once
// What each kind of invoice document is: its title before the sign and the sale adjust it, the
// number series it shows, the document number and the name it is stored under, and which header
// records it fills.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace invoicing {

// The documents printInvoiceDocument makes (invoicing/invoice_document.h). Numbered as the
// documents always were; no file or record holds the number.
enum class InvoiceDocumentKind : int16_t {
    // The job of the last hand-over printed once more; nothing is built.
    LastJobAgain = 0,
    Invoice = 1,
    // An invoice of an internal sale (isInternalSale): the build makes Invoice this.
    InternalInvoice = 3,
    CashInvoice = 12,  // a sale paid at the till, as an A4 document
    CardPaymentDocument = 13,
    DeliveryNote = 14,
    Offer = 89,
    OrderConfirmation = 99,
};

// An invoice, external or internal: it has a reference number and goes to the ledger.
bool isInvoiceKind(InvoiceDocumentKind kind);

// A voucher of a sale made at the till: the cash invoice, the card payment document and the
// delivery note, numbered by the till in one series.
bool isVoucherKind(InvoiceDocumentKind kind);

// The title of a kind as the document starts it (" KÄTEISLASKU" with its leading blank); empty
// for LastJobAgain, which is not built.
std::string invoiceDocumentBaseTitle(InvoiceDocumentKind kind);

// The title printed and given to the hand-over: "HYVITYS" before a negative total (never on a
// delivery note), "SISÄINEN " before an internal invoice, " MYYNTITILIIN" for a cash receipt
// without goods lines, and the leading blanks cut.
std::string invoiceDocumentTitle(InvoiceDocumentKind kind, bool negativeTotal, bool hasGoodsLines);

// The number series a kind shows (core/number_series.h); 0 for none.
int16_t invoiceDocumentSeries(InvoiceDocumentKind kind);

struct InvoiceDocumentNaming {
    std::string documentNumber;  // header record 2
    std::string storedName;      // in the data folder; empty: not stored
};
// `seriesPrefix` is "Laskusarja ulk" or "Laskusarja sis" of section "Asiakas" for an invoice.
InvoiceDocumentNaming invoiceDocumentNaming(InvoiceDocumentKind kind, int32_t number,
                                            const std::string& seriesPrefix,
                                            const std::string& tillId);

// The values of the header records before the kind chooses among them.
struct InvoiceHeaderValues {
    std::string title;
    std::string documentNumber;
    std::string referenceNumber;
    std::string invoiceDate;
    std::string customerReference;
    std::string deliveryText;
    std::string paymentTerm;
    std::string dueDate;  // for an offer or order its validity or delivery time
    std::string overdueInterest;
    std::string totalText;
    std::string invoiceRemark;
    std::string lineCount;
    std::string customerCode;
    std::vector<std::string> addressLines;  // at most 7
    std::string sellerName;
    std::array<std::string, 3> storeHeaderLines;
    std::string businessId;
    std::string phone;
    std::string fax;
    std::string bankConnection1;
    std::string bankConnection2;
    std::string eInvoiceAddress;
};

// Records 1 to 30 of a document of `kind` (index 0 is record 1).
std::array<std::string, 30> invoiceHeaderRecords(InvoiceDocumentKind kind,
                                                 const InvoiceHeaderValues& values);

}  // namespace invoicing
