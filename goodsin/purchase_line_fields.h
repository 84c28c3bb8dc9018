#pragma once
// The price, quantity and total fields osto of a goods-receipt line, after the product code has
// found the product (goods_receipt_window.h):
//
//   osto(3) taxed unit price    help 127   Enter/Down osto(6)   Up the notes mpanot
//   osto(6) purchase discount   help 126              osto(4)      osto(3)
//   osto(4) annual discount     help 112              osto(7)      osto(6)
//   osto(7) VAT                 help 111              osto(1)      osto(4)
//   osto(1) net price           help 25               osto(0)      osto(7)
//   osto(0) quantity            help 24               osto(2)      osto(1)
//   osto(2) total               help 26               posting      osto(0)
//
// Entering a field keeps its text in its tag, shows it white on black (empty for 0) and sets
// the type-over marker; the net price shows the product's purchase history in the receipt
// picture, the others the purchase voucher. Typed are digits, ".", "+" and "," as "."; "-" in the
// quantity and the total; "/" in the quantity, followed by an order id in upper case (after the
// supplier check when the product has another supplier). Leaving a changed field works the line
// through again (purchase_line_leave.cpp): the quantity and the net price make the total, the
// total the net price, the unit price and the percents typed into the discount and VAT fields
// the rest; values beyond ControlRecord's limits are refused with messages 20, 21 and 120, the
// field emptied for typing again. Leaving the quantity of a line tied to a chosen order row
// decides the row's booking (GoodsInState::pendingOrderBooking), which the posting writes.
//
// Enter on the total, after its checks, posts the line through the hidden field osto(5)
// (postGoodsReceiptLine in one write bracket); a product code with a size or colour suffix is
// then followed by the next one of section "Matrix" ("PAITA-S" by "PAITA-M"). Enter on the
// quantity prints its product labels when a label printer is set. "<", ">" and "<>" on the net
// price, or a click on Nuoli(0), open the pricing dialog cdhin; on a quantity without "/", or a
// click on Nuoli(1), the inventory dialog cdinv. The quantity of a serial-numbered product is
// entered through the serial-number dialog cdser1.

#include <cstdint>
#include <string>

#include "core/message_numbers.h"

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

class GoodsReceiptWindow;
struct ChosenOrderRow;

class PurchaseLineFields {
  public:
    PurchaseLineFields(core::Till& till, GoodsReceiptWindow& w) : till_(till), w_(w) {}

    // Sets the handlers of osto, Nuoli(0) and Nuoli(1).
    void wire();

  private:
    // purchase_line_fields.cpp
    void gotFocus(int index);
    void changed(int index);
    void keyDown(int index, int& keyCode, int& shift);
    void keyPress(int index, int& keyAscii);
    void moveOn(int index);
    void moveBack(int index);
    bool supplierChangeAccepted();

    // purchase_line_leave.cpp
    void lostFocus(int index);
    void leaveQuantity();
    void leaveNetPrice();
    void leaveTotal();
    void leaveDiscount(int index);
    void leaveVat();
    void refuse(int index, core::Message message);
    void decideOrderRowBooking(ChosenOrderRow& row);

    // purchase_line_steps.cpp
    void netPriceEntered();
    void totalEntered();
    void printLabels();
    void openPricing();
    void openInventory();
    void enterSerialQuantity();
    void postLine();

    core::Till& till_;
    GoodsReceiptWindow& w_;
};

}  // namespace goodsin
