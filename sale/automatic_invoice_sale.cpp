// The sale window as the automatic invoices fill it (invoicing/automatic_invoice_sale.h): the
// fields set as a cashier would set them and the sale's own steps run on them.

#include "core/amount_format.h"
#include "core/item_index.h"
#include "core/till.h"
#include "customers/key_info_record.h"
#include "products/found_item_display.h"
#include "sale/end_of_line_entry.h"
#include "sale/free_text_dialog.h"
#include "sale/new_sale.h"
#include "sale/payment_codes.h"
#include "sale/payment_values.h"
#include "sale/sale_line_entry.h"
#include "sale/sale_state.h"
#include "sale/sale_window.h"
#include "sale/voucher_commit.h"
#include "ui/application.h"

namespace sale {

std::string SaleWindow::takeAutomaticInvoiceCustomer(core::Till& till, const std::string& code) {
    akoodi0.setText(code);
    customers::maintainKeyInfoRecord(till, customers::KeyInfoOperation::loadIntoForm);
    return asrek[1].text();
}

bool SaleWindow::enterAutomaticInvoiceLine(core::Till& till,
                                           const invoicing::AutomaticInvoiceLine& line) {
    FreeTextDialog& freeText = till.app->form<FreeTextDialog>(till);
    // A text line after a product line: the code field must not still hold the product.
    Tkoodi0.setText(line.itemCode);
    if (line.itemCode.empty()) {
        freeText.kysytxt.setText(line.text);
        return enterSaleLine(till);
    }
    freeText.kysytxt.setText("");
    if (core::holdFoundItem(till, core::findItemByCode(till, line.itemCode)) < 1) return false;
    products::showFoundItem(till);
    Tnimi.setText(line.text);
    Mkpl.setText(line.quantity);
    return enterSaleLine(till);
}

void SaleWindow::prepareAutomaticInvoicePayment(core::Till& till, const std::string& code) {
    Annettu[0].setText(code);
    setPaymentCode(till, PaymentCode::Invoice);
    payExactTotal(till);
    setTenderedAmount(till, core::formatTwoDecimals(till.sale.payment.exactTotal));
}

bool SaleWindow::commitAutomaticInvoice(core::Till& till, const std::string& settledFile) {
    return commitSaleVoucher(till, settledFile);
}

bool SaleWindow::saleInProgress(const core::Till& till) const {
    return till.sale.saleLineCount > 0 || till.sale.inMoneyMovement();
}

void SaleWindow::emptyAutomaticInvoiceSale(core::Till& till) {
    emptyVoucher(till, *this);
}

void SaleWindow::startSaleAfterAutomaticInvoices(core::Till& till) {
    startNewSale(till);
}

}  // namespace sale
