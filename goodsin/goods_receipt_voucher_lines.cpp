/*
 * Builds the text lines of the purchase and inventory vouchers and keeps each list box ending in a
 * current footer. A posting takes the old footer off, adds the entry's two lines and writes a
 * footer anew from running totals held in the till. The string builders change nothing; the two
 * add functions change the list boxes and a total, which must include the entry before the footer
 * is built.
 */
#include "goodsin/goods_receipt_voucher_lines.h"

#include <cstdio>

#include "core/amount_format.h"
#include "core/date_format.h"
#include "core/till.h"
#include "devices/devices_state.h"
#include "devices/receipt_blocks.h"
#include "goodsin/goodsin_state.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace goodsin {

using namespace platform::literals;

namespace {

constexpr std::size_t kVoucherLineWidth = 38;
constexpr std::size_t kLineAText = 37;
constexpr std::size_t kOrderQuantityWidth = 15;
constexpr std::size_t kTotalAmountWidth = 14;
// These counts must match what purchaseVoucherFooter returns: the rule, three total lines and six
// closing lines make 10, or 8 with a single total line. With a count too low,
// addPurchaseVoucherLines would leave old footer lines among the entries.
constexpr int kPurchaseFooterLines = 10;
constexpr int kPickUpFooterLines = 8;
constexpr long kInventoryNameLength = 16;
const std::string kVoucherBlank(kVoucherLineWidth, ' ');
const std::string kVoucherRule = " ------------------------------------ ";

// A total line: its 23-character label and the amount in its last 14 columns.
std::string purchaseTotalLine(const std::string& label, platform::Currency amount) {
    // Only the last 14 characters are kept, so a longer figure loses its leading ones and the line
    // stays 23 + 14 + 1 = 38 wide. substr needs the aligned string to have at least 14.
    const std::string figure = core::alignRight(core::formatTwoDecimals(amount), kTotalAmountWidth);
    return label + figure.substr(figure.size() - kTotalAmountWidth) + " ";
}

// " OST TOS 01-000043  05.03.25 14:07:09"
std::string voucherNumberLine(const core::Till& till, const char* kind, std::string_view digits) {
    return std::string(kind) + till.storeRecord.tillId.str() + "-" + std::string(digits) + "  " +
           core::formatDateShort(till.transactionTime) + " " +
           core::formatTime(till.transactionTime);
}

}  // namespace

bool isPickUpNoticeVariant(const core::Till& till) {
    return till.installationVariant == "ZUZEDIZ";
}

std::string purchaseLineA(std::string_view code, std::string_view name) {
    // The 37 added blanks let the cut give a full line even for an empty name. Code 123 with name
    // Kahvi takes 10 characters, then come 27 blanks and the closing one.
    const std::string text =
        " " + platform::trim(code) + " " + std::string(name) + std::string(kLineAText, ' ');
    return text.substr(0, kLineAText) + " ";
}

std::string purchaseLineB(const core::Till& till, const PurchaseVoucherEntry& entry) {
    // Order lines are settled before the variant is asked, so they show the purchase price in the
    // pick-up variant too; addPurchaseVoucherLines likewise keeps them out of its total.
    if (entry.orderLine) {
        std::string typed = entry.quantityText.substr(0, kOrderQuantityWidth);
        typed.resize(kOrderQuantityWidth, ' ');
        return " " + typed + core::formatAmount(entry.purchasePrice, 10) +
               core::formatAmount(entry.netTotal, 11);
    }
    const std::string quantity = core::formatAmount(entry.quantity, -11) + " " + entry.unit + " ";
    if (isPickUpNoticeVariant(till)) {
        return quantity + core::formatAmount(entry.salesPrice, 10) +
               core::formatAmount(platform::times(entry.quantity, entry.salesPrice), 11);
    }
    return quantity + core::formatAmount(entry.purchasePrice, 10) +
           core::formatAmount(entry.netTotal, 11);
}

