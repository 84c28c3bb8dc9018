#pragma once
// The invoice question dialog cdkys ("Kysymys"), which asks before an invoice, a collective-invoice
// sale, an offer or an order confirmation for the delivery date kysytxt(2) ("Toimituspäivä"), the
// payment term kysytxt(0) ("Maksuehto") and the customer's reference kysytxt(1) ("Asiakkaan
// viite"). It is loaded at its first use, centred over the main window, and only hidden
// afterwards, so its answers stay in its fields for the documents to read; the sale window's
// field clearing empties the reference. It keeps the customer's stored payment term; the tender
// step fills the fields and the tab stop from it before it asks.
//
// The texts are free: letters are upper-cased, "<", ">" and the Nordic "<>" key type nothing. The
// first key typed into a field just entered replaces its content (Right keeps it), Esc empties
// only that field, Enter and Down go on, Up goes back. There is no cancel: the only way out is
// Enter or Down in the reference, which makes the term field the current payment term and, when
// the term differs from the stored one, stores it as the customer's.

#include <string>

#include "customers/party_fields.h"
#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace invoicing {

class InvoiceQuestionDialog : public ui::Form, public customers::PaymentTermView {
  public:
    InvoiceQuestionDialog(ui::Application& app, core::Till& till);

    static constexpr int kTerm = 0;
    static constexpr int kReference = 1;
    static constexpr int kDeliveryDate = 2;

    ui::ControlArray<ui::Label> Label1{*this, "Label1", 0, 2};
    ui::ControlArray<ui::TextBox> kysytxt{*this, "kysytxt", 0, 2};

    void showStoredPaymentTerm(const std::string& term) override { storedPaymentTerm_ = term; }
    // The term last shown as the customer's stored one; empty when the customer has none.
    const std::string& storedPaymentTerm() const { return storedPaymentTerm_; }

  protected:
    void design() override;

  private:
    void gotFocus(int index);
    void keyDown(int index, int& keyCode);
    void keyPress(int& keyAscii) const;
    void confirm();

    core::Till& till_;
    std::string storedPaymentTerm_;
};

// The customer's reference as typed (kysytxt(1)); empty while the run has not created the dialog.
std::string customerReference(const core::Till& till);
// Empties the customer's reference, when the run has created the dialog.
void clearCustomerReference(const core::Till& till);

// The run's dialog, loaded (not shown) on first use. std::logic_error for a till without windows.
InvoiceQuestionDialog& invoiceQuestionDialog(core::Till& till);

// Shows the dialog modally with the fields as the caller filled them, until it is confirmed.
void askInvoiceQuestions(core::Till& till);

}  // namespace invoicing
