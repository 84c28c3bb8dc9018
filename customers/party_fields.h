#pragma once
// The windows that show a party (a customer or a supplier) as the customer information reads and
// fills them. The sale and goods receipt windows belong to subsystems built above the customers,
// so they offer their party fields through PartyFields; the goods receipt adds its supplier marks
// through SupplierMarks, and the invoice question dialog takes the customer's stored payment term
// through PaymentTermView.

#include <string>

namespace ui {
class CheckBox;
class Frame;
class Label;
class PictureBox;
class TextBox;
}  // namespace ui

namespace customers {

class PartyFields {
  public:
    // The party's code as typed: akoodi0 of the sale, akoodi2 of the goods receipt.
    virtual const ui::TextBox& partyCode() const = 0;
    virtual ui::TextBox& partyCode() = 0;
    // The party's address block: asrek(0) of the sale, torek(0) of the goods receipt.
    virtual ui::TextBox& addressBlock() = 0;
    // The frame around the party's fields: Asframe of the sale, toFrame of the goods receipt.
    virtual ui::Frame& partyFrame() = 0;
    // Captions that frame; the sale also keeps the caption for the steps that read it back.
    virtual void captionPartyFrame(const std::string& caption) = 0;
    // The notes: asrek(1), torek(1).
    virtual ui::TextBox& partyNotes() = 0;
    // The discount percent: aryhma(10), tryhma(10).
    virtual ui::TextBox& partyDiscount() = 0;
    // The group's name: aryhma(11), tryhma(11).
    virtual ui::TextBox& partyGroup() = 0;
    // "Passiivinen, ei näytetä hakemistossa": Chkp(0).
    virtual ui::CheckBox& partyPassive() = 0;

  protected:
    ~PartyFields() = default;
};

class SupplierMarks {
  public:
    // The memo picture imgNouto, shown while the supplier has a memo.
    virtual ui::PictureBox& supplierMemoPicture() = 0;
    // The label labtoreki ("Toimittajatunniste"), bold for a supplier with a state set.
    virtual ui::Label& supplierStateLabel() = 0;

  protected:
    ~SupplierMarks() = default;
};

class PaymentTermView {
  public:
    // The customer's stored payment term, which the invoice questions start from.
    virtual void showStoredPaymentTerm(const std::string& term) = 0;

  protected:
    ~PaymentTermView() = default;
};

}  // namespace customers
