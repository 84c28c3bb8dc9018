#pragma once
// The dialog cdmem "Tulossa": the expected delivery date tulo(0) (typed dd.mm.yyyy, its day number
// kept in `deliveryDay`) and the quantity tulo(1). In the purchase-value form ("Erittely" of
// section "Tilit" is "1", caption "Ostoarvo") only the purchase value in euros is asked.
// `noteChanged` tells once a value differs from what the dialog opened with; Enter on the
// quantity stores the note with saveProductMemo and closes the dialog, Up on the date closes it
// without storing.

#include <cstdint>
#include <string>

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace products {

class IncomingGoodsDialog : public ui::Form {
  public:
    IncomingGoodsDialog(ui::Application& app, core::Till& till);

    ui::ControlArray<ui::Label> Lab{*this, "Lab", 0, 3};
    ui::ControlArray<ui::TextBox> tulo{*this, "tulo", 0, 1};
    // The day number of the delivery date as confirmed (0: none), which the note stores.
    int32_t deliveryDay = 0;
    // A value differs from what the dialog opened with: the note is to be stored. Forgotten when
    // the dialog is loaded again and when the note has been stored.
    bool noteChanged = false;

    // Fills the fields from the product buffer: with a note the date (its day number kept) and
    // the quantity, or the purchase value with two decimals; without one both are empty. What the
    // quantity shows is kept, against which a change is told.
    void preload(core::Till& till);

  protected:
    void design() override;

  private:
    void enterField(int index);
    void leaveField(int index);
    void keyPress(int index, int& keyAscii);
    void keyDown(int index, int& keyCode);
    void confirmDate();
    void markIfQuantityChanged();
    bool dateShown() const { return tulo[kDate].visible(); }

    static constexpr int kDate = 0;
    static constexpr int kQuantity = 1;

    core::Till& till_;
    // The quantity as shown when the dialog was filled or the field was entered last.
    std::string quantityOnEntry_;
};

// The product window's, sale window's and goods receipt's opener: shows cdmem modally for the
// product buffer, in the purchase-value form where the installation keeps purchase values, and
// unloads it afterwards, so that every opening starts from the designed layout.
void openIncomingGoodsDialog(core::Till& till);

// "Erittely" of section "Tilit" is "1": the note holds a purchase value in cents.
bool keepsPurchaseValues(const core::Till& till);

}  // namespace products
