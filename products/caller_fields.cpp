#include "products/caller_fields.h"

#include "core/named_window.h"
#include "core/till.h"

namespace products {

namespace {

constexpr char kGoodsReceiptModule = '2';

}  // namespace

ui::TextBox* callerCodeField(core::Till& till) {
    if (till.currentModule == kGoodsReceiptModule) {
        const auto receipt = core::namedWindow(till, "cfost");
        return receipt ? &receipt->text("Tkoodi2") : nullptr;
    }
    const auto sale = core::namedWindow(till, "cfmyy");
    return sale ? &sale->text("Tkoodi0") : nullptr;
}

std::string receiptSupplierCode(core::Till& till) {
    const auto receipt = core::namedWindow(till, "cfost");
    return receipt ? receipt->text("akoodi2").text() : std::string();
}

}  // namespace products
