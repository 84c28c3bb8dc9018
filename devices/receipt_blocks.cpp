/*
 * Adds fixed groups of lines to the receipt lists of the sale window and the goods receipt, each
 * group picked by a code. composeReceiptBlock finds the view that a code needs, does nothing when
 * there is none, and hands it to a helper that writes straight into the view's lists. The helpers
 * share the receipt, statement and slip lists; some append and others clear first, so the order of
 * calls decides what the lists hold. The inventory functions know the closing block only by its
 * line count, so it must be the last thing in the list when they run.
 */
#include "devices/receipt_blocks.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/amount_format.h"
#include "core/file_table.h"
#include "core/kassa_window.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/settings_pages.h"
#include "core/till.h"
#include "core/window_views.h"
#include "customers/key_info_record.h"
#include "devices/goods_receipt_view.h"
#include "devices/receipt_lines.h"
#include "devices/receipt_text.h"
#include "devices/sale_receipt_view.h"
#include "platform/text.h"
#include "ui/controls.h"

namespace devices {
namespace {

using platform::Currency;

// The customer's address block, one receipt line per address line after a blank line; none when
// the block or its first line is empty. A line longer than 31 characters is folded into pieces
// of 31; an empty line ends the block.
std::vector<std::string> customerAddressLines(core::Till& till, const SaleReceiptView& sale) {
    constexpr std::size_t kFoldAt = 31;
    const std::string separator = till.lineSeparator;
    const int32_t key = core::findOrCreateKeyRecord(till, "A" + sale.customerCode());
    const auto info =
        core::readRecord<customers::KeyInfoRecord>(till.files.at(core::kKeyInfoSlot), key);
    // The added separator ends the last line, so the loop finds it like the others. Without a
    // record or text the block is the separator alone, end is 0 and no lines result.
    const std::string block =
        (info ? platform::trimRight(info->infoText.view()) : std::string()) + separator;

    std::vector<std::string> lines;
    std::string_view rest = block;
    std::size_t end = rest.find(separator);
    if (end == 0 || end == std::string_view::npos) return lines;
    lines.emplace_back(kBlankReceiptLine);
    while (end != 0 && end != std::string_view::npos) {
        std::string_view line;
        // A line of 70 characters gives pieces of 31, 31 and 8. Exactly 31 must take the other
        // branch: folding it would leave the separator in front, and the loop would read that as
        // the empty line that ends the block.
        if (end > kFoldAt) {
            line = rest.substr(0, kFoldAt);
            rest.remove_prefix(kFoldAt);
        } else {
            line = rest.substr(0, end);
            rest.remove_prefix(end + separator.size());
        }
        lines.push_back(core::padRight(" " + std::string(line), kReceiptWidth));
        end = rest.find(separator);
    }
    return lines;
}

bool customerDataOnReceipt(const core::Till& till) {
    const auto* settings = core::loaded(core::settingsView(till));
    // Without a loaded settings view the answer is no, and customer data stays off the lists.
    return settings != nullptr && settings->customerDataOnReceipt();
}

// The one-off customer marking (a free text typed as "*" and the text) and the address lines;
// true when the customer has address lines.
bool addCustomerAddress(core::Till& till, const SaleReceiptView& sale, ui::ListBox& list) {
    const std::string marking = sale.oneOffCustomer();
    if (!marking.empty()) {
        list.addItem(std::string(kBlankReceiptLine));
        list.addItem(core::padRight(" " + marking, kReceiptWidth));
    }
    const std::vector<std::string> address = customerAddressLines(till, sale);
    for (const std::string& line : address) list.addItem(line);
    // The marking does not count here, so a marking without an address brings no purchase total in
    // customerOnReceipt.
    return !address.empty();
}

void statementAsReceipt(core::Till& till, SaleReceiptView& sale) {
    ui::ListBox& receipt = sale.receiptLines();
    receipt.clear();
    appendListLines(receipt, sale.statementLines());
    showSaleReceipt(till, -1, 0);
}

// The posting line names the account's direction: a refund goes to the account, a sale comes
// from it.
void accountPosting(core::Till& till, SaleReceiptView& sale) {
    constexpr std::size_t kReferenceOnLabelLine = 25;
    constexpr int kReferenceWidth = 37;
    constexpr int16_t kCustomerWidth = 25;
    using namespace platform::literals;
    ui::ListBox& receipt = sale.receiptLines();
    ui::ListBox& copy = sale.slipLines();
    receipt.addItem(std::string(kBlankReceiptLine));

    std::string label = " M-tililtä: "_w;
    // The sign of the tendered amount alone picks the direction; zero counts as a sale.
    if (sale.tenderedAmount() < Currency{}) {
        label = " M-tilille: ";
        sale.showCreditedToAccount();
    }
    const Currency amount = sale.paidAmount();
    // The label already tells the direction, so the field shows the amount without its sign:
    // -12.50 appears as 12.50.
    sale.paidField().setText(core::formatAmount(amount < Currency{} ? -amount : amount, 100));

    const std::string reference =
        platform::upperCase(platform::trimRight(saleCustomerReference(till)));
    // The caption takes 12 columns, so 25 more characters make 37 and still fit the 38-column
    // line. A longer reference gets a line of its own, aligned right.
    if (reference.size() > kReferenceOnLabelLine) {
        receipt.addItem(" Viitehuom: ");
        receipt.addItem(core::alignRight(reference, kReferenceWidth));
    } else if (!reference.empty()) {
        receipt.addItem(" Viitehuom: " + reference);
    }
    receipt.addItem(label +
                    core::padRight(platform::trimLeft(sale.customerCode()), kCustomerWidth));

    // The copy is taken before the setting below can shorten the receipt; filled later, it would
    // lose the posting line that the customer signs for.
    copy.clear();
    appendListLines(copy, receipt);
    if (till.registry.get("Tilit", "MyyntiErittely") == "Rerez") {
        // The customer's receipt leaves the posting to the merchant's copy.
        for (int n = 0; n < 2 && receipt.listCount() > 0; ++n)
            receipt.removeItem(receipt.listCount() - 1);
    }
    // The address goes on the copy whatever the customer data setting says, and without the
    // one-off marking.
    for (const std::string& line : customerAddressLines(till, sale)) copy.addItem(line);
    copy.addItem(std::string(kBlankReceiptLine));
    copy.addItem(std::string(kBlankReceiptLine));
    copy.addItem(std::string(kSignatureLine));
    copy.addItem(std::string(kBlankReceiptLine));
}

void customerOnReceipt(core::Till& till, SaleReceiptView& sale) {
    if (!sale.hasGoodsLines() || !customerDataOnReceipt(till)) return;
    // The address has to be in the list first, because the purchase total belongs under it.
    if (addCustomerAddress(till, sale, sale.receiptLines()))
        composeReceiptText(till, receipt_text::kPurchaseTotal);
}

void customerOnStatement(core::Till& till, SaleReceiptView& sale) {
    // Unlike the receipt, the statement needs no goods lines and gets no purchase total.
    if (customerDataOnReceipt(till)) addCustomerAddress(till, sale, sale.statementLines());
}

}  // namespace

void addInventoryReceiptHead(core::Till& till, ui::ListBox& list) {
    using namespace platform::literals;
    list.addItem(" ******** INVENTOINTIKUITTI ********* ");
    list.addItem(std::string(kBlankReceiptLine));
    list.addItem(core::centreReceiptLine(till.shopHeader1));
    // The second and third header lines are left out when empty, so the head is six to eight lines
    // long.
    for (const std::string* header : {&till.shopHeader2, &till.shopHeader3}) {
        if (!header->empty()) list.addItem(core::centreReceiptLine(*header));
    }
    list.addItem(std::string(kBlankReceiptLine));
    list.addItem(" INVENTOITU TUOTE     MÄÄRÄ     HINTA "_w);
    list.addItem(std::string(kReceiptRule));
}

// The closing block of the inventory receipt is its last eight lines; a receipt of ten lines or
// fewer has no line of its own yet.
namespace {

// A head alone has at most eight lines and stays below this limit, so it is never taken for a
// closing block.
constexpr int kShortestInventoryReceiptWithLines = 11;
constexpr int kInventoryClosingBlockLines = 8;

}  // namespace

// Run this once for each closing block written. The lines are not looked at, so a second call on a
// list that still has eleven lines or more would remove product lines.
void dropInventoryReceiptFooter(ui::ListBox& list) {
    if (list.listCount() < kShortestInventoryReceiptWithLines) return;
    for (int n = 0; n < kInventoryClosingBlockLines; ++n) list.removeItem(list.listCount() - 1);
}

// With 15 lines the result is 7: rows 0 to 6 stay, and rows 7 to 14 are what
// dropInventoryReceiptFooter would remove.
int settledInventoryReceiptLines(const ui::ListBox& list) {
    return list.listCount() < kShortestInventoryReceiptWithLines
               ? 0
               : list.listCount() - kInventoryClosingBlockLines;
}

void composeReceiptBlock(core::Till& till, int16_t code) {
    using namespace receipt_block;
    if (code == kClearKassaReceipt) {
        core::clearKassaReceipt(till, 2);
        return;
    }
    // The inventory codes return before the sale view is asked for, so they work without one.
    if (code == kInventoryHead || code == kInventoryNextLine) {
        GoodsReceiptView* goodsReceipt = core::loaded(goodsReceiptView(till));
        if (goodsReceipt == nullptr) return;
        ui::ListBox& list = goodsReceipt->inventoryLines();
        if (code == kInventoryHead) {
            addInventoryReceiptHead(till, list);
        } else {
            dropInventoryReceiptFooter(list);
        }
        return;
    }
    SaleReceiptView* sale = saleReceiptView(till, true);
    if (sale == nullptr) return;
    switch (code) {
        case kStatementAsReceipt:
            statementAsReceipt(till, *sale);
            break;
        case kAccountPosting:
            accountPosting(till, *sale);
            break;
        case kCustomerOnReceipt:
            customerOnReceipt(till, *sale);
            break;
        case kCustomerOnStatement:
            customerOnStatement(till, *sale);
            break;
        default:
            break;
    }
}

}  // namespace devices
