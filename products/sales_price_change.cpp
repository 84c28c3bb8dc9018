/*
 * Looks the product up by code inside a told-change bracket, writes a copy with the new price as
 * the next version, and leaves the till holding what was written. Two flags that outlive the
 * bracket, one for storing and one for finding the code, decide which of the three results the
 * caller gets.
 */
#include "products/sales_price_change.h"

#include <cstdint>

#include "core/item_index.h"
#include "core/messages.h"
#include "core/till.h"
#include "core/told_change.h"
#include "platform/text.h"
#include "products/product_record.h"
#include "products/product_versions.h"

namespace products {

using namespace platform::literals;

SalesPriceChange changeSalesPriceFromPurchase(core::Till& till, std::string_view code,
                                              platform::Currency price) {
    // Copied before the bracket, because the work in it replaces the till's current product; the
    // last handler puts this copy back.
    const ProductRecord held = till.currentProduct;
    bool found = false;
    const bool stored = core::changeInToldBracket(
        till,
        {"Myyntihintaa ei tallennettu"_w,
         "Hinnoittelu on yhä auki: Enter myyntihinnassa tallentaa hinnan."_w,
         "Myyntihinta on tallennettu"},
        [&] {
            const int32_t recordNumber =
                core::holdFoundItem(till, core::findItemByCode(till, platform::trimRight(code)));
            found = recordNumber >= 1;
            if (!found) return;
            ProductRecord changed = till.currentProduct;
            changed.salesPrice = price;
            till.currentProduct = writeProductVersion(till, recordNumber, changed);
        },
        [&] { till.currentProduct = held; });
    // Tested before `found`, which may already be true when the write fails.
    if (!stored) return SalesPriceChange::NotStored;
    if (!found) {
        core::showMessage(till, core::Message::productNotInRegister);
        return SalesPriceChange::ProductGone;
    }
    return SalesPriceChange::Stored;
}

}  // namespace products
