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

// Help lines of the fields.
constexpr int16_t kNotesHelp = 102;
constexpr int16_t kProductNameHelp = 13;
// osto(0) to osto(7); osto(5) only takes the posting.
constexpr int16_t kPurchaseFieldHelp[] = {24, 25, 26, 127, 112, 0, 126, 111};
constexpr int kPostingField = 5;

}  // namespace

void GoodsReceiptWindow::wireEntryFields() {
    Tkoodi2.onGotFocus = [this] {
        supplierHeader_.keepPickedCaption(false);
        productCodeEntry_.gotFocus();
    };
    TNIMI2.onGotFocus = [this] { entryFieldGotFocus(TNIMI2, kProductNameHelp); };
    TNIMI2.onLostFocus = [this] { core::colourForFocus(TNIMI2, false); };
    mpanot.onGotFocus = [this] { entryFieldGotFocus(mpanot, kNotesHelp); };
    mpanot.onLostFocus = [this] { core::colourForFocus(mpanot, false); };
    osto.onGotFocus = [this](int index) {
        if (index != kPostingField) entryFieldGotFocus(osto[index], kPurchaseFieldHelp[index]);
    };
    osto.onLostFocus = [this](int index) {
        if (index != kPostingField) core::colourForFocus(osto[index], false);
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
