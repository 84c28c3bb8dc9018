/*
 * Connects the goods receipt form's events to their handlers and opens the product, supplier,
 * group and address lists. Search keys are caught in the fields' key handlers before
 * supplierHeader_ sees them, and the arrow buttons open lists without a shift state. Both ways end
 * in search::openFromField, which gets the field's text and a caller object for the list.
 */
#include "goodsin/goods_receipt_window.h"

#include "core/main_window.h"
#include "core/till.h"
#include "platform/text.h"
#include "search/search_openers.h"
#include "ui/application.h"
#include "ui/message_box.h"

namespace goodsin {

using namespace platform::literals;

namespace {
// The supplier frame's height while the supplier list hangs below it.
constexpr int kFrameHeightWithList = 6330;
}  // namespace

GoodsReceiptWindow::GoodsReceiptWindow(ui::Application& app, core::Till& till)
    : Form(app, "cfost"), till_(till) {
    onLoad = [this] { placeAndColour(); };
    onKeyDown = [this](int& keyCode, int& shift) { windowKeyDown(keyCode, shift); };
    onKeyUp = [this](int& keyCode, int& shift) { windowKeyUp(keyCode, shift); };
    onKeyPress = [this](int& keyAscii) { windowKeyPress(keyAscii); };
    wireEntryFields();
    supplierHeader_.wire();
    productCodeEntry_.wire();
    lineNameAndNotes_.wire();
    purchaseLineFields_.wire();
    // These handlers are assigned after the wire() calls, so they are the ones that stand should a
    // wire() set the same event. They must therefore pass the remaining keys on to supplierHeader_
    // themselves.
    akoodi2.onKeyDown = [this](int& key, int& shift) {
        if (search::takeSearchKey(key)) {
            openSupplierList(shift);
            return;
        }
        supplierHeader_.codeKeyDown(key, shift);
    };
    tryhma.onKeyDown = [this](int index, int& key, int& shift) {
        // The index is tested first, so takeSearchKey is not even asked for the other boxes and
        // their keys go straight on to supplierHeader_.
        if (index == 11 && search::takeSearchKey(key)) {
            openGroupList(shift);
            return;
        }
        supplierHeader_.discountOrGroupKeyDown(index, key, shift);
    };
    torek.onKeyDown = [this](int index, int& key, int& shift) {
        if (index == 0 && till_.installationVariant == "ZUZEDIZ" && search::takeSearchKey(key)) {
            search::openFromField(till_, "N", "N", platform::upperCase(torek[0].text()),
                                  addressListCaller(), shift);
            return;
        }
        supplierHeader_.textBlockKeyDown(index, key, shift);
    };
    Nuoli[9].onClick = [this] { openProductList(std::nullopt); };
    Nuoli[10].onClick = [this] { openSupplierList(std::nullopt); };
    Nuoli[22].onClick = [this] { openGroupList(std::nullopt); };
}

void GoodsReceiptWindow::captionPartyFrame(const std::string& caption) {
    toFrame.setCaption(caption);
    voucherSupplierCaption_ = caption;
}

void GoodsReceiptWindow::openProductList(std::optional<int> shift) {
    search::openFromField(till_, "T", std::nullopt, Tkoodi2.text(), productListCaller(), shift);
}

void GoodsReceiptWindow::openSupplierList(std::optional<int> shift) {
    toFrame.setHeight(kFrameHeightWithList);
    refresh();
    // The pick-up notices look a supplier up by its address: a new search by a text forgets the
    // previous supplier's.
    if (till_.installationVariant == "ZUZEDIZ" && !platform::trimRight(akoodi2.text()).empty()) {
        // A code field holding only spaces counts as empty and leaves the address and group as
        // they are. akoodi2 itself is not cleared, because its text is what the search below
        // starts from.
        for (ui::TextBox* field : {&torek[0], &torek[1], &tryhma[11]}) field->setText("");
    }
    search::openFromField(till_, "H", "H", akoodi2.text(), supplierListCaller(), shift);
}

void GoodsReceiptWindow::openGroupList(std::optional<int> shift) {
    search::openFromField(till_, "G", "G", tryhma[11].text(), supplierGroupListCaller(), shift);
}

}  // namespace goodsin
