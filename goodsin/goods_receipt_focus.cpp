// The common behaviour of the goods receipt window's entry fields: the field with the focus is
// first in the tab order, so that a return to the window finds it and Tab leads back to the field
// worked in before it; it is drawn white on black and shows its help line.

#include <cstdint>

#include "core/entry_fields.h"
#include "core/field_help.h"
#include "core/installation_options.h"
#include "core/till.h"
#include "goodsin/goods_receipt_window.h"
#include "ui/colors.h"

namespace goodsin {

namespace {

// The caption of the frame not worked in: &H800000.
constexpr ui::Color kIdleFrameCaption = ui::rgb(0, 0, 128);

}  // namespace

void GoodsReceiptWindow::wireEntryFields() {
    Tkoodi2.onGotFocus = [this] {
        supplierHeader_.keepPickedCaption(false);
        productCodeEntry_.gotFocus();
    };
}

void GoodsReceiptWindow::entryFieldGotFocus(ui::TextBox& field, int16_t helpNumber) {
    field.setTabIndex(0);
    core::colourForFocus(field, true);
    core::showFieldHelp(till_, helpNumber);
}

void GoodsReceiptWindow::colourFrameWorkedIn(const ui::Frame& frame) {
    for (ui::Frame* each : {&toFrame, &inframe}) {
        each->setForeColor(each == &frame ? core::frameCaptionColour(till_) : kIdleFrameCaption);
    }
}

}  // namespace goodsin
