#pragma once
// The new-product dialog cdnew, "Tuotetta ei löytynyt - perusta uusi ?": the till and goods
// receipt open it modally for a code that is not in the register, so that the product is made on
// the spot and the sale or the receipt line goes on with it.
//
// The caller empties the name, the unit and the VAT, puts the code into `code`, sets
// till.products.newProductDialogResult to "" and shows the dialog modally; afterwards a result
// still "" means that the product in till.currentProduct is to be shown (made now, or
// found already in use), "X" that nothing was made. The dialog is loaded afresh for every code:
// confirming and cancelling unload it.
//
// Enter or Down moves through the name, group, class, unit, VAT, sales price, average price and,
// at goods receipt only, alert limit; Enter in the last field makes the product (at the till the
// average price is the last one, with the alert limit 1). Up goes back; Up in the name field, or
// the close box, cancels. The values of the product made last are kept in tuote.tmp of the
// program folder: End in an empty name recalls them, and End again makes the product.

#include <string>
#include <string_view>

#include "ui/controls.h"

namespace core {
struct Till;
}  // namespace core

namespace products {

class NewProductDialog : public ui::Form {
  public:
    NewProductDialog(ui::Application& app, core::Till& till);

    // The code that was not found, as the caller gives it.
    std::string code;
    ui::Label Line1{*this, "Line1"};
    // The captions of the fields, in their order.
    ui::ControlArray<ui::Label> Label1{*this, "Label1", 0, 7};
    ui::TextBox TNIMI1{*this, "TNIMI1"};
    // txtTry and txtTlu show the selected group and class; each gives way to its sorted list while
    // the list has the focus.
    ui::TextBox txtTry{*this, "txtTry"};
    ui::ListBox lstTry{*this, "lstTry"};
    ui::TextBox txtTlu{*this, "txtTlu"};
    ui::ListBox lstTlu{*this, "lstTlu"};
    ui::TextBox yks{*this, "yks"};
    ui::TextBox alv{*this, "alv"};
    ui::TextBox txtMyh{*this, "txtMyh"};
    ui::TextBox txtOsh{*this, "txtOsh"};
    ui::TextBox txtHal{*this, "txtHal"};

    // Disables the caller's code field, makes the product inside one write-mode bracket and keeps
    // the dialog's values in tuote.tmp.
    void confirmNewProduct();
    // Fills the dialog from tuote.tmp; nothing when there is none.
    void recallLastNewProduct();

  protected:
    void design() override;

  private:
    enum class Field { Name, Unit, Vat, SalesPrice, AveragePrice, AlertLimit };

    void loadDialog();
    void fillKeyList(ui::ListBox& list, char keyType);
    void wireField(ui::TextBox& box, Field field);
    void wireList(ui::ListBox& list, ui::TextBox& display, ui::TextBox& previous,
                  ui::TextBox& next);
    void fieldKeyDown(ui::TextBox& box, Field field, int& key);
    void fieldKeyPress(const ui::TextBox& box, Field field, int& ascii) const;
    void moveOn(Field field);
    void moveBack(Field field);
    // The check made on leaving a field; false (the focus back in the field) when it fails.
    bool checkField(ui::TextBox& box, Field field);
    void endInName();
    void cancel();
    void confirmAndClose();
    bool atGoodsReceipt() const;

    core::Till& till_;
    // Set when End has just filled the dialog from tuote.tmp; cleared when the name loses the
    // focus.
    bool lastEntryRecalled_ = false;
};

// Opens the dialog for `code` as a code field does (above), with the header field `header` (the
// customer or supplier code) disabled while it is open and the pending window events run after
// it. true when the product in till.currentProduct is to be shown.
bool askNewProduct(core::Till& till, std::string_view code, ui::TextBox& header);

}  // namespace products