std::vector<std::string> purchaseVoucherFooter(const core::Till& till, std::string_view supplier,
                                               int32_t voucherNumber) {
    const GoodsInState& totals = till.goodsin;
    std::vector<std::string> footer = {kVoucherRule};
    if (isPickUpNoticeVariant(till)) {
        footer.push_back(purchaseTotalLine(" OSTOT YHTEENSÄ        "_w, totals.pickupNoticeTotal));
    } else {
        footer.push_back(purchaseTotalLine(" Veroton summa         ", totals.goodsReceiptTotal));
        // The tax is the difference of the two totals: 124.00 less 100.00 gives 24.00.
        footer.push_back(purchaseTotalLine(" + arvonlisävero       "_w,
                                           totals.goodsReceiptValue - totals.goodsReceiptTotal));
        footer.push_back(purchaseTotalLine(" OSTOT YHTEENSÄ        "_w, totals.goodsReceiptValue));
    }
    footer.push_back("                          =========== ");
    footer.push_back(kVoucherBlank);
    footer.push_back("          TAVARAN TOIMITTAJA          ");
    footer.push_back(core::centreReceiptLine(platform::trim(supplier)));
    footer.push_back(kVoucherBlank);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06d", voucherNumber);
    footer.push_back(voucherNumberLine(till, " OST TOS ", digits));
    return footer;
}

void addPurchaseVoucherLines(core::Till& till, ui::ListBox& ostlista,
                             const PurchaseVoucherEntry& entry, std::string_view supplier,
                             int32_t voucherNumber) {
    const std::string lineA = purchaseLineA(entry.code, entry.name);
    const std::string lineB = purchaseLineB(till, entry);
    // The footer prints this total, so it has to grow first: 3 pieces at 2.50 add 7.50, the
    // product line B shows. goodsReceiptTotal and goodsReceiptValue are only read here, so the
    // caller must have added the entry to them already.
    if (!entry.orderLine && isPickUpNoticeVariant(till)) {
        till.goodsin.pickupNoticeTotal += platform::times(entry.quantity, entry.salesPrice);
    }
    const int footerLines = isPickUpNoticeVariant(till) ? kPickUpFooterLines : kPurchaseFooterLines;
    // A list no longer than one footer is left whole. The last index is asked anew on each pass
    // because every removal shortens the list.
    if (ostlista.listCount() > footerLines) {
        for (int n = 0; n < footerLines; ++n) ostlista.removeItem(ostlista.listCount() - 1);
    }
    ostlista.addItem(lineA);
    ostlista.addItem(lineB);
    for (const std::string& line : purchaseVoucherFooter(till, supplier, voucherNumber)) {
        ostlista.addItem(line);
    }
}

void addInventoryVoucherLines(core::Till& till, ui::ListBox& ostlistb,
                              const core::LogRecord& inventory,
                              const products::ProductRecord& product) {
    if (ostlistb.listCount() == 0) {
        devices::addInventoryReceiptHead(till, ostlistb);
    } else {
        devices::dropInventoryReceiptFooter(ostlistb);
    }
    ostlistb.addItem(" " + platform::left(product.name.view(), kInventoryNameLength) +
                     core::formatAmount(inventory.amount4, -10) +
                     core::formatAmount(inventory.amount5, 10));
    ostlistb.addItem(" =  " + product.code.str() + core::formatAmount(inventory.amount3, -10) +
                     core::formatAmount(inventory.amount2, 10));
    till.devices.inventoryVoucherTotal += inventory.amount1;
    // The eight lines from here on are what dropInventoryReceiptFooter has to take off at the next
    // posting, so their number must agree with it.
    ostlistb.addItem(kVoucherRule);
    ostlistb.addItem(" Yhteensä eur"_w + std::string(10, ' ') +
                     core::formatAmount(till.devices.inventoryVoucherTotal, 14) + " ");
    ostlistb.addItem("                           ========== ");
    ostlistb.addItem(kVoucherBlank);
    ostlistb.addItem("         INVENTOINNIN KIRJASI         ");
    ostlistb.addItem(core::centreReceiptLine(till.signIn.sellerName.view()));
    ostlistb.addItem(kVoucherBlank);
    ostlistb.addItem(voucherNumberLine(till, " INV TOS ", inventory.voucherNumber.view()));
}

}  // namespace goodsin
