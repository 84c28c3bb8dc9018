#pragma once
// The sale's credit receipt (sale/credit_receipt.h), which works on the sale window and the sale
// built above the devices: the receipt composer's kind 12 makes it through here. The program
// start sets it as Till::services.creditReceipts.

namespace core {

struct Till;

class CreditReceipts {
  public:
    virtual ~CreditReceipts() = default;
    virtual void composeCreditReceipt(Till& till) const = 0;

  protected:
    CreditReceipts() = default;
    CreditReceipts(const CreditReceipts&) = default;
    CreditReceipts& operator=(const CreditReceipts&) = default;
};

// The till's credit receipt; std::logic_error when none is set.
const CreditReceipts& creditReceipts(const Till& till);

}  // namespace core
