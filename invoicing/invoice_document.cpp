#include "invoicing/invoice_document.h"

#include <string>

#include "core/till.h"
#include "core/window_service.h"
#include "core/window_views.h"
#include "customers/party_access.h"
#include "customers/party_fields.h"
#include "customers/payment_terms.h"
#include "invoicing/collective_invoice_making.h"
#include "invoicing/invoice_document_build.h"
#include "invoicing/invoice_handover.h"
#include "invoicing/invoice_print_mode.h"
#include "invoicing/invoice_question_dialog.h"
#include "invoicing/invoice_sale_view.h"
#include "platform/text.h"
#include "ui/controls.h"
#include "ui/message_box.h"

namespace invoicing {

namespace {

using platform::literals::operator""_w;

constexpr long kCollectiveInvoicePaymentCode = 3;

// The customer's free text of the sale window (asrek(1)); empty in a run without it.
std::string saleCustomerNotes(const core::Till& till) {
    auto* fields =
        core::windowView<customers::PartyFields>(core::windowService(till).saleWindow(till));
    return fields == nullptr ? std::string() : fields->partyNotes().text();
}

// The delivery date of the invoice questions (kysytxt(2)); empty while the run has not made them.
std::string askedDeliveryDate(const core::Till& till) {
    const auto* questions = core::existingWindow<InvoiceQuestionDialog>(till);
    return questions == nullptr ? std::string() : questions->kysytxt[2].text();
}

}  // namespace

void printInvoiceDocument(core::Till& till, InvoiceDocumentKind kind) {
    if (kind == InvoiceDocumentKind::LastJobAgain) {
        printLastInvoiceJobAgain(till, saleInvoicePrintMode(till));
        return;
    }
    const std::optional<InvoiceDocumentSale> sale = invoiceDocumentSaleOfWindow(till);
    if (!sale) {
        till.boxes.show(
            "Asiakirjaa ei tehty: myynti-ikkuna ei ole auki, joten myyntiä ei voi "
            "lukea asiakirjaan."_w,
            ui::kOkOnly + ui::kIconExclamation, " HUOMAUTUS");
        return;
    }
    buildInvoiceDocument(till, kind, *sale);
}

std::string saleInvoicePrintMode(core::Till& till) {
    return getInvoicePrintMode(till, saleCustomerNotes(till));
}

std::optional<InvoiceDocumentSale> invoiceDocumentSaleOfWindow(core::Till& till) {
    const auto* view =
        core::windowView<InvoiceSaleView>(core::windowService(till).saleWindow(till));
    if (view == nullptr) return std::nullopt;
    InvoiceDocumentSale sale = view->invoiceDocumentSale(till);
    sale.customerReference = customerReference(till);
    sale.deliveryDate = askedDeliveryDate(till);
    return sale;
}

void printCollectiveInvoiceDocument(core::Till& till, const CollectiveInvoiceOrder& order) {
    const auto* view =
        core::windowView<InvoiceSaleView>(core::windowService(till).saleWindow(till));
    InvoiceDocumentSale sale =
        view == nullptr ? InvoiceDocumentSale{} : view->invoiceDocumentSale(till);
    sale.paymentCode = kCollectiveInvoicePaymentCode;
    sale.customerGroup = order.customerGroup;
    sale.internal = isInternalGroupText(order.customerGroup);
    sale.customerReference = "KS. ERITTELY";
    sale.deliveryDate = askedDeliveryDate(till);

    // The build reads the payment term of the customer in the sale window's customer field: that
    // field holds this customer while the document is built, and the window gets back its own
    // customer, notes and term afterwards. Without the window the term is this customer's all
    // the same.
    const std::string saleTerm = customers::currentPaymentTerm(till);
    customers::setCurrentPaymentTerm(
        till, customers::paymentTermOf(
                  customers::readKeyInfo(till, order.keyRecordNumber).notesText.trimmed()));
    auto* fields = core::loaded(
        core::windowView<customers::PartyFields>(core::windowService(till).saleWindow(till)));
    const std::string saleCustomer = fields == nullptr ? "" : fields->partyCode().text();
    const std::string saleNotes = fields == nullptr ? "" : fields->partyNotes().text();
    if (fields != nullptr) fields->partyCode().setText(order.customerName);
    buildInvoiceDocument(till, InvoiceDocumentKind::Invoice, sale);
    if (fields != nullptr) {
        fields->partyCode().setText(saleCustomer);
        fields->partyNotes().setText(saleNotes);
    }
    customers::setCurrentPaymentTerm(till, saleTerm);
}

}  // namespace invoicing
