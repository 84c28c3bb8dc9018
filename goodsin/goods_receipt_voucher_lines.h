#pragma once
// The lines a goods-receipt posting adds to the two voucher texts of cfost, each of which always
// ends with a whole footer: a posting takes the previous footer off, adds its lines and a footer
// with the new totals.
//
// The purchase voucher (ostlista, headed by ostots): every posting adds line A (the code and the
// name) and line B (quantity, unit, net price and net total; an order line the quantity as typed;
// the pick-up notice variant "ZUZEDIZ" the sales price and its total), then a footer of 10 lines
// (8 in the pick-up notice variant) with the totals, the supplier and the voucher line
// " OST TOS <till>-<number>  <date> <time>", the number being the one the print will take.
//
// The inventory voucher (ostlistb): every "I" record adds its product line (the name, the stock
// and average price before) and its result line (the code, the counted stock and the valuation
// price), then a footer of 8 lines with the running inventory total, the seller and
// " INV TOS <till>-<the record's number>  <date> <time>".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/log_record.h"
#include "platform/currency.h"
#include "products/product_record.h"

namespace core {
struct Till;
}  // namespace core

namespace ui {
class ListBox;
}  // namespace ui

namespace goodsin {

// One posted line as the purchase voucher shows it.
struct PurchaseVoucherEntry {
    std::string code;          // the product code
    std::string name;          // the name as the line showed it (TNIMI2)
    std::string unit;          // the product's unit as stored
    std::string quantityText;  // osto(0) as typed: shown for an order line
    bool orderLine = false;
    platform::Currency quantity;
    platform::Currency purchasePrice;  // the net price per unit osto(1)
    platform::Currency netTotal;       // the unit price times the quantity
    platform::Currency salesPrice;
};

bool isPickUpNoticeVariant(const core::Till& till);

std::string purchaseLineA(std::string_view code, std::string_view name);
std::string purchaseLineB(const core::Till& till, const PurchaseVoucherEntry& entry);
// The footer with the voucher's totals as they stand; `supplier` the supplier field's text.
std::vector<std::string> purchaseVoucherFooter(const core::Till& till, std::string_view supplier,
                                               int32_t voucherNumber);
// Lines A and B of the entry in place of the previous footer, then the new footer; in the pick-up
// notice variant the entry's goods at their sales price are first added to its total.
void addPurchaseVoucherLines(core::Till& till, ui::ListBox& ostlista,
                             const PurchaseVoucherEntry& entry, std::string_view supplier,
                             int32_t voucherNumber);

// The head when the list is empty, else the previous footer off; then the record's two lines and
// the footer. The record's value change is first added to the running inventory total.
void addInventoryVoucherLines(core::Till& till, ui::ListBox& ostlistb,
                              const core::LogRecord& inventory,
                              const products::ProductRecord& product);

}  // namespace goodsin
