// Enter or Down in the product code field Tkoodi2: the receipt ends on an empty code; a code is
// read for what it may stand for and looked up, in the shop's register, as the handheld
// terminal's goods, in the chain's register, or made a new product on the spot.

#include <cstdint>
#include <string>

#include "core/chain_register_service.h"
#include "core/entry_fields.h"
#include "core/item_index.h"
#include "core/messages.h"
#include "core/print_after_commit.h"
#include "core/till.h"
#include "devices/print_dispatch.h"
#include "devices/receipt_blocks.h"
#include "goodsin/goods_receipt_window.h"
#include "goodsin/handheld_import.h"
#include "goodsin/product_code_entry.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "products/in_store_code.h"
#include "products/new_product_dialog.h"
#include "ui/message_box.h"

namespace goodsin {

using namespace platform::literals;

namespace {

constexpr int16_t kChainDelivered = 1;
constexpr int16_t kChainNotStored = 3;

}  // namespace

void ProductCodeEntry::takeCode() {
    if (platform::trim(w_.Tkoodi2.text()).empty()) {
        endReceipt();
        return;
    }
    // A key typed or scanned after the lookup replaces the code.
    w_.Tkoodi2.setSelStart(0);
    till_.replaceOnFirstKey = core::TypeOver::Entered;
    if (!readCode()) return;
    if (lookUp()) return;
    // A product the chain's register has just delivered is looked up once more; a register that
    // keeps answering so without the product arriving must not hold the receipt.
    const int16_t chain =
        core::chainRegister(till_).lookUp(till_, platform::trim(w_.Tkoodi2.text()));
    if (chain == kChainDelivered && lookUp()) return;
    if (chain == kChainNotStored) {
        // Told already: the code stays for the next Enter to ask again.
        w_.Tkoodi2.setFocus();
        return;
    }
    notFound();
}

// The vouchers of the receipt printed (nothing without a posted line) and the next supplier.
void ProductCodeEntry::endReceipt() {
    {
        // Each line was stored as it was posted: only the print can fail now.
        const core::PrintAfterCommit printing(
            till_, "Tavaran vastaanoton rivit on tallennettu."_w,
            "Kun kirjoitin ja levy toimivat, tulosta tosite raporttien päiväkirjasta "
            "OSTOPÄIVÄKIRJA (2). Älä kirjaa tavaroita uudelleen."_w);
        devices::dispatchPrintList(till_, core::DocumentKind::goodsReceipt);
    }
    // A print that could not be stored was told and left the voucher open: the next Enter on the
    // empty code prints it.
    if (w_.voucherHasLines(till_)) return;
    devices::composeReceiptBlock(till_, devices::receipt_block::kClearKassaReceipt);
    core::colourForFocus(w_.Tkoodi2, false);
    w_.akoodi2.setText("");
    w_.akoodi2.setFocus();
}

bool ProductCodeEntry::readCode() {
    const std::string code = platform::trimRight(w_.Tkoodi2.text());
    if (code.size() != kGoodsCodeLength) return true;
    if (code.starts_with(";")) {
        // A card swiped into the wrong field.
        w_.Tkoodi2.setText("");
        core::showMessage(till_, core::Message::cardReadInCodeField);
        return false;
    }
    if (const auto inStore = products::decodeInStoreCode(code)) {
        w_.Tkoodi2.setText(inStore->productCode);
    }
    return true;
}

bool ProductCodeEntry::lookUp() {
    if (core::holdFoundItem(
            till_,
            core::findItemByCode(till_, platform::left(w_.Tkoodi2.text(), kGoodsCodeLength))) > 0) {
        products::showFoundItem(till_);
        return true;
    }
    if (platform::trim(w_.Tkoodi2.text()) == "§"_w) {
        takeHandheldGoods(till_);
        return true;
    }
    return false;
}

void ProductCodeEntry::notFound() {
    const std::string supplier = platform::trimRight(w_.akoodi2.text());
    if (till_.installationVariant == "ZUZEDIZ" && (supplier.empty() || supplier == "*")) {
        till_.boxes.show(" Tyhjään noutoilmoitukseen ei saa perustaa tuotteita "_w,
                         ui::kOkOnly + ui::kIconExclamation, " Huomautus");
        w_.Tkoodi2.setText("");
        w_.Tkoodi2.setFocus();
        return;
    }
    if (till_.registry.get("Asiakas", "Lentotuote", "Ei") != "Ei") {
        if (!products::askNewProduct(till_, platform::trim(w_.Tkoodi2.text()), w_.akoodi2)) return;
        products::showFoundItem(till_);
        w_.Tkoodi2.setEnabled(true);
        return;
    }
    core::showMessage(till_, core::Message::productNotFound);
    w_.Tkoodi2.setFocus();
}

}  // namespace goodsin
