#pragma once
// The invoice question dialog cdkys ("Kysymys"), which asks before an invoice, a collective-invoice
// sale, an offer or an order confirmation for the delivery date, the payment term and the
// customer's reference. It is loaded at its first use and only hidden afterwards, so its answers
// stay in its fields for the documents to read.
//
// So far it carries only the customer's reference kysytxt(1) ("Asiakkaan viite"), which the sale
// window's field clearing empties; the questions themselves come with the invoicing.

#include <string>

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

class InvoiceQuestionDialog : public ui::Form {
  public:
    explicit InvoiceQuestionDialog(ui::Application& app);

    ui::ControlArray<ui::TextBox> kysytxt{*this, "kysytxt", {1}};

  protected:
    void design() override;
};

// The customer's reference as typed (kysytxt(1)); empty while the run has not created the dialog.
std::string customerReference(const core::Till& till);

}  // namespace invoicing
