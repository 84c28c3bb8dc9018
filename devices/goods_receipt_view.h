#pragma once
// The goods receipt window cfost as the devices print its purchase voucher, its inventory receipt
// and the labels of its products. The goods receipt is built above the devices, so the window
// offers these through GoodsReceiptView.

#include <string>

#include "platform/currency.h"

namespace core {
struct Till;
}  // namespace core

namespace ui {
class ListBox;
class TextBox;
}  // namespace ui

namespace devices {

class GoodsReceiptView {
  public:
    // The purchase voucher's lines ostlista and its inventory part ostlistb.
    virtual ui::ListBox& voucherLines() = 0;
    virtual ui::ListBox& inventoryLines() = 0;
    // The supplier's code field akoodi2, the code in its text.
    virtual ui::TextBox& supplierCode() = 0;
    // The supplier's address block torek(0), its first line the supplier's name.
    virtual std::string supplierAddress() const = 0;
    // The key name of the supplier of the line's product, for a supplier code "*" or empty.
    virtual std::string frameSupplier() const = 0;

    // The voucher as the goods receipt keeps it in its part of the till: whether it has lines,
    // and its value that the purchase ledger takes.
    virtual bool voucherHasLines(const core::Till& till) const = 0;
    virtual platform::Currency voucherValue(const core::Till& till) const = 0;
    // The print ends the voucher: its number, taken with its first line, the supplier's hold on
    // it and its lines, once the print is stored; a print that could not be stored leaves the
    // voucher open to print again.
    virtual void endVoucherNumber(core::Till& till) = 0;
    virtual void endVoucherLines(core::Till& till) = 0;

  protected:
    ~GoodsReceiptView() = default;
};

// The run's goods receipt window as its view, null in a run without it.
GoodsReceiptView* goodsReceiptView(const core::Till& till);

}  // namespace devices
