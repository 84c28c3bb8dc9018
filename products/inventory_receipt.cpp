/*
 * Adds one counted product to the inventory receipt in a list box: a row with the stock before, a
 * row with the stock after, then a footer. Each call takes off the old footer before writing a new
 * one, so product rows gather above a single footer. The total is read from the till's shared
 * device state and not changed here, so a caller updates it first.
 */
#include "products/inventory_receipt.h"

#include <string>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/till.h"
#include "devices/devices_state.h"
#include "devices/receipt_blocks.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace products {

using namespace platform::literals;

namespace {

constexpr long kReceiptNameLength = 16;
constexpr int16_t kReceiptQuantityWidth = -10;
constexpr int16_t kReceiptPriceWidth = 10;
// Fills the total row to the blank line's 38 columns: 13 for the label, 24 here, 1 trailing space.
constexpr int16_t kReceiptTotalWidth = 24;
const std::string kReceiptBlankLine(38, ' ');

std::string receiptFigures(const ProductRecord& product) {
    return core::formatAmount(product.stockQuantity, kReceiptQuantityWidth) +
           core::formatAmount(product.averagePrice, kReceiptPriceWidth);
}

}  // namespace

void addInventoryReceiptLines(core::Till& till, ui::ListBox& list, const ProductRecord& before,
                              const ProductRecord& after) {
    devices::dropInventoryReceiptFooter(list);
    list.addItem(" " + platform::left(before.name.view(), kReceiptNameLength) +
                 receiptFigures(before));
    list.addItem(" =  " + std::string(after.code.view()) + receiptFigures(after));
    list.addItem(" ------------------------------------ ");
    list.addItem(" Yhteensä    "_w +
                 core::formatAmount(till.devices.inventoryVoucherTotal, kReceiptTotalWidth) + " ");
    list.addItem("                           ========== ");
    list.addItem(kReceiptBlankLine);
    // The codes not found are inserted above the receipt's last four lines, which start here;
    // adding or removing a line below moves that block.
    list.addItem("         INVENTOINNIN KIRJASI         ");
    list.addItem(core::centreReceiptLine(till.signIn.sellerName.view()));
    list.addItem(kReceiptBlankLine);
    list.addItem(" INVENTOINTITOSITE  " + core::formatDateShort(till.transactionTime) + " " +
                 core::formatTime(till.transactionTime) + " ");
}

}  // namespace products
