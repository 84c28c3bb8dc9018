/*
 * Builds the data set through the core's own record and index functions. The constructor writes
 * the control record, opens the files and makes the header keys; only then can keys and products
 * be added. Each addition runs in a write bracket of its own and is committed before its record
 * number is returned, so a later lookup or storedProduct() works on finished records.
 */
#include "tests/support/product_data_set.h"

#include <stdexcept>
#include <string>

#include "core/control_record.h"
#include "core/item_index.h"
#include "core/key_register.h"
#include "core/record_files.h"
#include "core/write_mode_scope.h"
#include "customers/key_info_record.h"
#include "tests/support/record_bytes.h"

namespace testing_support {

namespace {
// One fixed moment for the control record and the sample product's dates, so they do not vary with
// the clock.
constexpr double kCreated = 45'000.25;
}  // namespace

ProductDataSet::ProductDataSet(TestTill& till) : till_(till) {
    // Written before manageDataFiles opens the data files, so the set already has its control
    // record by then.
    writeBytes(till.folder->file("DALMO.000"), bytesOf(core::newControlRecord(kCreated)));
    till->storeRecord.storeId = "01";
    till->storeRecord.tillId = "01";
    till->signIn.sellerCode = "SYS";
    core::manageDataFiles(*till, 0);
    core::WriteModeScope bracket(*till);
    core::ensureHeaderKeys(*till, 9);
    bracket.commit();
}

int32_t ProductDataSet::addKey(const std::string& key, const std::string& infoText) {
    core::WriteModeScope bracket(*till_);
    const int32_t number = core::findOrCreateKeyRecord(*till_, key);
    customers::KeyInfoRecord info;
    info.infoText = infoText;
    // The information record goes under the key's own number. For a key that already exists this
    // overwrites its earlier information.
    core::writeRecord(till_->files.at(core::kKeyInfoSlot), number, info);
    bracket.commit();
    return number;
}

int32_t appendProduct(core::Till& till, const products::ProductRecord& product) {
    core::WriteModeScope bracket(till);
    platform::File& items = till.files.at(core::kItemSlot);
    // Records are numbered from 1, so the new one is the count plus one: with three stored
    // products it gets number 4. The count must be taken before the write.
    const int32_t number = core::recordCount(items, products::ProductRecord::kSize) + 1;
    core::writeRecord(items, number, product);
    core::insertItemIndexEntry(till, product.code.view(), number);
    bracket.commit();
    return number;
}

int32_t ProductDataSet::addProduct(const products::ProductRecord& product) {
    return appendProduct(*till_, product);
}

int32_t ProductDataSet::addAndFind(const products::ProductRecord& product) {
    const int32_t number = addProduct(product);
    // Fails at once if the code leads to any other record than the one just added, rather than
    // letting the test go on with the wrong product held.
    if (core::holdFoundItem(*till_, core::findItemByCode(*till_, product.code.view())) != number) {
        throw std::logic_error("product " + std::string(product.code.view()) + " not found");
    }
    return number;
}

products::ProductRecord ProductDataSet::storedProduct(int32_t recordNumber) const {
    // The result is dereferenced straight away, so the number must be that of a stored record,
    // such as one addProduct() returned.
    return *core::readRecord<products::ProductRecord>(till_->files.at(core::kItemSlot),
                                                      recordNumber);
}

products::ProductRecord sampleProduct(const std::string& code, const std::string& name) {
    products::ProductRecord product;
    product.code = code;
    product.name = name;
    product.unit = "KPL";
    product.salesPrice = platform::Currency::fromUnits(10);
    product.vatPercent = 24;
    product.stockQuantity = platform::Currency::fromUnits(5);
    product.averagePrice = platform::Currency::fromUnits(6);
    product.stockMode = "K";
    product.inventoryDate = kCreated;
    product.validFrom = kCreated;
    product.lastTouchedAt = kCreated;
    product.inventoryIntervalDays = 365;
    return product;
}

}  // namespace testing_support
