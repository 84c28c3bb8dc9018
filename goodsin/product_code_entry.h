#pragma once
// The product code field Tkoodi2 of the goods receipt window, where every purchase line starts
// and where the receipt ends. The field takes at most 13 characters, upper case; leaving it pads
// the text with blanks to 13.
//
//   Enter, Down   with a code: the product looked up (product_code_take.cpp); "§" takes the goods
//                 a handheld terminal collected (handheld_import.h); without a code: the receipt's
//                 vouchers printed and the focus back in the emptied supplier code
//   Up            back to the supplier (not while the voucher has a posted line: message 28)
//   PgUp          an older page of the supplier's history; PgDn, End, Home the newest (neither
//                 while the voucher has a posted line: the picture shows the voucher)
//   Insert        the next free automatic product code; Shift+Insert first restarts the automatic
//                 codes from the number typed (not in the pick-up notice variant)
//   Esc           a size or colour suffix ("PAITA-R") replaced by its value in registry section
//                 "Matrix" ("PAITA-RED"); without one the field emptied
//   "<", ">", "<>" the product list, starting from the typed text
//
// The first other key typed into the field replaces the code shown (Right keeps it for editing).
// Esc also ends the wait for the handheld terminal's companion.

#include <cstddef>

namespace core {
struct Till;
}  // namespace core

namespace goodsin {

class GoodsReceiptWindow;

// The longest code the field takes.
inline constexpr std::size_t kGoodsCodeLength = 13;

class ProductCodeEntry {
  public:
    ProductCodeEntry(core::Till& till, GoodsReceiptWindow& w) : till_(till), w_(w) {}

    // Sets the lost-focus, key-down and key-press handlers of Tkoodi2.
    void wire();
    // The field entered: the line of the previous product emptied, the history of the supplier
    // shown while the voucher has no posted line (the window's handler calls it).
    void gotFocus();

  private:
    // Leaving the field, its keys (product_code_entry.cpp).
    void lostFocus();
    void keyDown(int& keyCode, int& shift);
    void keyPress(int& keyAscii);
    // The purchase line of the previous product emptied.
    void emptyLine();
    void emptyCode();
    void backToSupplier();
    void resolveSuffix(int& keyCode, int& shift);
    void proposeCode(int& keyCode, int& shift);
    bool voucherOpen() const;

    // Enter and Down (product_code_take.cpp).
    void takeCode();
    void endReceipt();
    // An in-store code shortened, a card track refused; false when the key ends here.
    bool readCode();
    // true when the code was dealt with (found, or the handheld goods taken).
    bool lookUp();
    void notFound();

    core::Till& till_;
    GoodsReceiptWindow& w_;
};

}  // namespace goodsin
