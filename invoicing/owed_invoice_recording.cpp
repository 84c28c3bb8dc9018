#include "invoicing/owed_invoice_recording.h"

#include <cstdio>
#include <optional>

#include "core/number_series.h"
#include "core/record_files.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "customers/payment_terms.h"
#include "invoicing/invoice_document.h"
#include "invoicing/invoice_text_file.h"
#include "invoicing/owed_invoice_mark.h"
#include "platform/file.h"

namespace invoicing {

namespace {

// The mark of the document of `kind` numbered `number` that the sale in the window is to print,
// written inside the bracket that stores what it belongs to.
void recordMark(core::Till& till, const InvoiceDocumentSale& sale, const std::string& voucher,
                InvoiceDocumentKind kind, int32_t number) {
    // The customer's form and payment term as the document reads them: the stored term.
    customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::loadIntoForm);
    customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::showPaymentTerm);
    OwedInvoice owed;
    owed.voucher = voucher;
    owed.kind = kind;
    owed.invoiceNumber = number;
    owed.date = till.clock.now();
    owed.sellerName = till.signIn.sellerName.str();
    owed.paymentTerm = customers::currentPaymentTerm(till);
    owed.customerReference = sale.customerReference;
    owed.deliveryDate = sale.deliveryDate;
    owed.paymentCode = isOwedPrintKind(kind) ? paymentCodeOfOwedPrint(kind) : sale.paymentCode;
    owed.hasGoodsLines = sale.body.hasGoodsLines;
    owed.customerFrameCaption = sale.customerFrameCaption;
    owed.customerGroup = sale.customerGroup;
    owed.detailCaption = sale.detailCaption;
    owed.invoiceText = platform::File::openSharedRead(invoiceTextPath(till)).readAll();
    core::replaceWithBracket(till, owedInvoicePath(till), encodeOwedInvoice(owed));
}

}  // namespace

void recordOwedInvoice(core::Till& till, const std::string& voucher) {
    const std::optional<InvoiceDocumentSale> sale = invoiceDocumentSaleOfWindow(till);
    if (!sale) return;
    const InvoiceDocumentKind kind =
        sale->internal ? InvoiceDocumentKind::InternalInvoice : InvoiceDocumentKind::Invoice;
    recordMark(till, *sale, voucher, kind,
               sale->internal ? till.controlRecord.internalInvoiceSeries
                              : till.controlRecord.externalInvoiceSeries);
}

void recordOwedPrint(core::Till& till, InvoiceDocumentKind kind, int32_t number) {
    const std::optional<InvoiceDocumentSale> sale = invoiceDocumentSaleOfWindow(till);
    if (!sale) return;
    // The header of a document of the window reads the voucher series as it stands.
    char voucher[16];
    std::snprintf(voucher, sizeof voucher, "%06d",
                  static_cast<int>(core::advanceNumberSeries(till, 1, 0)));
    recordMark(till, *sale, voucher, kind, number);
}

}  // namespace invoicing
