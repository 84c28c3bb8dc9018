#pragma once
// The memo dialog cdmeh, which holds the payment term of the document in hand: the supplier's in
// goods receipt ("KÄTEI" in it marks a cash purchase), the customer's in a sale.
//
// So far it carries only the payment term kysytxt, which the goods-receipt voucher's print reads;
// the dialog itself comes with the goods receipt.

#include "customers/party_fields.h"
#include "ui/controls.h"

namespace goodsin {

class MemoDialog : public ui::Form, public customers::PaymentTermField {
  public:
    explicit MemoDialog(ui::Application& app);

    ui::TextBox kysytxt{*this, "kysytxt"};

    ui::TextBox& paymentTermField() override { return kysytxt; }
};

}  // namespace goodsin
