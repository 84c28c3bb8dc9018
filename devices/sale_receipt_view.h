#pragma once
// The sale window as the receipt texts reach it. The till sale is a subsystem built above the
// receipts, so the window shows its on-screen receipt through this interface, found by the
// window's name (cfmyy) among the run's windows.

#include <cstdint>

namespace core {
struct Till;
}  // namespace core

namespace devices {

class SaleReceiptView {
  public:
    // Prints the end of the receipt list myylista into the picture myykuitti (-1, 0: the last
    // 23 lines on a cleared picture).
    virtual void myynayta(core::Till& till, int16_t offset, int16_t keep) = 0;

  protected:
    ~SaleReceiptView() = default;
};

// cfmyy.myynayta; nothing in a run without the sale window.
void showSaleReceipt(core::Till& till, int16_t offset, int16_t keep);

}  // namespace devices
