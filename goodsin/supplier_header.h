#pragma once
// The supplier header of the goods receipt window: the upper frame toFrame, in which the buyer
// chooses, numbers or creates the supplier whose goods arrive and keeps its register entry, and
// which hands a finished header to the goods-in companion.
//
// The route through it: the code akoodi2 (supplier_code_field.cpp), then, when the address part
// opens, the address torek(0), the annual discount tryhma(10) (not on a pick-up notice), the group
// tryhma(11), the passive flag Chkp(0) and the notes torek(1) (supplier_detail_fields.cpp); leaving
// the notes saves the supplier and goes on to the product code (supplier_header_end.cpp).

#include <string>

#include "core/till.h"

namespace goodsin {

class GoodsReceiptWindow;

// The notes torek(1), the last of the header's text blocks.
inline constexpr int kSupplierNotesBox = 1;

class SupplierHeader {
  public:
    SupplierHeader(core::Till& till, GoodsReceiptWindow& w) : till_(till), w_(w) {}

    // Sets the focus and key-press handlers of the header's fields; the key-down handlers are the
    // window's, which first give the list keys to the register lists and then call these.
    void wire();
    void codeKeyDown(int& keyCode, int& shift);
    void textBlockKeyDown(int index, int& keyCode, int& shift);
    void discountOrGroupKeyDown(int index, int& keyCode, int& shift);
    void passiveKeyDown(int index, int& keyCode, int& shift);

    // A supplier picked from the list names the frame; the focus the list gives back to the code
    // field keeps that name (until the focus reaches the product code).
    void keepPickedCaption(bool keep) { pickedCaption_ = keep; }

    // In the pick-up notice variant: an address field holding a supplier code of at most 10
    // characters takes that supplier's address instead; true when it did.
    bool copyAddressFromSupplierCode();

  private:
    // The supplier code (supplier_code_field.cpp).
    void codeGotFocus();
    void codeKeyPress(int& keyAscii);
    void hideSupplierMarks();
    void takeSupplier(bool byEnter);
    void openAddressPart();
    void proposeSupplierNumber(int shift);
    void backToMenu();
    bool voucherOpen() const;
    void collapseFrame();

    // The address, notes, discount, group and passive flag (supplier_detail_fields.cpp).
    void textBlockGotFocus(int index);
    void textBlockLostFocus(int index);
    void textBlockKeyPress(int index, int& keyAscii);
    void textBlockForward(int index, bool shortForm);
    void textBlockBack(int index);
    void discountOrGroupGotFocus(int index);
    void discountOrGroupLostFocus(int index);
    void discountOrGroupKeyPress(int index, int& keyAscii);
    void discountForward();
    void groupForward();
    void discountOrAddress();
    void passiveGotFocus(int index);

    // Leaving the notes forward: the supplier saved and handed on (supplier_header_end.cpp); the
    // short form (a Down that found no line below) neither asks for texts nor shows the state
    // dialog. A supplier that a failing file left unstored is told so and keeps the notes, where
    // the next Enter stores it.
    void endHeader(bool shortForm);

    core::Till& till_;
    GoodsReceiptWindow& w_;
    bool pickedCaption_ = false;
};

}  // namespace goodsin
