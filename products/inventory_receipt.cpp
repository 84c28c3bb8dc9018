#include "products/inventory_receipt.h"

#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/till.h"
#include "devices/receipt_blocks.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace products {

using namespace platform::literals;

namespace {

constexpr long kReceiptNameLength = 16;
constexpr int16_t kQuantityWidth = -10;
constexpr int16_t kPriceWidth = 10;
constexpr int16_t kTotalWidth = 24;
const std::string kBlankLine(38, ' ');

std::string figures(const ProductRecord& product) {
    return core::formatAmount(product.stockQuantity, kQuantityWidth) +
           core::formatAmount(product.averagePrice, kPriceWidth);
}

}  // namespace

void addInventoryReceiptLines(core::Till& till, ui::ListBox& list, const ProductRecord& before,
                              const ProductRecord& after) {
    devices::dropInventoryReceiptFooter(list);
    list.addItem(" " + platform::left(before.name.view(), kReceiptNameLength) + figures(before));
    list.addItem(" =  " + std::string(after.code.view()) + figures(after));
    list.addItem(" ------------------------------------ ");
    list.addItem(" Yhteensä    "_w +
                 core::formatAmount(till.goodsin.inventoryVoucherTotal, kTotalWidth) + " ");
    list.addItem("                           ========== ");
    list.addItem(kBlankLine);
    list.addItem("         INVENTOINNIN KIRJASI         ");
    list.addItem(core::centreReceiptLine(till.users.sellerName.view()));
    list.addItem(kBlankLine);
    list.addItem(" INVENTOINTITOSITE  " + core::formatDateShort(till.transactionTime) + " " +
                 core::formatTime(till.transactionTime) + " ");
}

}  // namespace products
