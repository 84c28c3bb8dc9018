/*
 * Finds fields of windows that may not exist: the window is looked up again on each call, and a
 * missing one gives null or an empty text instead of an error.
 */
#include "products/caller_fields.h"

#include "core/till.h"
#include "core/window_service.h"
#include "core/window_views.h"
#include "customers/party_fields.h"
#include "products/product_fields.h"
#include "ui/text_box.h"

namespace products {

ui::TextBox* callerCodeField(core::Till& till) {
    const core::WindowService& windows = core::windowService(till);
    ProductFields* window = core::loaded(core::windowView<ProductFields>(
        till.currentModule == core::kGoodsReceiptModule ? windows.goodsReceiptWindow(till)
                                                        : windows.saleWindow(till)));
    return window == nullptr ? nullptr : &window->productCode();
}

std::string receiptSupplierCode(core::Till& till) {
    // Reads the goods receipt window whatever currentModule says, unlike callerCodeField.
    const customers::PartyFields* receipt = core::loaded(core::windowView<customers::PartyFields>(
        core::windowService(till).goodsReceiptWindow(till)));
    return receipt == nullptr ? std::string() : receipt->partyCode().text();
}

}  // namespace products
