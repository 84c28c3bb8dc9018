#pragma once
// The sale window as the receipt texts reach it. The till sale is a subsystem built above the
// receipts, so the window shows its on-screen receipt and takes a receipt line back into its line
// fields through this interface, found by the window's name (cfmyy) among the run's windows.

#include <cstdint>
#include <string>

namespace core {
struct Till;
}  // namespace core

namespace devices {

class SaleReceiptView {
  public:
    // Prints the end of the receipt list myylista into the picture myykuitti (-1, 0: the last
    // 23 lines on a cleared picture).
    virtual void myynayta(core::Till& till, int16_t offset, int16_t keep) = 0;
    // The sale line selected on the receipt (the number in the tag of myylista) back in the line
    // fields, to be changed or replaced.
    virtual void recallSaleLine(core::Till& till) = 0;
    // The customer's reference that the sale's invoice questions took, as typed; empty when none
    // were asked.
    virtual std::string customerReference(const core::Till& till) const = 0;

  protected:
    ~SaleReceiptView() = default;
};

// cfmyy.myynayta and the recall of the selected line; nothing in a run without the sale window.
void showSaleReceipt(core::Till& till, int16_t offset, int16_t keep);
void recallSaleLine(core::Till& till);
// The sale's customer reference for the receipt; empty in a run without the sale window.
std::string saleCustomerReference(core::Till& till);

}  // namespace devices
