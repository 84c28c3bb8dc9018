#include "devices/goods_receipt_print.h"

#include <cstddef>
#include <string>
#include <utility>

#include "core/amount_format.h"
#include "core/companion_start.h"
#include "core/main_window.h"
#include "core/till.h"
#include "core/told_change.h"
#include "customers/payment_terms.h"
#include "devices/devices_state.h"
#include "devices/goods_receipt_view.h"
#include "devices/owed_goods_receipt.h"
#include "devices/print_list_copy.h"
#include "devices/printer_backends.h"
#include "devices/receipt_printing.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/controls.h"

namespace devices {
namespace {

using namespace platform::literals;

// How long the wait for the purchase-ledger companion rests between its looks.
constexpr int kCompanionPollMs = 50;

bool purchaseBoxTicked(core::Till& till) {
    return documentAllowed(till, document_code::kPurchasePostings);
}

// The supplier's name is the first line of its address block, else the supplier code.
std::string supplierName(GoodsReceiptView& receipt) {
    const std::string address = receipt.supplierAddress();
    std::string name = address.substr(0, address.find("\r\n"));
    return name.empty() ? receipt.supplierCode().text() : name;
}

void showMainWindow(core::Till& till, bool visible) {
    if (till.app != nullptr) core::mainWindow(till).setVisible(visible);
}

void handOverToPurchaseLedger(core::Till& till, GoodsReceiptView& receipt) {
    const std::string program = till.programFolder + "osto.exe";
    if (core::findCompanion(till, program).empty()) return;
    const platform::Currency value = receipt.voucherValue(till);
    if (value == platform::Currency()) return;
    const std::string amount = core::commaToPoint(core::formatTwoDecimals(value));
    const std::string argument =
        supplierName(receipt) + "\t" + amount + "\t" + customers::currentPaymentTerm(till);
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

GoodsReceiptPrint goodsReceiptPrintOf(core::Till& till, GoodsReceiptView& receipt) {
    return {listLines(&receipt.inventoryLines(), false), listLines(&receipt.voucherLines(), false),
            customers::isCashPurchaseTerm(till)};
}

bool goodsReceiptPrintsAnything(const core::Till& till, const GoodsReceiptPrint& print) {
    const char* voucherCode =
        print.cashPurchase ? document_code::kTillTransactions : document_code::kPurchasePostings;
    if (receiptPrinterSet(till)) {
        return (!print.inventoryPart.empty() &&
                documentAllowed(till, document_code::kInventoryTransactions)) ||
               (!print.voucher.empty() && documentAllowed(till, voucherCode));
    }
    return !print.cashPurchase && !print.voucher.empty() && receiptPortIsA4(till, "") &&
           documentAllowed(till, document_code::kPurchasePostings);
}

void printGoodsReceiptDocuments(core::Till& till, const GoodsReceiptPrint& print) {
    if (!print.inventoryPart.empty()) {
        fillPrintBuffer(till, print.inventoryPart);
        printReceiptBuffer(till, document_code::kInventoryTransactions);
    }
    fillPrintBuffer(till, print.voucher);
    if (print.cashPurchase) {
        printReceiptBuffer(till, document_code::kTillTransactions);
    } else {
        printReceiptBuffer(till, document_code::kPurchasePostings);
        if (receiptPortIsA4(till, "") && purchaseBoxTicked(till)) printBufferOnA4(till);
    }
}

void printGoodsReceiptVoucher(core::Till& till) {
    // The voucher is the goods receipt window's: without the window there is none to print.
    GoodsReceiptView* receipt = goodsReceiptView(till);
    if (receipt == nullptr || !receipt->voucherHasLines(till)) return;
    const platform::Currency inventoryTotal = till.devices.inventoryVoucherTotal;
    const std::size_t takenBefore = till.devices.handOversTakenInBrackets;
    // A printer that took the voucher before its bracket was taken back has printed it: the run
    // made again stores it and drops the copy the printer already took.
    const auto notStoredNow = [&]() -> std::pair<std::string, std::string> {
        if (till.devices.handOversTakenInBrackets == takenBefore)
            return {"Ostokuittia ei tulostettu"_w,
                    "Kuitti on yhä auki: Enter tyhjässä tuotekoodissa tulostaa sen."_w};
        return {"Ostokuitti tulostui, mutta sitä ei tallennettu"_w,
                "Kuitti on yhä auki: Enter tyhjässä tuotekoodissa tallentaa sen tulostamatta "
                "sitä uudelleen."_w};
    };
    const bool stored = core::changeInToldBracket(
        till,
        {"Ostokuittia ei tulostettu"_w,
         "Kuitti on yhä auki: Enter tyhjässä tuotekoodissa tulostaa sen."_w,
         "Ostokuitti on tallessa ja tulostuu", notStoredNow},
        [&] {
            // The print owed since the voucher's lines were stored is this one.
            settleOwedGoodsReceipt(till);
            if (hasLines(&receipt->inventoryLines()))
                till.devices.inventoryVoucherTotal = platform::Currency();
            printGoodsReceiptDocuments(till, goodsReceiptPrintOf(till, *receipt));
        },
        [&] { till.devices.inventoryVoucherTotal = inventoryTotal; });
    if (!stored) return;
    // The voucher's number was taken with its first line; the stored print ends the voucher.
    receipt->endVoucherNumber(till);
    receipt->endVoucherLines(till);

    handOverToPurchaseLedger(till, *receipt);
}

}  // namespace devices
