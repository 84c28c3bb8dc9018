/*
 * Fetches the goods receipt window from the window service and hands it out as its
 * GoodsReceiptView.
 */
#include "devices/goods_receipt_view.h"

#include "core/window_service.h"
#include "core/window_views.h"

namespace devices {

GoodsReceiptView* goodsReceiptView(const core::Till& till) {
    return core::windowView<GoodsReceiptView>(core::windowService(till).goodsReceiptWindow(till));
}

}  // namespace devices
