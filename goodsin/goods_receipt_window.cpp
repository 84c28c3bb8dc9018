#include "goodsin/goods_receipt_window.h"

#include "core/main_window.h"
#include "core/stand_in_call.h"

namespace goodsin {

GoodsReceiptWindow::GoodsReceiptWindow(ui::Application& app) : Form(app, "cfost") {}

void GoodsReceiptWindow::design() {
    core::attachToMainWindow(*this);
    mpanot.setMultiLine(true);
    mpanot.setHeight(780);
    osto[5].setVisible(false);
    toFrame.setCaption("Toimittaja");
    toFrame.setHeight(1150);
    for (ui::Label& arrow : Nuoli) arrow.setCaption(">");
}

void GoodsReceiptWindow::ostots(core::Till& till) {
    core::recordStandInCall(till, "cfost.ostots");
}

}  // namespace goodsin
