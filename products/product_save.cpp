#include "products/product_save.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/date_format.h"
#include "core/item_index.h"
#include "core/journal.h"
#include "core/key_register.h"
#include "core/module_window.h"
#include "core/number_series.h"
#include "core/record_files.h"
#include "core/till.h"
#include "core/window_views.h"
#include "devices/devices_state.h"
#include "devices/receipt_blocks.h"
#include "devices/receipt_text.h"
#include "platform/file.h"
#include "platform/text.h"
#include "products/inventory_receipt.h"
#include "products/new_product.h"
#include "products/product_field_texts.h"
#include "products/product_file_name.h"
#include "products/product_keys.h"
#include "products/product_versions.h"
#include "products/product_window.h"
#include "products/serial_number_dialogs.h"

namespace products {

using namespace platform::literals;

namespace {

constexpr int16_t kInventoryVoucherSeries = 3;
// The key of the supplier the form names, created when new; nothing when it names none.
std::optional<int32_t> formSupplier(core::Till& till, const ProductWindow& cftuo) {
    if (!cftuo.supplierCode) return std::nullopt;
    return core::findOrCreateKeyRecord(till, "H" + *cftuo.supplierCode);
}

// The key of a group ("R") or class ("S") name, created when missing and marked active.
int32_t activeKey(core::Till& till, char type, const std::string& name) {
    const int32_t number = core::findOrCreateKeyRecord(till, std::string(1, type) + name);
    core::setKeyRecordFlag(till, "0");
    return number;
}

// The record as the form's fields give it, on the stored product (or zeros for a new one).
ProductRecord fromForm(core::Till& till, ProductWindow& cftuo, ProductRecord record) {
    record.groupKeyRecord = activeKey(till, 'R', cftuo.tryh[0].text());
    record.code = platform::trimRight(cftuo.Tkoodi1.text());
    record.name = cftuo.TNIMI1.text();
    const std::string unitField = cftuo.tryh[3].text();
    record.unit = unitField;
    record.notes = cftuo.mpanot.text();
    const PackContent content = packContentOf(unitField);
    record.contentQuantity = content.quantity;
    record.contentUnit = content.measure;
    if (const auto supplier = formSupplier(till, cftuo)) record.supplierKeyRecord = *supplier;
    record.alertLimit = storedLong(cftuo.tryh[7].text());
    record.salesPrice = storedAmount(cftuo.tryh[2].text());
    record.secondPrice = storedAmount(cftuo.tryh[9].text());
    record.vatPercent = storedInteger(cftuo.tryh[4].text());
    record.inventoryIntervalDays = cftuo.inventoryIntervalDays;
    record.classKeyRecord = activeKey(till, 'S', cftuo.tryh[1].text());

    // "EI LASKETA" or nothing keeps the product outside stock accounting; "0" counts it from zero.
    const std::string stockText = cftuo.tryh[6].text();
    record.stockQuantity = storedAmount(stockText);
    char mode = static_cast<char>(StockMode::CountedNonZero);
    if (record.stockQuantity == Currency{}) mode = stockText.empty() ? ' ' : stockText[0];
    if (mode == ' ') mode = static_cast<char>(StockMode::NotCounted);
    record.stockMode = std::string(1, mode);
    record.averagePrice = storedAmount(cftuo.tryh[5].text());
    record.storeId = till.storeRecord.storeId;
    record.recordedBy = till.signIn.sellerCode;
    return record;
}

// The serials counted for a serial-numbered product are posted under the reference of the
// inventory line this save will book; true when they changed the serials in stock. The dialog
// holding them is unloaded only once the save is stored, so that a save taken back posts them
// again when it is made again.
bool postCountedSerials(core::Till& till, const ProductRecord& record) {
    bool changed = false;
    if (isSerialNumberProduct(till, record.name.view(), record.notes.view())) {
        if (auto* cdser2 = core::loaded(core::existingWindow<InventorySerialDialog>(till))) {
            changed = cdser2->PutData(inventorySerialReference(till));
        }
    }
    core::runAfterCommit(till, [](core::Till& stored) { discardInventorySerials(stored); });
    return changed;
}

int32_t appendInventoryLine(core::Till& till, const ProductRecord& before,
                            const ProductRecord& after) {
    char voucher[16];
    std::snprintf(voucher, sizeof voucher, "%06d",
                  core::advanceNumberSeries(till, kInventoryVoucherSeries, 1));
    core::LogRecord line;
    line.setType(core::LogRecordType::InventoryLine);
    line.voucherNumber = voucher;
    line.lineNumber = "000";
    line.eventTime = till.transactionTime;
    line.storeId = till.storeRecord.storeId;
    line.tillId = till.storeRecord.tillId;
    line.userCode = till.signIn.sellerCode;
    line.itemCode = after.code.view();
    line.amount1 = platform::times(after.stockQuantity, after.averagePrice) -
                   platform::times(before.stockQuantity, before.averagePrice);
    line.amount2 = after.averagePrice;
    line.amount3 = after.stockQuantity;
    line.amount4 = before.stockQuantity;
    line.amount5 = before.averagePrice;
    line.productChainLink = after.lastLogRecord;
    const int32_t number = core::appendLogRecord(till, line);
    till.devices.inventoryVoucherTotal += line.amount1;
    return number;
}

// A new product: its "P" event, the record appended and its index entry.
ProductRecord appendNewProduct(core::Till& till, ProductWindow& cftuo, ProductRecord record,
                               int32_t recordNumber) {
    const double time = till.transactionTime;
    const std::string code = platform::trimRight(record.code.view());
    const auto codeLength = static_cast<int16_t>(code.size());
    if (codeLength > core::loadControlRecord(till).longestCodeLength) {
        core::setLongestCodeLength(till, codeLength);
    }
    record.lastLogRecord =
        core::appendItemEvent(till, core::LogRecordType::ItemCreated, code, 0, time);
    record.validFrom = time;
    record.supplierKeyRecord = core::findOrCreateKeyRecord(till, "H*");
    if (const auto supplier = formSupplier(till, cftuo)) record.supplierKeyRecord = *supplier;
    record.previousVersion = 0;
    record.lastTouchedAt = time;
    core::writeRecord(till.files.at(core::kItemSlot), recordNumber, record);
    core::insertItemIndexEntry(till, code, recordNumber);
    return record;
}

// A form ".0IF" dropped beside the product becomes its ".0IM", replacing the one before.
void takeSavedForm(core::Till& till, std::string_view code) {
    const std::string dropped = productFilePath(till, code, "0IF");
    if (!platform::fileExists(dropped)) return;
    core::renameWithBracket(till, dropped, productFilePath(till, code, "0IM"));
}

// Against the stored product: a group or class it leaves is passivated, and the inventory date
// is now unless an import changes a stored product. A new product was nothing before, under the
// name it is saved with.
void compareWithStored(core::Till& till, ProductRecord& before, ProductRecord& record, bool exists,
                       char caller, double time) {
    if (exists) {
        // The product still counts once for its old group or class, hence the threshold of two.
        if (before.groupKeyRecord != record.groupKeyRecord) {
            passivateUnusedProductKey(till, before.groupKeyRecord);
        }
        if (before.classKeyRecord != record.classKeyRecord) {
            passivateUnusedProductKey(till, before.classKeyRecord);
        }
        if (caller != kProductImportModule) record.inventoryDate = time;
    } else {
        record.inventoryDate = time;
        before.name = record.name;
    }
}

// A changed stock or average price: its inventory line, the record at `written` stamped with it
// at `time`,
// and the lines on the window's receipt (its head first when the receipt is empty).
void writeInventoryChange(core::Till& till, ProductWindow& cftuo, const ProductRecord& before,
                          ProductRecord& record, int32_t written, double time) {
    record.lastLogRecord = appendInventoryLine(till, before, record);
    record.inventoryDate = time;
    record.lastTouchedAt = time;
    core::writeRecord(till.files.at(core::kItemSlot), written, record);
    if (cftuo.tuolista.listCount() == 0) {
        cftuo.piFrame.setCaption("Kuitti");
        devices::addInventoryReceiptHead(till, cftuo.tuolista);
        cftuo.tnayta(0, 0);
    }
    addInventoryReceiptLines(till, cftuo.tuolista, before, record);
}

void afterTheWrites(core::Till& till, ProductWindow& cftuo, char caller) {
    // The event log is drawn only in the product window itself.
    if (caller != core::kProductsModule) return;
    const ProductRecord& product = till.currentProduct;
    cftuo.Label5.setCaption(till.installationVariant == "ZUZEDIZ" && cftuo.tryh[8].visible()
                                ? "(inventoitu " + core::formatDateLong(product.inventoryDate) + ")"
                                : "");
    devices::composeReceiptText(till, devices::receipt_text::kProductHistory);
    cftuo.Tkoodi1.setFocus();
}

}  // namespace

ProductSaveOutcome saveProductFromForm(core::Till& till, ProductWindow& cftuo) {
    return saveProductFromForm(till, cftuo, till.currentModule);
}

ProductSaveOutcome saveProductFromForm(core::Till& till, ProductWindow& cftuo, char caller) {
    // Inside the bracket no other till changes the product, its versions or the journal between
    // the reads below and the writes.
    if (till.writeModeDepth < 1) {
        throw std::logic_error("saveProductFromForm needs the write-mode bracket");
    }
    const std::string code = platform::trimRight(cftuo.Tkoodi1.text());
    if (code.empty()) {
        cftuo.Tkoodi1.setFocus();
        return ProductSaveOutcome::NoCode;
    }
    if (!isStorableProductCode(code)) {
        tellUnstorableProductCode(till, "Tuotetta ei tallennettu."_w);
        return ProductSaveOutcome::CodeRefused;
    }
    const int32_t newRecordNumber = nextProductRecordNumber(till.files.at(core::kItemSlot));
    const int32_t recordNumber = core::holdFoundItem(till, core::findItemByCode(till, code));
    const bool exists = recordNumber > 0;
    // The product as stored; a new one was nothing before, under the name it is saved with.
    ProductRecord before = till.currentProduct;
    const double time = till.transactionTime;

    ProductRecord record = fromForm(till, cftuo, before);
    compareWithStored(till, before, record, exists, caller, time);
    bool inventoryDue =
        record.stockQuantity != before.stockQuantity || record.averagePrice != before.averagePrice;
    if (postCountedSerials(till, record)) inventoryDue = true;

    const int32_t written = exists ? recordNumber : newRecordNumber;
    record = exists ? writeProductChange(till, recordNumber, record)
                    : appendNewProduct(till, cftuo, record, newRecordNumber);
    if (inventoryDue) writeInventoryChange(till, cftuo, before, record, written, time);
    till.currentProduct = record;
    takeSavedForm(till, code);
    afterTheWrites(till, cftuo, caller);
    return ProductSaveOutcome::Saved;
}

}  // namespace products
