// The goods receipt window's own keys, which it sees before its fields: the cash drawer, the
// responsible seller, the incoming-goods note and an address label; in the pick-up notice form
// also the supplier state dialog and the pick-up notice log.

#include <string>

#include "core/entry_fields.h"
#include "core/hot_key_dialog.h"
#include "core/module_switch.h"
#include "core/program_frame.h"
#include "core/report_service.h"
#include "core/till.h"
#include "devices/cash_drawer.h"
#include "devices/label_printer.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/supplier_state_dialog.h"
#include "platform/text.h"
#include "products/incoming_goods_dialog.h"
#include "ui/colors.h"
#include "ui/key_codes.h"

namespace goodsin {

namespace {

constexpr int kStateDialogKey = 167;      // "§"
constexpr int kPickupNoticeLogKey = 189;  // "½"
// The supplier frame's caption while the state dialog is open: &H800000.
constexpr ui::Color kStateDialogFrameCaption = ui::rgb(0, 0, 128);

}  // namespace

void GoodsReceiptWindow::windowKeyDown(int& keyCode, int& shift) {
    // The supplier's address or notes has the focus: its keys are its own.
    if (inSupplierText) return;
    if (shift == (ui::kShiftMask | ui::kCtrlMask)) {
        if (keyCode == devices::cashDrawerKeyCode(till_)) {
            core::swallowKey(keyCode, shift);
            devices::openCashDrawer(till_);
        }
        return;
    }
    if (shift == ui::kCtrlMask) {
        core::swallowKey(keyCode, shift);
        const core::HotKeyDialog open(till_);
        core::programFrame(till_).showResponsibleSellerDialog(till_);
        return;
    }
    if (shift == ui::kAltMask) {
        core::swallowKey(keyCode, shift);
        if (!platform::trimRight(TNIMI2.text()).empty()) products::openIncomingGoodsDialog(till_);
    }
}

void GoodsReceiptWindow::windowKeyUp(int& keyCode, int& /*shift*/) {
    if (keyCode == ui::kKeySnapshot) {
        devices::printAddressLabel(till_, platform::trim(torek[0].text()));
    }
}

void GoodsReceiptWindow::windowKeyPress(int& keyAscii) {
    if (till_.installationVariant != "ZUZEDIZ") return;
    if (keyAscii == kStateDialogKey) {
        keyAscii = 0;
        // Not blank and not "*": a supplier.
        if (akoodi2.text() < "0") return;
        const ui::Color caption = toFrame.foreColor();
        toFrame.setForeColor(kStateDialogFrameCaption);
        {
            // Back from the dialog the field is as the user left it.
            const ui::Application::HeldFocus held(app());
            showSupplierStateDialog(till_, platform::trimRight(akoodi2.text()));
        }
        toFrame.setForeColor(caption);
    } else if (keyAscii == kPickupNoticeLogKey) {
        keyAscii = 0;
        printPickupNoticeLog();
    }
}

void GoodsReceiptWindow::printPickupNoticeLog() {
    // Without a supplier the log lists every one.
    if (platform::trim(akoodi2.text()).empty()) akoodi2.setText("*");
    core::switchModule(till_, core::kReportsJob);
    const core::ReportService& reports = core::reportService(till_);
    reports.preparePickupNoticeLog(till_);
    reports.runChosenReport(till_, "9", "901");
}

}  // namespace goodsin
