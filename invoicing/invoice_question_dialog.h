#pragma once
// The invoice question dialog cdkys ("Kysymys"), which asks before an invoice, a collective-invoice
// sale, an offer or an order confirmation for the delivery date, the payment term and the
// customer's reference. It is loaded at its first use and only hidden afterwards, so its answers
// stay in its fields for the documents to read.
//
// Its fields are the payment term kysytxt(0) ("Maksuehto"), the customer's reference kysytxt(1)
// ("Asiakkaan viite"), which the sale window's field clearing empties, and the delivery date
// kysytxt(2) ("Toimituspäivä"); its tag holds the customer's stored payment term. The tender step
// fills them before it asks.
//
// STAND-IN until the invoice questions are built: askInvoiceQuestions records its call
// ("cdkys", the payment term and the delivery date as "<term>|<date>") in Till::standInCalls and
// leaves the fields as they were filled, as if the cashier had accepted them.

#include <string>

#include "customers/party_fields.h"
#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

class InvoiceQuestionDialog : public ui::Form, public customers::PaymentTermView {
  public:
    explicit InvoiceQuestionDialog(ui::Application& app);

    ui::ControlArray<ui::TextBox> kysytxt{*this, "kysytxt", 0, 2};

    // Kept in the dialog's tag.
    void showStoredPaymentTerm(const std::string& term) override { setTag(term); }

  protected:
    void design() override;
};

// The customer's reference as typed (kysytxt(1)); empty while the run has not created the dialog.
std::string customerReference(const core::Till& till);
// Empties the customer's reference, when the run has created the dialog.
void clearCustomerReference(const core::Till& till);

// The run's dialog, loaded (not shown) on first use. std::logic_error for a till without windows.
InvoiceQuestionDialog& invoiceQuestionDialog(core::Till& till);

// Shows the dialog modally with the fields as the caller filled them.
void askInvoiceQuestions(core::Till& till);

}  // namespace invoicing
