#pragma once
// The windows that show a party (a customer or a supplier) as the customer information reads and
// fills them. The sale and goods receipt windows belong to subsystems built above the customers,
// so they offer their party fields through PartyFields, and the invoice question dialog takes the
// customer's stored payment term through PaymentTermView.

#include <string>

namespace ui {
class Frame;
class TextBox;
}  // namespace ui

namespace customers {

class PartyFields {
  public:
    // The party's code as typed: akoodi0 of the sale, akoodi2 of the goods receipt.
    virtual const ui::TextBox& partyCode() const = 0;
    // The party's address block: asrek(0) of the sale, torek(0) of the goods receipt.
    virtual ui::TextBox& addressBlock() = 0;
    // The frame around the party's fields: Asframe of the sale, toFrame of the goods receipt.
    virtual ui::Frame& partyFrame() = 0;

  protected:
    ~PartyFields() = default;
};

class PaymentTermView {
  public:
    // The customer's stored payment term, which the invoice questions start from.
    virtual void showStoredPaymentTerm(const std::string& term) = 0;

  protected:
    ~PaymentTermView() = default;
};

}  // namespace customers
