#include "products/caller_fields.h"

#include "core/till.h"
#include "core/window_views.h"
#include "customers/party_fields.h"
#include "products/product_fields.h"
#include "ui/text_box.h"

namespace products {

ui::TextBox* callerCodeField(core::Till& till) {
    const char caller = till.currentModule == core::kGoodsReceiptModule ? core::kGoodsReceiptModule
                                                                        : core::kSaleModule;
    ProductFields* window = core::loaded(core::moduleView<ProductFields>(till, caller));
    return window == nullptr ? nullptr : &window->productCode();
}

std::string receiptSupplierCode(core::Till& till) {
    const customers::PartyFields* receipt =
        core::loaded(core::moduleView<customers::PartyFields>(till, core::kGoodsReceiptModule));
    return receipt == nullptr ? std::string() : receipt->partyCode().text();
}

}  // namespace products
