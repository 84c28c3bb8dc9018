/*
 * Turns the fields of the new-product dialog into a stored product. createProductFromNewDialog
 * makes its checks first (bracket, characters of the code, code already in use) and writes only
 * when all of them pass. The journal event comes before productOfDialog, because its number
 * becomes part of the product. The current module decides whether stock is counted and which
 * supplier key the product gets.
 */
#include "products/new_product.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/item_index.h"
#include "core/journal.h"
#include "core/key_register.h"
#include "core/messages.h"
#include "core/module_window.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/till.h"
#include "platform/text.h"
#include "products/caller_fields.h"
#include "products/new_product_dialog.h"
#include "products/product_field_texts.h"
#include "products/product_versions.h"

namespace products {

using namespace platform::literals;

namespace {

constexpr int16_t kInventoryIntervalDays = 365;

// The product as the dialog gives it, created at `time` by the journal's `event`; a product made
// in the goods receipt is counted in stock from the receipt's supplier on.
ProductRecord productOfDialog(core::Till& till, const NewProductDialog& cdnew, int32_t event,
                              double time) {
    ProductRecord product;
    product.code = cdnew.code;
    product.name = cdnew.TNIMI1.text();
    product.unit = cdnew.yks.text();
    // A missing key record is created here, so building the product already writes to the files
    // and belongs inside the bracket.
    product.groupKeyRecord = core::findOrCreateKeyRecord(till, "R" + cdnew.lstTry.text());
    product.classKeyRecord = core::findOrCreateKeyRecord(till, "S" + cdnew.lstTlu.text());
    product.alertLimit = storedLong(cdnew.txtHal.text());
    product.salesPrice = storedAmount(cdnew.txtMyh.text());
    product.vatPercent = storedInteger(cdnew.alv.text());
    product.averagePrice = storedAmount(cdnew.txtOsh.text());
    if (till.currentModule == core::kGoodsReceiptModule) {
        // Stock is counted from the first receipt on, which comes from this supplier.
        product.stockMode = std::string(1, static_cast<char>(StockMode::CountedZero));
        product.supplierKeyRecord =
            core::findOrCreateKeyRecord(till, "H" + receiptSupplierCode(till));
    } else {
        product.stockMode = std::string(1, static_cast<char>(StockMode::NotCounted));
        product.supplierKeyRecord = core::findOrCreateKeyRecord(till, "H*");
    }
    product.inventoryDate = time;
    product.validFrom = time;
    product.lastTouchedAt = time;
    product.storeId = till.storeRecord.storeId;
    product.recordedBy = till.signIn.sellerCode;
    product.lastLogRecord = event;
    product.previousVersion = 0;
    product.inventoryIntervalDays = kInventoryIntervalDays;
    return product;
}

}  // namespace

bool isStorableProductCode(std::string_view code) {
    // The cast matters where char is signed: a letter stored as byte 196 would otherwise be
    // negative and count as a control character. A tab, 9, is refused; an empty code passes.
    return std::none_of(code.begin(), code.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 32; });
}

void tellUnstorableProductCode(core::Till& till, std::string_view consequence) {
    till.boxes.show("Tuotekoodissa on ohjausmerkkejä, joita koodiin ei voi tallentaa. "_w +
                        std::string(consequence),
                    ui::kOkOnly + ui::kIconStop, " VIRHETILANNE");
}

NewProductOutcome createProductFromNewDialog(core::Till& till, const NewProductDialog& cdnew) {
    // Outside the bracket another till could create the same code at the same moment.
    if (till.writeModeDepth < 1) {
        throw std::logic_error("createProductFromNewDialog needs the write-mode bracket");
    }
    const std::string code = cdnew.code;
    if (!isStorableProductCode(code)) {
        tellUnstorableProductCode(till, "Uutta tuotetta ei perustettu."_w);
        return NewProductOutcome::CodeRefused;
    }
    const double time = till.transactionTime;
    // The bracket keeps this answer true until the index entry is made below.
    if (core::holdFoundItem(till, core::findItemByCode(till, code)) > 0) {
        core::showMessage(till, core::Message::productCodeExists);
        return NewProductOutcome::CodeInUse;
    }
    const int32_t event =
        core::appendItemEvent(till, core::LogRecordType::ItemCreated, code, 0, time);
    // Trailing blanks do not count: "AB12" followed by two blanks has length 4. The stored length
    // is raised when needed and not lowered here.
    const auto codeLength = static_cast<int16_t>(platform::trimRight(code).size());
    if (codeLength > core::loadControlRecord(till).longestCodeLength) {
        core::setLongestCodeLength(till, codeLength);
    }

    const ProductRecord product = productOfDialog(till, cdnew, event, time);

    platform::File& items = till.files.at(core::kItemSlot);
    // One number serves both the record and its index entry. The record is written first, so that
    // the index does not point to a record that is not there yet.
    const int32_t recordNumber = nextProductRecordNumber(items);
    core::writeRecord(items, recordNumber, product);
    core::insertItemIndexEntry(till, code, recordNumber);
    // Set after the writes, so a creation that throws leaves the till's earlier current product in
    // place.
    till.currentProduct = product;
    return NewProductOutcome::Created;
}

}  // namespace products
