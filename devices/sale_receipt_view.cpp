#include "devices/sale_receipt_view.h"

#include "core/till.h"
#include "ui/application.h"

namespace devices {

void showSaleReceipt(core::Till& till, int16_t offset, int16_t keep) {
    if (till.app == nullptr) return;
    ui::Form* window = till.app->findForm("cfmyy");
    auto* view = dynamic_cast<SaleReceiptView*>(window);
    if (view == nullptr) return;
    window->load();
    view->myynayta(till, offset, keep);
}

}  // namespace devices
