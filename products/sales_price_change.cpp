#include "products/sales_price_change.h"

#include <cstdint>

#include "core/item_index.h"
#include "core/messages.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "platform/text.h"
#include "products/product_versions.h"

namespace products {

bool changeSalesPriceFromPurchase(core::Till& till, std::string_view code,
                                  platform::Currency price) {
    core::WriteModeScope bracket(till);
    const int32_t recordNumber =
        core::holdFoundItem(till, core::findItemByCode(till, platform::trimRight(code)));
    if (recordNumber < 1) {
        bracket.leave();
        core::showMessage(till, core::Message::productNotInRegister);
        return false;
    }
    ProductRecord changed = till.currentProduct;
    changed.salesPrice = price;
    till.currentProduct = writeProductVersion(till, recordNumber, changed);
    bracket.leave();
    return true;
}

}  // namespace products
