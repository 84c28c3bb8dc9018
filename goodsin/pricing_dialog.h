#pragma once
// The pricing dialog cdhin "Tuotehinnoittelu", which sets the product's sales price from the
// purchase price of the goods-receipt line. The goods receipt window fills its labels os(0) to
// os(3) with the taxed unit price, the purchase discount, the annual discount and the VAT of the
// line, and the sales price field mhinta (text and tag) with the product's sales price, then shows
// it with showPricingDialog.
//
// STAND-IN until the pricing dialog is built: a shell with those fields; showPricingDialog records
// its call ("cdhin", the sales price field's text as detail) in Till::standInCalls and returns at
// once, the price unchanged.

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

class PricingDialog : public ui::Form {
  public:
    explicit PricingDialog(ui::Application& app) : Form(app, "cdhin") {}

    ui::ControlArray<ui::Label> os{*this, "os", 0, 3};
    ui::TextBox mhinta{*this, "mhinta"};

  protected:
    void design() override;
};

// Shows cdhin modally over the goods receipt window.
void showPricingDialog(core::Till& till);

}  // namespace goodsin
