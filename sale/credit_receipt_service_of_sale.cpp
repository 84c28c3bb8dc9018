/*
 * Adapts the sale's credit receipt to the core interface: one stateless object, built on the first
 * call and shared, forwards each request.
 */
#include "sale/credit_receipt_service_of_sale.h"

#include "sale/credit_receipt.h"

namespace sale {
namespace {

class CreditReceiptOfTheSale final : public core::CreditReceipts {
  public:
    void composeCreditReceipt(core::Till& till) const override { sale::composeCreditReceipt(till); }
};

}  // namespace

const core::CreditReceipts& creditReceiptsOfSale() {
    static const CreditReceiptOfTheSale service;
    return service;
}

}  // namespace sale
