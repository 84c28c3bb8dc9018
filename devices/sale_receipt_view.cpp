/*
 * Looks the sale window up afresh on each call and forwards the request to it, keeping no pointer
 * of its own. Without a sale window the view is null, and the call does nothing or returns an
 * empty string.
 */
#include "devices/sale_receipt_view.h"

#include "core/till.h"
#include "core/window_service.h"
#include "core/window_views.h"

namespace devices {

SaleReceiptView* saleReceiptView(const core::Till& till, bool load) {
    auto* view = core::windowView<SaleReceiptView>(core::windowService(till).saleWindow(till));
    return load ? core::loaded(view) : view;
}

void showSaleReceipt(core::Till& till, int16_t offset, int16_t keep) {
    if (SaleReceiptView* view = saleReceiptView(till, true)) view->myynayta(till, offset, keep);
}

void recallSaleLine(core::Till& till) {
    if (SaleReceiptView* view = saleReceiptView(till, true)) view->recallSaleLine(till);
}

std::string saleCustomerReference(core::Till& till) {
    // Asked without loading, so that reading the reference does not bring an unloaded window back.
    const SaleReceiptView* view = saleReceiptView(till, false);
    return view == nullptr ? std::string() : view->customerReference(till);
}

}  // namespace devices
