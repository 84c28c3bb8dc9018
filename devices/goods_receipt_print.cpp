#include "devices/goods_receipt_print.h"

#include "core/amount_format.h"
#include "core/companion_start.h"
#include "core/main_window.h"
#include "core/number_series.h"
#include "core/till.h"
#include "core/write_mode_scope.h"
#include "devices/print_list_copy.h"
#include "devices/printer_backends.h"
#include "devices/receipt_printing.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/controls.h"

namespace devices {
namespace {

using namespace platform::literals;

constexpr int16_t kPurchaseVoucherSeries = 2;
// How long the wait for the purchase-ledger companion rests between its looks.
constexpr int kCompanionPollMs = 50;

std::string textOf(core::Till& till, const char* form, const char* name, int index = -1) {
    const auto* box = dynamic_cast<const ui::TextBox*>(windowControl(till, form, name, index));
    return box == nullptr ? std::string() : box->text();
}

bool purchaseBoxTicked(core::Till& till) {
    return documentAllowed(till, document_code::kPurchasePostings);
}

// The supplier's name is the first line of its address block, else the supplier code.
std::string supplierName(core::Till& till) {
    const std::string address = textOf(till, "cfost", "torek", 0);
    std::string name = address.substr(0, address.find("\r\n"));
    return name.empty() ? textOf(till, "cfost", "akoodi2") : name;
}

void showMainWindow(core::Till& till, bool visible) {
    if (till.app != nullptr) core::mainWindow(till).setVisible(visible);
}

void handOverToPurchaseLedger(core::Till& till) {
    const std::string program = till.programFolder + "osto.exe";
    if (core::findCompanion(till, program).empty()) return;
    if (till.goodsin.goodsReceiptValue == platform::Currency()) return;
    const std::string amount =
        core::commaToPoint(core::formatTwoDecimals(till.goodsin.goodsReceiptValue));
    const std::string argument =
        supplierName(till) + "\t" + amount + "\t" + textOf(till, "cdmeh", "kysytxt");
    showMainWindow(till, false);
    if (core::startCompanion(till, program, argument, platform::WindowStyle::NormalFocus)) {
        // The companion's window lives as long as its process; the windows keep running meanwhile.
        while (core::companionRunning(till, program)) {
            if (till.app != nullptr) till.app->doEvents();
            till.clock.sleepMs(kCompanionPollMs);
        }
    }
    showMainWindow(till, true);
}

}  // namespace

void printGoodsReceiptVoucher(core::Till& till) {
    goodsin::GoodsInState& voucher = till.goodsin;
    if (voucher.goodsReceiptLineCount == 0) return;
    core::WriteModeScope bracket(till);
    core::advanceNumberSeries(till, kPurchaseVoucherSeries, 1);
    if (ui::Control* supplier = windowControl(till, "cfost", "akoodi2")) supplier->setTag("");

    const ui::ListBox* inventoryPart = windowList(till, "cfost", "ostlistb");
    if (hasLines(inventoryPart)) {
        voucher.inventoryVoucherTotal = platform::Currency();
        copyListToBuffer(till, inventoryPart, false);
        printReceiptBuffer(till, document_code::kInventoryTransactions);
    }
    voucher.goodsReceiptLineCount = 0;
    copyListToBuffer(till, windowList(till, "cfost", "ostlista"), false);
    const std::string term = platform::upperCase(textOf(till, "cdmeh", "kysytxt"));
    if (term.find("KÄTEI"_w) != std::string::npos) {
        printReceiptBuffer(till, document_code::kTillTransactions);
    } else {
        printReceiptBuffer(till, document_code::kPurchasePostings);
        if (receiptPortIsA4(till, "") && purchaseBoxTicked(till)) printBufferOnA4(till);
    }
    bracket.leave();

    handOverToPurchaseLedger(till);
}

}  // namespace devices
