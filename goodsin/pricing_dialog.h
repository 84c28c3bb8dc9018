#pragma once
// The pricing dialog cdhin "Tuotehinnoittelu": the sales price of the goods-receipt line's product
// set from its purchase price. Opened modally from the net price osto(1) (its "<", ">" and "<>"
// keys, or a click on the arrow Nuoli(0)), centred on the main window, without a close box or
// buttons, loaded anew at every opening.
//
//   os(0)  "Verollinen ostohinta"          the taxed unit price before discounts, osto(3)
//   Ch(1)  "Vähennä ostoalennus",   os(1)  the purchase discount, osto(6)
//   Ch(2)  "Vähennä vuosialennus",  os(2)  the annual discount, osto(4)
//   Ch(3)  "Vähennä arvonlisävero", os(3)  the VAT, osto(7)
//   os(4)  "Hinnoittelulähtökohta"         the pricing base: os(0) less the ticked deductions
//   kerroin "Hinnoittelukerroin"           the multiplier, sales price / base
//   Kate   "Kateprosentti"                 the margin over the cost (os(0) less the ticked
//                                          discounts, never the VAT: price and cost both taxed)
//   mhinta "Verollinen myyntihinta"        the taxed sales price; the price last set by the
//                                          dialog is kept, which the multiplier follows
//
// The window fills os(0) to os(3) and mhinta (the line's sales price as cfost.Mhinta shows it,
// also the price last set) and shows it; the boxes start ticked and the focus in mhinta. The
// dialog works with the figures as its labels show them. Enter goes from box to box and from
// Ch(3) to kerroin; any other key toggles a box. Enter, Down, "<", ">" or "<>" in kerroin and
// Kate set the price from the multiplier or the margin (0 to 99.9, else the margin field is
// emptied and the price stays) and move on, Up sets it and goes back; Up in mhinta rounds the
// typed price to cents and goes back to Kate. Those keys in mhinta confirm: a price above 100
// times ControlRecord::maxPrice gives message 26 and stays; a price that shows otherwise than the
// line's sales price becomes the product's price (changeSalesPriceFromPurchase) and, once
// stored, the line's; then the dialog is unloaded. A price the disk did not store is told, the
// line keeping its price, and the dialog stays open on mhinta, where the next confirming key
// stores it again. Esc empties a field and never closes the dialog.

#include <array>
#include <cstdint>
#include <string>

#include "platform/currency.h"
#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

class PricingDialog : public ui::Form {
  public:
    PricingDialog(ui::Application& app, core::Till& till);

    // Label1(0) heads os(0), Label1(1) os(4), Label1(2) to Label1(4) the three text boxes.
    ui::ControlArray<ui::Label> Label1{*this, "Label1", 0, 4};
    ui::ControlArray<ui::Label> os{*this, "os", 0, 4};
    ui::ControlArray<ui::CheckBox> Ch{*this, "Ch", 1, 3};
    ui::TextBox kerroin{*this, "kerroin"};
    ui::TextBox Kate{*this, "Kate"};
    ui::TextBox mhinta{*this, "mhinta"};

    // The line's figures as its fields show them, os(0) to os(3), and its sales price.
    void fill(const std::array<std::string, 4>& figures, const std::string& salesPrice);
    // The price last set: the line's, or the one the multiplier, the margin or a rounding set.
    platform::Currency priceSet() const { return priceSet_; }

  protected:
    void design() override;

  private:
    enum class Field { Multiplier, Margin, Price };

    ui::TextBox& field(Field which);
    void boxKeyDown(int index, int& keyCode, int& shift);
    void enterField(Field which);
    void leaveField(Field which);
    void keyDown(Field which, int& keyCode, int& shift);
    static void keyPress(int& keyAscii);
    // Enter, Down and the search keys (forward), Up (backward) in a text box.
    void step(Field which, bool forward);

    // The taxed purchase price os(0) less the ticked deductions os(1) to os(lastBox).
    platform::Currency lessTickedDeductions(int lastBox) const;
    void recalculatePricingBase();
    void showPricingMargin();
    void priceFromMultiplier();
    void priceFromMargin();
    void confirmPrice();
    void setPrice(const std::string& price);

    core::Till& till_;
    // os(0) to os(3) as filled and os(4) as worked out, by their labels' index.
    std::array<platform::Currency, 5> figures_{};
    platform::Currency priceSet_;
};

// Shows cdhin modally over the goods receipt window, as the window filled it.
void showPricingDialog(core::Till& till);

}  // namespace goodsin
