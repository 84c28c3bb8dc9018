// The sale window as the invoice document build reads it (invoicing/invoice_sale_view.h): the
// payment code and the customer's fields as the tender step left them, and the sale in memory
// that the receipt, card and delivery-note documents write into the invoice text anew.

#include <cstddef>
#include <string>
#include <vector>

#include "core/till.h"
#include "invoicing/invoice_document_build.h"
#include "sale/payment_codes.h"
#include "sale/sale_documents.h"
#include "sale/sale_line_checks.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"

namespace sale {

namespace {

std::vector<std::string> invoiceListItems(const ui::ListBox& list) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(list.listCount()));
    for (int i = 0; i < list.listCount(); ++i) items.push_back(list.list(i));
    return items;
}

}  // namespace

invoicing::InvoiceDocumentSale SaleWindow::invoiceDocumentSale(core::Till& till) const {
    invoicing::InvoiceDocumentSale sale;
    const PaymentInProgress& payment = till.sale.payment;
    sale.paymentCode = payment.code ? codeNumber(*payment.code) : 0;
    sale.internal = isInternalSale(till);
    // The committed sale's customer is the key its closing record took, found last.
    sale.text = {static_cast<int16_t>(sale.paymentCode),
                 till.lastKeyRecordNumber,
                 0,
                 asrek[1].text(),
                 payment.documentNumberLine,
                 payment.documentDetailLine,
                 {},
                 previousSaleLines(till)};
    // The till sale never asks for the total in the old currency as well.
    sale.body.oldCurrencyTotal = false;
    sale.body.hasGoodsLines = hasGoodsLines();
    sale.body.receiptLines = invoiceListItems(myylista);
    sale.body.cardReceiptLines = invoiceListItems(myylistc);
    sale.customerFrameCaption = facts_.customerCaption;
    sale.customerGroup = aryhma[11].text();
    sale.detailCaption = payment.documentDetailLine;
    return sale;
}

}  // namespace sale
