#pragma once
// The sale window as the automatic invoices fill it. The till sale is built above invoicing, so
// the window does what a cashier would for each file (the customer, the lines, the payment on
// invoice, the commit) through this interface, found as the sale's module window.

#include <string>

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

// One line of an automatic-invoice file: a product line with its text and quantity as typed, or,
// without a code, a text line.
struct AutomaticInvoiceLine {
    std::string itemCode;
    std::string text;
    std::string quantity;
};

class AutomaticInvoiceSale {
  public:
    // A sale or money movement is being entered: its lines would become part of the first
    // customer's invoice.
    virtual bool saleInProgress(const core::Till& till) const = 0;
    // The customer's code into the customer field, the customer loaded as the field loads it
    // (maintainKeyInfoRecord 1); returns the customer's notes as loaded.
    virtual std::string takeAutomaticInvoiceCustomer(core::Till& till, const std::string& code) = 0;
    // The line into the line fields (a product looked up and shown first) and entered. False
    // when the product is not found or the sale entry's own checks refuse the line (it has told
    // the cashier why); the sale is then as it was before the line.
    virtual bool enterAutomaticInvoiceLine(core::Till& till, const AutomaticInvoiceLine& line) = 0;
    // The payment as the tender step leaves a sale on invoice: the customer's code in the paid
    // field, the invoice's payment code, the total to pay and the amount tendered in the sale's
    // payment in progress.
    virtual void prepareAutomaticInvoicePayment(core::Till& till, const std::string& code) = 0;
    // Commits the sale; `settledFile` is deleted with the voucher, in the commit's bracket, so
    // that a file is never invoiced twice nor lost. False when nothing was stored (the cashier
    // has been told why).
    virtual bool commitAutomaticInvoice(core::Till& till, const std::string& settledFile) = 0;
    // A sale that was not stored: emptied as the cashier empties a voucher.
    virtual void emptyAutomaticInvoiceSale(core::Till& till) = 0;
    // The window back in line entry for the next customer (startNewSale).
    virtual void startSaleAfterAutomaticInvoices(core::Till& till) = 0;

  protected:
    ~AutomaticInvoiceSale() = default;
};

}  // namespace invoicing
