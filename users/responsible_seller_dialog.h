#pragma once
// The responsible-seller dialog cdmja "Vastuumyyjä": the person logged in lets another person act
// as the seller whose code goes into the journal records and documents written from then on
// (till.signIn.sellerCode) and whose name goes onto receipts and slips (sellerName). Every switch
// to a module fills its list with the persons holding the module's right (cfsala.mjaupd); the
// module windows show it modally on a key pressed with Ctrl.
//
// A row: the person's name in 25 columns, 9 blanks and the three-letter code. A pick (a click, an
// arrow key, a digit, or the selection of the seller's own row as the list is filled) makes the
// row's person the seller, shows both names in the main window's caption when the seller is not
// the person logged in, and rebuilds the receipt end text. Enter hides the dialog; a digit 1 to 9
// picks that row and hides it, and does nothing beyond the list's rows.

#include <cstdint>

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace users {

class ResponsibleSellerDialog : public ui::Form {
  public:
    ResponsibleSellerDialog(ui::Application& app, core::Till& till);

    ui::ListBox Lista{*this, "Lista"};

    // Lists, in code order, the persons whose right `rightIndex` is above 0, and selects the
    // current seller's row; a seller without a row stays the seller with nothing selected.
    void fill(int16_t rightIndex);

  protected:
    void design() override;

  private:
    void pick();
    void keyPress(int& ascii);

    core::Till& till_;
};

// The run's dialog, created on first use. std::logic_error for a till without windows.
ResponsibleSellerDialog& responsibleSellerDialog(core::Till& till);

// Shows the dialog modally until a pick or Enter hides it.
void showResponsibleSellerDialog(core::Till& till);

}  // namespace users
