#include "devices/sale_receipt_view.h"

#include "core/till.h"
#include "ui/application.h"

namespace devices {
namespace {

// The sale window's view, loaded when it was unloaded; null in a run without the window.
SaleReceiptView* saleReceiptView(core::Till& till) {
    if (till.app == nullptr) return nullptr;
    ui::Form* window = till.app->findForm("cfmyy");
    auto* view = dynamic_cast<SaleReceiptView*>(window);
    if (view != nullptr) window->load();
    return view;
}

}  // namespace

void showSaleReceipt(core::Till& till, int16_t offset, int16_t keep) {
    if (SaleReceiptView* view = saleReceiptView(till)) view->myynayta(till, offset, keep);
}

void recallSaleLine(core::Till& till) {
    if (SaleReceiptView* view = saleReceiptView(till)) view->recallSaleLine(till);
}

std::string saleCustomerReference(core::Till& till) {
    const SaleReceiptView* view = saleReceiptView(till);
    return view == nullptr ? std::string() : view->customerReference(till);
}

}  // namespace devices
