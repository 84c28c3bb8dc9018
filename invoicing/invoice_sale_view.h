#pragma once
// The sale window as the invoice document build reads it. The till sale is a subsystem built
// above invoicing, so the window gives what the build takes of it (payment code, customer group
// and frame caption, the sale in memory, the receipt lists) through this interface, found as the
// sale's module window. The invoice questions' answers are invoicing's own and read there.

#include "invoicing/invoice_document_build.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

class InvoiceSaleView {
  public:
    // The sale just committed as the build of a document takes it; customerReference and
    // deliveryDate are left empty.
    virtual InvoiceDocumentSale invoiceDocumentSale(core::Till& till) const = 0;

  protected:
    ~InvoiceSaleView() = default;
};

}  // namespace invoicing
