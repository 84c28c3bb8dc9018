#include "sale/product_code_lookup.h"

#include <string>
#include <vector>

#include "admin/chain_register.h"
#include "core/item_index.h"
#include "core/messages.h"
#include "core/till.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/found_item_display.h"
#include "products/in_store_code.h"
#include "products/new_product_dialog.h"
#include "products/spare_part_price_list.h"
#include "sale/item_list_companion.h"
#include "sale/line_selection_end.h"
#include "sale/product_code_field.h"
#include "sale/sale_window.h"
#include "sale/stored_document_dialog.h"
#include "sale/stored_documents.h"
#include "ui/application.h"

namespace sale {

using namespace platform::literals;

namespace {

const std::string kSectionSign = "§"_w;

enum class Found { Shown, Taken, NotFound };

// What the code stands for before it is looked up; false when the key ends here.
bool readCodeForLineEntry(core::Till& till, SaleWindow& w) {
    w.Tkoodi0.setSelStart(0);
    // A key typed after a failed lookup replaces the code.
    till.replaceOnFirstKey = core::TypeOver::CodeTaken;
    const std::string code = platform::trimRight(w.Tkoodi0.text());
    if (code.size() == kProductCodeLength) {
        if (code.starts_with(";")) {
            w.Tkoodi0.setText("");
            core::showMessage(till, core::Message::cardReadInCodeField);
            return false;
        }
        w.keepInStoreValue("");
        if (const auto inStore = products::decodeInStoreCode(code)) {
            w.keepInStoreValue(inStore->value);
            w.Tkoodi0.setText(inStore->productCode);
        }
    }
    const std::string trimmed = platform::trim(w.Tkoodi0.text());
    if (trimmed.starts_with(kSectionSign) && trimmed != kSectionSign) {
        const std::string taken = products::lookUpSparePartCode(till, w.Tkoodi0.text());
        if (taken != w.Tkoodi0.text()) w.Tkoodi0.setText(taken);
        if (platform::trim(taken).empty()) return false;
    }
    return true;
}

// The stored recipe whose quick code is the code: "<code>.0IX" or "<code>.0ID" in any letter
// case; "" when there is none. The name must match whole, so that a code holding "*" names no
// other recipe.
std::string recipeFile(const core::Till& till, const std::string& code) {
    if (code.empty()) return {};
    const std::string wanted = platform::upperCase(code) + ".0I";
    for (const std::string& name : platform::listFolder(till.dataFolder, code + ".0I?")) {
        const std::string upper = platform::upperCase(name);
        if (upper.size() == wanted.size() + 1 && upper.starts_with(wanted) &&
            (upper.back() == 'X' || upper.back() == 'D')) {
            return name;
        }
    }
    return {};
}

void takeRecipe(core::Till& till, SaleWindow& w, const std::string& name) {
    StoredDocumentDialog& rows = till.app->form<StoredDocumentDialog>();
    rows.List1.clear();
    rows.List1.addItem(name);
    const bool deletedOnceTaken = platform::upperCase(name).back() == 'X';
    takeStoredDocumentIntoSale(
        till, deletedOnceTaken ? StoredDocumentMode::Recipe : StoredDocumentMode::KeptRecipe);
    w.Tkoodi0.setEnabled(true);
    w.Tkoodi0.setFocus();
    till.app->form<StoredDocumentDialog>().forgetMark();
}

Found lookUpLocally(core::Till& till, SaleWindow& w) {
    const std::string code = platform::left(w.Tkoodi0.text(), kProductCodeLength);
    if (core::holdFoundItem(till, core::findItemByCode(till, code)) > 0) {
        products::showFoundItem(till);
        return Found::Shown;
    }
    const std::string recipe = recipeFile(till, platform::trim(code));
    if (!recipe.empty()) {
        takeRecipe(till, w, recipe);
        return Found::Taken;
    }
    if (platform::trim(w.Tkoodi0.text()) == kSectionSign) {
        takeItemListFromCompanion(till);
        return Found::Taken;
    }
    return Found::NotFound;
}

void offerNewProduct(core::Till& till, SaleWindow& w) {
    if (!products::askNewProduct(till, platform::trim(w.Tkoodi0.text()), w.akoodi0)) return;
    products::showFoundItem(till);
    w.Tkoodi0.setEnabled(true);
}

}  // namespace

void lookUpProductCode(core::Till& till) {
    SaleWindow& w = saleWindow(till);
    if (!lineSelected(w)) {
        if (!readCodeForLineEntry(till, w)) return;
    } else if (platform::trim(w.Tkoodi0.text()) == platform::trim(w.recalledLineCode())) {
        // The recalled line's own code: only its amounts are to change.
        w.Mkpl.setFocus();
        return;
    }

    Found found = lookUpLocally(till, w);
    if (found == Found::NotFound) {
        w.Tkoodi0.setText(platform::trim(w.Tkoodi0.text()));
        // A product the chain's register has just delivered is looked up once more; a register
        // that keeps answering so without the product arriving must not hold the till.
        const int16_t chain = admin::lookUpChainRegister(till, w.Tkoodi0.text());
        if (chain == 1) found = lookUpLocally(till, w);
        if (chain == 3) {
            // Not stored, and told so: the code stays for the next Enter to ask again.
            w.Tkoodi0.setFocus();
            return;
        }
    }
    if (found != Found::NotFound) return;

    if (till.registry.get("Asiakas", "Lentotuote", "Ei") == "Ei") {
        core::showMessage(till, core::Message::productNotFound);
        w.Tkoodi0.setFocus();
        return;
    }
    offerNewProduct(till, w);
}

}  // namespace sale
